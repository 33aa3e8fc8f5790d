// The forward search's records: word-mode entries and their parts, the
// entries of several keys, joker keys, and the one record of an absent key.
#include <gtest/gtest.h>

#include <string>

#include "search/forward_search.h"
#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

using WordRecordTest = SearchFixture;

TEST_F(WordRecordTest, NoCompareInWordModeWritesEveryWord) {
  ctx.Params.CompareMethod = ValueWord::NoCompare;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Params.LabelPart = ValueWord::withLabel;
  ctx.Params.MemoPart = ValueWord::NoMemo;
  ctx.Params.TestLevel = 5;  // no trace without a comparison
  SetKey("zzzz");
  EXPECT_EQ(Search("Ab, cd\r\nef"), kOk);
  // The last word ends the data: its label names its own line, 2.
  EXPECT_EQ(Result(),
            "      1     1     2     0 100#Ab\r\n"
            "      1     5     6     0 100#cd\r\n"
            "      2     1     2     0 100#ef");
  // Even at test level 5 no position is written and host.boxes stays empty, because no comparison
  // ran.
  EXPECT_FALSE(PositionWritten());
  EXPECT_TRUE(host.boxes.empty());
}

// This uses the same sample and key as the word-mode case above, but in line mode NoCompare
// selects no line, so the result stays empty.
TEST_F(WordRecordTest, NoCompareInLineModeWritesNothing) {
  AllHitLines(ValueWord::NoCompare);
  SetKey("zzzz");
  EXPECT_EQ(Search("Ab, cd\r\nef"), kOk);
  EXPECT_EQ(Result(), "");
}

// LAMA has the key's letters in another order and scores 100, AAAA scores 50 and ALMX 75. All
// three are written, so a score equal to the limit of 50 still counts as a hit. The same result is
// expected at test levels 0 and -3.
TEST_F(WordRecordTest, QuantitativeScoresInWordModeLabels) {
  for (int32_t test_level : {0, -3}) {
    SCOPED_TRACE(test_level);
    // Each pass recreates the result file and sets FirstEntry again, so the second pass's entries
    // are not preceded by a separator left over from the first pass.
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    ctx.Writer.FirstEntry = true;
    ctx.Params.CompareMethod = ValueWord::Quantitative;
    ctx.Params.CollectionMode = ValueWord::WordMode;
    ctx.Params.SeekingMethod = ValueWord::AllHits;
    ctx.Params.MemoPart = ValueWord::NoMemo;
    ctx.Params.AssociationLimit = 50;
    ctx.Params.TestLevel = test_level;
    SetKey("alma");
    EXPECT_EQ(Search("LAMA AAAA\r\nALMX"), kOk);
    EXPECT_EQ(Result(),
              "      1     1     4     0 100#LAMA\r\n"
              "      1     6     9     0  50#AAAA\r\n"
              "      2     1     4     0  75#ALMX");
    EXPECT_TRUE(host.boxes.empty());
  }
}

TEST_F(WordRecordTest, SubStringShowsTheKeysPlaceAndScore) {
  AllHitLines();
  ctx.Params.AssociationLimit = 30;
  SetKey("ma");
  EXPECT_EQ(Search("x almafa\r\n"), kOk);
  EXPECT_EQ(Result(), "      1     3     8     2  33#x almafa\r\n");
}

// FirstHit stops at the first of the two occurrences, so there is one entry. Its label shows the
// word's length 4 and its byte offset 3 after "xx ". The word is written as the sample spelled it,
// "alma", and no position is written.
TEST_F(WordRecordTest, WordModeFirstHitWritesOneEntryAndNoPosition) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  SetKey("alma");
  EXPECT_EQ(Search("xx alma yy ALMA"), kOk);
  EXPECT_EQ(Result(),
            "         0    4         3 100@<\"ALMA\">[$TERPIX4.SAM]alma");
  EXPECT_FALSE(PositionWritten());
}

