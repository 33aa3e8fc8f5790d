#include "search/prefilter.h"

#include <algorithm>
#include <array>

#include "text/alphabet.h"

namespace seeker {

namespace {

bool UsesFilter(ValueWord filter, ValueWord measure) {
  return filter == ValueWord::Strong || filter == measure;
}

// count * 100 div base; 0 for an empty base.
int32_t Percent(int64_t count, int64_t base) {
  return base > 0 ? static_cast<int32_t>(count * 100 / base) : 0;
}

// The length score of the methods that compare characters (Quantitative,
// Associative, Associative2); strict tells whether the unequal FullWord
// case without joker asked for more than the limit.
int32_t CharacterLengthScore(const RunContext& ctx, int32_t s, bool& strict) {
  const ParameterSet& p = ctx.Params;
  int32_t k = ctx.ActiveKey.KeyLength;
  strict = false;
  if (p.WordChecking == ValueWord::FrameUsage) {
    int32_t base = k <= ctx.FrameLength ? k : ctx.FrameLength;
    return base <= s ? 100 : Percent(s, base);
  }
  if (p.Joker()) return k <= s ? 100 : Percent(s, k);
  if (k == s) return 100;
  strict = true;
  return k < s ? Percent(k, s) : Percent(s, k);
}

}  // namespace

bool PassLengthFilter(RunContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  if (!UsesFilter(p.PreFilter, ValueWord::byLength) ||
      p.CompareMethod == ValueWord::NoCompare) {
    scan.LengthScore = 100;
    return true;
  }
  scan.LengthScore = 0;
  int32_t k = ctx.ActiveKey.KeyLength;
  int32_t s = scan.SampleLength;
  if (p.CompareMethod == ValueWord::SubString) {
    if (s < k) return false;
    if (p.Joker()) {
      scan.LengthScore = 100;
      return true;
    }
    scan.LengthScore = Percent(k, s);
    return scan.LengthScore >= p.AssociationLimit;
  }
  bool strict = false;
  scan.LengthScore = CharacterLengthScore(ctx, s, strict);
  if (scan.LengthScore == 100) return true;
  return strict ? scan.LengthScore > p.AssociationLimit
                : scan.LengthScore >= p.AssociationLimit;
}

void MeasureLength(RunContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  scan.LengthScore = 0;
  bool normal = p.WordType == ValueWord::Normal;
  if (normal && scan.SampleWord.size() < p.MinWordLength) return;
  if (!UsesFilter(p.PreFilter, ValueWord::byLength)) {
    scan.LengthScore = 100;
    return;
  }
  int32_t s = normal ? scan.SampleWord.size() : scan.SampleLength;
  int32_t k = ctx.ActiveKey.KeyLength;
  bool strict = false;
  switch (p.CompareMethod) {
    case ValueWord::NoCompare:
      scan.LengthScore = 100;
      break;
    case ValueWord::SubString:
      if (s >= k) scan.LengthScore = p.Joker() ? 100 : Percent(k, s);
      break;
    default:
      scan.LengthScore = CharacterLengthScore(ctx, s, strict);
      break;
  }
}

void MeasureCharset(RunContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  if (!UsesFilter(p.PreFilter, ValueWord::byCharSet) ||
      p.CompareMethod == ValueWord::NoCompare ||
      p.CompareMethod == ValueWord::SubString) {
    scan.CharsetScore = 100;
    return;
  }
  const ShortText& word = scan.SampleWord;
  const CharSet256& key_chars = ctx.ActiveKey.KeyCharSet;
  const std::array<uint8_t, 256>& convert = ConversionTable(p.Conversion);
  bool converting = p.Conversion != ValueWord::None;
  int32_t n = 0;
  for (int i = 0; i < word.size(); ++i) {
    uint8_t c = converting ? convert[word[i]] : word[i];
    n += key_chars.Contains(c) ? 1 : 0;
  }
  scan.CharsetScore = Percent(n, word.size());
}

void SubStringShort(RunContext& ctx) {
  ScanState& scan = ctx.Scan;
  scan.Offset = 0;
  scan.Similarity = 0;
  const ShortText& key = ctx.ActiveKey.KeyWord;
  const ShortText& word = scan.SampleWord;
  int32_t k = key.size();
  int32_t s = word.size();
  for (int32_t p = 0; p + k <= s; ++p) {
    if (std::equal(key.data(), key.data() + k, word.data() + p)) {
      scan.Offset = p;
      scan.Similarity = ctx.Params.Joker() ? 100 : Percent(k, s);
      return;
    }
  }
}

void SubStringLong(RunContext& ctx) {
  ScanState& scan = ctx.Scan;
  const SampleRing& ring = ctx.FBuffer;
  scan.Offset = 0;
  scan.Similarity = 0;
  int32_t k = ctx.ActiveKey.KeyLength;
  int32_t s = ring.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  // A word shorter than the key holds no start: the last start would lie
  // before the word's first byte, and the starts tried would run all
  // around the ring.
  if (s < k) return;
  const std::array<uint8_t, 256>& convert =
      ConversionTable(ctx.Params.Conversion);
  const uint8_t* bytes = ring.Bytes();
  const LongKeyRecord& key = ctx.LongKey;
  for (int32_t offset = 0; offset + k <= s; ++offset) {
    int32_t c = ring.Advance(scan.SWord.Start, offset);
    int32_t j = 0;
    while (j < k && convert[bytes[ring.Advance(c, j)]] == key.At(j + 1)) ++j;
    if (j == k) {
      scan.Offset = offset;
      scan.Similarity = ctx.Params.Joker() ? 100 : Percent(k, s);
      return;
    }
  }
}

void QuantitativeMeasure(RunContext& ctx) {
  ScanState& scan = ctx.Scan;
  const ShortText& key = ctx.ActiveKey.KeyWord;
  const ShortText& word = scan.SampleWord;
  const std::array<uint8_t, 256>& convert =
      ConversionTable(ctx.Params.Conversion);
  // Each character of the word takes the first unused key position that
  // holds it, if any is left: so a character counts as often as it stands
  // in the word, at most as often as it stands in the key. left[c] is the
  // number of c still unused; only the entries of the key's and the word's
  // characters are looked at.
  std::array<uint8_t, 256> left;
  for (int i = 0; i < word.size(); ++i) left[convert[word[i]]] = 0;
  for (int j = 0; j < key.size(); ++j) left[key[j]] = 0;
  for (int j = 0; j < key.size(); ++j) ++left[key[j]];
  int32_t n = 0;
  for (int i = 0; i < word.size(); ++i) {
    uint8_t& count = left[convert[word[i]]];
    const uint8_t take = count != 0 ? 1 : 0;
    n += take;
    count = static_cast<uint8_t>(count - take);
  }
  scan.Similarity =
      Percent(n, std::max<int32_t>(ctx.ActiveKey.KeyLength, word.size()));
}

}  // namespace seeker
