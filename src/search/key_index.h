// The keys of a run that are sought in one pass over the sample, and the
// index that tells, for one sample word, which of them can take it: the
// keys grouped by the word lengths their length measure accepts, and for
// every character the keys that hold it, so that one walk over a word gives
// every key's character-set count at once.
//
// With many keys the walk itself would touch most keys for every word (a
// common letter is held by half of them). Then the index keeps, for every
// character and n, a bit per key telling whether the key holds it at least
// n times, and counts for 64 keys at once, in bit-sliced counters, a bound
// that every count a measure reads stays within; only the keys whose bound
// reaches the least count a measure needs are counted one by one.
#ifndef SEEKER_SEARCH_KEY_INDEX_H_
#define SEEKER_SEARCH_KEY_INDEX_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_set.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/sample_ring.h"
#include "text/short_text.h"

namespace seeker {

// The keys as the key loop prepared them, one after another, in key order.
class KeySet {
 public:
  // Adds the key the key loop has just taken, with its plan.
  void Add(const KeyRecord& key);

  int32_t size() const { return static_cast<int32_t>(keys_.size()); }
  // The converted key word.
  std::string_view Bytes(int32_t k) const {
    return std::string_view(bytes_).substr(keys_[k].at, keys_[k].length);
  }
  ShortText Word(int32_t k) const { return ShortText(Bytes(k)); }
  int32_t Length(int32_t k) const { return keys_[k].length; }
  const KeyPlan& Plan(int32_t k) const { return keys_[k].plan; }
  bool Joker(int32_t k) const { return keys_[k].plan.Joker; }
  bool FrameUsage(int32_t k) const { return keys_[k].plan.FrameUsage; }
  int32_t FrameLength(int32_t k) const { return keys_[k].plan.FrameLength; }

  // Puts key k back as the key loop took it for its search: its word,
  // length, character set and plan.
  void Load(int32_t k, KeyRecord& key) const;

 private:
  // The words lie one after another in bytes_, so that the keys compared
  // with one sample word are read from a few cache lines, not from a
  // ShortText each.
  struct Entry {
    uint32_t at = 0;
    uint8_t length = 0;
    KeyPlan plan;
  };
  std::vector<Entry> keys_;
  std::string bytes_;
};

// What the index counted for one key that may take a sample word
// (converted).
struct KeyCounts {
  int32_t Key = 0;
  // The word's positions holding a byte of the key, and the key's positions
  // holding a byte of the word: the most positions each direction of an
  // associative comparison can place (counted for those methods only).
  int32_t WordInKey = 0;
  int32_t KeyInWord = 0;
  // The character-set measure's count: the word's positions whose byte, as
  // the measure takes it, the key holds (counted where the measure applies).
  int32_t Charset = 0;
  // The bytes the word (as the measure takes them) and the key have in
  // common, each counted as often as it stands in both: what the
  // quantitative comparison counts (counted for it only).
  int32_t Common = 0;
  // The key as KeySet holds it, read from the index's own copy, which
  // keeps the keys a word names close together.
  std::string_view Word;
  KeyPlan Plan;
};

class KeyIndex {
 public:
  // Word lengths up to this one have their keys in a table.
  static constexpr int32_t kTableMax = 1024;

  // From this many keys on, the bound is counted in bit-sliced counters
  // before any key is counted one by one (where the counts are those of
  // the associative comparisons).
  static constexpr int32_t kSlicedFrom = 512;

  // Works out, with the length measure itself, which word lengths every
  // key accepts. sliced_from: see kSlicedFrom.
  KeyIndex(const ParameterSet& params, const KeySet& keys,
           int32_t sliced_from = kSlicedFrom);

  // Whether some key's length measure lets a word of s bytes pass.
  bool AnyAccepts(int32_t s) const {
    return s > kTableMax || !groups_by_length_[s].empty();
  }
  // Appends every key that may take the converted word, s bytes long in the
  // sample (its copy may be cut), with its counts: its length measure lets
  // s pass, its character-set measure passes where it applies, and for an
  // associative comparison of whole words one direction's bound reaches
  // the limit. One walk over the word's distinct bytes counts for all keys.
  void Candidates(const ShortText& word, int32_t s,
                  std::vector<KeyCounts>& out);

  // Runs of at most this many keys under the character-set measure count
  // it for all keys at once straight from the sample, a byte per key.
  static constexpr int32_t kLaneKeys = 32;
  // False when no key's length measure and character-set measure let the
  // word of s bytes at `start` in the ring pass; true when some key's may,
  // or when the index cannot tell (more keys, no measure, a longer word).
  bool MayPass(const SampleRing& ring, int32_t start, int32_t s) const;
  // The same for the s units of a word of a UTF-8 sample, decoded and not
  // yet converted.
  bool MayPass(const uint8_t* units, int32_t s) const;

