/*
 * Checks the comparison trace: first the helpers of compare_trace.h (number fields, left padding,
 * quoted sections), then whole comparisons run through a TraceOutput, with their text compared box
 * by box or against a note file. Each expected text fixes the field widths, the CR LF line ends
 * and the split into a header box, one box per step block and a result box. The level decides what
 * is written and where: level 0 writes nothing, levels 1 to 4 add detail in boxes, 98 writes boxes
 * and note, 99 only the note. Further cases cover box counts by level and method, the reversed
 * form, frame searches, RekursionNum wrapping and quotes across the ring's end.
 */
#include "assoc/compare_trace.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assoc/compare.h"
#include "assoc/trace_blocks.h"
#include "gtest/gtest.h"
#include "platform/file.h"
#include "testutil.h"

namespace seeker {
namespace {

// One N call: the value, the field width and the exact text expected. The table covers fitting,
// too wide, negative and extreme values; INT64_MIN has no positive counterpart in int64_t.
struct FieldCase {
  int64_t value;
  int32_t width;
  const char* text;
};

// A number keeps its field's width when it fits and is written whole when
// it does not: the line grows rather than show another number.
constexpr FieldCase kNumberCases[] = {
    {7, 2, " 7"},
    {75, 3, " 75"},
    {99, 2, "99"},
    {123, 2, "123"},
    {449, 2, "449"},
    {997, 2, "997"},
    {-12, 3, "-12"},
    {-123, 3, "-123"},
    {-4, 3, " -4"},
    {0, 2, " 0"},
    {5, 1, "5"},
    {-2147483647 - 1, 3, "-2147483648"},
    {2147483647, 2, "2147483647"},
    {int64_t{1} << 33, 2, "8589934592"},  // a line number of a huge sample
    {INT64_MIN, 2, "-9223372036854775808"},
};

// SCOPED_TRACE names the failing value. The sign counts toward the width: {-4, 3} gives " -4",
// while {-123, 3} needs four characters and gets all of them.
TEST(TraceFormat, NumberFieldGrowsForAWiderNumber) {
  for (const FieldCase& c : kNumberCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.text, N(c.value, c.width).str());
  }
}

// "MaxFrame" has 8 characters, so width 9 adds one blank; the 9- and 10-character names come back
// unchanged. CharField below width 2 gives the bare character.
TEST(TraceFormat, PadLeftAndCharField) {
  EXPECT_EQ(" MaxFrame", PadLeft("MaxFrame", 9).str());
  EXPECT_EQ("NextFrame", PadLeft("NextFrame", 9).str());
  EXPECT_EQ("FirstFrame", PadLeft("FirstFrame", 9).str());
  EXPECT_EQ("  A", CharField('A', 3).str());
  EXPECT_EQ("A", CharField('A', 1).str());
  EXPECT_EQ("A", CharField('A', 0).str());
}

// Long key blocks and words count from 1, the ring from 0: position 3 of "  ALMA" is 'A', so (3,
// 2) gives "AL". Ring position 6 with count 5 stops at the ring's end with "67" instead of
// wrapping to "012". A count of 0 or -1 gives "".
TEST(TraceFormat, SectionTextOfTheFourKinds) {
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(8));
  std::memcpy(ring.Bytes(), "01234567", 8);
  LongKeyRecord key;
  key.Block.reset(new uint8_t[6]);
  std::memcpy(key.Block.get(), "  ALMA", 6);
  key.Size = 6;
  ShortText word("LAMA");
  ShortText key_word("ALMA");
  TraceSources src{&key, &ring, &key_word, &word};
  EXPECT_EQ("AL", SectionText(src, SectionKind::kKulcsLong, 3, 2).str());
  EXPECT_EQ("0123", SectionText(src, SectionKind::kMintaLong, 0, 4).str());
  EXPECT_EQ("67", SectionText(src, SectionKind::kMintaLong, 6, 5).str());
  EXPECT_EQ("LM", SectionText(src, SectionKind::kKulcsShort, 2, 2).str());
  EXPECT_EQ("AMA", SectionText(src, SectionKind::kMintaShort, 2, 3).str());
  EXPECT_EQ("", SectionText(src, SectionKind::kMintaShort, 2, 0).str());
  EXPECT_EQ("", SectionText(src, SectionKind::kMintaShort, 3, -1).str());
  // A stretch longer than 255 characters keeps its first 255.
  std::string long_text(300, 'x');
  // 'y' is the last character kept and 'z' the first one dropped, so cut[254] == 'y' shows the cut
  // falls exactly after 255 characters counted from position 1.
  long_text[254] = 'y';
  long_text[255] = 'z';
  LongKeyRecord big;
  big.Block.reset(new uint8_t[300]);
  std::memcpy(big.Block.get(), long_text.data(), 300);
  big.Size = 300;
  // Only LongKey is set; the other sources stay null, and quoting kKulcsLong must do without them.
  TraceSources big_src{&big, nullptr, nullptr, nullptr};
  ShortText cut = SectionText(big_src, SectionKind::kKulcsLong, 1, 300);
  EXPECT_EQ(255, cut.size());
  EXPECT_EQ('y', cut[254]);
}

