/*
 * Checks the alphabets and conversions against expectations built independently for every byte
 * value. For the sets, the check covers both membership and member count. For the conversions, the
 * expected table comes from AsciiPairs and MappingOf: identity except for the listed pairs. Each
 * conversion's table is then compared byte by byte with ConvertChar, ConversionTable, UpperCp1250
 * and ConvertSampleWord.
 */
#include "text/alphabet.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace seeker {
namespace {

// Both ends are inclusive.
struct Range {
  int first;
  int last;
};

// Every byte value is in the set exactly when one of the ranges holds it.
TEST(AlphabetSet, HoldsExactlyItsRanges) {
  struct Case {
    ValueWord alphabet;
    std::vector<Range> ranges;
    // Counted by hand from the ranges, e.g. Extended: 0x21..0x29 gives 9 and 0x2B..0xFE gives 212,
    // so 221.
    int count;
  };
  const Case kCases[] = {
      {ValueWord::Conventional,
       {{0x30, 0x39},
        {0x41, 0x5A},
        {0x61, 0x7A},
        {0x7F, 0x8B},
        {0x8D, 0xA5},
        {0xA7, 0xF6},
        {0xF8, 0xFE}},
       187},
      {ValueWord::Extended, {{0x21, 0x29}, {0x2B, 0xFE}}, 221},
      {ValueWord::Extreme, {{0x20, 0xFE}}, 223},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.alphabet));
    const CharSet256 set = AlphabetSet(c.alphabet);
    for (int b = 0; b < 256; ++b) {
      bool in = false;
      // The ranges of a case do not overlap, so or-ing them gives membership in their union.
      for (const Range& r : c.ranges) in |= b >= r.first && b <= r.last;
      EXPECT_EQ(in, IsWordChar(set, static_cast<uint8_t>(b))) << std::hex << b;
    }
    // Cross-checks Count against the per-byte loop, so a set with extra members outside 0..255
    // logic still fails.
    EXPECT_EQ(c.count, set.Count());
  }
}

TEST(AlphabetSet, SelectAlphabetReplacesTheWholeSet) {
  // Starting from Extreme, which holds 0x20..0xFE, makes any member left over from the old set
  // show up.
  CharSet256 word_chars = AlphabetSet(ValueWord::Extreme);
  SelectAlphabet(ValueWord::Conventional, word_chars);
  EXPECT_EQ(AlphabetSet(ValueWord::Conventional), word_chars);
  // Space is in Extreme but not in Conventional, so this fails if SelectAlphabet merged rather
  // than replaced.
  EXPECT_FALSE(IsWordChar(word_chars, ' '));
}

using Pairs = std::vector<std::pair<int, int>>;

// a..z to A..Z, the part all three upper-casing conversions share.
Pairs AsciiPairs() {
  Pairs pairs;
  // Lower and capital ASCII letters differ by 0x20, e.g. 'a' 0x61 maps to 0x41.
  for (int c = 'a'; c <= 'z'; ++c) pairs.push_back({c, c - 0x20});
  return pairs;
}

// The bytes the pairs name map as they say; every other byte stays.
std::array<uint8_t, 256> MappingOf(const Pairs& pairs) {
  std::array<uint8_t, 256> m{};
  // Identity first, so bytes no pair names map to themselves; a later pair with the same source
  // overwrites an earlier one.
  for (int c = 0; c < 256; ++c) m[c] = static_cast<uint8_t>(c);
  for (auto [from, to] : pairs) m[from] = static_cast<uint8_t>(to);
  return m;
}

