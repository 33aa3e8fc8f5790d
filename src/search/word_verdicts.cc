/*
 * Caches, for each sample word, the list of key verdicts computed for it, so that a repeated word
 * is looked up instead of compared again. Words live in a byte store as a 10-byte header followed
 * by the word's bytes, and their verdicts sit in one shared vector. An open-addressing table of
 * 64-bit slots, each packing the word's hash with its store offset plus one, finds a word by
 * linear probing. A small direct-mapped recent_ table holds copies of slot values and is checked
 * before the probe. Keep creates the tables lazily, evicts entries when a limit would be passed,
 * and doubles the table so it stays at most half full; Find marks each word it returns as used,
 * which decides what survives an eviction.
 */
#include "search/word_verdicts.h"

#include <algorithm>
#include <cstring>

namespace seeker {

namespace {

// The table starts this small and doubles as words come, so that the
// slots of a text's vocabulary stay in the processor's cache.
constexpr int32_t kFirstSlotBits = 12;

}  // namespace

// FNV-1a over the word's bytes. Grow and KeepUsed reuse the hash stored in the slot, so no word is
// hashed twice.
uint32_t WordVerdicts::HashOf(const ShortText& word) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (int i = 0; i < word.size(); ++i) h = (h ^ word[i]) * 16777619u;
  return h;
}

bool WordVerdicts::Holds(uint64_t slot, uint32_t hash, const ShortText& word,
                         Header& h) const {
  // A slot value of 0 is empty. The top 32 bits are compared first, so a slot holding another word
  // is usually rejected without reading store_.
  if (slot == 0 || static_cast<uint32_t>(slot >> 32) != hash) return false;
  // The low 32 bits are the store offset plus one, so a word stored at offset 0 still yields a
  // nonzero slot. The header layout is: verdicts_at in bytes 0 to 3, count in 4 to 7, length in
  // byte 8, used flag in byte 9, and the word from byte 10 on.
  const uint8_t* at = store_.data() + (static_cast<uint32_t>(slot) - 1);
  std::memcpy(&h.verdicts_at, at, 4);
  std::memcpy(&h.verdict_count, at + 4, 4);
  h.length = at[8];
  return h.length == word.size() &&
         std::memcmp(at + kHeaderBytes, word.data(), h.length) == 0;
}

bool WordVerdicts::Find(const ShortText& word,
                        std::span<const KeyVerdict>& out) {
  // Before the first Keep there is no table, and every lookup misses.
  if (slots_.empty()) return false;
  const uint32_t hash = HashOf(word);
  // The entry is picked by the low 12 bits of the hash. Grow leaves slot values unchanged, so a
  // copy held here stays valid until Forget clears it.
  uint64_t& recent = recent_[hash & ((1u << kRecentBits) - 1)];
  Header h;
  if (!Holds(recent, hash, word, h)) {
    const uint32_t mask = static_cast<uint32_t>(slots_.size() - 1);
    // The probe wraps around through the mask and ends at the first empty slot. It always ends,
    // because Keep keeps at least half the slots empty.
    for (uint32_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint64_t value = slots_[slot];
      if (value == 0) return false;
      if (Holds(value, hash, word, h)) {
        recent = value;
        break;
      }
    }
  }
  // This marks the word as looked up, so KeepUsed keeps it. Both branches leave recent holding
  // this word's slot value.
  store_[static_cast<uint32_t>(recent) - 1 + kUsedByte] = 1;
  // The span points into verdicts_, so a later Keep that inserts, compacts or forgets makes it
  // dangle.
  out = std::span<const KeyVerdict>(verdicts_.data() + h.verdicts_at,
                                    h.verdict_count);
  return true;
}

// store_ counts headers as well as word bytes, so the byte limit is widened by one header per kept
// word. For example, 3 words of 5 bytes each take 45 bytes, compared with WordBytes + 30.
bool WordVerdicts::Full(const ShortText& word, size_t verdicts) const {
  return words_ >= limits_.Words ||
         store_.size() + static_cast<size_t>(word.size()) >
             limits_.WordBytes + kHeaderBytes * words_ ||
         verdicts_.size() + verdicts > limits_.Verdicts;
}

// The slot array keeps its size; it is only zeroed.
void WordVerdicts::Forget() {
  std::fill(slots_.begin(), slots_.end(), uint64_t{0});
  std::fill(recent_.begin(), recent_.end(), uint64_t{0});
  store_.clear();
  words_ = 0;
  verdicts_.clear();
}

