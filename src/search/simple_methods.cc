#include "search/simple_methods.h"

#include <algorithm>
#include <array>

#include "search/percent.h"
#include "text/alphabet.h"

namespace seeker {

CompareResult SubStringShort(const KeyRecord& key, const ShortText& word) {
  const ShortText& bytes = key.KeyWord;
  int32_t k = bytes.size();
  int32_t s = word.size();
  for (int32_t p = 0; p + k <= s; ++p) {
    if (std::equal(bytes.data(), bytes.data() + k, word.data() + p)) {
      return {.Similarity = key.Plan.Joker ? 100 : Percent(k, s), .Offset = p};
    }
  }
  return {};
}

CompareResult SubStringLong(const ParameterSet& params, const KeyPlan& plan,
                            const LongKeyRecord& key, const SampleRing& ring,
                            const Span& word) {
  int32_t k = key.Length();
  int32_t s = ring.RingSpan(word.Start, word.Stop);
  // A word shorter than the key holds no start: the last start would lie
  // before the word's first byte, and the starts tried would run all
  // around the ring.
  if (s < k) return {};
  const std::array<uint8_t, 256>& convert = ConversionTable(params.Conversion);
  const uint8_t* bytes = ring.Bytes();
  for (int32_t offset = 0; offset + k <= s; ++offset) {
    int32_t c = ring.Advance(word.Start, offset);
    int32_t j = 0;
    while (j < k && convert[bytes[ring.Advance(c, j)]] == key.At(j + 1)) ++j;
    if (j == k) {
      return {.Similarity = plan.Joker ? 100 : Percent(k, s), .Offset = offset};
    }
  }
  return {};
}

CompareResult QuantitativeMeasure(const ParameterSet& params,
                                  const ShortText& key, const ShortText& word) {
  const std::array<uint8_t, 256>& convert = ConversionTable(params.Conversion);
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
  return {.Similarity = Percent(n, std::max<int32_t>(key.size(), word.size()))};
}

}  // namespace seeker