TEST(ConvertChar, EveryByteUnderEachConversion) {
  Pairs central = AsciiPairs();
  for (int c :
       {0xE1, 0xE4, 0xE9, 0xED, 0xF3, 0xF4, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC}) {
    // The same 0x20 step as ASCII, e.g. 0xE1 maps to 0xC1; only these listed bytes move.
    central.push_back({c, c - 0x20});
  }
  Pairs accent_free = AsciiPairs();
  const std::pair<int, std::vector<int>> kFolds[] = {
      {'A', {0xC1, 0xC2, 0xC4, 0xE1, 0xE2, 0xE4}},
      {'E', {0xC9, 0xCB, 0xE9, 0xEB}},
      {'I', {0xCD, 0xCE, 0xED, 0xEE}},
      {'O', {0xD3, 0xD4, 0xD5, 0xD6, 0xF3, 0xF4, 0xF5, 0xF6}},
      {'U', {0xDA, 0xDB, 0xDC, 0xFA, 0xFB, 0xFC}},
  };
  for (const auto& [to, froms] : kFolds) {
    // Small and capital forms fold to one plain ASCII capital, which maps to itself, so a second
    // pass changes nothing.
    for (int from : froms) accent_free.push_back({from, to});
  }
  const std::pair<ValueWord, Pairs> kCases[] = {
      {ValueWord::None, {}},
      {ValueWord::ConvertEnglish, AsciiPairs()},
      {ValueWord::CentralEurope, central},
      {ValueWord::AccentFree, accent_free},
  };
  for (const auto& [conversion, pairs] : kCases) {
    SCOPED_TRACE(static_cast<int>(conversion));
    const std::array<uint8_t, 256> want = MappingOf(pairs);
    for (int c = 0; c < 256; ++c) {
      const uint8_t b = static_cast<uint8_t>(c);
      const uint8_t got = ConvertChar(conversion, b);
      EXPECT_EQ(want[c], got) << std::hex << c;
      EXPECT_EQ(got, ConversionTable(conversion)[c]);
      // A second application must change nothing, for every byte under every conversion.
      EXPECT_EQ(got, ConvertChar(conversion, got)) << "not idempotent";
    }
  }
}

// The Windows-1250 capitals of the small letters; no other byte changes
// (0xB5 micro, 0xDF sharp s, 0xF7 division and 0xFF dot above stay).
TEST(UpperCp1250, EveryByte) {
  Pairs pairs = AsciiPairs();
  const Pairs kCodePage = {
      {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
      {0xB3, 0xA3}, {0xB9, 0xA5}, {0xBA, 0xAA}, {0xBE, 0xBC}, {0xBF, 0xAF}};
  pairs.insert(pairs.end(), kCodePage.begin(), kCodePage.end());
  for (int c = 0xE0; c <= 0xFE; ++c) {
    // 0xF7 is skipped inside the 0xE0..0xFE run, so it maps to itself.
    if (c != 0xF7) pairs.push_back({c, c - 0x20});
  }
  const std::array<uint8_t, 256> want = MappingOf(pairs);
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(want[c], UpperCp1250(static_cast<uint8_t>(c))) << std::hex << c;
  }
}

// The backward search's conversion: under ConvertEnglish the whole
// code-page mapping, otherwise ConvertChar.
TEST(ConvertSampleWord, ByConversion) {
  struct Case {
    ValueWord conversion;
    std::string word;
    std::string want;
  };
  const Case kCases[] = {
      {ValueWord::None, "k\xF6rte \xE2", "k\xF6rte \xE2"},
      {ValueWord::ConvertEnglish, "k\xF6rte \xE9\xE8\x9A\xFF",
       "K\xD6RTE \xC9\xC8\x8A\xFF"},
      {ValueWord::CentralEurope, "k\xF6rte \xE2\xE9", "K\xD6RTE \xE2\xC9"},
      {ValueWord::AccentFree, "k\xF6rte \xE2\xC2\xE3", "KORTE AA\xE3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.conversion));
    ShortText word(c.word);
    // Converts in place; the expected strings show ConvertEnglish also raising letters that
    // ConvertChar leaves alone.
    ConvertSampleWord(c.conversion, word);
    EXPECT_EQ(c.want, word.str());
  }
  // The forward search's ConvertChar leaves the accented letter alone.
  EXPECT_EQ(0xE9, ConvertChar(ValueWord::ConvertEnglish, 0xE9));
}

}  // namespace
}  // namespace seeker
