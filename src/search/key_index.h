// The keys of a run that are sought in one pass over the sample, and the
// index that tells, for one sample word, which of them can take it: the
// keys grouped by the word lengths their length measure accepts, and for
// every character the keys that hold it, so that one walk over a word gives
// every key's character-set count at once.
#ifndef SEEKER_SEARCH_KEY_INDEX_H_
#define SEEKER_SEARCH_KEY_INDEX_H_

#include <array>
#include <cstdint>
#include <vector>

#include "params/parameter_set.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/short_text.h"

namespace seeker {

// The keys as the key loop prepared them, one after another, in key order.
class KeySet {
 public:
  // Adds the key the key loop has just taken, with the JokerFlag and the
  // WordChecking in force for it.
  void Add(const ParameterSet& params, const KeyRecord& key);

  int32_t size() const { return static_cast<int32_t>(keys_.size()); }
  // The converted key word.
  const ShortText& Word(int32_t k) const { return keys_[k].word; }
  int32_t Length(int32_t k) const { return keys_[k].word.size(); }
  bool Joker(int32_t k) const { return keys_[k].joker; }
  bool FrameUsage(int32_t k) const { return keys_[k].frame_usage; }
  int32_t FrameLength(int32_t k) const { return keys_[k].frame_length; }

  // Puts key k back as the key loop left it for its search: the key
  // (word, length, character set, frame length), JokerFlag and
  // WordChecking.
  void Load(int32_t k, ParameterSet& params, KeyRecord& key) const;

 private:
  struct Entry {
    ShortText word;
    CharSet256 chars;
    bool joker = false;
    bool frame_usage = false;
    int32_t frame_length = 0;
  };
  std::vector<Entry> keys_;
};

// What one walk over a sample word (converted) gives for one key that
// holds some byte of it.
struct KeyCounts {
  int32_t Key = 0;
  // The word's positions holding a byte of the key, and the key's positions
  // holding a byte of the word: the most positions each direction of an
  // associative comparison can place.
  int32_t WordInKey = 0;
  int32_t KeyInWord = 0;
  // The character-set measure's count: the word's positions whose byte, as
  // the measure takes it, the key holds.
  int32_t Charset = 0;
  // The bytes the word (as the measure takes them) and the key have in
  // common, each counted as often as it stands in both: what the
  // quantitative comparison counts.
  int32_t Common = 0;
};

class KeyIndex {
 public:
  // Word lengths up to this one have their keys in a table.
  static constexpr int32_t kTableMax = 1024;

  // Works out, with the length measure itself, which word lengths every
  // key accepts.
  KeyIndex(const ParameterSet& params, const KeySet& keys);

  // Whether some key's length measure lets a word of s bytes pass.
  bool AnyAccepts(int32_t s) const {
    return s > kTableMax || !groups_by_length_[s].empty();
  }
  // Appends the keys whose length measure lets a word of s bytes pass.
  void KeysForLength(int32_t s, std::vector<int32_t>& out) const;
  // Whether the character-set measure can turn a word away.
  bool MeasuresCharset() const { return measures_charset_; }
  // Keeps in `keys` those whose character-set score of the converted word
  // reaches the limit (the measure of the search, taken for all at once).
  void KeepCharsetPassing(const ShortText& word, std::vector<int32_t>& keys);

  // Whether a key that shares no byte with a word can never take it: the
  // limit is above 0, and the method counts common characters (a
  // quantitative or associative comparison places nothing then), or the
  // character-set measure turns such a word away for every key.
  bool SkipsKeysSharingNothing() const { return skips_sharing_nothing_; }
  // Appends the counts of every key that holds some byte of the converted
  // word (s bytes long in the sample; the copy may be cut), whose length
  // measure lets s pass and whose character-set measure passes; one walk
  // over the word's distinct bytes for all keys.
  void CountShared(const ShortText& word, int32_t s,
                   std::vector<KeyCounts>& out);

 private:
  // Keys alike in all the length measure reads: the settings with the
  // joker flag and WordChecking of the keys, and their length and frame
  // length.
  struct Group {
    ParameterSet params;
    KeyRecord key;
    std::vector<int32_t> keys;
  };
  // A key holding a byte, and how often it holds it.
  struct Holder {
    int32_t key;
    int32_t count;
  };
  // Per key, while a word is counted.
  struct Tally {
    int32_t word_in_key = 0;
    int32_t key_in_word = 0;
    int32_t charset = 0;
    int32_t common = 0;
    bool touched = false;
  };

  bool PassesCharset(int32_t k, int32_t count, int32_t word_length) const;
  // Adds the holders of `byte`, which the word holds n times (measured:
  // as the measure takes its bytes).
  void AddHolders(uint8_t byte, int32_t n, bool raw, bool measured);

  std::vector<Group> groups_;
  std::array<std::vector<int32_t>, kTableMax + 1> groups_by_length_;
  std::vector<int32_t> group_of_;  // per key
  std::vector<uint8_t> passes_;    // per group, for the word being counted
  bool measures_charset_ = false;
  bool skips_sharing_nothing_ = false;
  int32_t limit_ = 0;
  // How the measures take a byte of the converted word.
  std::array<uint8_t, 256> measured_{};
  // Whether they take every byte of a converted word as it stands.
  bool measured_as_is_ = true;
  // For every byte: the keys that hold it.
  std::array<std::vector<Holder>, 256> holders_;
  std::vector<Tally> tallies_;  // per key, cleared between words
  std::vector<int32_t> touched_;
  std::array<int32_t, 256> word_count_{};  // per byte, 0 between words
  std::vector<uint8_t> distinct_;
  // Per key, what the measure's base reads (CharsetBase).
  std::vector<bool> joker_;
  std::vector<int32_t> key_length_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_KEY_INDEX_H_