// Every label and memo combination of a word-mode entry.
TEST_F(WordRecordTest, RecordPartsCombine) {
  struct Case {
    ValueWord label;
    ValueWord memo;
    const char* expected;
  };
  // This is the label shared by every labelled row. NoLabel rows drop it (see the expected string
  // built below). withLabel rows put "@" between the label and the memos. OnlyLabel rows keep the
  // label but end in CR LF instead of the word. The key memo <...> always comes before the sample
  // memo [...].
  const string l = "         0    4         3 100";
  const Case kCases[] = {
      {ValueWord::NoLabel, ValueWord::NoMemo, "alma"},
      {ValueWord::NoLabel, ValueWord::KeyMemo, "<\"ALMA\">alma"},
      {ValueWord::NoLabel, ValueWord::SampleMemo, "[\"ALMA\"]alma"},
      {ValueWord::NoLabel, ValueWord::FullMemo, "<\"ALMA\">[\"ALMA\"]alma"},
      {ValueWord::withLabel, ValueWord::NoMemo, "@alma"},
      {ValueWord::withLabel, ValueWord::KeyMemo, "@<\"ALMA\">alma"},
      {ValueWord::withLabel, ValueWord::SampleMemo, "@[\"ALMA\"]alma"},
      {ValueWord::withLabel, ValueWord::FullMemo, "@<\"ALMA\">[\"ALMA\"]alma"},
      {ValueWord::OnlyLabel, ValueWord::NoMemo, "\r\n"},
      {ValueWord::OnlyLabel, ValueWord::KeyMemo, "<\"ALMA\">\r\n"},
      {ValueWord::OnlyLabel, ValueWord::SampleMemo, "[\"ALMA\"]\r\n"},
      {ValueWord::OnlyLabel, ValueWord::FullMemo, "<\"ALMA\">[\"ALMA\"]\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(string(ValueWordName(c.label)) + " " +
                 string(ValueWordName(c.memo)));
    // Each case starts a new result file with FirstEntry set, so every expected string is a lone
    // first entry.
    ctx.Files.Result.Close();
    ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    ctx.Writer.FirstEntry = true;
    ctx.Params.CompareMethod = ValueWord::SubString;
    ctx.Params.CollectionMode = ValueWord::WordMode;
    ctx.Params.SeekingMethod = ValueWord::FirstHit;
    EXPECT_TRUE(SetWord(ctx.Params.LabelPart, c.label));
    EXPECT_TRUE(SetWord(ctx.Params.MemoPart, c.memo));
    // Setting both memo sources makes the key memo and the sample memo each show "ALMA", so only
    // the label part and the memo part change from case to case.
    ctx.Params.KeyMemo = ValueWord::KeyWord;
    ctx.Params.SampleMemo = ValueWord::SampleWord;
    SetKey("alma");
    EXPECT_EQ(Search("xx alma yy"), kOk);
    string expected =
        (c.label == ValueWord::NoLabel ? "" : l) + string(c.expected);
    EXPECT_EQ(Result(), expected);
  }
}

// Entries of several keys form one list; OnlyLabel records end in CR LF
// and need no separator.
TEST_F(WordRecordTest, EntriesOfTwoKeysAreSeparated) {
  // Both keys are searched one after the other into the same result. The second key's entry
  // follows the first one after a single CR LF.
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  PlainRecords();
  SetKey("alma");
  EXPECT_EQ(Search("xx alma yy korte"), kOk);
  SetKey("korte");
  EXPECT_EQ(Search("xx alma yy korte"), kOk);
  EXPECT_EQ(Result(), "alma\r\nkorte");

  // FirstEntry is not reset here. Even so, the first OnlyLabel record has no leading separator.
  // The second label shows korte's length 5 and its byte offset 11.
  ctx.Files.Result.Close();
  ASSERT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
  ctx.Params.LabelPart = ValueWord::OnlyLabel;
  SetKey("alma");
  EXPECT_EQ(Search("xx alma yy korte"), kOk);
  SetKey("korte");
  EXPECT_EQ(Search("xx alma yy korte"), kOk);
  EXPECT_EQ(Result(),
            "         0    4         3 100\r\n"
            "         0    5        11 100\r\n");
}

