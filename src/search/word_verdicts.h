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
  // The table grows to at most 2^kSlotBits slots, half of them taken.
  static constexpr int32_t kSlotBits = 18;
  static constexpr uint32_t kMaxWords = 1u << (kSlotBits - 1);
  static constexpr size_t kMaxVerdicts = size_t{1} << 20;
  static constexpr size_t kMaxWordBytes = size_t{4} << 20;

  // True when the word's verdicts are kept; they are then in `out`.
  bool Find(const ShortText& word, std::span<const KeyVerdict>& out);
  // Keeps the word's verdicts (every key not among them turned it away).
  void Keep(const ShortText& word, std::span<const KeyVerdict> verdicts);

 private:
  // A word kept in the store: where its verdicts are, how many, its length
  // and (after this header) its bytes; one place to read for a lookup.
  struct Header {
    uint32_t verdicts_at;
    uint32_t verdict_count;
    uint8_t length;
  };
  static constexpr size_t kHeaderBytes = 9;
  static uint32_t HashOf(const ShortText& word);
  // Whether the slot value names the word; its header then in `h`.
  bool Holds(uint64_t slot, uint32_t hash, const ShortText& word,
             Header& h) const;
  void Forget();
  // The slot a hash starts its search at, and the first free one from it.
  uint32_t SlotOf(uint32_t hash) const;
  uint32_t FreeSlot(uint32_t hash) const;
  // Doubles the table.
  void Grow();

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
