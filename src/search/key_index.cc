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

KeyIndex::KeyIndex(const ParameterSet& p, const KeySet& keys)
    : group_of_(static_cast<size_t>(keys.size()), 0),
      tallies_(static_cast<size_t>(keys.size())) {
  // Keys alike in all the length measure reads share one group: the length,
  // the joker flag and the WordChecking (the frame length follows from the
  // length).
  std::vector<int32_t> group_of(256 * 4, -1);
  bool frames = false;
  for (int32_t k = 0; k < keys.size(); ++k) {
    const bool frame = keys.FrameUsage(k);
    frames = frames || frame;
    const int32_t slot =
        keys.Length(k) * 4 + (keys.Joker(k) ? 2 : 0) + (frame ? 1 : 0);
    if (group_of[slot] < 0) {
      group_of[slot] = static_cast<int32_t>(groups_.size());
      Group g{p, KeyRecord{}, {}};
      keys.Load(k, g.params, g.key);
      groups_.push_back(std::move(g));
    }
    groups_[group_of[slot]].keys.push_back(k);
    group_of_[k] = group_of[slot];
  }
  for (int32_t s = 0; s <= kTableMax; ++s) {
    for (int32_t g = 0; g < static_cast<int32_t>(groups_.size()); ++g) {
      const Group& group = groups_[g];
      if (PassLengthFilter(group.params, group.key, s).Pass) {
        groups_by_length_[s].push_back(g);
      }
    }
  }
  passes_.assign(groups_.size(), 0);
  measures_charset_ = (p.PreFilter == ValueWord::Strong ||
                       p.PreFilter == ValueWord::byCharSet) &&
                      p.CompareMethod != ValueWord::NoCompare &&
                      p.CompareMethod != ValueWord::SubString;
  limit_ = p.AssociationLimit;
  // A quantitative comparison counts nothing, an associative one places
  // nothing, and the character-set measure counts nothing for a word that
  // shares no byte with the key: below any limit above 0. The frames of an
  // associative key are left to the comparison unless the measure applies.
  const bool counting = p.CompareMethod == ValueWord::Quantitative ||
                        p.CompareMethod == ValueWord::Associative ||
                        p.CompareMethod == ValueWord::Associative2;
  skips_sharing_nothing_ =
      limit_ > 0 && counting && (measures_charset_ || !frames);
  if (!measures_charset_ && !skips_sharing_nothing_) return;
  // The measures take each byte of the converted word through the
  // conversion once more (not under None) and look it up in the key.
  const std::array<uint8_t, 256>& convert = ConversionTable(p.Conversion);
  const bool converting = p.Conversion != ValueWord::None;
  for (int c = 0; c < 256; ++c) {
    measured_[c] = converting ? convert[c] : static_cast<uint8_t>(c);
  }
  for (int c = 0; c < 256; ++c) {
    if (measured_[convert[c]] != convert[c]) measured_as_is_ = false;
  }
  for (int32_t k = 0; k < keys.size(); ++k) {
    joker_.push_back(keys.Joker(k));
    key_length_.push_back(keys.Length(k));
    std::array<int32_t, 256> held{};
    const ShortText& word = keys.Word(k);
    for (int i = 0; i < word.size(); ++i) ++held[word[i]];
    for (int c = 0; c < 256; ++c) {
      if (held[c] > 0) holders_[c].push_back(Holder{k, held[c]});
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

// count * 100 div base >= limit, without the division.
bool KeyIndex::PassesCharset(int32_t k, int32_t count,
                             int32_t word_length) const {
  const int32_t base = CharsetBase(joker_[k], key_length_[k], word_length);
  return int64_t{count} * 100 >= int64_t{limit_} * base;
}

void KeyIndex::KeepCharsetPassing(const ShortText& word,
                                  std::vector<int32_t>& keys) {
  if (!measures_charset_ || keys.empty()) return;
  for (int i = 0; i < word.size(); ++i) {
    for (const Holder& h : holders_[measured_[word[i]]]) {
      ++tallies_[h.key].charset;
    }
  }
  std::erase_if(keys, [&](int32_t k) {
    return !PassesCharset(k, tallies_[k].charset, word.size());
  });
  for (int i = 0; i < word.size(); ++i) {
    for (const Holder& h : holders_[measured_[word[i]]]) {
      tallies_[h.key].charset = 0;
    }
  }
}

void KeyIndex::AddHolders(uint8_t byte, int32_t n, bool raw, bool measured) {
  for (const Holder& h : holders_[byte]) {
    struct Tally& t = tallies_[h.key];
    if (!t.touched) {
      t.touched = true;
      touched_.push_back(h.key);
    }
    if (raw) {
      t.word_in_key += n;
      t.key_in_word += h.count;
    }
    if (measured) {
      t.charset += n;
      t.common += std::min(n, h.count);
    }
  }
}

void KeyIndex::CountShared(const ShortText& word, int32_t s,
                           std::vector<KeyCounts>& out) {
  // The length verdict of every group for s.
  std::fill(passes_.begin(), passes_.end(), 0);
  if (s <= kTableMax) {
    for (int32_t g : groups_by_length_[s]) passes_[g] = 1;
  } else {
    for (size_t g = 0; g < groups_.size(); ++g) {
      passes_[g] = PassLengthFilter(groups_[g].params, groups_[g].key, s).Pass;
    }
  }
  distinct_.clear();
  for (int i = 0; i < word.size(); ++i) {
    if (word_count_[word[i]]++ == 0) distinct_.push_back(word[i]);
  }
  if (measured_as_is_) {
    for (uint8_t b : distinct_) AddHolders(b, word_count_[b], true, true);
    for (uint8_t b : distinct_) word_count_[b] = 0;
  } else {
    for (uint8_t b : distinct_) AddHolders(b, word_count_[b], true, false);
    for (uint8_t b : distinct_) word_count_[b] = 0;
    // Once more, the bytes as the measures take them.
    distinct_.clear();
    for (int i = 0; i < word.size(); ++i) {
      const uint8_t m = measured_[word[i]];
      if (word_count_[m]++ == 0) distinct_.push_back(m);
    }
    for (uint8_t m : distinct_) AddHolders(m, word_count_[m], false, true);
    for (uint8_t m : distinct_) word_count_[m] = 0;
  }
  for (int32_t k : touched_) {
    struct Tally& t = tallies_[k];
    if (passes_[group_of_[k]] != 0 &&
        (!measures_charset_ || PassesCharset(k, t.charset, word.size()))) {
      out.push_back(
          KeyCounts{k, t.word_in_key, t.key_in_word, t.charset, t.common});
    }
    t = {};
  }
  touched_.clear();
}

}  // namespace seeker
