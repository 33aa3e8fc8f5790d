/*
 * Checks the trace box text that a forward search leaves with the fake host. The tests cover the
 * exact line layouts for a hit and for no hit, which test levels and compare methods show the box,
 * the box after a failing search, every optional line with a frame wrapping the ring, the
 * 255-character cut of the found text, no stale result after an empty sample, and how the
 * comparisons' boxes and note file follow TestLevel. Most tests run a real search through
 * SearchFixture; two fill the ring and scan state by hand and call ShowSearchTrace directly.
 */
#include "search/search_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

// Copies of the headings the trace writes (23 spaces before the key heading, 22 before either
// found-text heading), so the expected box text can be built from them.
const string kKeyHead = string(23, ' ') +
                        "A keresett kulcssz\xF3"
                        ": ==";
const string kWordHead = string(22, ' ') +
                         "A megtal\xE1"
                         "lt mintasz\xF3"
                         ": ==";
const string kFrameHead = string(22, ' ') +
                          "A megtal\xE1"
                          "lt keretsz\xF3"
                          ": ==";

class SearchTraceTest : public SearchFixture {
 protected:
  // With the default Conversion the key alma appears in the box as ALMA, and it reaches Similarity
  // 100 against the sample's ALMA under SubString.
  void FirstHitSubString(int32_t test_level) {
    ctx.Params.CompareMethod = ValueWord::SubString;
    ctx.Params.SeekingMethod = ValueWord::FirstHit;
    ctx.Params.CollectionMode = ValueWord::LineMode;
    ctx.Params.TestLevel = test_level;
    SetKey("alma");
  }
};

TEST_F(SearchTraceTest, FirstHitFullWordBox) {
  FirstHitSubString(1);
  // ALMA fills bytes 3 to 6 of the sample, so SWord is 3..6 with Similarity 100; FirstHit stops at
  // WorkPos 8, one past the space at byte 7.
  ASSERT_EQ(Search("ab ALMA cd\r\nALMA"), kOk);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Information");
  EXPECT_EQ(host.boxes[0].text, kKeyHead +
                                    "ALMA==\r\n"
                                    "CompareMethod      = SubString\r\n"
                                    "AssociationLimit   =        70\r\n"
                                    "Conversion         = AccentFree\r\n"
                                    "WordType           =    Normal\r\n"
                                    "SWord.Start        =         3\r\n"
                                    "SWord.Stop         =         6\r\n"
                                    "Offset             =         0\r\n"
                                    "Similarity         =       100\r\n"
                                    "SeekingMethod      =  FirstHit\r\n"
                                    "WordChecking       =  FullWord\r\n"
                                    "FBuffer.POSinSF    =         0\r\n"
                                    "Sample.WorkPos     =         8\r\n" +
                                    kWordHead + "ALMA==\r\n");
}

// Nothing found: no found text, and the word positions are 0.
TEST_F(SearchTraceTest, NoHitBoxHasNoFoundText) {
  FirstHitSubString(1);
  // Under Conversion None the key stays KORTE, which no word of the sample reaches; the search
  // reads all 16 bytes, so WorkPos shows 16.
  ctx.Params.Conversion = ValueWord::None;
  SetKey("KORTE");
  ASSERT_EQ(Search("ab ALMA cd\r\nALMA"), kOk);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, kKeyHead +
                                    "KORTE==\r\n"
                                    "CompareMethod      = SubString\r\n"
                                    "AssociationLimit   =        70\r\n"
                                    "Conversion         =      None\r\n"
                                    "WordType           =    Normal\r\n"
                                    "SWord.Start        =         0\r\n"
                                    "SWord.Stop         =         0\r\n"
                                    "Offset             =         0\r\n"
                                    "Similarity         =         0\r\n"
                                    "SeekingMethod      =  FirstHit\r\n"
                                    "WordChecking       =  FullWord\r\n"
                                    "FBuffer.POSinSF    =         0\r\n"
                                    "Sample.WorkPos     =        16\r\n");
}

TEST_F(SearchTraceTest, BoxOnlyForLevelsBelow99AndAComparison) {
  struct Case {
    int32_t level;
    ValueWord method;
    size_t boxes;
  };
  // Levels 1 and 98 show the box; 99, 0 and a negative level show none, and neither does level 1
  // with NoCompare.
  constexpr Case kCases[] = {
      {1, ValueWord::SubString, 1},  {98, ValueWord::SubString, 1},
      {99, ValueWord::SubString, 0}, {0, ValueWord::SubString, 0},
      {-2, ValueWord::SubString, 0}, {1, ValueWord::NoCompare, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    host.boxes.clear();
    FirstHitSubString(c.level);
    EXPECT_TRUE(SetWord(ctx.Params.CompareMethod, c.method));
    ASSERT_EQ(Search("ab ALMA cd\r\nALMA"), kOk);
    EXPECT_EQ(host.boxes.size(), c.boxes);
  }
}

// The box also follows a search that ended with code 16.
TEST_F(SearchTraceTest, ShownAfterAWorkPositionBeyondTheSample) {
  FirstHitSubString(1);
  ctx.Params.SeekingMethod = ValueWord::NextHit;
  // Starting at 9 in a 7-byte sample, NextHit fails with kPositionTooLarge, and the box still
  // shows WorkPos 7, the sample's length.
  ASSERT_EQ(Search("ab ALMA", 64, 9), kPositionTooLarge);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("Sample.WorkPos     =         7\r\n"),
            string::npos);
}