// A short comparison with its trace collected in boxes (and a note file).
struct TraceFixture : testing::Test {
  // host.boxes collects each box shown, in order, with its caption and text.
  FakePlatform host;
  MessageBuffer messages;
  ParameterSet params;
  ShortWork work{};

  // Settings each fixture test starts from; BoxCountByLevel and MethodLineOfFrameSearches change
  // them case by case.
  TraceFixture() {
    params.Conversion = ValueWord::None;
    params.CompareMethod = ValueWord::Associative;
  }
  // The box texts joined in order, so they can be compared with the note file written at level 98.
  std::string AllBoxes() const {
    std::string all;
    for (const Box& b : host.boxes) all += b.text;
    return all;
  }
};

// ALMA against LAMA, "aPSF", TestLevel 4: the header, the one step block
// and the result block, each in its own box.
const std::vector<std::string> kAlmaLamaBoxes = {
    "Associative Compare Method  (TestLevel :  4, ACM-ID : aPSF)\r\n"
    "===========================================================\r\n"
    "FullWord WordChecking (without Joker)\r\n"
    " \r\n"
    "KeyWord      = ALMA\r\n"
    "SampleWord   = LAMA\r\n"
    " \r\n"
    "LineNum      =  1\r\n"
    "KeyLength    =  4\r\n"
    "SampleLength =  4\r\n",

    " \r\n"
    "RekursionNum =  1\r\n"
    "  >> Checked KeySection    : (ALMA) \r\n"
    "  >> Checked SampleSection : <LAMA",

    " \r\n"
    "BaseLength   =  4\r\n"
    "CommonPartLgt=  4\r\n"
    "DefectNumber =  1\r\n"
    " \r\n"
    "                1  2  3  4 \r\n"
    "KEY        :    A  L  M  A \r\n"
    "CommonPart :    L  A  M  A \r\n"
    "SampleFunct:    2  1  3 -4 \r\n"
    "SAMPLE     :    L  A  M  A \r\n"
    " \r\n"
    "Similarity   =  75\r\n"
    "-------------------------------------------------------------\r\n"
    " \r\n",
};

// At level 4: a header, one step block per matcher call (one here) and a result box with a
// per-position table. SampleFunct 2 1 3 -4: L heads key position 2, A heads 1, M heads 3, and the
// last A is 4 as a follower. Walking 2, 1, 3, 4 breaks the order once, so the similarity is (4 -
// 1) * 100 / 4 = 75.
TEST_F(TraceFixture, AlmaLamaAtLevelFour) {
  TraceOutput trace(4, messages, host, nullptr);
  ShortText key("ALMA"), word("LAMA");
  ShortInput in{params, key, word, {}, 0};
  CompareTerms t = CompareWord(in, 1, 4, work, &trace);
  EXPECT_EQ(75, t.Similarity);
  ASSERT_EQ(kAlmaLamaBoxes.size(), host.boxes.size());
  for (size_t i = 0; i < host.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ("Information", host.boxes[i].caption);
    EXPECT_EQ(kAlmaLamaBoxes[i], host.boxes[i].text);
  }
  // The message buffer is empty again once each block has been shown.
  EXPECT_TRUE(messages.empty());
}