// The used entries are copied into new, compacted vectors. Each copied header gets its new
// verdicts_at and a cleared used flag, so that the next round counts lookups afresh.
void WordVerdicts::KeepUsed() {
  std::vector<uint8_t> store;
  std::vector<KeyVerdict> verdicts;
  uint32_t words = 0;
  // A slot holds its word's hash: the table is filled again without
  // hashing a word.
  std::vector<uint64_t> kept;
  for (uint64_t value : slots_) {
    if (value == 0) continue;
    const uint8_t* at = store_.data() + (static_cast<uint32_t>(value) - 1);
    if (at[kUsedByte] == 0) continue;
    Header h;
    std::memcpy(&h.verdicts_at, at, 4);
    std::memcpy(&h.verdict_count, at + 4, 4);
    h.length = at[8];
    const auto now_at = static_cast<uint32_t>(store.size());
    const auto verdicts_at = static_cast<uint32_t>(verdicts.size());
    store.insert(store.end(), at, at + kHeaderBytes + h.length);
    std::memcpy(store.data() + now_at, &verdicts_at, 4);
    store[now_at + kUsedByte] = 0;
    verdicts.insert(verdicts.end(), verdicts_.begin() + h.verdicts_at,
                    verdicts_.begin() + h.verdicts_at + h.verdict_count);
    // The new slot value keeps the old hash and points at the new offset plus one.
    kept.push_back((value >> 32) << 32 | (now_at + 1));
    ++words;
  }
  // Forget runs first in both outcomes. If the check below returns, the table stays empty.
  Forget();
  // More than half full still: the next word would soon fill it again.
  if (2 * words > limits_.Words || 2 * verdicts.size() > limits_.Verdicts ||
      2 * (store.size() - kHeaderBytes * words) > limits_.WordBytes) {
    return;
  }
  store_ = std::move(store);
  verdicts_ = std::move(verdicts);
  words_ = words;
  // The table keeps its current size. There are no more words than before, so it stays at most
  // half full.
  for (uint64_t value : kept) {
    slots_[FreeSlot(static_cast<uint32_t>(value >> 32))] = value;
  }
}

void WordVerdicts::Keep(const ShortText& word,
                        std::span<const KeyVerdict> verdicts) {
  // A word with more verdicts than the store holds is not kept.
  if (verdicts.size() > limits_.Verdicts || limits_.Words == 0) return;
  // The first Keep allocates 4096 slots and 4096 recent entries.
  if (slots_.empty()) {
    slot_bits_ = kFirstSlotBits;
    slots_.assign(size_t{1} << slot_bits_, 0);
    recent_.assign(size_t{1} << kRecentBits, 0);
  }
  // The words looked up since the last overflow are tried first. If the new word still does not
  // fit, everything goes.
  if (Full(word, verdicts.size())) {
    KeepUsed();
    if (Full(word, verdicts.size())) Forget();
  }
  // At most half the slots taken, so that a search for a word not kept
  // ends soon.
  while (2 * (words_ + 1) > slots_.size()) Grow();
  const uint32_t hash = HashOf(word);
  const uint32_t slot = FreeSlot(hash);
  const auto at = static_cast<uint32_t>(store_.size());
  const auto verdicts_at = static_cast<uint32_t>(verdicts_.size());
  const auto count = static_cast<uint32_t>(verdicts.size());
  uint8_t header[kHeaderBytes];
  std::memcpy(header, &verdicts_at, 4);
  std::memcpy(header + 4, &count, 4);
  // The length takes one byte, which is why words must be at most 255 bytes long.
  header[8] = static_cast<uint8_t>(word.size());
  header[kUsedByte] = 0;
  store_.insert(store_.end(), header, header + kHeaderBytes);
  store_.insert(store_.end(), word.data(), word.data() + word.size());
  verdicts_.insert(verdicts_.end(), verdicts.begin(), verdicts.end());
  ++words_;
  // The slot is filled last, once the header, word and verdicts are in place.
  slots_[slot] = uint64_t{hash} << 32 | (at + 1);
}

uint32_t WordVerdicts::SlotOf(uint32_t hash) const {
  // This is multiplicative hashing by 2^32 divided by the golden ratio, keeping the top slot_bits_
  // bits. At 12 bits the product is shifted right by 20.
  return (hash * 2654435769u) >> (32 - slot_bits_);
}

// This relies on a free slot existing, which the half-full rule in Keep ensures.
uint32_t WordVerdicts::FreeSlot(uint32_t hash) const {
  const uint32_t mask = static_cast<uint32_t>(slots_.size() - 1);
  uint32_t slot = SlotOf(hash);
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  return slot;
}

// slot_bits_ is raised before the words are reinserted, so SlotOf uses the new width. Store
// offsets do not change, so store_ and recent_ stay valid.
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
