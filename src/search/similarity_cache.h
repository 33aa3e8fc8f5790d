// The Similarity of sample words already compared in the search of one key.
// Natural text repeats its words, and a comparison on the whole word
// depends on nothing but the key, the parameters and the word itself, so a
// word met again takes its value from here instead of the matcher.
#ifndef SEEKER_SEARCH_SIMILARITY_CACHE_H_
#define SEEKER_SEARCH_SIMILARITY_CACHE_H_

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "text/short_text.h"

namespace seeker {

class SimilarityCache {
 public:
  // Direct-mapped: a word has one slot, and a later word of the same slot
  // takes it over. Longer words are not kept.
  static constexpr int32_t kSlotBits = 14;
  static constexpr int32_t kSlots = int32_t{1} << kSlotBits;
  static constexpr int32_t kMaxWord = 30;

  // Without the memory the cache stays empty and keeps nothing. The slots
  // come zeroed (empty) from calloc, without a pass over them: the pages
  // of a large block fresh from the system are zeroed as they are first
  // touched, and a search that meets few words touches few of them.
  void Allocate() {
    slots_.reset(static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot))));
  }

  // The Similarity kept for `word`, or -1 when none is.
  int32_t Find(const ShortText& word) const {
    const Slot* slot = SlotOf(word);
    if (slot == nullptr || slot->length != word.size() ||
        std::memcmp(slot->bytes, word.data(), word.size()) != 0) {
      return -1;
    }
    return slot->similarity;
  }

  void Keep(const ShortText& word, int32_t similarity) {
    Slot* slot = SlotOf(word);
    if (slot == nullptr) return;
    slot->length = static_cast<uint8_t>(word.size());
    slot->similarity = static_cast<uint8_t>(similarity);
    std::memcpy(slot->bytes, word.data(), word.size());
  }

 private:
  struct Slot {
    uint8_t length;  // 0: empty (words are never empty)
    uint8_t similarity;
    uint8_t bytes[kMaxWord];
  };

  Slot* SlotOf(const ShortText& word) const {
    if (slots_ == nullptr || word.size() == 0 || word.size() > kMaxWord) {
      return nullptr;
    }
    uint32_t h = 2166136261u;  // FNV-1a
    for (int i = 0; i < word.size(); ++i) h = (h ^ word[i]) * 16777619u;
    return &slots_[(h * 2654435769u) >> (32 - kSlotBits)];
  }

  struct FreeSlots {
    void operator()(Slot* p) const { std::free(p); }
  };
  std::unique_ptr<Slot[], FreeSlots> slots_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SIMILARITY_CACHE_H_
