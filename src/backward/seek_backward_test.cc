#include "backward/seek_backward.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "search/active_key.h"
#include "search/hit_writer.h"
#include "support/search_fixture.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// The records of a run with a sample file, a result file and a ring of the
// given size, ready to seek one key backwards as the key loop would.
struct BackwardTest : testing::Test {
  BackwardTest() {
    ctx.FolderPrefix = dir.path() + "/";
    SelectAlphabet(ValueWord::Conventional, ctx.WordCharSet);
    ctx.Params.SeekingMethod = ValueWord::LastHit;
    ctx.Params.CompareMethod = ValueWord::SubString;
    ctx.Params.LabelPart = ValueWord::withLabel;
    ctx.Params.MemoPart = ValueWord::NoMemo;
  }
  void OpenSample(const std::string& bytes, int32_t ring = 16) {
    WriteFile("sample", bytes);
    ASSERT_TRUE(ctx.Sample.Data.OpenRead("sample"));
    ctx.State.SampleSize = ctx.Sample.Data.Size();
    ASSERT_TRUE(ctx.FBuffer.Allocate(ring));
  }
  // Seeks the key; returns what the run wrote to the result file.
  std::string Seek(const std::string& key) {
    EXPECT_TRUE(ctx.Files.Result.Create("result"));
    PrepareActiveKey(ctx.Params, key, false, false, ctx.ActiveKey);
    ctx.Sample.WorkPos = 0;
    if (ctx.Params.SeekingMethod == ValueWord::PredHit) {
      // The position file holds "N\r\n"; without one the search starts at 0.
      const std::string position = Position();
      ctx.Sample.WorkPos = position.empty() ? 0 : std::stoll(position);
    }
    EXPECT_EQ(kOk, SeekBackward(search));
    // The position goes to the file, as at the end of a run.
    EXPECT_EQ("", SavePosition(search));
    ctx.Files.Result.Close();
    return ReadFile("result");
  }
  std::string Position() { return ReadFile("$TERPIX4.POS"); }

  ScopedTempDir dir;
  FakePlatform host;
  SearchRecords ctx{host};
  SearchContext search{ctx.Search()};
};

TEST_F(BackwardTest, WordAtTheStartOfTheFileIsTestedLast) {
  ctx.Params.MinWordLength = 3;
  OpenSample("cat dog");
  // dog (offset 4) fails, cat reaches the start of the file.
  EXPECT_EQ("         0    3         0 100@CAT\r\n", Seek("cat"));
  EXPECT_EQ("0\r\n", Position());
  EXPECT_TRUE(ctx.Scan.HitFound);
}

TEST_F(BackwardTest, ShortWordsFailTheLengthTest) {
  OpenSample("cat dog");  // MinWordLength 4
  EXPECT_EQ("", Seek("cat"));
  EXPECT_EQ("1\r\n", Position());
  EXPECT_FALSE(ctx.Scan.HitFound);
}

// A position past the end starts at the end: no block beyond it is read,
// and the ring's bytes from the search before are not taken for data.
TEST_F(BackwardTest, PredHitBeyondTheEndStartsAtTheEnd) {
  ctx.Params.MinWordLength = 3;
  OpenSample("cat dog");
  EXPECT_EQ("         4    3         0 100@DOG\r\n", Seek("dog"));
  ctx.Params.SeekingMethod = ValueWord::PredHit;
  for (int64_t position :
       {int64_t{8}, int64_t{40}, int64_t{1'000'000}, INT64_MAX}) {
    SCOPED_TRACE(position);
    WriteFile("$TERPIX4.POS", std::to_string(position) + "\r\n");
    IoFaults counting;
    ctx.Sample.Data.UseFaults(&counting);
    ASSERT_TRUE(ctx.Sample.Data.OpenRead("sample"));
    EXPECT_EQ("         4    3         0 100@DOG\r\n", Seek("dog"));
    EXPECT_EQ("4\r\n", Position());
    EXPECT_EQ(1, counting.Reads);  // the sample is one block of the ring
  }
}

TEST_F(BackwardTest, PredHitBeforeTheFirstByteExaminesNothing) {
  ctx.Params.MinWordLength = 3;
  ctx.Params.SeekingMethod = ValueWord::PredHit;
  OpenSample("cat dog");
  WriteFile("$TERPIX4.POS", "0\r\n");
  EXPECT_EQ("", Seek("cat"));
  EXPECT_EQ("1\r\n", Position());
  std::remove("$TERPIX4.POS");  // no position file: starts at 0
  EXPECT_EQ("", Seek("cat"));
  EXPECT_EQ("1\r\n", Position());
}

