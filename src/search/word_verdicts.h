// The verdicts of sample words already compared with all keys of a shared
// pass: for each word (converted, at most 255 bytes), the keys that took it
// as a hit, with what the comparison left for the record. A word's verdicts
// depend on nothing but the word, the keys and the parameters, and natural
// text repeats its words, so most words are looked up here, not compared.
//
// The memory is bounded (Limits). The defaults hold the vocabulary of a
// long natural text: a Hungarian text of 20 MB has about 250,000 distinct
// word forms, of which a search of many keys judges about 200,000. When the
// table or its stores are full, the words looked up since the last time it
// was full stay and the others are forgotten; were that to leave it more
// than half full, everything is forgotten. On a text whose words follow a
// Zipf law the frequent words are looked up often and stay, so a full
// table does not send them back to be compared again.
#ifndef SEEKER_SEARCH_WORD_VERDICTS_H_
#define SEEKER_SEARCH_WORD_VERDICTS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/short_text.h"

namespace seeker {

// One key that took a word as a hit.
struct KeyVerdict {
  int32_t Key = 0;
  uint8_t Similarity = 0;
  uint8_t Offset = 0;      // of the key or frame in the word
  uint8_t FrameFirst = 0;  // the frame's 1-based word positions (FrameUsage)
  uint8_t FrameLast = 0;
};

class WordVerdicts {
 public:
  struct Limits {
    // Words kept; the table has twice as many slots, at most 2^20 (8 MB).
    uint32_t Words = uint32_t{1} << 19;
    // Verdicts kept, 8 bytes each: 32 MB, some 12 a word for 100,000 keys.
    size_t Verdicts = size_t{4} << 20;
    // The kept words' bytes beside their headers.
    size_t WordBytes = size_t{8} << 20;
  };

  WordVerdicts() = default;
  explicit WordVerdicts(const Limits& limits) : limits_(limits) {}

  // True when the word's verdicts are kept; they are then in `out`, valid
  // until the next Keep.
  bool Find(const ShortText& word, std::span<const KeyVerdict>& out);
  // Keeps the word's verdicts (every key not among them turned it away).
  void Keep(const ShortText& word, std::span<const KeyVerdict> verdicts);

 private:
  // A word kept in the store: where its verdicts are, how many, its
  // length, whether it was looked up since the table was last full, and
  // (after this header) its bytes; one place to read for a lookup.
  struct Header {
    uint32_t verdicts_at;
    uint32_t verdict_count;
    uint8_t length;
  };
  static constexpr size_t kHeaderBytes = 10;
  static constexpr size_t kUsedByte = 9;
  static uint32_t HashOf(const ShortText& word);
  // Whether the slot value names the word; its header then in `h`.
  bool Holds(uint64_t slot, uint32_t hash, const ShortText& word,
             Header& h) const;
  bool Full(const ShortText& word, size_t verdicts) const;
  void Forget();
  // Keeps only the words looked up since the table was last full.
  void KeepUsed();
  // The slot a hash starts its search at, and the first free one from it.
  uint32_t SlotOf(uint32_t hash) const;
  uint32_t FreeSlot(uint32_t hash) const;
  // Doubles the table.
  void Grow();

  Limits limits_;
  // Per slot: the word's hash << 32 | its place in store_ + 1 (0: empty),
  // so that a slot of another word is passed over without reading it.
  std::vector<uint64_t> slots_;
  int32_t slot_bits_ = 0;  // slots_ holds 2^slot_bits_ slots
  // The words met lately, by the low bits of their hash, as their slots
  // hold them. Natural text repeats a few thousand words most of the time;
  // their lookups stay in this small table, which the cache keeps.
  static constexpr int32_t kRecentBits = 12;
  std::vector<uint64_t> recent_;
  std::vector<uint8_t> store_;
  uint32_t words_ = 0;
  std::vector<KeyVerdict> verdicts_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_WORD_VERDICTS_H_
