// The verdicts of sample words already compared with all keys of a shared
// pass: for each word (converted, at most 255 bytes), the keys that took it
// as a hit, with what the comparison left for the record. A word's verdicts
// depend on nothing but the word, the keys and the parameters, and natural
// text repeats its words, so most words are looked up here, not compared.
//
// The memory is bounded: when the table or its stores are full, all is
// forgotten and filled again from the words that follow.
#ifndef SEEKER_SEARCH_WORD_VERDICTS_H_
#define SEEKER_SEARCH_WORD_VERDICTS_H_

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
  static constexpr int32_t kSlotBits = 18;
  static constexpr uint32_t kMaxWords = 1u << (kSlotBits - 1);
  static constexpr size_t kMaxVerdicts = size_t{1} << 20;
  static constexpr size_t kMaxWordBytes = size_t{4} << 20;

  // True when the word's verdicts are kept; they are then in `out`.
  bool Find(const ShortText& word, std::span<const KeyVerdict>& out);
  // Keeps the word's verdicts (every key not among them turned it away).
  void Keep(const ShortText& word, std::span<const KeyVerdict> verdicts);

 private:
  struct Entry {
    uint32_t hash;
    uint32_t word_at;
    uint32_t verdicts_at;
    uint32_t verdict_count;
    uint8_t length;
  };
  static uint32_t HashOf(const ShortText& word);
  bool Holds(const Entry& e, uint32_t hash, const ShortText& word) const;
  void Forget();

  // The words met lately, by the low bits of their hash: the hash and the
  // entry number + 1 (0: none). Natural text repeats a few thousand words
  // most of the time; their lookups stay in this small table, which the
  // cache keeps, instead of going all over the large one.
  static constexpr int32_t kRecentBits = 12;
  std::vector<uint64_t> recent_;
  std::vector<uint32_t> slots_;  // entry number + 1; 0 is empty
  std::vector<Entry> entries_;
  std::vector<uint8_t> words_;
  std::vector<KeyVerdict> verdicts_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_WORD_VERDICTS_H_
