/*
 * Checks the prefilter measures and the simple comparison methods against tables of hand-worked
 * cases. Each case sets the parameters and the fixture's active key before it calls the function
 * under test. The tests cover the forward and backward length measures, the character-set measure
 * with and without a joker key, SubStringShort, QuantitativeMeasure (also against a random greedy
 * reference), SubStringLong over a wrapping ring buffer, and the CompareShort and CompareLong
 * dispatchers. SCOPED_TRACE names the failing case inside each loop.
 */
#include "search/prefilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "search/compare_dispatch.h"
#include "search/simple_methods.h"
#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

class PrefilterTest : public SearchFixture {
 protected:
  // Sets the sample word and its byte length together, so the two never disagree.
  void SetWord(std::string_view word) {
    ctx.Scan.SampleWord.Assign(word);
    ctx.Scan.SampleLength = static_cast<int32_t>(word.size());
  }
};

TEST_F(PrefilterTest, LengthFilterOfTheForwardSearch) {
  struct Case {
    const char* name;
    ValueWord method;
    ValueWord checking;
    ValueWord filter;
    bool joker;
    int32_t k, s, f, limit;
    bool pass;
    int32_t score;
  };
  constexpr ValueWord A = ValueWord::Associative, Q = ValueWord::Quantitative,
                      S = ValueWord::SubString, FW = ValueWord::FullWord,
                      FU = ValueWord::FrameUsage, St = ValueWord::Strong;
  // The fields in order are name, method, WordChecking, PreFilter, joker, key length, word length,
  // frame length, limit, expected pass and expected score. In the frame cases, key 6 with frame 4
  // and word 3 gives 3*100/4 = 75, which passes a limit of 75 because a frame case is not strict.
  const Case kCases[] = {
      // Unequal lengths without joker must score strictly above the limit.
      {"longer word at the limit", A, FW, St, false, 5, 10, 0, 50, false, 50},
      {"longer word above the limit", A, FW, St, false, 5, 10, 0, 49, true, 50},
      {"shorter word at the limit", Q, FW, St, false, 10, 5, 0, 50, false, 50},
      {"equal lengths", A, FW, St, false, 5, 5, 0, 100, true, 100},
      {"joker, longer word", A, FW, St, true, 5, 10, 0, 100, true, 100},
      {"joker, shorter word at the limit", A, FW, St, true, 10, 5, 0, 50, true,
       50},
      {"joker, shorter word below", A, FW, St, true, 10, 5, 0, 51, false, 50},
      {"substring, word shorter", S, FW, St, false, 4, 3, 0, 0, false, 0},
      {"substring at the limit", S, FW, St, false, 3, 12, 0, 25, true, 25},
      {"substring below the limit", S, FW, St, false, 3, 12, 0, 26, false, 25},
      {"substring, joker", S, FW, St, true, 3, 12, 0, 100, true, 100},
      {"frame base is the frame", A, FU, St, false, 6, 3, 4, 75, true, 75},
      {"frame base below", A, FU, St, false, 6, 3, 4, 76, false, 75},
      {"frame base is the key", A, FU, St, false, 3, 3, 4, 100, true, 100},
      {"no filter", A, FW, ValueWord::NoFilter, false, 9, 1, 0, 100, true, 100},
      {"charset filter only", A, FW, ValueWord::byCharSet, false, 9, 1, 0, 100,
       true, 100},
      {"no comparison", ValueWord::NoCompare, FW, St, false, 9, 1, 0, 100, true,
       100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Qualified so that it reaches the namespace function; inside the test body the fixture's own
    // SetWord member would hide it.
    EXPECT_TRUE(seeker::SetWord(ctx.Params.CompareMethod, c.method));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.WordChecking, c.checking));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.PreFilter, c.filter));
    ctx.Params.AssociationLimit = c.limit;
    ctx.ActiveKey.KeyLength = c.k;
    // Plan takes joker, frame usage and frame length in that order. Frame usage follows
    // WordChecking, so only the FrameUsage cases read the frame length.
    ctx.ActiveKey.Plan = {c.joker, c.checking == ValueWord::FrameUsage, c.f};
    const LengthVerdict verdict =
        PassLengthFilter(ctx.Params, ctx.ActiveKey, c.s);
    EXPECT_EQ(verdict.Pass, c.pass);
    EXPECT_EQ(verdict.LengthScore, c.score);
  }
}