// At 99 nothing goes to boxes or the message buffer; the note gets the joined text of the level-4
// boxes. The trace's scope ends before the note is closed and read back.
TEST_F(TraceFixture, LevelNinetyNineWritesTheSameTextToTheNoteFile) {
  ScopedTempDir dir;
  File note;
  ASSERT_TRUE(note.Create("note.log"));
  {
    TraceOutput trace(99, messages, host, &note);
    ShortText key("ALMA"), word("LAMA");
    ShortInput in{params, key, word, {}, 0};
    (void)CompareWord(in, 1, 4, work, &trace);
  }
  note.Close();
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(messages.empty());
  std::string expected;
  for (const std::string& box : kAlmaLamaBoxes) expected += box;
  // Only the level differs from the boxes of level 4.
  expected.replace(expected.find(" 4, ACM"), 2, "99");
  // The replaced two characters are the field " 4"; N(99, 2) is "99" and fills the same width, so
  // nothing else in the text moves.
  EXPECT_EQ(expected, ReadFile("note.log"));
}

// Level 98 writes both: the three boxes, and a note file identical to them.
TEST_F(TraceFixture, LevelNinetyEightWritesBoth) {
  ScopedTempDir dir;
  File note;
  ASSERT_TRUE(note.Create("note.log"));
  {
    TraceOutput trace(98, messages, host, &note);
    ShortText key("ALMA"), word("LAMA");
    ShortInput in{params, key, word, {}, 0};
    (void)CompareWord(in, 1, 4, work, &trace);
  }
  note.Close();
  EXPECT_EQ(3u, host.boxes.size());
  EXPECT_EQ(AllBoxes(), ReadFile("note.log"));
}

// One ABBA/BABA run: level, compare method and the number of boxes expected.
struct BoxCountCase {
  int32_t level;
  ValueWord method;
  size_t boxes;
};

// ABBA against BABA: the key makes two calls, the word against the key
// two as well.
constexpr BoxCountCase kBoxCountCases[] = {
    {0, ValueWord::Associative, 0},  {1, ValueWord::Associative, 1},
    {1, ValueWord::Associative2, 2}, {2, ValueWord::Associative, 2},
    {3, ValueWord::Associative, 4},  {3, ValueWord::Associative2, 8},
    {4, ValueWord::Associative, 4},  {99, ValueWord::Associative2, 0},
};

// Counts per level: 1 gives a single box; 2 gives header and result; 3 and 4 also give one step
// block per call, so 2 + 2 = 4 for Associative. Associative2 doubles every count by also comparing
// the word against the key, and scores 75 where Associative scores 50. Level 99 with no note file
// gives nothing.
TEST_F(TraceFixture, BoxCountByLevel) {
  for (const BoxCountCase& c : kBoxCountCases) {
    SCOPED_TRACE(c.level);
    host.boxes.clear();
    EXPECT_TRUE(SetWord(params.CompareMethod, c.method));
    TraceOutput trace(c.level, messages, host, nullptr);
    ShortText key("ABBA"), word("BABA");
    ShortInput in{params, key, word, {}, 0};
    CompareResult r = CompareAssociativeShort(in, work, &trace);
    EXPECT_EQ(c.method == ValueWord::Associative ? 50 : 75, r.Similarity);
    EXPECT_EQ(c.boxes, host.boxes.size());
    EXPECT_TRUE(messages.empty());
  }
}

// At level 1 the single box holds the header's first lines and the similarity. It has no LineNum
// or length lines, so the input's line index 6 is not shown.
TEST_F(TraceFixture, LevelOneBoxHoldsHeaderAndSimilarity) {
  TraceOutput trace(1, messages, host, nullptr);
  ShortText key("ALMA"), word("LAMA");
  ShortInput in{params, key, word, {}, 6};
  (void)CompareWord(in, 1, 4, work, &trace);
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ(
      "Associative Compare Method  (TestLevel :  1, ACM-ID : aPSF)\r\n"
      "===========================================================\r\n"
      "FullWord WordChecking (without Joker)\r\n"
      " \r\n"
      "KeyWord      = ALMA\r\n"
      "SampleWord   = LAMA\r\n"
      " \r\n"
      "Similarity   =  75\r\n"
      "-------------------------------------------------------------\r\n"
      " \r\n",
      host.boxes[0].text);
}