 private:
  // Keys alike in all the length measure reads (the settings, and the
  // keys' length and plan), and so in the bases of the other measures:
  // they take the places first..last of the index.
  struct Group {
    ParameterSet params;
    KeyRecord key;
    int32_t first = 0;
    int32_t last = -1;
  };
  // The place of a key holding a byte, and how often it holds it.
  struct Holder {
    int32_t place;
    uint32_t count;
  };

  // MayPass over the word's bytes in two pieces, n at a and m at b.
  bool MayPassPieces(const uint8_t* a, int32_t n, const uint8_t* b,
                     int32_t m) const;
  // Adds the holders of the byte, which the word holds n times: into
  // raw_ (n and the key's count), or into measured_ (n and the smaller).
  void AddRaw(uint8_t byte, uint32_t n);
  void AddMeasured(uint8_t byte, uint32_t n);
  // Lists the word's distinct bytes (as the measures take them, with
  // `measured`) with their counts into distinct_ and word_count_.
  void TakeBytes(const ShortText& word, bool measured);
  void ClearBytes();
  // Lists, for every byte, the keys that hold it.
  void BuildHolders(const KeySet& keys, const std::vector<int32_t>& place_of);
  // Builds the bits of every key holding each byte n times or more.
  void BuildSlices(const KeySet& keys, const std::vector<int32_t>& place_of);
  // Candidates through the bit-sliced bound (the word's bytes are taken).
  void SlicedCandidates(const ShortText& word,
                        const std::vector<int32_t>& passing,
                        std::vector<KeyCounts>& out);
  // The sliced counts of the passing groups' blocks in planes of P bits,
  // enough for counts up to the word's length and the longest key's.
  template <int32_t P>
  void CountBlocks(const std::vector<int32_t>& passing, int32_t length,
                   std::vector<KeyCounts>& out);
  // The least counts a key of the group needs to take a word of `length`
  // bytes in its copy: the character-set count where that measure applies,
  // and word_in_key (or, for Associative2, key_in_word) where the
  // associative bound of whole words does (0 where none applies).
  struct Least {
    uint32_t charset = 0;
    uint32_t bound = 0;
  };
  Least LeastOf(const Group& group, int32_t length) const;
  // Appends the key at `place` with its counts.
  void Name(const Group& group, int32_t place, uint32_t word_in_key,
            uint32_t key_in_word, uint32_t charset, uint32_t common,
            std::vector<KeyCounts>& out) const;

  std::vector<Group> groups_;
  std::array<std::vector<int32_t>, kTableMax + 1> groups_by_length_;
  std::vector<int32_t> long_groups_;  // for a word beyond the table
  std::vector<int32_t> key_of_;       // per place
  int32_t limit_ = 0;
  bool measures_charset_ = false;
  bool associative_ = false;
  bool both_ways_ = false;  // Associative2
  bool quantitative_ = false;
  // How the measures take a byte of the converted word, and whether they
  // take every byte of a converted word as it stands.
  std::array<uint8_t, 256> measured_as_{};
  bool measured_as_is_ = true;
  // For every byte: the keys that hold it.
  std::array<std::vector<Holder>, 256> holders_;
  // Per place, while a word is counted (0 between words): the word's
  // positions holding a key byte | the key's positions holding a word
  // byte << 16; the character-set count | the common bytes << 16.
  std::vector<uint32_t> raw_;
  std::vector<uint32_t> measured_;
  size_t walked_ = 0;                       // holders added for the word
  std::array<uint32_t, 256> word_count_{};  // per byte, 0 between words
  std::vector<uint8_t> distinct_;
  // With at most kLaneKeys keys under the character-set measure, eight
  // keys to a lane of 64 bits: for every sample byte and lane, a 1 in byte
  // k % 8 for each key k of the lane that holds the byte as the copy
  // converts it and the measure takes it; and per word length the least
  // count each key's measures let pass (above 255: none).
  static constexpr int32_t kLanes = kLaneKeys / 8;
  int32_t lanes_ = 0;
  std::array<std::array<uint64_t, kLanes>, 256> lane_bytes_{};
  std::vector<std::array<uint16_t, kLaneKeys>> least_by_length_;
  // With many keys (sliced_ true): blocks_ blocks of 64 places; for every
  // byte b, slices_[b][n - 1] has the bit of each place whose key holds b
  // n times or more (block after block).
  bool sliced_ = false;
  int32_t blocks_ = 0;
  int32_t longest_key_ = 0;
  std::array<std::vector<std::vector<uint64_t>>, 256> slices_;
  // What the word's bytes add to the counts: a slice and the number.
  struct SliceAdd {
    const uint64_t* bits;
    uint32_t n;
  };
  std::vector<SliceAdd> word_in_key_adds_;
  std::vector<SliceAdd> key_in_word_adds_;
  // The counts of one word: its planes, plane after plane (CountBlocks).
  std::vector<uint64_t> word_in_key_planes_;
  std::vector<uint64_t> key_in_word_planes_;
  // The keys' words in place order: place p's at word_at_[p], up to
  // word_at_[p + 1].
  std::string words_;
  std::vector<uint32_t> word_at_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_KEY_INDEX_H_
