#include "search/word_verdicts.h"

#include <algorithm>
#include <cstring>

namespace seeker {

namespace {

constexpr uint32_t kSlots = 1u << WordVerdicts::kSlotBits;
constexpr uint32_t kSlotMask = kSlots - 1;

}  // namespace

uint32_t WordVerdicts::HashOf(const ShortText& word) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (int i = 0; i < word.size(); ++i) h = (h ^ word[i]) * 16777619u;
  return h;
}

bool WordVerdicts::Holds(const Entry& e, uint32_t hash,
                         const ShortText& word) const {
  return e.hash == hash && e.length == word.size() &&
         std::memcmp(words_.data() + e.word_at, word.data(), e.length) == 0;
}

bool WordVerdicts::Find(const ShortText& word,
                        std::span<const KeyVerdict>& out) {
  if (slots_.empty()) return false;
  const uint32_t hash = HashOf(word);
  uint64_t& recent = recent_[hash & ((1u << kRecentBits) - 1)];
  uint32_t n = static_cast<uint32_t>(recent);
  if (n == 0 || recent >> 32 != hash || !Holds(entries_[n - 1], hash, word)) {
    for (uint32_t slot = (hash * 2654435769u) >> (32 - kSlotBits);;
         slot = (slot + 1) & kSlotMask) {
      n = slots_[slot];
      if (n == 0) return false;
      if (Holds(entries_[n - 1], hash, word)) break;
    }
    recent = uint64_t{hash} << 32 | n;
  }
  const Entry& e = entries_[n - 1];
  out = std::span<const KeyVerdict>(verdicts_.data() + e.verdicts_at,
                                    e.verdict_count);
  return true;
}

void WordVerdicts::Forget() {
  std::fill(slots_.begin(), slots_.end(), 0u);
  std::fill(recent_.begin(), recent_.end(), uint64_t{0});
  entries_.clear();
  words_.clear();
  verdicts_.clear();
}

void WordVerdicts::Keep(const ShortText& word,
                        std::span<const KeyVerdict> verdicts) {
  if (slots_.empty()) {
    slots_.assign(kSlots, 0u);
    recent_.assign(size_t{1} << kRecentBits, 0);
  }
  if (entries_.size() >= kMaxWords ||
      words_.size() + static_cast<size_t>(word.size()) > kMaxWordBytes ||
      verdicts_.size() + verdicts.size() > kMaxVerdicts) {
    Forget();
    // A word with more verdicts than the store holds is not kept.
    if (verdicts.size() > kMaxVerdicts) return;
  }
  const uint32_t hash = HashOf(word);
  uint32_t slot = (hash * 2654435769u) >> (32 - kSlotBits);
  while (slots_[slot] != 0) slot = (slot + 1) & kSlotMask;
  Entry e;
  e.hash = hash;
  e.word_at = static_cast<uint32_t>(words_.size());
  e.verdicts_at = static_cast<uint32_t>(verdicts_.size());
  e.verdict_count = static_cast<uint32_t>(verdicts.size());
  e.length = static_cast<uint8_t>(word.size());
  words_.insert(words_.end(), word.data(), word.data() + word.size());
  verdicts_.insert(verdicts_.end(), verdicts.begin(), verdicts.end());
  entries_.push_back(e);
  slots_[slot] = static_cast<uint32_t>(entries_.size());
}

}  // namespace seeker
