#include "search/key_filters.h"

#include "search/prefilter.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

std::array<uint8_t, 256> BuildKeyBytes(const ParameterSet& params,
                                       const KeyRecord& key) {
  const std::array<uint8_t, 256>& convert = ConversionTable(params.Conversion);
  // The copy converts once, the measure once more (the identity for None).
  std::array<uint8_t, 256> in_key{};
  for (int c = 0; c < 256; ++c) {
    in_key[c] = key.KeyCharSet.Contains(convert[convert[c]]) ? 1 : 0;
  }
  return in_key;
}

}  // namespace

LengthTable BuildLengthTable(const ParameterSet& params, const KeyRecord& key) {
  LengthTable table;
  for (int32_t s = 0; s <= kLengthTableMax; ++s) {
    const LengthVerdict verdict = PassLengthFilter(params, key, s);
    table.Pass[s] = verdict.Pass;
    table.Score[s] = verdict.LengthScore;
  }
  return table;
}

bool PassingRange(const LengthTable& table, int32_t& lo, int32_t& hi) {
  lo = kLengthTableMax + 1;
  hi = kLengthTableMax;
  bool seen = false;
  for (int32_t s = 1; s <= kLengthTableMax; ++s) {
    if (!table.Pass[s]) continue;
    if (!seen) {
      lo = s;
    } else if (hi != s - 1) {
      return false;
    }
    seen = true;
    hi = s;
  }
  return true;
}

void BuildKeyFilters(const ParameterSet& p, const KeyRecord& key, bool fast,
                     KeyFilters& filters) {
  // Only the test of a KeyState word begins with the length measure.
  filters.UseLengths = fast && p.CollectionState != ValueWord::AntiKeyState;
  if (!filters.UseLengths) return;
  filters.Lengths = BuildLengthTable(p, key);
  filters.LengthRange =
      PassingRange(filters.Lengths, filters.PassLo, filters.PassHi);
  const bool normal = p.WordType == ValueWord::Normal;
  // The character-set measure of normal words, where it counts.
  filters.CharsetFromRing = normal &&
                            (p.PreFilter == ValueWord::Strong ||
                             p.PreFilter == ValueWord::byCharSet) &&
                            p.CompareMethod != ValueWord::NoCompare &&
                            p.CompareMethod != ValueWord::SubString;
  if (filters.CharsetFromRing) filters.InKey = BuildKeyBytes(p, key);
  // Under a limit of 0 a word without the key is a hit as well.
  filters.SubStringFromRing = normal &&
                              p.CompareMethod == ValueWord::SubString &&
                              p.AssociationLimit > 0;
  // Nothing shows the Similarity of a word below the limit when no trace
  // is written (the search trace shows the last word's), and the word
  // record of an absent key is written by the comparisons of the absence
  // test, which stay whole.
  filters.AssocBounded = p.TestLevel <= 0 && normal && !key.Plan.FrameUsage &&
                         (p.CompareMethod == ValueWord::Associative ||
                          p.CompareMethod == ValueWord::Associative2);
  if (filters.AssocBounded && p.TestLevel == 0) filters.Known.Allocate();
}

}  // namespace seeker