// Line 449 and a key of 123 characters are shown as they are, not as 44
// and 12.
TEST_F(TraceFixture, WideNumbersInTheHeaderAreWhole) {
  // The input's line index 448 is shown as 449 (and 12 as 13 below). Widths of 2 grow to three
  // characters rather than cut "449" to "44".
  TraceOutput trace(2, messages, host, nullptr);
  ShortText key(std::string(123, 'A')), word(std::string(123, 'A'));
  ShortInput in{params, key, word, {}, 448};
  (void)CompareWord(in, 1, 123, work, &trace);
  ASSERT_EQ(2u, host.boxes.size());
  EXPECT_TRUE(
      host.boxes[0].text.ends_with(" \r\n"
                                   "LineNum      = 449\r\n"
                                   "KeyLength    = 123\r\n"
                                   "SampleLength = 123\r\n"))
      << host.boxes[0].text;
  EXPECT_NE(std::string::npos,
            host.boxes[1].text.find("CommonPartLgt= 123\r\n"));
}

// In the reversed form the ID gets "_R" and the '=' rule grows by two to match. Sample lines come
// before key lines, and the Joker flag shows as "with Joker". The second step block (RekursionNum
// 2) brackets only the A at position 2. Level 3 gives no table in the result box.
TEST_F(TraceFixture, ReversedFormAtLevelThree) {
  TraceOutput trace(3, messages, host, nullptr);
  ShortText key("ALMA"), word("LAMA");
  ShortInput in{params, key, word, {.Joker = true}, 12};
  (void)CompareWordReversed(in, 1, 4, work, &trace);
  ASSERT_EQ(4u, host.boxes.size());
  EXPECT_EQ(
      "Associative Compare Method  (TestLevel :  3, ACM-ID : aPSF_R)\r\n"
      "=============================================================\r\n"
      "FullWord WordChecking (with Joker)\r\n"
      " \r\n"
      "SampleWord   = LAMA\r\n"
      "KeyWord      = ALMA\r\n"
      " \r\n"
      "LineNum      = 13\r\n"
      "SampleLength =  4\r\n"
      "KeyLength    =  4\r\n",
      host.boxes[0].text);
  EXPECT_EQ(
      " \r\n"
      "RekursionNum =  1\r\n"
      "  >> Checked SampleSection : (LAMA) \r\n"
      "  >> Checked KeySection    : <ALMA",
      host.boxes[1].text);
  EXPECT_EQ(
      " \r\n"
      "RekursionNum =  2\r\n"
      "  >> Checked SampleSection : L(A)MA \r\n"
      "  >> Checked KeySection    : <ALMA",
      host.boxes[2].text);
  EXPECT_EQ(
      " \r\n"
      "BaseLength   =  4\r\n"
      "CommonPartLgt=  4\r\n"
      "DefectNumber =  1\r\n"
      " \r\n"
      "Similarity   =  75\r\n"
      "-------------------------------------------------------------\r\n"
      " \r\n",
      host.boxes[3].text);
}

// The columns count 1..4 over the stretch, but KeyFunction gives positions in XLAMA's own
// numbering: A is 3, L is 2, M is 4, and the last A is 5 as a follower. The same placement reads 2
// 1 3 -4 when the word starts at 1.
TEST_F(TraceFixture, ReversedDetailLines) {
  TraceOutput trace(4, messages, host, nullptr);
  ShortText key("ALMA"), word("XLAMA");
  ShortInput in{params, key, word, {}, 0};
  // The word's positions 2..5 (LAMA) against the key ALMA.
  (void)CompareWordReversed(in, 2, 5, work, &trace);
  ASSERT_FALSE(host.boxes.empty());
  const std::string& result = host.boxes.back().text;
  EXPECT_NE(std::string::npos, result.find("                1  2  3  4 \r\n"
                                           "SAMPLE     :    L  A  M  A \r\n"
                                           "CommonPart :    A  L  M  A \r\n"
                                           "KeyFunction:    3  2  4 -5 \r\n"
                                           "KEY        :    A  L  M  A \r\n"))
      << result;
}

// One frame search setting and the method line its header must contain.
struct MethodLineCase {
  ValueWord seeking;
  const char* line;
};

constexpr MethodLineCase kMethodLines[] = {
    {ValueWord::MaxFrame, "FrameRelative WordChecking ( MaxFrame)\r\n"},
    {ValueWord::NextFrame, "FrameRelative WordChecking (NextFrame)\r\n"},
    {ValueWord::FirstFrame, "FrameRelative WordChecking (FirstFrame)\r\n"},
};

