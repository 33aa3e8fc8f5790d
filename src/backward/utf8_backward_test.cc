// The backward search over a UTF-8 sample against its Windows-1250
// transcode: a LastHit, PredHit, PredHit ... walk finds the same words with
// the same similarities, through blocks small enough that characters are
// cut at their starts, and every place and length counts bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "backward/seek_backward.h"
#include "search/active_key.h"
#include "search/hit_writer.h"
#include "support/search_fixture.h"
#include "support/utf8_samples.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

using std::string;

struct Utf8BackwardTest : testing::Test {
  Utf8BackwardTest() { ctx.FolderPrefix = dir.path() + "/"; }

  // One step of the walk over the sample: the result and the position.
  std::pair<string, string> Step(const string& sample, TextEncoding encoding,
                                 int32_t ring, int64_t from) {
    WriteFile(ctx.PathOf("sample"), sample);
    if (ctx.Sample.Data.IsOpen()) ctx.Sample.Data.Close();
    EXPECT_TRUE(ctx.Sample.Data.OpenRead(ctx.PathOf("sample")));
    ctx.Sample.Encoding = encoding;
    ctx.State.SampleSize = ctx.Sample.Data.Size();
    if (!ctx.FBuffer.Held() || ctx.FBuffer.Capacity != ring) {
      EXPECT_TRUE(ctx.FBuffer.Allocate(ring));
    }
    EXPECT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    ctx.Sample.WorkPos = from;
    EXPECT_EQ(kOk, SeekBackward(search));
    // The position goes to the file, as at the end of a run.
    EXPECT_EQ("", SavePosition(search));
    ctx.Files.Result.Close();
    return {ReadFile(ctx.PathOf("result")),
            ReadFile(ctx.PathOf("$TERPIX4.POS"))};
  }

  ScopedTempDir dir;
  FakePlatform host;
  SearchRecords ctx{host};
  SearchContext search{ctx.Search()};
};

// The numbers of a LastHit or PredHit label: WorkPos, length, 0 and the
// Similarity.
std::vector<int64_t> Label(const string& record) {
  std::vector<int64_t> numbers;
  size_t i = 0;
  for (int k = 0; k < 4; ++k) {
    while (i < record.size() && record[i] == ' ') ++i;
    size_t j = i;
    while (j < record.size() && record[j] >= '0' && record[j] <= '9') ++j;
    if (j == i) break;
    numbers.push_back(std::stoll(record.substr(i, j - i)));
    i = j;
  }
  return numbers;
}

TEST_F(Utf8BackwardTest, WalkFindsTheTranscodesWords) {
  static constexpr const char* kKeys[] = {
      "alma", "k\xF6rte", "K\xD5RTE", "\xE1rv\xEDzt\xFBr\xF5", "t\xFCk\xF6r"};
  static constexpr decltype(ParameterSet::Conversion) kConversions[] = {
      ValueWord::None, ValueWord::ConvertEnglish, ValueWord::CentralEurope,
      ValueWord::AccentFree};
  static constexpr decltype(ParameterSet::CompareMethod) kMethods[] = {
      ValueWord::SubString, ValueWord::Quantitative, ValueWord::Associative,
      ValueWord::Associative2};
  static constexpr int32_t kRings[] = {4, 5, 7, 16, 4096};
  std::mt19937 rng(20261217);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  for (int round = 0; round < 150; ++round) {
    ctx.Params = ParameterSet{};
    ctx.Params.LabelPart = ValueWord::withLabel;
    ctx.Params.MemoPart = ValueWord::NoMemo;
    ctx.Params.CompareMethod = kMethods[pick(std::size(kMethods))];
    ctx.Params.Conversion = kConversions[pick(std::size(kConversions))];
    ctx.Params.AssociationLimit = 50 + 10 * pick(6);
    ctx.Params.MinWordLength = 1 + pick(4);
    const ValueWord alphabet =
        pick(3) == 0 ? ValueWord::Extended : ValueWord::Conventional;
    ctx.WordCharSet = AlphabetSet(alphabet);
    const char* key = kKeys[pick(std::size(kKeys))];
    PrepareActiveKey(ctx.Params, key, false, false, ctx.ActiveKey);
    const TwoSamples s = RandomTexts(rng, round % 2 == 1);
    const int32_t ring = kRings[pick(std::size(kRings))];
    SCOPED_TRACE(testing::PrintToString(s.utf8) + " key " +
                 testing::PrintToString(string(key)) + " ring " +
                 std::to_string(ring));
    int64_t ref_from = static_cast<int64_t>(s.ref.size());
    int64_t utf8_from = static_cast<int64_t>(s.utf8.size());
    for (int step = 0; step < 40; ++step) {
      ctx.Params.SeekingMethod =
          Either<ValueWord::LastHit, ValueWord::PredHit>(step == 0);
      const auto ref = Step(s.ref, TextEncoding::Windows1250, ring, ref_from);
      const auto utf8 = Step(s.utf8, TextEncoding::Utf8, ring, utf8_from);
      if (ref.first.empty()) {
        EXPECT_EQ("", utf8.first);
        EXPECT_EQ("1\r\n", utf8.second);
        break;
      }
      // The word: its units, its place and its length in bytes.
      std::vector<int64_t> expected = Label(ref.first);
      ASSERT_EQ(4u, expected.size()) << ref.first;
      const int64_t at = expected[0];
      expected[1] = s.at[static_cast<size_t>(at + expected[1])] -
                    s.at[static_cast<size_t>(at)];
      expected[0] = s.at[static_cast<size_t>(at)];
      EXPECT_EQ(expected, Label(utf8.first));
      const size_t ref_text = ref.first.find('@');
      const size_t utf8_text = utf8.first.find('@');
      // Other letters are written as U+FFFD, which reads as a separator.
      string ref_word = ref.first.substr(ref_text);
      std::replace(ref_word.begin(), ref_word.end(),
                   static_cast<char>(kOtherLetter), '\0');
      EXPECT_EQ(ref_word,
                UnitsOfUtf8(utf8.first.substr(utf8_text), kOtherLetter));
      EXPECT_EQ(std::to_string(expected[0]) + "\r\n", utf8.second);
      if (HasFailure()) return;
      ref_from = std::stoll(ref.second);
      utf8_from = std::stoll(utf8.second);
    }
  }
}

}  // namespace
}  // namespace seeker