// The backward measure: it turns short words away itself and leaves the
// limit to its caller.
TEST_F(PrefilterTest, LengthMeasureOfTheBackwardSearch) {
  struct Case {
    const char* name;
    ValueWord method;
    ValueWord filter;
    bool joker;
    const char* key;
    const char* word;
    int32_t score;
  };
  constexpr ValueWord A = ValueWord::Associative, St = ValueWord::Strong;
  // Key 5 against word 10, either way round, gives 50, and with a joker the longer word gives 100.
  // The 0 for "abc" comes with the filter off, where only the MinWordLength step can give it, so
  // the fixture's parameters make three characters too short; the "no filter" case shows four are
  // enough.
  const Case kCases[] = {
      {"longer word", A, St, false, "abcde", "abcdefghij", 50},
      {"shorter word", A, St, false, "abcdefghij", "abcde", 50},
      {"joker", A, St, true, "abcde", "abcdefghij", 100},
      {"shorter than MinWordLength", A, ValueWord::NoFilter, false, "abc",
       "abc", 0},
      {"no filter", A, ValueWord::NoFilter, false, "abcdefgh", "abcd", 100},
      {"length filter off", A, ValueWord::byCharSet, false, "abcdefgh", "abcd",
       100},
      {"substring", ValueWord::SubString, St, false, "abc", "abcdefghijkl", 25},
      {"substring, word shorter", ValueWord::SubString, St, false, "abcdef",
       "abcd", 0},
      {"no comparison", ValueWord::NoCompare, St, false, "abcdefgh", "abcd",
       100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(seeker::SetWord(ctx.Params.CompareMethod, c.method));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.PreFilter, c.filter));
    SetKey(c.key, c.joker);
    EXPECT_EQ(MeasureLength(ctx.Params, ctx.ActiveKey,
                            static_cast<int32_t>(std::strlen(c.word))),
              c.score);
  }
}

TEST_F(PrefilterTest, CharsetMeasure) {
  struct Case {
    const char* name;
    ValueWord method;
    ValueWord filter;
    ValueWord conversion;
    const char* word;
    int32_t score;
  };
  constexpr ValueWord A = ValueWord::Associative, St = ValueWord::Strong,
                      AF = ValueWord::AccentFree;
  // The key is alma. ALMAFA counts 5 of 6, repeats included, for 83. The lowercase word reaches
  // the same 83 only under the case's conversion; without one, none of its letters meets the
  // key's.
  const Case kCases[] = {
      {"repeated characters count", A, St, AF, "ALMAFA", 83},
      {"word converted here", A, St, AF, "almafa", 83},
      {"no conversion", A, St, ValueWord::None, "almafa", 0},
      {"length filter only", A, ValueWord::byLength, AF, "XYZ", 100},
      {"substring", ValueWord::SubString, St, AF, "XYZ", 100},
      {"no comparison", ValueWord::NoCompare, St, AF, "XYZ", 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(seeker::SetWord(ctx.Params.CompareMethod, c.method));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.PreFilter, c.filter));
    // Set before SetKey so that every case's key is made under the same conversion; the case's own
    // conversion is set afterwards and applies only to the word.
    ctx.Params.Conversion = ValueWord::AccentFree;
    SetKey("alma");
    EXPECT_TRUE(seeker::SetWord(ctx.Params.Conversion, c.conversion));
    EXPECT_EQ(MeasureCharset(ctx.Params, ctx.ActiveKey, ShortText(c.word)),
              c.score);
  }
}