TEST_F(BackwardTest, OneByteSampleExaminesNothing) {
  ctx.Params.MinWordLength = 1;
  OpenSample("a");
  EXPECT_EQ("", Seek("ab"));
  EXPECT_EQ("1\r\n", Position());
}

TEST_F(BackwardTest, NoCompareFindsNothingAndLeavesThePositionFile) {
  ctx.Params.CompareMethod = ValueWord::NoCompare;
  OpenSample("alma alma alma");
  WriteFile("$TERPIX4.POS", "7\r\n");
  EXPECT_EQ("", Seek("alma"));
  EXPECT_EQ("7\r\n", Position());
  EXPECT_FALSE(ctx.Scan.HitFound);
}

TEST_F(BackwardTest, WordAcrossABlockBoundaryIsTestedWhole) {
  // Blocks of 16 bytes: "almafa" holds the bytes at offsets 15 and 16.
  OpenSample(std::string(12, '.') + " almafa " + std::string(12, '.'));
  EXPECT_EQ("        13    6         0 100@ALMAFA\r\n", Seek("almafa"));
  EXPECT_EQ("13\r\n", Position());
}

TEST_F(BackwardTest, WalkFromTheEndMatchesTheForwardHitsReversed) {
  ctx.Params.CompareMethod = ValueWord::Associative2;
  // The hits of ALMA at limit 70: alma (0), LAMA (11, 75 in both
  // directions), alm\xE1 (24, ALMA once the accent is gone). xyz and alm
  // are shorter than MinWordLength 4; korte shares too few letters.
  OpenSample("alma korte LAMA xyz alm alm\xE1\r\n", 8);
  std::vector<std::string> offsets;
  EXPECT_NE("", Seek("alma"));
  offsets.push_back(Position());
  ctx.Params.SeekingMethod = ValueWord::PredHit;
  for (int i = 0; i < 6 && Position() != "1\r\n"; ++i) {
    Seek("alma");
    offsets.push_back(Position());
  }
  const std::vector<std::string> kWant = {"24\r\n", "11\r\n", "0\r\n", "1\r\n"};
  EXPECT_EQ(kWant, offsets);
}

TEST_F(BackwardTest, RecordShowsKeyAndWordInReadingOrder) {
  ctx.Params.MemoPart = ValueWord::FullMemo;
  ctx.Params.SampleMemo = ValueWord::SampleWord;
  OpenSample("xx k\xF6rte yy");
  EXPECT_EQ("         3    5         0 100@<\"KORTE\">[\"KORTE\"]KORTE\r\n",
            Seek("korte"));
}

// Keeps the hits handed over, with copies of their words.
class KeptHits final : public HitSink {
 public:
  bool Take(const Hit& hit) override {
    hits.push_back(hit);
    words.emplace_back(hit.Word);
    return true;
  }
  std::vector<Hit> hits;
  std::vector<std::string> words;
};

// Another program's sink takes the one hit as a value, its word as the
// file holds it; the result file gets nothing, and the position is set as
// for the result file.
TEST_F(BackwardTest, AnotherSinkTakesTheHitAsAValue) {
  struct Case {
    const char* sample;
    TextEncoding encoding;
    int64_t offset;
    int32_t length;
    const char* word;
  };
  const Case kCases[] = {
      {"K\xF6rte alma k\xF6rte yy", TextEncoding::Windows1250, 11, 5,
       "k\xF6rte"},
      {"K\xC3\xB6rte alma k\xC3\xB6rte yy", TextEncoding::Utf8, 12, 6,
       "k\xC3\xB6rte"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.word);
    OpenSample(c.sample);
    ctx.Sample.Encoding = c.encoding;
    KeptHits sink;
    search.Hits = &sink;
    search.KeyNumber = 3;
    EXPECT_EQ("", Seek("korte"));
    ASSERT_EQ(1u, sink.hits.size());
    const Hit& hit = sink.hits[0];
    EXPECT_EQ(3, hit.Key);
    EXPECT_EQ(c.offset, hit.Offset);
    EXPECT_EQ(c.length, hit.Length);
    EXPECT_EQ(100, hit.Similarity);
    EXPECT_EQ(c.encoding, hit.Encoding);
    EXPECT_EQ(c.word, sink.words[0]);
    EXPECT_EQ(std::to_string(c.offset) + "\r\n", Position());
    ctx.Sample.Data.Close();
    ctx.FBuffer.Free();
  }
}

TEST_F(BackwardTest, RunLongerThanAShortTextIsSkipped) {
  OpenSample("alma " + std::string(300, 'a') + " xyz", 64);
  EXPECT_EQ("         0    4         0 100@ALMA\r\n", Seek("alma"));
}

}  // namespace
}  // namespace seeker