// "MaxFrame" is padded to 9 characters as " MaxFrame"; the longer names stand whole. Each header
// also gives FrameWord and FrameLength, and level 2 gives exactly two boxes.
TEST_F(TraceFixture, MethodLineOfFrameSearches) {
  for (const MethodLineCase& c : kMethodLines) {
    SCOPED_TRACE(std::string(ValueWordName(c.seeking)));
    host.boxes.clear();
    params.WordChecking = ValueWord::FrameUsage;
    EXPECT_TRUE(SetWord(params.FrameSeeking, c.seeking));
    TraceOutput trace(2, messages, host, nullptr);
    ShortText key("ALMA"), word("ALMA");
    ShortInput in{params, key, word, {.FrameUsage = true, .FrameLength = 4}, 0};
    (void)CompareAssociativeShort(in, work, &trace);
    ASSERT_EQ(2u, host.boxes.size());
    const std::string& header = host.boxes[0].text;
    EXPECT_NE(std::string::npos, header.find(c.line)) << header;
    EXPECT_NE(std::string::npos, header.find("FrameWord    = ALMA\r\n"));
    EXPECT_NE(std::string::npos, header.find("FrameLength  =  4\r\n"));
  }
}

// WriteStepBlock counts the step before writing it. For the short form aPSF, 255 wraps to 0 and is
// shown as " 0". For the long form aPBF, with ring and long-key sources, the same 255 becomes 256.
TEST(TraceStepBlock, RekursionNumWrapsInEightBitsForShortForms) {
  FakePlatform host;
  MessageBuffer messages;
  TraceOutput trace(3, messages, host, nullptr);
  ParameterSet params;
  ShortText key("AB"), word("AB");
  TraceRecord r;
  r.Id = AcmId::kAPSF;
  r.Params = &params;
  r.Sources.KeyWord = &key;
  r.Sources.SampleWord = &word;
  r.KeyLast = 2;
  r.SectionLast = 2;
  r.KeyLength = 2;
  r.SampleLength = 2;
  r.RekursionNum = 255;
  WriteStepBlock(trace, r, 1, 2, 1);
  EXPECT_EQ(0, r.RekursionNum);
  EXPECT_EQ(
      " \r\n"
      "RekursionNum =  0\r\n"
      "  >> Checked KeySection    : (AB) \r\n"
      "  >> Checked SampleSection : <AB",
      host.boxes.back().text);
  r.Id = AcmId::kAPBF;
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(4));
  LongKeyRecord long_key;
  long_key.Block.reset(new uint8_t[2]{'A', 'B'});
  long_key.Size = 2;
  r.Sources = TraceSources{&long_key, &ring, nullptr, nullptr};
  r.RekursionNum = 255;
  WriteStepBlock(trace, r, 1, 2, 1);
  EXPECT_EQ(256, r.RekursionNum);
  EXPECT_NE(std::string::npos,
            host.boxes.back().text.find("RekursionNum = 256\r\n"));
}