// A joker key's measure divides by the key's length: the letters after the
// stem never lower it, a word that begins with the stem scores 100, and a
// misspelt stem or a short word is counted against the key's length.
// "gyümölcs" converted AccentFree is GYUMOLCS, 8 characters.
TEST_F(PrefilterTest, CharsetMeasureOfAJokerKey) {
  struct Case {
    const char* word;
    int32_t joker_score;  // n * 100 div 8, at most 100
    int32_t plain_score;  // n * 100 div the word's length, as ever
  };
  // n over 8 for the joker key and n over the word's length otherwise. With the letter missing, n
  // is 7 of 11, giving 700/8 = 87 and 700/11 = 63. The four-letter word gives 400/8 = 50 against
  // the key but 100 against its own length.
  const Case kCases[] = {
      {"gy\xFCm\xF6lcskert", 100, 66},           // n 8 of 12
      {"gy\xFCm\xF6lcstermeszt\xE9s", 100, 61},  // n 11 of 18
      {"gy\xFCm\xF6lcs\xF6skertben", 100, 58},   // n 10 of 17
      {"gyumolcskert", 100, 66},                 // n 8 of 12
      {"gy\xFCmlcskert", 87, 63},                // n 7 of 11: ö missing
      {"gy\xF6mb\xE9r", 50, 57},                 // n 4 of 7
      {"gy\xFCm", 50, 100},                      // n 4 of 4
      {"gy\xFCm\xF6lcs", 100, 100},              // n 8 of 8
  };
  ctx.Params.CompareMethod = ValueWord::Associative2;
  ctx.Params.PreFilter = ValueWord::Strong;
  ctx.Params.Conversion = ValueWord::AccentFree;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    ShortText word;
    // The word is converted here byte by byte with the same conversion the parameters name.
    for (const char* p = c.word; *p != '\0'; ++p) {
      word.Push(ConvertChar(ValueWord::AccentFree, static_cast<uint8_t>(*p)));
    }
    // The key is set again before each measure because the two calls differ only in its joker
    // flag.
    SetKey("gy\xFCm\xF6lcs", /*joker=*/true);
    EXPECT_EQ(c.joker_score, MeasureCharset(ctx.Params, ctx.ActiveKey, word));
    SetKey("gy\xFCm\xF6lcs", /*joker=*/false);
    EXPECT_EQ(c.plain_score, MeasureCharset(ctx.Params, ctx.ActiveKey, word));
  }
}

TEST_F(PrefilterTest, SubStringShort) {
  struct Case {
    const char* key;
    const char* word;
    bool joker;
    int32_t similarity, offset;
  };
  // Without a joker the similarity is the key length times 100 over the word length. AAB in AAAB
  // gives 75 at offset 1, and ABC in XXXXABC gives 300/7 = 42 at offset 4. No match, or a word
  // shorter than the key, gives 0 at offset 0.
  const Case kCases[] = {
      {"AAB", "AAAB", false, 75, 1},
      {"ABC", "XXABCXXXXXXX", false, 25, 2},
      {"ABC", "XXABCXXXXXXX", true, 100, 2},
      {"ABC", "ABABAB", false, 0, 0},
      {"ABCD", "ABC", false, 0, 0},
      {"ABC", "XXXXABC", false, 42, 4},
  };
  // No conversion, so the words are compared exactly as written.
  ctx.Params.Conversion = ValueWord::None;
  for (const Case& c : kCases) {
    SCOPED_TRACE(string(c.key) + " in " + c.word);
    SetKey(c.key, c.joker);
    const CompareResult r = SubStringShort(ctx.ActiveKey, ShortText(c.word));
    EXPECT_EQ(r.Similarity, c.similarity);
    EXPECT_EQ(r.Offset, c.offset);
  }
}

