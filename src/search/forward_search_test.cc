#include "search/forward_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

using ForwardSearchTest = SearchFixture;

// The hit on the word at columns 4..7 of line 3; small rings cut the
// sample so that the line and then the word wrap around the ring's end.
TEST_F(ForwardSearchTest, AllHitsLineModeLabelsTheLineOfTheHit) {
  for (int32_t capacity : {64, 16, 12}) {
    SCOPED_TRACE(capacity);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    AllHitLines();
    SetKey("alma");
    EXPECT_EQ(Search("aa\r\nbb\r\nxx ALMA yy\r\nzz", capacity), kOk);
    EXPECT_EQ(Result(), "      3     4     7     0 100#xx ALMA yy\r\n");
    EXPECT_FALSE(PositionWritten());
  }
}

TEST_F(ForwardSearchTest, LineEndsPairUpAndCountLines) {
  struct Case {
    const char* sample;
    const char* expected;
  };
  const Case kCases[] = {
      {"a\n\rb\r\rc\n\nALMA\n", "      4     1     4     0 100#ALMA\n"},
      {"a\r\n\r\nALMA\r\n", "      3     1     4     0 100#ALMA\r\n"},
      // A third line-end byte begins the next line end.
      {"a\n\n\nALMA", "      3     1     4     0 100#ALMA"},
      {"\n\n\nALMA\r\n", "      3     1     4     0 100#ALMA\r\n"},
      // A single CR ends the line when another byte follows.
      {"ALMA\rx", "      1     1     4     0 100#ALMA\r"},
      // The end of the data ends the line inside the word.
      {"xx\r\nALMA", "      2     1     4     0 100#ALMA"},
      // Everything from 0x1A on is ignored; the pending line keeps it.
      {"ab ALMA\x1A ALMA\r\n", "      1     4     7     0 100#ab ALMA\x1A"},
      {"ab ALMA yy\r\x1A"
       "ALMA",
       "      1     4     7     0 100#ab ALMA yy\r\x1A"},
      {"ab\x1A ALMA\r\n", ""},
      {"ab\r\n\x1A"
       "ALMA\r\n",
       ""},
      // Two hits in a line: the line once, with the first word.
      {"ALMA x alma\r\n", "      1     1     4     0 100#ALMA x alma\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(string(c.sample)));
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    AllHitLines();
    SetKey("alma");
    EXPECT_EQ(Search(c.sample), kOk);
    EXPECT_EQ(Result(), c.expected);
  }
}

TEST_F(ForwardSearchTest, AllHitsLineModeOnSingleLfLinesNumbersEveryHit) {
  AllHitLines();
  SetKey("alma");
  EXPECT_EQ(Search("a\nALMA\nb\nALMA\n"), kOk);
  EXPECT_EQ(Result(),
            "      2     1     4     0 100#ALMA\n"
            "      4     1     4     0 100#ALMA\n");
}

// FirstHit, then NextHit runs from the position file, walk the hits one by
// one; the last run finds nothing and leaves the position at the end.
TEST_F(ForwardSearchTest, FirstHitThenNextHitStepsThroughTheHits) {
  const string sample = "ab ALMA cd\r\nALMA";
  for (int32_t capacity : {64, 8}) {
    SCOPED_TRACE(capacity);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    FirstHitLines();
    SetKey("alma");
    EXPECT_EQ(Search(sample, capacity), kOk);
    EXPECT_EQ(Result(), "         0    4         3 100@ALMA\r\n");
    EXPECT_EQ(Position(), "8\r\n");

    ctx.Params.SeekingMethod = ValueWord::NextHit;
    EXPECT_EQ(Search(sample, capacity, StoredPosition()), kOk);
    EXPECT_EQ(Result(),
              "         0    4         3 100@ALMA\r\n"
              "         8    4         4 100@ALMA\r\n");
    EXPECT_EQ(Position(), "16\r\n");  // 17 is past the sample

    EXPECT_EQ(Search(sample, capacity, StoredPosition()), kOk);
    EXPECT_EQ(Result(),
              "         0    4         3 100@ALMA\r\n"
              "         8    4         4 100@ALMA\r\n");
    EXPECT_EQ(Position(), "16\r\n");
    EXPECT_EQ(ctx.Scan.SWord.Start, 0);
    EXPECT_EQ(ctx.Scan.SWord.Stop, 0);
  }
}

TEST_F(ForwardSearchTest,
       NextHitBeyondTheSampleGivesCode16AndResetsThePosition) {
  FirstHitLines();
  ctx.Params.SeekingMethod = ValueWord::NextHit;
  SetKey("alma");
  EXPECT_EQ(Search("ab ALMA cd\r\nALMA", 64, 17), kPositionTooLarge);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(Position(), "16\r\n");
  EXPECT_EQ(ctx.Sample.WorkPos, 16);
}

// The next work position is behind the separator after a wrapping read,
// on it after an appending read, and never past the sample.
TEST_F(ForwardSearchTest, NextWorkPositionFollowsTheKindOfRead) {
  struct Case {
    const char* name;
    string sample;
    int32_t capacity;
    const char* key;
    const char* record;
    const char* position;
  };
  const Case kCases[] = {
      {"wrapping", "ab ALMA cd", 64, "alma",
       "         0    4         3 100@ALMA\r\n", "8\r\n"},
      {"word ends the sample", "xxxxx alma", 64, "alma",
       "         0    4         6 100@alma\r\n", "10\r\n"},
      {"word wraps around the ring", "ab\r\ncd ALMA yy", 8, "alma",
       "         0    4         7 100@ALMA\r\n", "12\r\n"},
      {"appending", "abcdefghij\r\nwxyz\r\n01234567\r\nalm z", 16, "alm",
       "         0    3        28 100@alm\r\n", "31\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    FirstHitLines();
    SetKey(c.key);
    EXPECT_EQ(Search(c.sample, c.capacity), kOk);
    EXPECT_EQ(Result(), c.record);
    EXPECT_EQ(Position(), c.position);
  }
}

TEST_F(ForwardSearchTest, FirstHitWithoutHitMovesThePositionToTheEnd) {
  FirstHitLines();
  SetKey("alma");
  EXPECT_EQ(Search("no such word here\r\n"), kOk);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(Position(), "19\r\n");
  EXPECT_EQ(ctx.Sample.WorkPos, 19);
}

TEST_F(ForwardSearchTest, BadSamplesEndCleanly) {
  string all_bytes;
  for (int c = 0; c < 256; ++c) all_bytes.push_back(static_cast<char>(c));
  string binary;
  for (int i = 0; i < 300; ++i) binary.push_back(static_cast<char>(i * 37));
  struct Case {
    const char* name;
    string sample;
    ValueWord method;
    const char* result;
    const char* position;  // nullptr: not written
  };
  const Case kCases[] = {
      {"empty, first hit", "", ValueWord::FirstHit, "", "0\r\n"},
      {"empty, all hits", "", ValueWord::AllHits, "", nullptr},
      {"NUL bytes", string(5, '\0'), ValueWord::FirstHit, "", "5\r\n"},
      {"every byte value", all_bytes, ValueWord::FirstHit, "", "256\r\n"},
      {"binary", binary, ValueWord::AllHits, "", nullptr},
      {"no line end", "alma", ValueWord::FirstHit,
       "         0    4         0 100@alma\r\n", "4\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    std::remove(ctx.PathOf(PositionName()).c_str());
    AllHitLines();
    EXPECT_TRUE(SetWord(ctx.Params.SeekingMethod, c.method));
    SetKey("alma");
    EXPECT_EQ(Search(c.sample, 16), kOk);
    EXPECT_EQ(Result(), c.result);
    if (c.position == nullptr) {
      EXPECT_FALSE(PositionWritten());
    } else {
      EXPECT_EQ(Position(), c.position);
    }
  }
}

// A word longer than SampleWord holds is cut to its first 255 characters
// for the memo and the comparison; the hit text stays whole.
TEST_F(ForwardSearchTest, LongWordIsCutForTheSampleWord) {
  ctx.Params.CompareMethod = ValueWord::NoCompare;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Params.MemoPart = ValueWord::SampleMemo;
  ctx.Params.SampleMemo = ValueWord::SampleWord;
  SetKey("zzzz");
  string word(300, 'a');
  EXPECT_EQ(Search(word + " bc", 512), kOk);
  // The record head holds 255 characters: the memo's closing is cut.
  EXPECT_EQ(Result(), "[\"" + string(253, 'A') + word + "\r\n[\"BC\"]bc");

  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  ctx.Params.MemoPart = ValueWord::NoMemo;
  SetKey("aaab", /*joker=*/true);
  ctx.Files.Result.Close();
  ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
  ctx.Writer.FirstEntry = true;
  EXPECT_EQ(Search(string(250, 'a') + "b" + string(100, 'c'), 512), kOk);
  EXPECT_EQ(ctx.Scan.SampleWord.size(), 255);
  EXPECT_EQ(ctx.Scan.Offset, 247);
  EXPECT_EQ(ctx.Scan.Similarity, 100);
  EXPECT_EQ(Result().size(), 351u);
}

// A line longer than the ring cannot be kept whole; the search goes on,
// and file offsets stay right.
TEST_F(ForwardSearchTest, LineLongerThanTheRing) {
  FirstHitLines();
  SetKey("alma");
  EXPECT_EQ(Search(string(40, 'x') + " ALMA", 16), kOk);
  EXPECT_EQ(Result(), "         0    4        41 100@ALMA\r\n");
  EXPECT_EQ(Position(), "45\r\n");

  ctx.Files.Result.Close();
  ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
  AllHitLines();
  string sample;
  for (int i = 0; i < 12; ++i) sample += "abc alma ";
  EXPECT_EQ(Search(sample, 16), kOk);
  string result = Result();
  EXPECT_EQ(result.substr(0, 30), "      1     5     8     0 100#");
  EXPECT_LE(result.size(), 30u + 16u);
}

// The previous line ended exactly at the ring's last index: the next line
// starts at index 0, also when that read reaches the end of the file.
TEST_F(ForwardSearchTest, LineEndingAtTheRingsEnd) {
  struct Case {
    const char* sample;
    const char* expected;
  };
  const Case kCases[] = {
      {"abcdef\r\nALMA yy", "      2     1     4     0 100#ALMA yy"},
      {"abcdef\r\nALMA\r\nzz", "      2     1     4     0 100#ALMA\r\n"},
      {"abcdef\r\nALMA\r\nzz ALMA",
       "      2     1     4     0 100#ALMA\r\n"
       "      3     4     7     0 100#zz ALMA"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sample);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    AllHitLines();
    SetKey("alma");
    EXPECT_EQ(Search(c.sample, 8), kOk);
    EXPECT_EQ(Result(), c.expected);
  }
}

TEST_F(ForwardSearchTest, Associative2TakesTheBetterDirection) {
  AllHitLines(ValueWord::Associative2);
  SetKey("abba");
  EXPECT_EQ(Search("x baba\r\n"), kOk);
  EXPECT_EQ(Result(), "      1     3     6     0  75#x baba\r\n");

  ctx.Files.Result.Close();
  ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
  AllHitLines(ValueWord::Associative);
  EXPECT_EQ(Search("x baba\r\n"), kOk);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(ctx.Scan.Similarity, 50);
}

// The frame search reports the frame, counted along the ring from the
// word's first byte, also when the word wraps.
TEST_F(ForwardSearchTest, FrameHitWritesTheFrame) {
  struct Case {
    string sample;
    int32_t capacity;
    const char* record;
    const char* position;
  };
  const Case kCases[] = {
      {"QWERTYALMAKLZX\r\n", 64, "         0    4         5  75@YALM\r\n",
       "15\r\n"},
      {"abcdefghij\r\nQWERTYALMAKLZX\r\n", 16,
       "         0    4        17  75@YALM\r\n", "27\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.capacity);
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    FirstHitLines(ValueWord::Associative);
    ctx.Params.WordChecking = ValueWord::FrameUsage;
    ctx.Params.FrameSeeking = ValueWord::FirstFrame;
    ctx.Params.PreFilter = ValueWord::byLength;
    SetKey("alma");
    EXPECT_EQ(Search(c.sample, c.capacity), kOk);
    EXPECT_EQ(Result(), c.record);
    EXPECT_EQ(Position(), c.position);
    EXPECT_EQ(ctx.Scan.Offset, 5);
  }
}

// A long key against a word that wraps around the ring's end; the work
// array is held only during the search.
TEST_F(ForwardSearchTest, LongKeyComparesTheRingSpan) {
  AllHitLines(ValueWord::Associative);
  ctx.Params.Conversion = ValueWord::None;
  ctx.Params.KeyMemo = ValueWord::KeyFileName;
  ctx.Params.SampleMemo = ValueWord::SampleFileName;
  ctx.Params.MemoPart = ValueWord::FullMemo;
  SetLongKey("ALMA");
  EXPECT_EQ(Search("xx\r\nLAMA\r\n", 6), kOk);
  EXPECT_EQ(
      Result(),
      "      2     1     4     0  75#<$TERPIX4.KEY>[$TERPIX4.SAM]LAMA\r\n");
  EXPECT_EQ(ctx.Work.SampleFunct, nullptr);
}

TEST_F(ForwardSearchTest, LongKeySubStringFindsTheKeyAcrossTheRingsEnd) {
  AllHitLines(ValueWord::SubString);
  ctx.Params.AssociationLimit = 50;
  SetLongKey("lma");
  EXPECT_EQ(Search("xx\r\nALMAFA\r\n", 8), kOk);
  EXPECT_EQ(Result(), "      2     1     6     1  50#ALMAFA\r\n");
}

}  // namespace
}  // namespace seeker

namespace seeker {
namespace {

// NextHit in word mode (the consistency rules keep it out of real runs):
// the record names the distance from the work position; only line mode
// moves the position file on.
TEST_F(ForwardSearchTest, NextHitInWordModeLabelsTheDistance) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::NextHit;
  ctx.Params.MemoPart = ValueWord::NoMemo;
  SetKey("alma");
  EXPECT_EQ(Search("ab ALMA cd ALMA", 64, 7), kOk);
  EXPECT_EQ(Result(), "         7    4         4 100@ALMA");
  EXPECT_FALSE(PositionWritten());
}

// The long comparison's work array is given back also after code 16.
TEST_F(ForwardSearchTest, WorkArrayGivenBackAfterCode16) {
  AllHitLines(ValueWord::Associative);
  ctx.Params.SeekingMethod = ValueWord::NextHit;
  ctx.Params.MemoPart = ValueWord::NoMemo;
  SetLongKey("ALMA");
  EXPECT_EQ(Search("LAMA", 8, 5), kPositionTooLarge);
  EXPECT_EQ(ctx.Work.SampleFunct, nullptr);
  EXPECT_EQ(Position(), "4\r\n");
  EXPECT_EQ(Result(), "");
}

}  // namespace
}  // namespace seeker
