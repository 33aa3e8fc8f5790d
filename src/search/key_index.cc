#include "search/key_index.h"

#include <algorithm>

#include "search/prefilter.h"
#include "text/alphabet.h"

namespace seeker {

void KeySet::Add(const ParameterSet& params, const KeyRecord& key) {
  Entry e;
  e.word = key.KeyWord;
  for (int i = 0; i < e.word.size(); ++i) e.chars.Add(e.word[i]);
  e.joker = params.Joker();
  e.frame_usage = params.WordChecking == ValueWord::FrameUsage;
  e.frame_length = key.FrameLength;
  keys_.push_back(e);
}

void KeySet::Load(int32_t k, ParameterSet& params, KeyRecord& key) const {
  const Entry& e = keys_[k];
  params.JokerFlag = e.joker ? ValueWord::Yes : ValueWord::No;
  params.WordChecking =
      e.frame_usage ? ValueWord::FrameUsage : ValueWord::FullWord;
  key.KeyWord = e.word;
  key.KeyLength = e.word.size();
  key.FrameLength = e.frame_length;
  key.KeyCharSet = e.chars;
}

namespace {

// The least count n with n * 100 div base >= limit.
uint32_t LeastCount(int32_t limit, int32_t base) {
  return static_cast<uint32_t>(
      std::max<int64_t>(0, (int64_t{limit} * base + 99) / 100));
}

}  // namespace

KeyIndex::KeyIndex(const ParameterSet& p, const KeySet& keys) {
  // Keys alike in all the length measure reads share one group: the length,
  // the joker flag and the WordChecking (the frame length follows from the
  // length).
  std::vector<int32_t> group_of(256 * 4, -1);
  std::vector<std::vector<int32_t>> members;
  for (int32_t k = 0; k < keys.size(); ++k) {
    const int32_t slot = keys.Length(k) * 4 + (keys.Joker(k) ? 2 : 0) +
                         (keys.FrameUsage(k) ? 1 : 0);
    if (group_of[slot] < 0) {
      group_of[slot] = static_cast<int32_t>(groups_.size());
      Group g{p, KeyRecord{}, 0, -1};
      keys.Load(k, g.params, g.key);
      groups_.push_back(std::move(g));
      members.emplace_back();
    }
    members[group_of[slot]].push_back(k);
  }
  // The keys of a group take neighbouring places.
  std::vector<int32_t> place_of(static_cast<size_t>(keys.size()));
  for (size_t g = 0; g < groups_.size(); ++g) {
    groups_[g].first = static_cast<int32_t>(key_of_.size());
    for (int32_t k : members[g]) {
      place_of[k] = static_cast<int32_t>(key_of_.size());
      key_of_.push_back(k);
    }
    groups_[g].last = static_cast<int32_t>(key_of_.size()) - 1;
  }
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
  for (int32_t k = 0; k < keys.size(); ++k) {
    std::array<uint32_t, 256> held{};
    const ShortText& word = keys.Word(k);
    for (int i = 0; i < word.size(); ++i) ++held[word[i]];
    for (int c = 0; c < 256; ++c) {
      if (held[c] > 0) holders_[c].push_back(Holder{place_of[k], held[c]});
    }
  }
  raw_.assign(key_of_.size(), 0);
  measured_.assign(key_of_.size(), 0);
  if (!measures_charset_ || keys.size() > kLaneKeys) return;
  lanes_ = (keys.size() + 7) / 8;
  for (int c = 0; c < 256; ++c) {
    const uint8_t m = measured_as_[convert[c]];
    for (int32_t k = 0; k < keys.size(); ++k) {
      const ShortText& word = keys.Word(k);
      if (word.view().find(static_cast<char>(m)) != std::string_view::npos) {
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
          CharsetBase(group.params.Joker(), group.key.KeyLength, s);
      for (int32_t place = group.first; place <= group.last; ++place) {
        least[key_of_[place]] = static_cast<uint16_t>(
            std::min<uint32_t>(256, LeastCount(limit_, base)));
      }
    }
  }
}

bool KeyIndex::MayPass(const SampleRing& ring, int32_t start, int32_t s) const {
  if (lanes_ == 0 || s > ShortText::kMax) return true;
  const uint8_t* bytes = ring.Bytes();
  // The word's bytes up to the ring's end, then from its start.
  const int32_t first = std::min(s, ring.Capacity - start);
  std::array<uint64_t, kLanes> counts{};
  auto add = [&](uint8_t b) {
    for (int32_t lane = 0; lane < kLanes; ++lane) {
      counts[lane] += lane_bytes_[b][lane];
    }
  };
  for (int32_t i = 0; i < first; ++i) add(bytes[start + i]);
  for (int32_t i = 0; i < s - first; ++i) add(bytes[i]);
  const std::array<uint16_t, kLaneKeys>& least = least_by_length_[s];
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
    const int32_t key_length = group.key.KeyLength;
    const bool joker = group.params.Joker();
    const uint32_t charset_least =
        measures_charset_
            ? LeastCount(limit_, CharsetBase(joker, key_length, length))
            : 0;
    // The associative bound of whole words, over the comparison's base.
    const bool bounded =
        associative_ && group.params.WordChecking != ValueWord::FrameUsage;
    const uint32_t bound_least =
        bounded ? LeastCount(limit_,
                             joker ? key_length : std::max(key_length, length))
                : 0;
    for (int32_t place = group.first; place <= group.last; ++place) {
      const uint32_t charset = charsets.empty() ? 0 : charsets[place] & 0xFFFF;
      if (charset < charset_least) continue;
      const uint32_t word_in_key = raw_.empty() ? 0 : raw_[place] & 0xFFFF;
      const uint32_t key_in_word = raw_.empty() ? 0 : raw_[place] >> 16;
      if (word_in_key < bound_least &&
          !(both_ways_ && key_in_word >= bound_least)) {
        continue;
      }
      out.push_back(KeyCounts{
          key_of_[place], static_cast<int32_t>(word_in_key),
          static_cast<int32_t>(key_in_word), static_cast<int32_t>(charset),
          static_cast<int32_t>(measured_.empty() ? 0
                                                 : measured_[place] >> 16)});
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

}  // namespace seeker
