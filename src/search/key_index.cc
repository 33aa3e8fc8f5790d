// The index of a shared pass's keys: their grouping by the word lengths
// they accept, the candidates of a word, and the bit-sliced bounds of many
// keys. One file: the three read the same layout of groups and planes, and
// a change to it is made in all three at once.
#include "search/key_index.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "search/prefilter.h"
#include "text/alphabet.h"

namespace seeker {

void KeySet::Add(const KeyRecord& key) {
  Entry e;
  e.at = static_cast<uint32_t>(bytes_.size());
  e.length = static_cast<uint8_t>(key.KeyWord.size());
  bytes_.append(key.KeyWord.view());
  e.plan = key.Plan;
  keys_.push_back(e);
}

void KeySet::Load(int32_t k, KeyRecord& key) const {
  const Entry& e = keys_[k];
  key.KeyWord = Bytes(k);
  key.KeyLength = e.length;
  key.Plan = e.plan;
  key.KeyCharSet = CharSet256{};
  for (int i = 0; i < key.KeyWord.size(); ++i) {
    key.KeyCharSet.Add(key.KeyWord[i]);
  }
}

namespace {

// The least count n with n * 100 div base >= limit.
uint32_t LeastCount(int32_t limit, int32_t base) {
  return static_cast<uint32_t>(
      std::max<int64_t>(0, (int64_t{limit} * base + 99) / 100));
}

}  // namespace

KeyIndex::KeyIndex(const ParameterSet& p, const KeySet& keys,
                   int32_t sliced_from) {
  // Keys alike in all the length measure reads share one group: the length,
  // the joker flag and the frames (the frame length follows from the
  // length). The groups go by length, so that the keys a word's length
  // lets pass take neighbouring places.
  constexpr int32_t kSlots = 256 * 4;
  std::vector<std::vector<int32_t>> by_slot(kSlots);
  for (int32_t k = 0; k < keys.size(); ++k) {
    const int32_t slot = keys.Length(k) * 4 + (keys.Joker(k) ? 2 : 0) +
                         (keys.FrameUsage(k) ? 1 : 0);
    by_slot[slot].push_back(k);
  }
  std::vector<std::vector<int32_t>> members;
  for (std::vector<int32_t>& m : by_slot) {
    if (m.empty()) continue;
    Group g{p, KeyRecord{}, 0, -1};
    keys.Load(m.front(), g.key);
    groups_.push_back(std::move(g));
    members.push_back(std::move(m));
  }
  // The keys of a group take neighbouring places.
  std::vector<int32_t> place_of(static_cast<size_t>(keys.size()));
  for (size_t g = 0; g < groups_.size(); ++g) {
    groups_[g].first = static_cast<int32_t>(key_of_.size());
    for (int32_t k : members[g]) {
      place_of[k] = static_cast<int32_t>(key_of_.size());
      key_of_.push_back(k);
      word_at_.push_back(static_cast<uint32_t>(words_.size()));
      words_.append(keys.Bytes(k));
    }
    groups_[g].last = static_cast<int32_t>(key_of_.size()) - 1;
  }
  word_at_.push_back(static_cast<uint32_t>(words_.size()));
  for (int32_t s = 0; s <= kTableMax; ++s) {
    for (int32_t g = 0; g < static_cast<int32_t>(groups_.size()); ++g) {
      const Group& group = groups_[g];
      if (PassLengthFilter(group.params, group.key, s).Pass) {
        groups_by_length_[s].push_back(g);
      }
    }
  }
  limit_ = p.AssociationLimit;
  measures_charset_ = (p.PreFilter == ValueWord::Strong ||
                       p.PreFilter == ValueWord::byCharSet) &&
                      p.CompareMethod != ValueWord::NoCompare &&
                      p.CompareMethod != ValueWord::SubString;
  associative_ = p.CompareMethod == ValueWord::Associative ||
                 p.CompareMethod == ValueWord::Associative2;
  both_ways_ = p.CompareMethod == ValueWord::Associative2;
  quantitative_ = p.CompareMethod == ValueWord::Quantitative;
  // The measures take each byte of the converted word through the
  // conversion once more (not under None) and look it up in the key.
  const std::array<uint8_t, 256>& convert = ConversionTable(p.Conversion);
  const bool converting = p.Conversion != ValueWord::None;
  for (int c = 0; c < 256; ++c) {
    measured_as_[c] = converting ? convert[c] : static_cast<uint8_t>(c);
  }
  for (int c = 0; c < 256; ++c) {
    if (measured_as_[convert[c]] != convert[c]) measured_as_is_ = false;
  }
  if (!measures_charset_ && !associative_ && !quantitative_) return;
  // The bound counts the bytes as they stand: the associative comparisons,
  // and a character-set measure that takes the converted bytes so.
  sliced_ = keys.size() >= sliced_from && associative_ &&
            (!measures_charset_ || measured_as_is_);
  if (sliced_) {
    BuildSlices(keys, place_of);
  } else {
    BuildHolders(keys, place_of);
  }
  if (!measures_charset_ || keys.size() > kLaneKeys) return;
  lanes_ = (keys.size() + 7) / 8;
  for (int c = 0; c < 256; ++c) {
    const uint8_t m = measured_as_[convert[c]];
    for (int32_t k = 0; k < keys.size(); ++k) {
      if (keys.Bytes(k).find(static_cast<char>(m)) != std::string_view::npos) {
        lane_bytes_[c][k / 8] |= uint64_t{1} << (8 * (k % 8));
      }
    }
  }
  least_by_length_.resize(ShortText::kMax + 1);
  for (int32_t s = 0; s <= ShortText::kMax; ++s) {
    std::array<uint16_t, kLaneKeys>& least = least_by_length_[s];
    least.fill(256);
    for (int32_t g : groups_by_length_[s]) {
      const Group& group = groups_[g];
      const int32_t base =
          CharsetBase(group.key.Plan.Joker, group.key.KeyLength, s);
      for (int32_t place = group.first; place <= group.last; ++place) {
        least[key_of_[place]] = static_cast<uint16_t>(
            std::min<uint32_t>(256, LeastCount(limit_, base)));
      }
    }
  }
}

void KeyIndex::BuildHolders(const KeySet& keys,
                            const std::vector<int32_t>& place_of) {
  for (int32_t k = 0; k < keys.size(); ++k) {
    std::array<uint32_t, 256> held{};
    for (char c : keys.Bytes(k)) ++held[static_cast<uint8_t>(c)];
    for (int c = 0; c < 256; ++c) {
      if (held[c] > 0) holders_[c].push_back(Holder{place_of[k], held[c]});
    }
  }
  raw_.assign(key_of_.size(), 0);
  measured_.assign(key_of_.size(), 0);
}

void KeyIndex::BuildSlices(const KeySet& keys,
                           const std::vector<int32_t>& place_of) {
  const int32_t places = static_cast<int32_t>(key_of_.size());
  blocks_ = (places + 63) / 64;
  for (int32_t k = 0; k < keys.size(); ++k) {
    longest_key_ = std::max(longest_key_, keys.Length(k));
    const int32_t place = place_of[k];
    std::array<uint32_t, 256> held{};
    for (char c : keys.Bytes(k)) {
      const auto b = static_cast<uint8_t>(c);
      std::vector<std::vector<uint64_t>>& levels = slices_[b];
      if (levels.size() <= held[b]) {
        levels.emplace_back(static_cast<size_t>(blocks_), 0);
      }
      levels[held[b]][static_cast<size_t>(place / 64)] |= uint64_t{1}
                                                          << (place % 64);
      ++held[b];
    }
  }
}

bool KeyIndex::MayPass(const SampleRing& ring, int32_t start, int32_t s) const {
  if (lanes_ == 0 || s > ShortText::kMax) return true;
  // The word's bytes up to the ring's end, then from its start.
  const int32_t first = std::min(s, ring.Capacity - start);
  return MayPassPieces(ring.Bytes() + start, first, ring.Bytes(), s - first);
}

bool KeyIndex::MayPass(const uint8_t* units, int32_t s) const {
  if (lanes_ == 0 || s > ShortText::kMax) return true;
  return MayPassPieces(units, s, nullptr, 0);
}

bool KeyIndex::MayPassPieces(const uint8_t* a, int32_t n, const uint8_t* b,
                             int32_t m) const {
  std::array<uint64_t, kLanes> counts{};
  auto add = [&](uint8_t c) {
    for (int32_t lane = 0; lane < kLanes; ++lane) {
      counts[lane] += lane_bytes_[c][lane];
    }
  };
  for (int32_t i = 0; i < n; ++i) add(a[i]);
  for (int32_t i = 0; i < m; ++i) add(b[i]);
  const std::array<uint16_t, kLaneKeys>& least = least_by_length_[n + m];
  for (int32_t k = 0; k < 8 * lanes_; ++k) {
    if (((counts[k / 8] >> (8 * (k % 8))) & 0xFF) >= least[k]) return true;
  }
  return false;
}

void KeyIndex::AddRaw(uint8_t byte, uint32_t n) {
  walked_ += holders_[byte].size();
  for (const Holder& h : holders_[byte]) raw_[h.place] += n | h.count << 16;
}

void KeyIndex::AddMeasured(uint8_t byte, uint32_t n) {
  walked_ += holders_[byte].size();
  for (const Holder& h : holders_[byte]) {
    measured_[h.place] += n | std::min(n, h.count) << 16;
  }
}

void KeyIndex::TakeBytes(const ShortText& word, bool measured) {
  distinct_.clear();
  for (int i = 0; i < word.size(); ++i) {
    const uint8_t b = measured ? measured_as_[word[i]] : word[i];
    if (word_count_[b]++ == 0) distinct_.push_back(b);
  }
}

void KeyIndex::ClearBytes() {
  for (uint8_t b : distinct_) word_count_[b] = 0;
}

KeyIndex::Least KeyIndex::LeastOf(const Group& group, int32_t length) const {
  const int32_t key_length = group.key.KeyLength;
  const bool joker = group.key.Plan.Joker;
  Least least;
  if (measures_charset_) {
    least.charset = LeastCount(limit_, CharsetBase(joker, key_length, length));
  }
  // The associative bound of whole words, over the comparison's base.
  if (associative_ && !group.key.Plan.FrameUsage) {
    least.bound =
        LeastCount(limit_, joker ? key_length : std::max(key_length, length));
  }
  return least;
}

void KeyIndex::Name(const Group& group, int32_t place, uint32_t word_in_key,
                    uint32_t key_in_word, uint32_t charset, uint32_t common,
                    std::vector<KeyCounts>& out) const {
  // Each field is written into the list's own entry: a whole entry built
  // aside and copied in is read back in wider pieces than it was written,
  // which stalls the copy.
  KeyCounts& c = out.emplace_back();
  c.Key = key_of_[place];
  c.WordInKey = static_cast<int32_t>(word_in_key);
  c.KeyInWord = static_cast<int32_t>(key_in_word);
  c.Charset = static_cast<int32_t>(charset);
  c.Common = static_cast<int32_t>(common);
  c.Word = std::string_view(words_).substr(
      word_at_[place], word_at_[place + 1] - word_at_[place]);
  c.Plan = group.key.Plan;
}

void KeyIndex::Candidates(const ShortText& word, int32_t s,
                          std::vector<KeyCounts>& out) {
  const std::vector<int32_t>* passing = nullptr;
  if (s <= kTableMax) {
    passing = &groups_by_length_[s];
  } else {
    long_groups_.clear();
    for (int32_t g = 0; g < static_cast<int32_t>(groups_.size()); ++g) {
      if (PassLengthFilter(groups_[g].params, groups_[g].key, s).Pass) {
        long_groups_.push_back(g);
      }
    }
    passing = &long_groups_;
  }
  if (sliced_) {
    SlicedCandidates(word, *passing, out);
    return;
  }
  const int32_t length = word.size();
  // The counts each comparison needs; the character-set count is the low
  // half of raw_ where the measure takes the bytes as they stand.
  const bool raw = associative_;
  const bool measured =
      quantitative_ || (measures_charset_ && !(raw && measured_as_is_));
  walked_ = 0;
  if (raw) {
    TakeBytes(word, false);
    for (uint8_t b : distinct_) AddRaw(b, word_count_[b]);
    ClearBytes();
  }
  if (measured) {
    TakeBytes(word, true);
    for (uint8_t b : distinct_) AddMeasured(b, word_count_[b]);
    ClearBytes();
  }
  const std::vector<uint32_t>& charsets = measured ? measured_ : raw_;
  for (int32_t g : *passing) {
    const Group& group = groups_[g];
    const Least least = LeastOf(group, length);
    for (int32_t place = group.first; place <= group.last; ++place) {
      const uint32_t word_in_key = raw_.empty() ? 0 : raw_[place] & 0xFFFF;
      const uint32_t key_in_word = raw_.empty() ? 0 : raw_[place] >> 16;
      const uint32_t charset = charsets.empty() ? 0 : charsets[place] & 0xFFFF;
      const uint32_t common = measured_.empty() ? 0 : measured_[place] >> 16;
      if (charset < least.charset) continue;
      if (word_in_key < least.bound &&
          !(both_ways_ && key_in_word >= least.bound)) {
        continue;
      }
      Name(group, place, word_in_key, key_in_word, charset, common, out);
    }
  }
  // Back to 0 for the next word: all at once where the walk touched many.
  if (walked_ * 4 >= raw_.size()) {
    std::fill(raw_.begin(), raw_.end(), 0u);
    std::fill(measured_.begin(), measured_.end(), 0u);
  } else {
    for (int i = 0; i < length; ++i) {
      for (const Holder& h : holders_[word[i]]) raw_[h.place] = 0;
      for (const Holder& h : holders_[measured_as_[word[i]]]) {
        measured_[h.place] = 0;
      }
    }
  }
}

namespace {

// Bit-sliced counters of 64 places: bit i of planes[j] is bit j of place
// i's count. kPlanes bits count to 511, beyond a word or a key of 255;
// where every word and key is at most kFewPlanes bits long, that many
// planes count all there is, in fewer steps.
constexpr int32_t kPlanes = 9;
constexpr int32_t kFewPlanes = 5;
template <int32_t P>
using Planes = std::array<uint64_t, P>;

// The count of place `bit`.
template <int32_t P>
inline uint32_t CountOf(const Planes<P>& planes, int32_t bit) {
  uint32_t n = 0;
  for (int32_t q = 0; q < P; ++q) {
    n |= static_cast<uint32_t>((planes[q] >> bit) & 1) << q;
  }
  return n;
}

// The places whose count is at least `least`.
template <int32_t P>
inline uint64_t AtLeast(const Planes<P>& planes, uint32_t least) {
  if (least >= (1u << P)) return 0;
  uint64_t greater = 0;
  uint64_t equal = ~uint64_t{0};
  for (int32_t q = P - 1; q >= 0; --q) {
    if ((least >> q) & 1) {
      equal &= planes[q];
    } else {
      greater |= equal & planes[q];
      equal &= ~planes[q];
    }
  }
  return greater | equal;
}

// Adds 2^J to the counts of blocks_ blocks of 64 places, planes of P bits
// laid out plane after plane (bit q of block b at planes[q * blocks + b]),
// for every place whose bit is set in `bits`. The blocks are independent:
// the loop runs over them, streaming each plane once.
template <int32_t P, size_t J>
void AddAt(uint64_t* __restrict planes, int32_t blocks,
           const uint64_t* __restrict bits) {
  for (int32_t b = 0; b < blocks; ++b) {
    uint64_t carry = bits[b];
    for (int32_t q = static_cast<int32_t>(J); q < P; ++q) {
      uint64_t& plane = planes[static_cast<size_t>(q) * blocks + b];
      const uint64_t next = plane & carry;
      plane ^= carry;
      carry = next;
    }
  }
}

// Adds n (below 2^P) the same way.
template <int32_t P>
void AddSlice(uint64_t* planes, int32_t blocks, const uint64_t* bits,
              uint32_t n) {
  static constexpr auto kAdders = []<size_t... J>(std::index_sequence<J...>) {
    return std::array{&AddAt<P, J>...};
  }
  (std::make_index_sequence<P>{});
  for (size_t j = 0; n != 0; ++j, n >>= 1) {
    if ((n & 1) != 0) kAdders[j](planes, blocks, bits);
  }
}

}  // namespace

// A key's word_in_key (the word's positions holding one of its bytes) and,
// for Associative2, its key_in_word (its positions holding one of the
// word's bytes) are each at most the sum, over the word's distinct bytes b
// the key holds, of the larger of the times the word and the key hold b.
// That sum is counted for 64 places at a time: b held n times by the word
// adds n for the keys holding it once or more, and 1 for each further
// time, from the (n + 1)th on, a key holds it. The character-set count (the
// bytes as they stand) is word_in_key itself. A key whose sum stays below
// the least count its group needs cannot be taken; the others are counted
// exactly from their words.
void KeyIndex::SlicedCandidates(const ShortText& word,
                                const std::vector<int32_t>& passing,
                                std::vector<KeyCounts>& out) {
  if (passing.empty()) return;
  const int32_t length = word.size();
  TakeBytes(word, false);
  word_in_key_adds_.clear();
  key_in_word_adds_.clear();
  for (uint8_t b : distinct_) {
    const std::vector<std::vector<uint64_t>>& levels = slices_[b];
    if (levels.empty()) continue;
    word_in_key_adds_.push_back(SliceAdd{levels[0].data(), word_count_[b]});
    for (const std::vector<uint64_t>& level : levels) {
      key_in_word_adds_.push_back(SliceAdd{level.data(), 1});
    }
  }
  // Both counts stay within the word's length and the longest key's.
  if (length < (1 << kFewPlanes) && longest_key_ < (1 << kFewPlanes)) {
    CountBlocks<kFewPlanes>(passing, length, out);
  } else {
    CountBlocks<kPlanes>(passing, length, out);
  }
  ClearBytes();
}

template <int32_t P>
void KeyIndex::CountBlocks(const std::vector<int32_t>& passing, int32_t length,
                           std::vector<KeyCounts>& out) {
  // word_in_key is at most the word's length and key_in_word the key's:
  // a group they cannot reach the least counts with is passed over.
  const auto word_length = static_cast<uint32_t>(length);
  auto back = [&](const Group& group, const Least& least) {
    return both_ways_ &&
           static_cast<uint32_t>(group.key.KeyLength) >= least.bound;
  };
  auto reachable = [&](const Group& group, const Least& least) {
    return word_length >= least.charset &&
           (word_length >= least.bound || back(group, least));
  };
  // The blocks of the groups that may take the word.
  int32_t first = INT32_MAX;
  int32_t last = -1;
  for (int32_t g : passing) {
    const Group& group = groups_[g];
    if (!reachable(group, LeastOf(group, length))) continue;
    first = std::min(first, group.first / 64);
    last = std::max(last, group.last / 64);
  }
  if (last < 0) return;
  // Both counts of all those blocks, one slice after the other.
  const int32_t blocks = last - first + 1;
  const size_t plane_words = static_cast<size_t>(P) * blocks;
  if (word_in_key_planes_.size() < plane_words) {
    word_in_key_planes_.resize(plane_words);
    key_in_word_planes_.resize(plane_words);
  }
  uint64_t* word_in_key = word_in_key_planes_.data();
  uint64_t* key_in_word = key_in_word_planes_.data();
  std::fill_n(word_in_key, plane_words, uint64_t{0});
  std::fill_n(key_in_word, plane_words, uint64_t{0});
  for (const SliceAdd& a : word_in_key_adds_) {
    AddSlice<P>(word_in_key, blocks, a.bits + first, a.n);
  }
  for (const SliceAdd& a : key_in_word_adds_) {
    AddSlice<P>(key_in_word, blocks, a.bits + first, a.n);
  }
  for (int32_t g : passing) {
    const Group& group = groups_[g];
    const Least least = LeastOf(group, length);
    if (!reachable(group, least)) continue;
    const bool both = back(group, least);
    for (int32_t block = group.first / 64; block <= group.last / 64; ++block) {
      // The group's places in the block.
      const int32_t from = std::max(group.first, block * 64) - block * 64;
      const int32_t to = std::min(group.last, block * 64 + 63) - block * 64;
      uint64_t take = (~uint64_t{0} >> (63 - to)) & (~uint64_t{0} << from);
      Planes<P> wk;
      Planes<P> kw;
      for (int32_t q = 0; q < P; ++q) {
        wk[q] = word_in_key[static_cast<size_t>(q) * blocks + block - first];
        kw[q] = key_in_word[static_cast<size_t>(q) * blocks + block - first];
      }
      take &= AtLeast<P>(wk, least.charset) &
              (AtLeast<P>(wk, least.bound) |
               (both ? AtLeast<P>(kw, least.bound) : 0));
      while (take != 0) {
        const int32_t bit = std::countr_zero(take);
        take &= take - 1;
        const uint32_t n = CountOf<P>(wk, bit);
        Name(group, block * 64 + bit, n, CountOf<P>(kw, bit), n, 0, out);
      }
    }
  }
}

}  // namespace seeker
