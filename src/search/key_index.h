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
    bool joker = false;
    bool frame_usage = false;
    int32_t frame_length = 0;
  };
  std::vector<Entry> keys_;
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

 private:
  // Keys alike in all the length measure reads: the settings with the
  // joker flag and WordChecking of the keys, and their length and frame
  // length.
  struct Group {
    ParameterSet params;
    KeyRecord key;
    std::vector<int32_t> keys;
  };

  std::vector<Group> groups_;
  std::array<std::vector<int32_t>, kTableMax + 1> groups_by_length_;
  bool measures_charset_ = false;
  int32_t limit_ = 0;
  // For every byte of a converted word: the keys that hold it as the
  // measure takes it.
  std::array<std::vector<int32_t>, 256> keys_by_char_;
  std::vector<int32_t> counts_;  // per key, 0 between calls
  // Per key, what the measure's base reads (CharsetBase).
  std::vector<bool> joker_;
  std::vector<int32_t> key_length_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_KEY_INDEX_H_
