#include "search/key_index.h"

#include <algorithm>

#include "search/prefilter.h"
#include "text/alphabet.h"

namespace seeker {

void KeySet::Add(const ParameterSet& params, const KeyRecord& key) {
  Entry e;
  e.word = key.KeyWord;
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
  key.KeyCharSet.Clear();
  for (int i = 0; i < e.word.size(); ++i) key.KeyCharSet.Add(e.word[i]);
}

KeyIndex::KeyIndex(const ParameterSet& p, const KeySet& keys)
    : counts_(static_cast<size_t>(keys.size()), 0) {
  // Keys alike in all the length measure reads share one group: the length,
  // the joker flag and the WordChecking (the frame length follows from the
  // length).
  std::vector<int32_t> group_of(256 * 4, -1);
  for (int32_t k = 0; k < keys.size(); ++k) {
    const bool frame = keys.FrameUsage(k);
    const int32_t slot =
        keys.Length(k) * 4 + (keys.Joker(k) ? 2 : 0) + (frame ? 1 : 0);
    if (group_of[slot] < 0) {
      group_of[slot] = static_cast<int32_t>(groups_.size());
      Group g{p, KeyRecord{}, {}};
      keys.Load(k, g.params, g.key);
      groups_.push_back(std::move(g));
    }
    groups_[group_of[slot]].keys.push_back(k);
  }
  for (int32_t s = 0; s <= kTableMax; ++s) {
    for (int32_t g = 0; g < static_cast<int32_t>(groups_.size()); ++g) {
      const Group& group = groups_[g];
      if (PassLengthFilter(group.params, group.key, s).Pass) {
        groups_by_length_[s].push_back(g);
      }
    }
  }
  measures_charset_ = (p.PreFilter == ValueWord::Strong ||
                       p.PreFilter == ValueWord::byCharSet) &&
                      p.CompareMethod != ValueWord::NoCompare &&
                      p.CompareMethod != ValueWord::SubString;
  limit_ = p.AssociationLimit;
  if (!measures_charset_) return;
  // The measure takes each byte of the converted word through the
  // conversion once more (not under None) and looks it up in the key's set.
  const std::array<uint8_t, 256>& convert = ConversionTable(p.Conversion);
  const bool converting = p.Conversion != ValueWord::None;
  std::array<std::vector<uint8_t>, 256> bytes_measured_as;
  for (int c = 0; c < 256; ++c) {
    uint8_t m = converting ? convert[c] : static_cast<uint8_t>(c);
    bytes_measured_as[m].push_back(static_cast<uint8_t>(c));
  }
  for (int32_t k = 0; k < keys.size(); ++k) {
    joker_.push_back(keys.Joker(k));
    key_length_.push_back(keys.Length(k));
    CharSet256 held;
    const ShortText& word = keys.Word(k);
    for (int i = 0; i < word.size(); ++i) held.Add(word[i]);
    for (int m = 0; m < 256; ++m) {
      if (!held.Contains(static_cast<uint8_t>(m))) continue;
      for (uint8_t c : bytes_measured_as[m]) keys_by_char_[c].push_back(k);
    }
  }
}

void KeyIndex::KeysForLength(int32_t s, std::vector<int32_t>& out) const {
  if (s <= kTableMax) {
    for (int32_t g : groups_by_length_[s]) {
      out.insert(out.end(), groups_[g].keys.begin(), groups_[g].keys.end());
    }
    return;
  }
  for (const Group& g : groups_) {
    if (PassLengthFilter(g.params, g.key, s).Pass) {
      out.insert(out.end(), g.keys.begin(), g.keys.end());
    }
  }
}

void KeyIndex::KeepCharsetPassing(const ShortText& word,
                                  std::vector<int32_t>& keys) {
  if (!measures_charset_ || keys.empty()) return;
  for (int i = 0; i < word.size(); ++i) {
    for (int32_t k : keys_by_char_[word[i]]) ++counts_[k];
  }
  // count * 100 div base >= limit, without the division.
  auto fails = [&](int32_t k) {
    const int32_t base = CharsetBase(joker_[k], key_length_[k], word.size());
    return int64_t{counts_[k]} * 100 < int64_t{limit_} * base;
  };
  keys.erase(std::remove_if(keys.begin(), keys.end(), fails), keys.end());
  for (int i = 0; i < word.size(); ++i) {
    for (int32_t k : keys_by_char_[word[i]]) counts_[k] = 0;
  }
}

}  // namespace seeker