// The ring's 16 bytes are '.' except "lAma" at indices 14, 15, 0 and 1. CompareSpan is given the
// section from 14 to 1, across the ring's end. With AccentFree the lower-case l, m and a match the
// key's letters: the placement and the 75 are those of ALMA against LAMA. Line index 41 is shown
// as 42.
TEST(CompareSpanTrace, WrappedSectionAtLevelFour) {
  FakePlatform host;
  MessageBuffer messages;
  ParameterSet params;
  params.Conversion = ValueWord::AccentFree;
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(16));
  std::memset(ring.Bytes(), '.', 16);
  // "lAma" across the end of the ring: indices 14, 15, 0, 1.
  const char* bytes = "lAma";
  for (int32_t i = 0; i < 4; ++i) ring.Bytes()[(14 + i) % 16] = bytes[i];
  LongKeyRecord key;
  key.Block.reset(new uint8_t[4]{'A', 'L', 'M', 'A'});
  key.Size = 4;
  key.First = 1;
  key.Last = 4;
  std::vector<int32_t> funct(16, 0);
  TraceOutput trace(4, messages, host, nullptr);
  LongInput in{params, key, ring, {}, 41};
  // funct is the work array, one entry for each of the ring's 16 bytes.
  CompareTerms t = CompareSpan(in, 14, 1, funct.data(), &trace);
  EXPECT_EQ(75, t.Similarity);
  ASSERT_EQ(3u, host.boxes.size());
  EXPECT_EQ(
      "Associative Compare Method  (TestLevel :  4, ACM-ID : aPBF)\r\n"
      "===========================================================\r\n"
      "FullWord WordChecking (without Joker)\r\n"
      " \r\n"
      "KeyWord      = ALMA\r\n"
      "SampleWord   = lAma\r\n"
      " \r\n"
      "LineNum      = 42\r\n"
      "KeyLength    =  4\r\n"
      "SampleLength =  4\r\n",
      host.boxes[0].text);
  // The stretch from the section's start passes the end of the ring: its
  // two pieces stand on lines of their own.
  EXPECT_EQ(
      " \r\n"
      "RekursionNum =  1\r\n"
      "  >> Checked KeySection    : (ALMA) \r\n"
      "  >> Checked SampleSection : <lA\r\n"
      "ma\r\n",
      host.boxes[1].text);
  // The result matches the short form's, but the closing rule has 59 dashes instead of 61.
  EXPECT_EQ(
      " \r\n"
      "BaseLength   =  4\r\n"
      "CommonPartLgt=  4\r\n"
      "DefectNumber =  1\r\n"
      " \r\n"
      "                1  2  3  4 \r\n"
      "KEY        :    A  L  M  A \r\n"
      "CommonPart :    L  A  M  A \r\n"
      "SampleFunct:    2  1  3 -4 \r\n"
      "SAMPLE     :    l  A  m  a \r\n"
      " \r\n"
      "Similarity   =  75\r\n"
      "-----------------------------------------------------------\r\n"
      " \r\n",
      host.boxes[2].text);
}

// A long key shows its first 255 characters; the key section line, joined
// from its pieces, is cut to 255 characters as a whole.
TEST(CompareSpanTrace, LongStretchesAreCutTo255) {
  // The ring holds ALMA at 0..3, and the section 0..3 is compared against a 300-character key. The
  // header quotes the key's first 255 characters but gives KeyLength as 300. The key section line
  // is cut to 255 characters as a whole, so its closing parenthesis is lost; the " \r\n" after it
  // is still written.
  FakePlatform host;
  MessageBuffer messages;
  ParameterSet params;
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(8));
  std::memcpy(ring.Bytes(), "ALMA....", 8);
  std::string key_text(300, 'K');
  LongKeyRecord key;
  key.Block.reset(new uint8_t[300]);
  std::memcpy(key.Block.get(), key_text.data(), 300);
  key.Size = 300;
  key.Last = 300;
  std::vector<int32_t> funct(8, 0);
  TraceOutput trace(3, messages, host, nullptr);
  LongInput in{params, key, ring, {}, 0};
  (void)CompareSpan(in, 0, 3, funct.data(), &trace);
  ASSERT_EQ(3u, host.boxes.size());
  EXPECT_NE(std::string::npos, host.boxes[0].text.find(
                                   "KeyWord      = " + key_text.substr(0, 255) +
                                   "\r\nSampleWord   = ALMA\r\n"));
  EXPECT_NE(std::string::npos,
            host.boxes[0].text.find("KeyLength    = 300\r\n"));
  std::string key_line = "  >> Checked KeySection    : (" + key_text;
  key_line.resize(255);
  EXPECT_NE(std::string::npos,
            host.boxes[1].text.find(key_line +
                                    " \r\n  >> Checked SampleSection : <ALMA"));
}

// Level 0 still computes the result (ALMA on ALMA gives 100) but writes nothing.
TEST(CompareSpanTrace, NothingAtLevelZero) {
  FakePlatform host;
  MessageBuffer messages;
  ParameterSet params;
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(8));
  std::memcpy(ring.Bytes(), "ALMAALMA", 8);
  LongKeyRecord key;
  key.Block.reset(new uint8_t[4]{'A', 'L', 'M', 'A'});
  key.Size = 4;
  key.Last = 4;
  std::vector<int32_t> funct(8, 0);
  TraceOutput trace(0, messages, host, nullptr);
  LongInput in{params, key, ring, {}, 0};
  EXPECT_EQ(100, CompareSpan(in, 0, 3, funct.data(), &trace).Similarity);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace seeker
