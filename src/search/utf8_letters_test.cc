// Letters of other scripts in UTF-8 keys and samples: each matches itself
// and only itself, so a search finds what it finds when every such letter
// is replaced by a Latin letter of its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/search_fixture.h"
#include "text/text_encoding.h"

namespace seeker {
namespace {

using std::string;

// A symbol in UTF-8 and in its Latin stand-in (Windows-1250), small and
// capital. The stand-ins of the Cyrillic and Greek letters are Latin letters
// no other symbol uses; the others stand for themselves.
struct Symbol {
  const char* small_utf8;
  const char* capital_utf8;
  const char* small_latin;
  const char* capital_latin;
};

constexpr Symbol kSymbols[] = {
    {"\xD0\xB6", "\xD0\x96", "q", "Q"},  // Cyrillic zhe
    {"\xD0\xB8", "\xD0\x98", "w", "W"},  // i
    {"\xD0\xB7", "\xD0\x97", "x", "X"},  // ze
    {"\xD0\xBD", "\xD0\x9D", "j", "J"},  // en
    {"\xD1\x8C", "\xD0\xAC", "v", "V"},  // soft sign
    {"\xD0\xBA", "\xD0\x9A", "f", "F"},  // ka
    {"\xD0\xB0", "\xD0\x90", "y", "Y"},  // a
    {"\xD0\xBE", "\xD0\x9E", "c", "C"},  // o
    {"\xCE\xBB", "\xCE\x9B", "k", "K"},  // Greek lambda
    {"\xCF\x8C", "\xCE\x8C", "h", "H"},  // omicron with tonos
    {"\xCE\xB3", "\xCE\x93", "p", "P"},  // gamma
    {"\xCE\xBF", "\xCE\x9F", "b", "B"},  // omicron
    {"\xCE\xBC", "\xCE\x9C", "m", "M"},  // mu
    {"\xCE\xB4", "\xCE\x94", "d", "D"},  // delta
    {"a", "A", "a", "A"},
    {"e", "E", "e", "E"},
    {"t", "T", "t", "T"},
    {"\xC3\xA1", "\xC3\x81", "\xE1", "\xC1"},  // á
    {"\xC5\x91", "\xC5\x90", "\xF5", "\xD5"},  // ő
    // Signs whose units may be lent: they stay themselves.
    {"\xC2\xA4", "\xC2\xA4", "\xA4", "\xA4"},  // currency sign
    {"\xC2\xA7", "\xC2\xA7", "\xA7", "\xA7"},  // section sign
    {"\xC2\xAB", "\xC2\xAB", "\xAB", "\xAB"},  // left guillemet
};
constexpr int kLetters = 14;  // the first ones, of other scripts

struct Two {
  string utf8;
  string latin;
  void Add(const Symbol& s, bool capital) {
    utf8 += capital ? s.capital_utf8 : s.small_utf8;
    latin += capital ? s.capital_latin : s.small_latin;
  }
  void AddAscii(const char* text) {
    utf8 += text;
    latin += text;
  }
};

// The line numbers and similarities of the labels of a result.
std::vector<std::pair<int64_t, int64_t>> LinesAndSimilarities(
    const string& result) {
  std::vector<std::pair<int64_t, int64_t>> found;
  size_t from = 0;
  while (from < result.size()) {
    size_t end = result.find("\r\n", from);
    if (end == string::npos) end = result.size();
    const string line = result.substr(from, end - from);
    std::vector<int64_t> numbers;
    size_t i = 0;
    while (i < line.size() && line[i] != '#') {
      while (i < line.size() && line[i] == ' ') ++i;
      size_t j = i;
      while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
      if (j == i) break;
      numbers.push_back(std::stoll(line.substr(i, j - i)));
      i = j;
    }
    if (numbers.size() >= 2) found.emplace_back(numbers[0], numbers.back());
    from = end + 2;
  }
  return found;
}

class Utf8LettersTest : public SearchFixture {};

TEST_F(Utf8LettersTest, SameAsDistinctLatinLetters) {
  std::mt19937 rng(1217);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  // A word of symbols, mostly letters of other scripts.
  auto word = [&](Two& two, bool signs) {
    const int n = 2 + pick(6);
    for (int i = 0; i < n; ++i) {
      const int limit = signs ? static_cast<int>(std::size(kSymbols))
                              : static_cast<int>(std::size(kSymbols)) - 3;
      const int s = pick(3) > 0 ? pick(kLetters) : pick(limit);
      two.Add(kSymbols[s], pick(4) == 0);
    }
  };
  static constexpr decltype(ParameterSet::CompareMethod) kMethods[] = {
      ValueWord::SubString, ValueWord::Quantitative, ValueWord::Associative,
      ValueWord::Associative2};
  static constexpr decltype(ParameterSet::Conversion) kConversions[] = {
      ValueWord::None, ValueWord::ConvertEnglish, ValueWord::CentralEurope,
      ValueWord::AccentFree};
  int hits = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    Two sample;
    for (int line = 0; line < 6; ++line) {
      for (int w = 0; w < 5; ++w) {
        word(sample, true);
        sample.AddAscii(" ");
      }
      sample.AddAscii("\r\n");
    }
    // Keys: words of the sample, changed a little now and then, and new
    // words; a sign in a key keeps its unit or is lent one of its own.
    std::vector<Two> keys(1 + pick(5));
    for (Two& key : keys) word(key, pick(3) == 0);
    ctx.Params = ParameterSet{};
    ctx.Params.CompareMethod = kMethods[pick(std::size(kMethods))];
    ctx.Params.Conversion = kConversions[pick(std::size(kConversions))];
    ctx.Params.AssociationLimit = 50;
    AllHitLines(ctx.Params.CompareMethod);
    ctx.Params.LabelPart = ValueWord::OnlyLabel;
    ctx.Params.CollectionMode =
        Either<ValueWord::LineMode, ValueWord::WordMode>(pick(2) == 0);
    SCOPED_TRACE(
        "method " +
        std::to_string(static_cast<int>(ValueWord{ctx.Params.CompareMethod})) +
        " conversion " +
        std::to_string(static_cast<int>(ValueWord{ctx.Params.Conversion})));
    // As the key loop does: every key is read before its search.
    ctx.Sample.Letters.Start(ctx.Params.Conversion != ValueWord::None);
    std::vector<string> units;
    for (const Two& key : keys) {
      units.push_back(KeyUnitsOfUtf8(key.utf8, ctx.Sample.Letters));
    }
    for (size_t k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(testing::PrintToString(keys[k].utf8) + " in " +
                   testing::PrintToString(sample.utf8));
      ctx.Sample.Encoding = TextEncoding::Utf8;
      SetKey(units[k]);
      ctx.Files.Result.Close();
      ASSERT_EQ(kOk, Search(sample.utf8, 4096));
      const string utf8 = Result();
      ctx.Sample.Encoding = TextEncoding::Windows1250;
      SetKey(keys[k].latin);
      ctx.Files.Result.Close();
      ASSERT_EQ(kOk, Search(sample.latin, 4096));
      const string latin = Result();
      EXPECT_EQ(LinesAndSimilarities(latin), LinesAndSimilarities(utf8))
          << latin << "\n"
          << utf8;
      hits += static_cast<int>(LinesAndSimilarities(latin).size());
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(hits, 40);  // the keys find something
}

}  // namespace
}  // namespace seeker
