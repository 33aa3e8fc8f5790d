/*
 * Scores a sample word, before any comparison, by its length and by how many of its characters the
 * key holds. The forward search gets a pass-or-fail verdict from PassLengthFilter, while the
 * backward search gets only the score from MeasureLength. Both use CharacterLengthScore for the
 * methods that compare characters. MeasureCharset counts the word's converted characters against
 * the key's character set. A measure that PreFilter does not ask for, or any measure under
 * NoCompare, scores 100, except that MeasureLength first turns away a Normal word below
 * MinWordLength.
 */
#include "search/prefilter.h"

#include <array>

#include "search/percent.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

// Strong turns on every measure; any other filter word turns on only the measure it names.
bool UsesFilter(ValueWord filter, ValueWord measure) {
  return filter == ValueWord::Strong || filter == measure;
}

// The length score of the methods that compare characters (Quantitative,
// Associative, Associative2); strict tells whether the unequal FullWord
// case without joker asked for more than the limit.
int32_t CharacterLengthScore(const KeyRecord& key, int32_t s, bool& strict) {
  int32_t k = key.KeyLength;
  strict = false;
  // With a frame, only the first FrameLength characters of a longer key are judged: key 6, frame 4
  // and word 3 give base 4 and 3*100/4 = 75.
  if (key.Plan.FrameUsage) {
    int32_t base = k <= key.Plan.FrameLength ? k : key.Plan.FrameLength;
    return base <= s ? 100 : Percent(s, base);
  }
  // A joker key is a stem, so a word at least as long scores 100 and only a shorter word is
  // scaled.
  if (key.Plan.Joker) return k <= s ? 100 : Percent(s, k);
  if (k == s) return 100;
  strict = true;
  // The shorter length over the longer: key 5 with word 10 gives 50, and so does key 10 with word
  // 5.
  return k < s ? Percent(k, s) : Percent(s, k);
}

}  // namespace

LengthVerdict PassLengthFilter(const ParameterSet& p, const KeyRecord& key,
                               int32_t s) {
  if (!UsesFilter(p.PreFilter, ValueWord::byLength) ||
      p.CompareMethod == ValueWord::NoCompare) {
    return {100, true};
  }
  int32_t k = key.KeyLength;
  // SubString needs the whole key inside the word, so a shorter word fails at once; otherwise the
  // score is the key's share of the word, so key 3 in word 12 gives 25.
  if (p.CompareMethod == ValueWord::SubString) {
    if (s < k) return {0, false};
    if (key.Plan.Joker) return {100, true};
    const int32_t score = Percent(k, s);
    return {score, score >= p.AssociationLimit};
  }
  bool strict = false;
  const int32_t score = CharacterLengthScore(key, s, strict);
  // An unequal FullWord length without a joker must beat the limit: a score of 50 fails a limit of
  // 50 and passes 49, while every other case passes at the limit.
  if (score == 100) return {score, true};
  return {score,
          strict ? score > p.AssociationLimit : score >= p.AssociationLimit};
}

int32_t MeasureLength(const ParameterSet& p, const KeyRecord& key, int32_t s) {
  // This check comes before the filter test, so a short Normal word scores 0 even with the length
  // filter off.
  if (p.WordType == ValueWord::Normal && s < p.MinWordLength) return 0;
  if (!UsesFilter(p.PreFilter, ValueWord::byLength)) return 100;
  int32_t k = key.KeyLength;
  bool strict = false;
  switch (p.CompareMethod) {
    case ValueWord::NoCompare:
      return 100;
    case ValueWord::SubString:
      if (s < k) return 0;
      return key.Plan.Joker ? 100 : Percent(k, s);
    default:
      return CharacterLengthScore(key, s, strict);
  }
}

int32_t MeasureCharset(const ParameterSet& p, const KeyRecord& key,
                       const ShortText& word) {
  if (!UsesFilter(p.PreFilter, ValueWord::byCharSet) ||
      p.CompareMethod == ValueWord::NoCompare ||
      p.CompareMethod == ValueWord::SubString) {
    return 100;
  }
  const std::array<uint8_t, 256>& convert = ConversionTable(p.Conversion);
  bool converting = p.Conversion != ValueWord::None;
  int32_t n = 0;
  // Each occurrence counts, repeats included: ALMAFA against the key ALMA counts A, L, M, A, A,
  // which is 5 of 6, or 83.
  for (int i = 0; i < word.size(); ++i) {
    uint8_t c = converting ? convert[word[i]] : word[i];
    n += key.KeyCharSet.Contains(c) ? 1 : 0;
  }
  return CharsetScoreOf(
      n, CharsetBase(key.Plan.Joker, key.KeyLength, word.size()));
}

}  // namespace seeker
