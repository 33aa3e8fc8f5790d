#include "search/hit_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "search/ring_text.h"
#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

// The writers on a state set by hand: a ring of 16 holding one line.
class HitWriterTest : public SearchFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx.FBuffer.Allocate(16));
    const string line = "xx alma yy\r\n";
    for (size_t i = 0; i < line.size(); ++i) {
      ctx.FBuffer.Bytes()[i] = static_cast<uint8_t>(line[i]);
    }
    ctx.FBuffer.FillEnd = static_cast<int32_t>(line.size());
    ctx.State.SampleSize = static_cast<int64_t>(line.size());
    ctx.Scan.Line = LineMark{1, 0, 11};
    ctx.Scan.SWord = Span{3, 6};
    ctx.Scan.SampleWord = "ALMA";
    ctx.Scan.Similarity = 100;
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    ctx.Params.MemoPart = ValueWord::NoMemo;
    SetKey("alma");
  }
  string Written() {
    ctx.Files.Result.Flush();
    return Result();
  }
};

TEST_F(HitWriterTest, NumbersAreRightAlignedAndWiderOnesWhole) {
  EXPECT_EQ(PadNumber(3, 7), "      3");
  EXPECT_EQ(PadNumber(100, 3), "100");
  EXPECT_EQ(PadNumber(12345678, 7), "12345678");
  EXPECT_EQ(PadNumber(-1, 5), "   -1");
  EXPECT_EQ(PadNumber(int64_t{6} << 30, 10), "6442450944");
}

TEST_F(HitWriterTest, AllHitsLabelWithAWideLineNumber) {
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Scan.Line.Num = 12345678;
  ctx.Scan.Offset = -1;
  WriteHitRecord(search);
  EXPECT_EQ(Written(), "12345678     4     7    -1 100#");
}