// A joker key finds the words that go on beyond its stem under every
// pre-filter, on both scan paths: the character-set measure no longer turns
// them away for their letters after the stem.
TEST_F(WordRecordTest, JokerStemIsFoundUnderEveryPreFilter) {
  const std::string kWords[] = {"gy\xFCm\xF6lcskert",
                                "gy\xFCm\xF6lcstermeszt\xE9s",
                                "gy\xFCm\xF6lcs\xF6skertben", "gyumolcskert"};
  std::string sample;
  // Each line holds one expected word followed by two other words, and only the first word of each
  // line is expected in the result.
  for (const std::string& w : kWords) sample += w + " gy\xF6mb\xE9r kert\r\n";
  std::string want;
  for (const std::string& w : kWords) want += w + "\r\n";
  want.resize(want.size() - 2);  // the last record has no line end
  for (ValueWord filter : {ValueWord::Strong, ValueWord::byCharSet,
                           ValueWord::byLength, ValueWord::NoFilter}) {
    for (ScanPath path : {ScanPath::kFast, ScanPath::kByteByByte}) {
      // The pre-filter appears in the trace by its integer value.
      SCOPED_TRACE(std::to_string(static_cast<int>(filter)) +
                   (path == ScanPath::kFast ? " fast" : " byte by byte"));
      EXPECT_TRUE(SetWord(ctx.Params.PreFilter, filter));
      ctx.Params.CollectionMode = ValueWord::WordMode;
      ctx.Params.SeekingMethod = ValueWord::AllHits;
      PlainRecords();
      SetKey("gy\xFCm\xF6lcs", /*joker=*/true);
      // Each run writes a result of its own.
      ctx.Files.Result.Close();
      // The whole writer state is reset, not just FirstEntry, so each of the eight filter and path
      // runs is checked alone.
      ctx.Writer = WriterState{};
      EXPECT_EQ(Search(sample, 64, 0, path), kOk);
      EXPECT_EQ(want, Result());
    }
  }
}

// With KeyHit the record shows the key "ALM*" both as the memo and as the hit, not the sample word
// "almafa". MinWordLength 3 lets the three-letter key through; the next test shows that without it
// nothing is written.
TEST_F(WordRecordTest, JokerKeyMarksMemoAndKeyHit) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  ctx.Params.MemoPart = ValueWord::KeyMemo;
  ctx.Params.HitPart = ValueWord::KeyHit;
  ctx.Params.MinWordLength = 3;
  SetKey("alm", /*joker=*/true);
  EXPECT_EQ(Search("xx almafa"), kOk);
  EXPECT_EQ(Result(), "         0    3         3 100@<\"ALM*\">ALM*");
}

// Nothing is written, and FirstEntry stays true, so a later entry of another key would get no
// leading separator.
TEST_F(WordRecordTest, KeyHitOfAKeyShorterThanMinWordLengthWritesNothing) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  ctx.Params.HitPart = ValueWord::KeyHit;
  SetKey("alm", /*joker=*/true);
  EXPECT_EQ(Search("xx almafa"), kOk);
  EXPECT_EQ(Result(), "");
  EXPECT_TRUE(ctx.Writer.FirstEntry);
}

// In AntiKeyState a record is written only for a key that the sample lacks. With no label, a key
// memo and a key hit, that record is the key's memo followed by the key.
class AntiKeyTest : public SearchFixture {
 protected:
  void SetUp() override {
    ctx.Params.CollectionState = ValueWord::AntiKeyState;
    ctx.Params.CollectionMode = ValueWord::WordMode;
    ctx.Params.SeekingMethod = ValueWord::FirstHit;
    ctx.Params.LabelPart = ValueWord::NoLabel;
    ctx.Params.CompareMethod = ValueWord::SubString;
    ctx.Params.MemoPart = ValueWord::KeyMemo;
    ctx.Params.HitPart = ValueWord::KeyHit;
  }
};

// The position written equals the sample's length: "xx alma yy" is 10 bytes, and the empty sample
// below gives 0.
TEST_F(AntiKeyTest, AbsentKeyGivesOneRecord) {
  SetKey("zzzz");
  EXPECT_EQ(Search("xx alma yy"), kOk);
  EXPECT_EQ(Result(), "<\"ZZZZ\">ZZZZ");
  EXPECT_EQ(Position(), "10\r\n");
}

// A key that the sample holds writes neither a record nor a position.
TEST_F(AntiKeyTest, PresentKeyGivesNothing) {
  SetKey("alma");
  EXPECT_EQ(Search("xx alma yy"), kOk);
  EXPECT_EQ(Result(), "");
  EXPECT_FALSE(PositionWritten());
}

// The absent-key record of an empty sample has no sample word to show.
TEST_F(AntiKeyTest, EmptySampleWithSampleHitWritesTheMemoOnly) {
  // SampleHit has no word to show here, so only the key memo remains.
  ctx.Params.HitPart = ValueWord::SampleHit;
  SetKey("zzzz");
  EXPECT_EQ(Search(""), kOk);
  EXPECT_EQ(Result(), "<\"ZZZZ\">");
  EXPECT_EQ(Position(), "0\r\n");
}

}  // namespace
}  // namespace seeker