// Every optional line: all hits, frames, the long key, a frame that wraps
// around the ring's end.
TEST_F(SearchTraceTest, AllHitsFrameBoxOfALongKey) {
  ctx.Params.CompareMethod = ValueWord::Associative;
  ctx.Params.Conversion = ValueWord::None;
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Params.WordChecking = ValueWord::FrameUsage;
  ctx.Params.FrameFactor = 150;
  ctx.Params.FrameSeeking = ValueWord::MaxFrame;
  SetLongKey("ALMA");
  // A 16-byte ring with POSinSF 16; the frame from 15 to 1 wraps its end and reads bytes 15, 0 and
  // 1, so the found text is YAL.
  ASSERT_TRUE(ctx.FBuffer.Allocate(16));
  ctx.FBuffer.Bytes()[15] = 'Y';
  ctx.FBuffer.Bytes()[0] = 'A';
  ctx.FBuffer.Bytes()[1] = 'L';
  ctx.FBuffer.POSinSF = 16;
  ctx.Scan.Line = LineMark{2, 12, 3};
  ctx.Scan.SWord = Span{13, 4};
  ctx.Scan.Frame = Span{15, 1};
  ctx.Scan.Offset = 2;
  // 75 reaches the limit of 70, so the found-text line comes last; the names Associative and
  // FrameUsage exceed nine places and stand unpadded.
  ctx.Scan.Similarity = 75;
  ShowSearchTrace(search);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, kKeyHead +
                                    "ALMA==\r\n"
                                    "CompareMethod      = Associative\r\n"
                                    "AssociationLimit   =        70\r\n"
                                    "Conversion         =      None\r\n"
                                    "WordType           = LongWords\r\n"
                                    "Line.Num           =         2\r\n"
                                    "Line.Start         =        12\r\n"
                                    "Line.Stop          =         3\r\n"
                                    "SWord.Start        =        13\r\n"
                                    "SWord.Stop         =         4\r\n"
                                    "Offset             =         2\r\n"
                                    "Similarity         =        75\r\n"
                                    "SeekingMethod      =   AllHits\r\n"
                                    "WordChecking       = FrameUsage\r\n"
                                    "FrameFactor        =       150\r\n"
                                    "FrameSeeking       =  MaxFrame\r\n"
                                    "Frame.Start        =        15\r\n"
                                    "Frame.Stop         =         1\r\n"
                                    "FBuffer.POSinSF    =        16\r\n"
                                    "Sample.WorkPos     =         0\r\n" +
                                    kFrameHead + "YAL==\r\n");
}

TEST_F(SearchTraceTest, FoundTextIsCutTo255) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  SetKey("ab");
  ASSERT_TRUE(ctx.FBuffer.Allocate(512));
  for (int i = 0; i < 300; ++i) ctx.FBuffer.Bytes()[i] = 'w';
  // The span 0..299 covers 300 bytes, but only the first 255 reach the box.
  ctx.Scan.SWord = Span{0, 299};
  ctx.Scan.Similarity = 100;
  ShowSearchTrace(search);
  ASSERT_EQ(host.boxes.size(), 1u);
  const string& text = host.boxes[0].text;
  // The cut text is followed by the closing marker, so only the box's tail is compared rather than
  // the whole text.
  string tail = kWordHead + string(255, 'w') + "==\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// With no word seen (an empty sample, all hits) the found text is empty
// even when an earlier key left a high similarity.
TEST_F(SearchTraceTest, EmptySampleShowsNoStaleResult) {
  FirstHitSubString(1);
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  // Preset to 100 as an earlier key could leave it; the box must still show 0 and no found-text
  // heading.
  ctx.Scan.Similarity = 100;
  ASSERT_EQ(Search(""), kOk);
  ASSERT_EQ(host.boxes.size(), 1u);
  const string& text = host.boxes[0].text;
  EXPECT_NE(text.find("Similarity         =         0\r\n"), string::npos);
  EXPECT_EQ(text.find("mintasz"), string::npos);
}

}  // namespace
}  // namespace seeker

namespace seeker {
namespace {

// The comparisons get the trace only above TestLevel 0: boxes below 99,
// the note file above 97; the search trace box comes last.
TEST_F(SearchTraceTest, ComparisonTraceFollowsTheTestLevel) {
  struct Case {
    int32_t level;
    bool boxes;
    bool note;
  };
  // Levels 0 and -1 give neither boxes nor note lines; 1 gives boxes only, 98 gives both, and 99
  // gives the note file only.
  constexpr Case kCases[] = {
      {0, false, false}, {-1, false, false}, {1, true, false},
      {98, true, true},  {99, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    host.boxes.clear();
    // The note file is made anew for each case so that its content belongs to that case alone.
    if (ctx.Files.Note.IsOpen()) ctx.Files.Note.Close();
    ASSERT_TRUE(ctx.Files.Note.Create(ctx.PathOf("note")));
    ctx.Params.CompareMethod = ValueWord::Associative;
    ctx.Params.SeekingMethod = ValueWord::AllHits;
    ctx.Params.TestLevel = c.level;
    SetKey("alma");
    ASSERT_EQ(Search("x alma\r\n"), kOk);
    ctx.Files.Note.Flush();
    // More than one box means the comparisons showed theirs before the trace box, which opens with
    // the key heading; with no comparison boxes the trace box is absent too.
    EXPECT_EQ(host.boxes.size() > 1, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(host.boxes.back().text.substr(0, kKeyHead.size()), kKeyHead);
    } else {
      EXPECT_TRUE(host.boxes.empty());
    }
    EXPECT_EQ(!ReadFile(ctx.PathOf("note")).empty(), c.note);
  }
}

}  // namespace
}  // namespace seeker
