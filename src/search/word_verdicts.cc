#include "search/word_verdicts.h"

#include <algorithm>
#include <cstring>

namespace seeker {

namespace {

// The table starts this small and doubles as words come, so that the
// slots of a text's vocabulary stay in the processor's cache.
constexpr int32_t kFirstSlotBits = 12;

}  // namespace

uint32_t WordVerdicts::HashOf(const ShortText& word) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (int i = 0; i < word.size(); ++i) h = (h ^ word[i]) * 16777619u;
  return h;
}

bool WordVerdicts::Holds(uint64_t slot, uint32_t hash, const ShortText& word,
                         Header& h) const {
  if (slot == 0 || static_cast<uint32_t>(slot >> 32) != hash) return false;
  const uint8_t* at = store_.data() + (static_cast<uint32_t>(slot) - 1);
  std::memcpy(&h.verdicts_at, at, 4);
  std::memcpy(&h.verdict_count, at + 4, 4);
  h.length = at[8];
  return h.length == word.size() &&
         std::memcmp(at + kHeaderBytes, word.data(), h.length) == 0;
}

bool WordVerdicts::Find(const ShortText& word,
                        std::span<const KeyVerdict>& out) {
  if (slots_.empty()) return false;
  const uint32_t hash = HashOf(word);
  uint64_t& recent = recent_[hash & ((1u << kRecentBits) - 1)];
  Header h;
  if (!Holds(recent, hash, word, h)) {
    const uint32_t mask = static_cast<uint32_t>(slots_.size() - 1);
    for (uint32_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint64_t value = slots_[slot];
      if (value == 0) return false;
      if (Holds(value, hash, word, h)) {
        recent = value;
        break;
      }
    }
  }
  out = std::span<const KeyVerdict>(verdicts_.data() + h.verdicts_at,
                                    h.verdict_count);
  return true;
}

void WordVerdicts::Forget() {
  std::fill(slots_.begin(), slots_.end(), uint64_t{0});
  std::fill(recent_.begin(), recent_.end(), uint64_t{0});
  store_.clear();
  words_ = 0;
  verdicts_.clear();
}

void WordVerdicts::Keep(const ShortText& word,
                        std::span<const KeyVerdict> verdicts) {
  if (slots_.empty()) {
    slot_bits_ = kFirstSlotBits;
    slots_.assign(size_t{1} << slot_bits_, 0);
    recent_.assign(size_t{1} << kRecentBits, 0);
  }
  if (words_ >= kMaxWords ||
      store_.size() + static_cast<size_t>(word.size()) >
          kMaxWordBytes + kHeaderBytes * words_ ||
      verdicts_.size() + verdicts.size() > kMaxVerdicts) {
    Forget();
    // A word with more verdicts than the store holds is not kept.
    if (verdicts.size() > kMaxVerdicts) return;
  }
  // At most half the slots taken, so that a search for a word not kept
  // ends soon.
  if (2 * (words_ + 1) > slots_.size() && slot_bits_ < kSlotBits) Grow();
  const uint32_t hash = HashOf(word);
  const uint32_t slot = FreeSlot(hash);
  const uint32_t at = static_cast<uint32_t>(store_.size());
  const uint32_t verdicts_at = static_cast<uint32_t>(verdicts_.size());
  const uint32_t count = static_cast<uint32_t>(verdicts.size());
  uint8_t header[kHeaderBytes];
  std::memcpy(header, &verdicts_at, 4);
  std::memcpy(header + 4, &count, 4);
  header[8] = static_cast<uint8_t>(word.size());
  store_.insert(store_.end(), header, header + kHeaderBytes);
  store_.insert(store_.end(), word.data(), word.data() + word.size());
  verdicts_.insert(verdicts_.end(), verdicts.begin(), verdicts.end());
  ++words_;
  slots_[slot] = uint64_t{hash} << 32 | (at + 1);
}

uint32_t WordVerdicts::SlotOf(uint32_t hash) const {
  return (hash * 2654435769u) >> (32 - slot_bits_);
}

uint32_t WordVerdicts::FreeSlot(uint32_t hash) const {
  const uint32_t mask = static_cast<uint32_t>(slots_.size() - 1);
  uint32_t slot = SlotOf(hash);
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  return slot;
}

void WordVerdicts::Grow() {
  std::vector<uint64_t> old(size_t{1} << (slot_bits_ + 1), 0);
  old.swap(slots_);
  ++slot_bits_;
  // A slot holds its word's hash: the words move without being read.
  for (uint64_t value : old) {
    if (value != 0)
      slots_[FreeSlot(static_cast<uint32_t>(value >> 32))] = value;
  }
}

}  // namespace seeker