TEST_F(PrefilterTest, Quantitative) {
  struct Case {
    const char* key;
    const char* word;
    int32_t similarity;
  };
  // n over the longer length: ALMA against ALMAFA gives 400/6 = 66. For BAAB against ABBBBBA, the
  // first A, B and B each take a key place, the remaining B's find none left, and the last A takes
  // the key's second A, so n is 4 of 7, or 57.
  const Case kCases[] = {
      {"ALMA", "LAMA", 100},
      {"ALMA", "AAAA", 50},
      {"ALMA", "ALMAFA", 66},
      {"ALMAFA", "ALMA", 66},
      {"ALMA", "XYZQ", 0},
      {"ALMA", "lama", 100},  // the word's characters are converted
      // Each A of the word takes one of the key's: two of three count.
      {"ABAB", "AAAB", 75},
      {"AAAAB", "AAB", 60},
      {"BAAB", "ABBBBBA", 57},  // 4 of 7
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(string(c.key) + " / " + c.word);
    SetKey(c.key);
    EXPECT_EQ(QuantitativeMeasure(ctx.Params, ctx.ActiveKey.KeyWord,
                                  ShortText(c.word))
                  .Similarity,
              c.similarity);
  }
}

// Against the measure as first written: each word character looks for the
// first unused equal key position, on random keys and words of few letters.
TEST_F(PrefilterTest, QuantitativeMatchesTheGreedySearch) {
  // A fixed seed gives the same random cases on every run.
  std::mt19937 rng(4242);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  for (int round = 0; round < 2000; ++round) {
    string key;
    string word;
    // Every fiftieth round takes a key of up to 256 characters, and the round after it a word of
    // that length; all other rounds stay at 16 or fewer.
    int key_length = 1 + pick(round % 50 == 0 ? 255 : 16);
    int word_length = 1 + pick(round % 50 == 1 ? 255 : 16);
    // pick(3) draws key letters only from A, B and C, while words also draw from the lowercase
    // letters, which can meet the key only through conversion.
    for (int i = 0; i < key_length; ++i) key += "ABCa"[pick(3)];
    for (int i = 0; i < word_length; ++i) word += "ABCab"[pick(5)];
    SCOPED_TRACE(key + " / " + word);
    SetKey(key);
    const ShortText& k = ctx.ActiveKey.KeyWord;
    const ShortText w(word);
    std::vector<bool> used(static_cast<size_t>(k.size()), false);
    int64_t n = 0;
    for (int i = 0; i < w.size(); ++i) {
      // The reference converts each word character with the same conversion the measure is given.
      uint8_t c = ConvertChar(ctx.Params.Conversion, w[i]);
      for (int j = 0; j < k.size(); ++j) {
        if (!used[static_cast<size_t>(j)] && k[j] == c) {
          used[static_cast<size_t>(j)] = true;
          ++n;
          break;
        }
      }
    }
    // The expected similarity is n times 100 over the longer of the key and the word.
    EXPECT_EQ(QuantitativeMeasure(ctx.Params, k, w).Similarity,
              n * 100 / std::max(ctx.ActiveKey.KeyLength, w.size()));
    // Stops at the first failing round so that one fault is not reported two thousand times.
    if (HasFailure()) return;
  }
}

class SubStringLongTest : public PrefilterTest {
 protected:
  // Puts the bytes into a ring of 8 from index start on, wrapping.
  void PlaceWord(std::string_view word, int32_t start) {
    // A ring of 8 bytes makes the word wrap whenever start plus its length passes 8.
    ASSERT_TRUE(ctx.FBuffer.Allocate(8));
    for (size_t i = 0; i < word.size(); ++i) {
      ctx.FBuffer.Bytes()[ctx.FBuffer.Advance(start, static_cast<int32_t>(i))] =
          static_cast<uint8_t>(word[i]);
    }
    // Start and Stop are the ring indices of the word's first and last bytes.
    ctx.Scan.SWord.Start = start;
    ctx.Scan.SWord.Stop =
        ctx.FBuffer.Advance(start, static_cast<int32_t>(word.size()) - 1);
  }
};