// Line numbers are 64-bit: a sample of more than 2^31 lines labels its
// lines past the 32-bit limit, never with a negative or wrapped number.
TEST_F(HitWriterTest, LineNumbersBeyond32Bits) {
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  const struct {
    ValueWord mode;
    int64_t num;
    const char* label;
  } kCases[] = {
      {ValueWord::WordMode, INT32_MAX, "2147483648     4     7     0 100#"},
      {ValueWord::LineMode, int64_t{1} << 33,
       "8589934592     4     7     0 100#"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    EXPECT_TRUE(SetWord(ctx.Params.CollectionMode, c.mode));
    ctx.Scan.Line.Num = c.num;
    WriteHitRecord(search);
    EXPECT_EQ(Written(), c.label);
  }
}

// The backward methods show the work position, the word's length and 0,
// and the key memo the key as it was read.
TEST_F(HitWriterTest, BackwardLabelAndKeyInReadingOrder) {
  ctx.Params.SeekingMethod = ValueWord::LastHit;
  ctx.Params.MemoPart = ValueWord::KeyMemo;
  ctx.Params.HitPart = ValueWord::KeyHit;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.ActiveKey.KeyWord = "ALMX";
  ctx.Sample.WorkPos = 123;
  ctx.Scan.Similarity = 75;
  WriteWordRecord(search);
  EXPECT_EQ(Written(), "       123    4         0  75@<\"ALMX\">ALMX");
}

TEST_F(HitWriterTest, NoLabelNoMemoWritesOnlyTheText) {
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  WriteWordRecord(search);
  WriteWordRecord(search);
  EXPECT_EQ(Written(), "alma\r\nalma");
}

TEST_F(HitWriterTest, HitPartNoHitWritesNoText) {
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Params.MemoPart = ValueWord::SampleMemo;
  ctx.Params.SampleMemo = ValueWord::SampleWord;
  ctx.Params.HitPart = ValueWord::NoHit;
  WriteWordRecord(search);
  EXPECT_EQ(Written(), "[\"ALMA\"]");
}

// A full OnlyLabel record still ends its line.
TEST_F(HitWriterTest, LongOnlyLabelRecordKeepsItsLineEnd) {
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  ctx.Params.LabelPart = ValueWord::OnlyLabel;
  ctx.Params.MemoPart = ValueWord::KeyMemo;
  SetKey(string(250, 'k'));
  WriteHitRecord(search);
  string head = Written();
  ASSERT_EQ(head.size(), 255u);
  EXPECT_EQ(head.substr(0, 31), "         0    4         3 100<\"");
  EXPECT_EQ(head.substr(31, 222), string(222, 'K'));
  EXPECT_EQ(head.substr(253), "\r\n");
}

// Line mode: the line for AllHits, the word and CR LF for FirstHit; the
// OnlyLabel record alone.
TEST_F(HitWriterTest, LineModeEntries) {
  struct Case {
    ValueWord method;
    ValueWord label;
    const char* expected;
    const char* position;
  };
  const Case kCases[] = {
      {ValueWord::AllHits, ValueWord::NoLabel, "xx alma yy\r\n", nullptr},
      {ValueWord::AllHits, ValueWord::OnlyLabel,
       "      1     4     7     0 100\r\n", nullptr},
      {ValueWord::FirstHit, ValueWord::NoLabel, "alma\r\n", "8\r\n"},
      {ValueWord::FirstHit, ValueWord::OnlyLabel,
       "         0    4         3 100\r\n", "8\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(string(ValueWordName(c.method)) + " " +
                 string(ValueWordName(c.label)));
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    std::remove(ctx.PathOf(PositionName()).c_str());
    EXPECT_TRUE(SetWord(ctx.Params.SeekingMethod, c.method));
    EXPECT_TRUE(SetWord(ctx.Params.LabelPart, c.label));
    ctx.Sample.WorkPos = 0;
    WriteHit(search);
    EXPECT_EQ(Written(), c.expected);
    if (c.position == nullptr) {
      EXPECT_FALSE(PositionWritten());
    } else {
      EXPECT_EQ(Position(), c.position);
    }
  }
}

TEST_F(HitWriterTest, FrameHitsWriteTheFrameAndMayStepByOne) {
  ctx.Params.SeekingMethod = ValueWord::NextHit;
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Params.WordChecking = ValueWord::FrameUsage;
  ctx.ActiveKey.Plan.FrameUsage = true;  // the key's, under that setting
  ctx.Scan.Frame = Span{4, 6};
  struct Case {
    ValueWord seeking;
    const char* position;
  };
  const Case kCases[] = {{ValueWord::NextFrame, "5\r\n"},
                         {ValueWord::FirstFrame, "8\r\n"},
                         {ValueWord::MaxFrame, "8\r\n"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(ValueWordName(c.seeking));
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    EXPECT_TRUE(SetWord(ctx.Params.FrameSeeking, c.seeking));
    WriteHit(search);
    EXPECT_EQ(Written(), "lma\r\n");
    EXPECT_EQ(Position(), c.position);
  }
}

// A position is held until it is saved; the file then holds the last one,
// and a file that cannot be written says why and keeps the position to
// save.
TEST_F(HitWriterTest, PositionFile) {
  WritePosition(search, 123);
  WritePosition(search, 77);
  EXPECT_FALSE(FileExists(ctx.PathOf(PositionName())));
  EXPECT_EQ(Position(), "77\r\n");
  WritePosition(search, int64_t{6} << 30);
  EXPECT_EQ(Position(), "6442450944\r\n");
  ctx.Params.PositionFile = "no-such-folder/pos";
  WritePosition(search, 5);
  EXPECT_NE(SavePosition(search), "");
  EXPECT_FALSE(FileExists(ctx.PathOf("no-such-folder/pos")));
  EXPECT_TRUE(ctx.Sample.Position.Changed);
}

// The work position after a hit near the end of the sample stays in it.
TEST_F(HitWriterTest, WorkPositionStaysInTheSample) {
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  ctx.Scan.SWord = Span{8, 9};  // "yy"; the sample is taken to end there
  ctx.State.SampleSize = 10;
  AdvanceWorkPos(search);
  EXPECT_EQ(ctx.Sample.WorkPos, 10);
  EXPECT_EQ(Position(), "10\r\n");
}

// A hit span that is no index of the ring writes nothing.
TEST_F(HitWriterTest, NoWordSeenWritesNoText) {
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Scan.SWord = Span{kNoWord, kNoWord};
  WriteHitText(search);
  ctx.Scan.SWord = Span{0, kNoWord};
  WriteHitText(search);
  EXPECT_EQ(Written(), "");
}

}  // namespace
}  // namespace seeker