TEST_F(SubStringLongTest, FindsTheKeyAlongTheRing) {
  struct Case {
    const char* word;
    int32_t start;
    bool joker;
    int32_t similarity, offset;
  };
  // Placed from index 5, almafa fills indices 5, 6, 7, 0, 1 and 2, so the key lma at word offset 1
  // covers 6, 7 and 0. That gives 300/6 = 50, or 100 with a joker. xylma gives 300/5 = 60 at
  // offset 2.
  const Case kCases[] = {
      {"almafa", 0, false, 50, 1},
      {"almafa", 5, false, 50, 1},  // the key itself wraps
      {"almafa", 5, true, 100, 1},
      {"xylma", 6, false, 60, 2},
      {"lmlmlm", 4, false, 0, 0},
  };
  ctx.Params.CompareMethod = ValueWord::SubString;
  for (const Case& c : kCases) {
    SCOPED_TRACE(string(c.word) + " at " + std::to_string(c.start));
    SetLongKey("lma", c.joker);
    PlaceWord(c.word, c.start);
    CompareLong(search);
    EXPECT_EQ(ctx.Scan.Similarity, c.similarity);
    EXPECT_EQ(ctx.Scan.Offset, c.offset);
  }
}

// A word shorter than the key holds no start at all; the ring elsewhere
// holds the key, which must not be found there.
TEST_F(SubStringLongTest, WordShorterThanTheKeyFindsNothing) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  SetLongKey("lma");
  // Read from index 6, the ring gives l, m, l, m, a, so a search that ran past Stop and round the
  // ring would find lma at index 0.
  PlaceWord("lmaxxxlm", 0);
  ctx.Scan.SWord.Start = 6;
  ctx.Scan.SWord.Stop = 7;  // "lm"
  const CompareResult r = SubStringLong(
      ctx.Params, ctx.ActiveKey.Plan, ctx.LongKey, ctx.FBuffer, ctx.Scan.SWord);
  EXPECT_EQ(r.Similarity, 0);
  EXPECT_EQ(r.Offset, 0);
}

TEST_F(PrefilterTest, CompareShortDispatch) {
  struct Case {
    ValueWord method;
    const char* key;
    const char* word;
    int32_t similarity;
  };
  // SubString ALMA in XALMA gives 400/5 = 80, and NoCompare gives 100 whatever the word.
  const Case kCases[] = {
      {ValueWord::NoCompare, "ALMA", "XYZ", 100},
      {ValueWord::SubString, "ALMA", "XALMA", 80},
      {ValueWord::Quantitative, "ALMA", "AAAA", 50},
      {ValueWord::Associative, "ABBA", "BABA", 50},
      {ValueWord::Associative2, "ABBA", "BABA", 75},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ValueWordName(c.method));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.CompareMethod, c.method));
    SetKey(c.key);
    SetWord(c.word);
    // A value that no case expects, so a method that leaves Similarity untouched fails the check.
    ctx.Scan.Similarity = 7;
    CompareShort(search, ctx.ActiveKey);
    EXPECT_EQ(ctx.Scan.Similarity, c.similarity);
  }
}

TEST_F(PrefilterTest, CompareLongLeavesZeroForMethodsWithoutLongForm) {
  ASSERT_TRUE(ctx.FBuffer.Allocate(8));
  // Neither method has a long form, yet each must still set Similarity to 0.
  for (ValueWord method : {ValueWord::Quantitative, ValueWord::Associative2}) {
    SCOPED_TRACE(ValueWordName(method));
    EXPECT_TRUE(seeker::SetWord(ctx.Params.CompareMethod, method));
    SetLongKey("ab");
    ctx.Scan.SWord = Span{0, 1};
    // Preset to 7, so the expected 0 can only come from CompareLong writing it.
    ctx.Scan.Similarity = 7;
    CompareLong(search);
    EXPECT_EQ(ctx.Scan.Similarity, 0);
  }
}

}  // namespace
}  // namespace seeker
