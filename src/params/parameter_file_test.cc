/*
 * Tests the parameter-file module: number conversion, name and value-word look-ups, hints and
 * value texts, single assignments, the writer's standard layout and the line reader. Table tests
 * loop over cases under SCOPED_TRACE, so a failure names its input. ExpectedFile rebuilds the
 * writer's layout from hand-written blocks, independent of the writer. The reader tests write
 * bytes to a temporary file, read them back, and compare the returned code, the line count and the
 * last trimmed line. Several tests read and then write, showing that a parameter assigned in the
 * file comes back without indent.
 */
#include "params/parameter_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// NUL bytes inside test texts; "\0000" is a NUL followed by the digit 0.
using namespace std::string_literals;

// ---------------------------------------------------------------- numbers

TEST(ConvertNumber, Table) {
  // ok says whether a value is expected; value is compared only when ok is true.
  struct Case {
    std::string_view text;
    bool ok;
    int32_t value;
  };
  // Leading blanks are skipped but tabs are not, and anything after the digits is refused. Decimal
  // covers the int32 range. Hex takes up to 32 significant bits and reads them as signed:
  // $FFFFFFFF gives -1, so "-$FFFFFFFF" negates -1 to 1. 0x100000000 needs 33 bits and fails.
  constexpr Case kCases[] = {
      {"0", true, 0},
      {"70", true, 70},
      {"+5", true, 5},
      {"-5", true, -5},
      {" 70", true, 70},
      {"   -12", true, -12},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"$64", true, 100},
      {"x64", true, 100},
      {"X64", true, 100},
      {"0x64", true, 100},
      {"0X64", true, 100},
      {"$ff", true, 255},
      {"$Ff", true, 255},
      {"-$10", true, -16},
      {"+0x10", true, 16},
      {"0x7FFFFFFF", true, 2147483647},
      {"0x80000000", true, INT32_MIN},
      {"$FFFFFFFF", true, -1},
      {"xFFFFFFFE", true, -2},
      {"0x00000000FF", true, 255},  // leading zeros add no bits
      {"-$FFFFFFFF", true, 1},      // the sign negates the signed number
      {"0x100000000", false, 0},
      {"$123456789", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"x", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"70 a", false, 0},
      {"70 ", false, 0},  // a trailing blank is garbage
      {"7a", false, 0},
      {"$1G", false, 0},
      {"- 5", false, 0},
      {"+-5", false, 0},
      {"\t70", false, 0},  // only blanks are skipped
      {"1.5", false, 0},
      {"0x-1", false, 0},
  };
  // The ASSERT ends the test on a mismatch before *got could be read from an empty optional.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<int32_t> got = ConvertNumber(c.text);
    ASSERT_EQ(c.ok, got.has_value());
    if (c.ok) {
      EXPECT_EQ(c.value, *got);
    }
  }
}

// The s suffix keeps the embedded NUL in a std::string. A plain literal turned into a string_view
// would stop at the NUL, so the converter would see only "7" and accept it.
TEST(ConvertNumber, NulByteIsGarbage) {
  EXPECT_FALSE(ConvertNumber("7\0000"s).has_value());
  EXPECT_FALSE(ConvertNumber("70\0"s).has_value());
}

// ------------------------------------------------------------- look-ups

TEST(FindParameter, WholeNameWithoutRegardToCase) {
  // Only the whole name matches, with case folded. Surrounding blanks are not trimmed, and a
  // prefix or an extension of a name is refused.
  struct Case {
    std::string_view name;
    int parameter;
  };
  constexpr Case kCases[] = {
      {"KeyFile", kKeyFile},
      {"KEYFILE", kKeyFile},
      {"keyfile", kKeyFile},
      {"kEyFiLe", kKeyFile},
      {"TestLevel", kTestLevel},
      {"associationlimit", kAssociationLimit},
      {"KeyMemo", kKeyMemo},  // also a value word; as a name it is 24
      {"KeyFile ", -1},
      {" KeyFile", -1},
      {"KeyFil", -1},
      {"KeyFiles", -1},
      {"", -1},
      {"English", -1},  // a value word, not a name
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.parameter, FindParameter(c.name));
  }
}

// Words are searched only in the asking parameter's own range, so one text can give different
// words or none. For example, "English" gives ConvertEnglish, TextEnglish or English depending on
// the parameter.
TEST(FindValueWord, OnlyWithinTheParametersRange) {
  using W = ValueWord;
  struct Case {
    int parameter;
    std::string_view text;
    std::optional<ValueWord> word;
  };
  const Case kCases[] = {
      {kCompareMethod, "Associative2", W::Associative2},
      {kCompareMethod, "associative2", W::Associative2},
      {kCompareMethod, "ASSOCIATIVE2", W::Associative2},
      {kCompareMethod, " Associative2", std::nullopt},
      {kCompareMethod, "Associative2 ", std::nullopt},
      {kCompareMethod, "Associative", W::Associative},
      // "English" stands three times; each parameter finds its own.
      {kConversion, "English", W::ConvertEnglish},
      {kTextLanguage, "English", W::TextEnglish},
      {kUserLanguage, "English", W::English},
      {kUserLanguage, "magyar", W::Magyar},
      {kPreFilter, "bylength", W::byLength},
      {kLabelPart, "WITHLABEL", W::withLabel},
      // Words of other parameters are not taken.
      {kMemoPart, "KeyMemo", W::KeyMemo},
      {kKeyMemo, "KeyMemo", std::nullopt},
      {kKeyMemo, "KeyWord", W::KeyWord},
      {kJokerState, "Strong", std::nullopt},
      {kJokerState, "On", W::On},
      {kDistinctHits, "OFF", W::Off},
      {kWordType, "", std::nullopt},
      // The JokerFlag words belong to no parameter.
      {kJokerState, "Yes", std::nullopt},
      {kJokerState, "No", std::nullopt},
      {kInputChange, "Yes", std::nullopt},
      {kDistinctHits, "No", std::nullopt},
      // Parameters without value words have none.
      {kKeyFile, "English", std::nullopt},
      {kAssociationLimit, "On", std::nullopt},
  };
  // The trace label is the parameter's name from KeywordTable followed by the quoted text.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(c.parameter)]) +
                 " \"" + std::string(c.text) + "\"");
    EXPECT_EQ(c.word, FindValueWord(c.parameter, c.text));
  }
}

// Walks every parameter index from 0 to kParameterCount - 1, so no range may hold Yes or No in any
// letter case.
TEST(FindValueWord, YesAndNoAreRefusedEverywhere) {
  for (int p = 0; p < kParameterCount; ++p) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(p)]));
    EXPECT_FALSE(FindValueWord(p, "Yes").has_value());
    EXPECT_FALSE(FindValueWord(p, "no").has_value());
  }
}

// ----------------------------------------------------------- hints, values

TEST(ParameterHint, Table) {
  // Hints take three forms: file-name parameters, numeric bounds written as "lo-hi", or the
  // range's words in table spelling, separated by commas.
  struct Case {
    int parameter;
    std::string_view hint;
  };
  constexpr Case kCases[] = {
      {kKeyFile, "[ <FileName> ]"},
      {kNoteFile, "[ <FileName> ]"},
      {kAssociationLimit, "[ 0-100 ]"},
      {kMinWordLength, "[ 1-255 ]"},
      {kFrameFactor, "[ 1-999 ]"},
      {kTestLevel, "[ 0-99 ]"},
      {kJokerState, "[ On, Off ]"},
      {kUserLanguage, "[ English, Magyar ]"},
      {kTextLanguage, "[ Alien, English, French, German, Italian, Hungarian ]"},
      {kCompareMethod,
       "[ NoCompare, SubString, Quantitative, Associative, Associative2 ]"},
      {kConversion, "[ None, English, CentralEurope, AccentFree ]"},
      {kLabelPart, "[ NoLabel, withLabel, OnlyLabel ]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(c.parameter)]));
    EXPECT_EQ(c.hint, ParameterHint(c.parameter));
  }
}

// File names come back untouched, with leading blanks and "=" kept. Numbers are decimal with their
// sign. Words use table spelling, so ConvertEnglish is written "English". CompareMethod is never
// set here, so its default Associative2 shows.
TEST(ParameterValueText, EachKind) {
  ParameterSet params;
  params.SampleFile.Assign("  my sample=1.txt");
  params.TestLevel = -5;
  params.AssociationLimit = 100;
  params.Conversion = ValueWord::ConvertEnglish;
  params.LabelPart = ValueWord::withLabel;
  EXPECT_EQ("  my sample=1.txt", ParameterValueText(params, kSampleFile));
  EXPECT_EQ("-5", ParameterValueText(params, kTestLevel));
  EXPECT_EQ("100", ParameterValueText(params, kAssociationLimit));
  EXPECT_EQ("English", ParameterValueText(params, kConversion));
  EXPECT_EQ("withLabel", ParameterValueText(params, kLabelPart));
  EXPECT_EQ("Associative2", ParameterValueText(params, kCompareMethod));
}

// ----------------------------------------------------------- assignments

TEST(ParseAssignment, Table) {
  // Blanks before "=" make the name unknown (kWrongParameterUse). After "=", file names accept
  // anything, value words refuse a leading blank, and numbers skip leading blanks. Out-of-range
  // numbers give kWrongParameterValue for AssociationLimit and MinWordLength but
  // kWrongParameterUse for FrameFactor and TestLevel. In "WordType==Normal" the value is
  // "=Normal", which is no word.
  struct Case {
    std::string_view line;
    ErrorCode code;
  };
  constexpr Case kCases[] = {
      {"KeyFile=a.key", kOk},
      {"KEYFILE=a.key", kOk},
      {"KeyFile =a.key", kWrongParameterUse},
      {"Key File=a.key", kWrongParameterUse},
      {"Nonsense=1", kWrongParameterUse},
      {"no equals sign", kWrongParameterUse},
      {"KeyFile", kWrongParameterUse},
      {"=KeyFile", kWrongParameterUse},
      {"=", kWrongParameterUse},
      {"KeyFile=", kOk},
      {"SampleFile= x", kOk},
      {"JokerState= On", kWrongParameterValue},
      {"JokerState=on", kOk},
      {"JokerState=Yes", kWrongParameterValue},
      {"AssociationLimit= 70", kOk},
      {"AssociationLimit=70 a", kWrongParameterValue},
      {"AssociationLimit=0", kOk},
      {"AssociationLimit=100", kOk},
      {"AssociationLimit=101", kWrongParameterValue},
      {"AssociationLimit=-1", kWrongParameterValue},
      {"AssociationLimit=", kWrongParameterValue},
      {"MinWordLength=0", kWrongParameterValue},
      {"MinWordLength=255", kOk},
      {"MinWordLength=x", kWrongParameterValue},
      {"FrameFactor=0", kWrongParameterUse},
      {"FrameFactor=1000", kWrongParameterUse},
      {"FrameFactor=$64", kOk},
      {"FrameFactor=abc", kWrongParameterUse},
      {"TestLevel=100", kWrongParameterUse},
      {"TestLevel=-5", kOk},
      {"TestLevel=4294967296", kWrongParameterUse},
      {"TestLevel=0x100000000", kWrongParameterUse},
      {"TestLevel=$FFFFFFFF", kOk},  // -1
      {"WordType==Normal", kWrongParameterValue},
  };
  // Each case gets fresh params and flags, so no case depends on an earlier one.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    ParameterSet params;
    SeenFlags seen = {};
    EXPECT_EQ(c.code, ParseAssignment(c.line, params, seen));
  }
}

// One set receives every assignment, so values and flags build up across the calls.
TEST(ParseAssignment, StoresValuesAndSeenFlags) {
  ParameterSet params;
  SeenFlags seen = {};
  ASSERT_EQ(kOk, ParseAssignment("SampleFile= a=b.txt", params, seen));
  ASSERT_EQ(kOk, ParseAssignment("compareMETHOD=substring", params, seen));
  ASSERT_EQ(kOk, ParseAssignment("FrameFactor=$64", params, seen));
  ASSERT_EQ(kOk, ParseAssignment("TestLevel=-5", params, seen));
  ASSERT_EQ(kOk, ParseAssignment("KeyFile=", params, seen));
  // The split is at the first "=", so later "=" and leading blanks stay in the file name.
  EXPECT_EQ(" a=b.txt", params.SampleFile.view());  // only the first "=" splits
  EXPECT_EQ(ValueWord::SubString, params.CompareMethod);
  EXPECT_EQ(100, params.FrameFactor);
  EXPECT_EQ(-5, params.TestLevel);
  EXPECT_TRUE(params.KeyFile.empty());
  // Exactly the five assigned parameters are flagged; every other flag stays false.
  for (int p = 0; p < kParameterCount; ++p) {
    bool assigned = p == kSampleFile || p == kCompareMethod ||
                    p == kFrameFactor || p == kTestLevel || p == kKeyFile;
    EXPECT_EQ(assigned, seen[static_cast<size_t>(p)]) << p;
  }
}

// The name was found even when the value is refused, so the seen flag is set regardless.
TEST(ParseAssignment, RefusedValues) {
  ParameterSet params;
  SeenFlags seen = {};
  // A refused value word leaves the parameter as it was.
  EXPECT_EQ(kWrongParameterValue,
            ParseAssignment("Conversion=Yes", params, seen));
  // AccentFree is the default (see the default blocks below), so an unchanged value shows that the
  // refused word was not stored.
  EXPECT_EQ(ValueWord::AccentFree, params.Conversion);
  EXPECT_TRUE(seen[kConversion]);
  // A number out of bounds is stored before it is refused.
  EXPECT_EQ(kWrongParameterValue,
            ParseAssignment("AssociationLimit=101", params, seen));
  // An out-of-range number stays in params after the refusal, whichever code is returned.
  EXPECT_EQ(101, params.AssociationLimit);
  EXPECT_EQ(kWrongParameterUse, ParseAssignment("FrameFactor=0", params, seen));
  EXPECT_EQ(0, params.FrameFactor);
  // An unknown name sets no flag.
  SeenFlags none = {};
  EXPECT_EQ(kWrongParameterUse, ParseAssignment("KeyFile =a", params, none));
  EXPECT_EQ(SeenFlags{}, none);
}

// ---------------------------------------------------------------- writer

struct Block {
  // One block as the writer lays it out: the hint line, then the assignment line.
  std::string_view hint;
  std::string_view assignment;
};

// The default blocks in the writer's order, written out by hand.
constexpr Block kDefaultFileBlocks[] = {
    {"[ <FileName> ]", "KeyFile=$TERPIX4.KEY"},
    {"[ <FileName> ]", "SampleFile=$TERPIX4.SAM"},
    {"[ On, Off ]", "InputChange=Off"},
    {"[ <FileName> ]", "ResultFile=$TERPIX4.RES"},
};
// The settings follow the file blocks and the dashed separator, in the writer's order; there are
// 25 here plus 4 file blocks, 29 in all.
constexpr Block kDefaultSettingBlocks[] = {
    {"[ English, Magyar ]", "UserLanguage=English"},
    {"[ Alien, English, French, German, Italian, Hungarian ]",
     "TextLanguage=Alien"},
    {"[ 0-100 ]", "AssociationLimit=70"},
    {"[ Conventional, Extended, Extreme ]", "Alphabet=Conventional"},
    {"[ None, English, CentralEurope, AccentFree ]", "Conversion=AccentFree"},
    {"[ NoFilter, byLength, byCharSet, Strong ]", "PreFilter=Strong"},
    {"[ 1-255 ]", "MinWordLength=4"},
    {"[ On, Off ]", "JokerState=Off"},
    {"[ NoCompare, SubString, Quantitative, Associative, Associative2 ]",
     "CompareMethod=Associative2"},
    {"[ FirstHit, NextHit, LastHit, PredHit, AllHits ]",
     "SeekingMethod=AllHits"},
    {"[ Normal, LongWords ]", "WordType=Normal"},
    {"[ FullWord, FrameUsage ]", "WordChecking=FullWord"},
    {"[ 1-999 ]", "FrameFactor=100"},
    {"[ FirstFrame, NextFrame, MaxFrame ]", "FrameSeeking=FirstFrame"},
    {"[ NoLabel, withLabel, OnlyLabel ]", "LabelPart=withLabel"},
    {"[ NoMemo, KeyMemo, SampleMemo, FullMemo ]", "MemoPart=FullMemo"},
    {"[ KeyWord, KeyFileName ]", "KeyMemo=KeyWord"},
    {"[ SampleWord, SampleFileName ]", "SampleMemo=SampleFileName"},
    {"[ NoHit, KeyHit, SampleHit ]", "HitPart=SampleHit"},
    {"[ KeyState, AntiKeyState ]", "CollectionState=KeyState"},
    {"[ WordMode, LineMode ]", "CollectionMode=LineMode"},
    {"[ On, Off ]", "DistinctHits=Off"},
    {"[ <FileName> ]", "PositionFile=$TERPIX4.POS"},
    {"[ <FileName> ]", "NoteFile=$TERPIX4.LOG"},
    {"[ 0-99 ]", "TestLevel=0"},
};

// The expected file, line by line. With all_indented every block but the
// one named unindented_name carries four blanks; replaced_assignment, when
// given, takes the place of that block's assignment line.
std::string ExpectedFile(bool all_indented, std::string_view unindented_name,
                         std::string_view replaced_assignment = {}) {
  // Seven heading lines. The two rules are "[" followed by 64 dashes or 64 equals signs, and the
  // last heading line holds a single blank, not an empty string.
  std::vector<std::string> lines = {
      "[ $TERPIX4.INI ",
      "[" + std::string(64, '-'),
      "[ Default Parameter File for TERPIX (TM) from ver.1.8.",
      "[ Copyright (C) 2026 The TERPIX authors",
      "[ https://terpix.example.org",
      "[" + std::string(64, '='),
      " ",
  };
  // name is the text before the first "=". A block is indented by four blanks unless all_indented
  // is false or it is the named block. Each block ends with a line holding one blank.
  auto add_block = [&](const Block& b) {
    std::string_view name = b.assignment.substr(0, b.assignment.find('='));
    bool indent = all_indented && name != unindented_name;
    std::string pad = indent ? "    " : "";
    std::string assignment(b.assignment);
    // The replacement applies only to the named block and only when it is given.
    if (name == unindented_name && !replaced_assignment.empty()) {
      assignment = replaced_assignment;
    }
    lines.push_back(pad + std::string(b.hint));
    lines.push_back(pad + assignment);
    lines.push_back(" ");
  };
  // Order: file blocks, dashed rule with a blank line, setting blocks, then the closing
  // equals-sign rule.
  for (const Block& b : kDefaultFileBlocks) add_block(b);
  lines.push_back("[" + std::string(64, '-'));
  lines.push_back(" ");
  for (const Block& b : kDefaultSettingBlocks) add_block(b);
  lines.push_back("[" + std::string(64, '='));
  std::string out;
  // Every line ends in CR LF, the last one included.
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// With no flag set, every block is indented. The count works out to 7 + 87 + 2 + 1 = 97 line ends.
TEST(ParameterFileText, DefaultsAllIndented) {
  std::string text = ParameterFileText(ParameterSet{}, SeenFlags{});
  EXPECT_EQ(ExpectedFile(true, ""), text);
  // 7 heading lines, 29 blocks of 3, 2 separators, the closing rule.
  EXPECT_EQ(7 + 29 * 3 + 2 + 1, std::count(text.begin(), text.end(), '\n'));
  // Equal counts of CR and LF show that no bare LF was written.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            std::count(text.begin(), text.end(), '\r'));
}

// The bytes are spelled out literally, so a mistake in ExpectedFile cannot hide a change in the
// layout.
TEST(ParameterFileText, DefaultBeginningAndEndAsWritten) {
  constexpr std::string_view kBeginning =
      "[ $TERPIX4.INI \r\n"
      "[----------------------------------------------------------------\r\n"
      "[ Default Parameter File for TERPIX (TM) from ver.1.8.\r\n"
      "[ Copyright (C) 2026 The TERPIX authors\r\n"
      "[ https://terpix.example.org\r\n"
      "[================================================================\r\n"
      " \r\n"
      "    [ <FileName> ]\r\n"
      "    KeyFile=$TERPIX4.KEY\r\n"
      " \r\n"
      "    [ <FileName> ]\r\n"
      "    SampleFile=$TERPIX4.SAM\r\n"
      " \r\n"
      "    [ On, Off ]\r\n"
      "    InputChange=Off\r\n"
      " \r\n"
      "    [ <FileName> ]\r\n"
      "    ResultFile=$TERPIX4.RES\r\n"
      " \r\n"
      "[----------------------------------------------------------------\r\n"
      " \r\n"
      "    [ English, Magyar ]\r\n"
      "    UserLanguage=English\r\n";
  constexpr std::string_view kEnd =
      "    [ 0-99 ]\r\n"
      "    TestLevel=0\r\n"
      " \r\n"
      "[================================================================\r\n";
  std::string text = ParameterFileText(ParameterSet{}, SeenFlags{});
  // On failure the output shows the first 700 or the last 200 characters for comparison.
  EXPECT_TRUE(text.starts_with(kBeginning)) << text.substr(0, 700);
  EXPECT_TRUE(text.ends_with(kEnd)) << text.substr(text.size() - 200);
}

// Every flag set means no block carries an indent.
TEST(ParameterFileText, AllSeenHasNoIndent) {
  SeenFlags seen;
  seen.fill(true);
  EXPECT_EQ(ExpectedFile(false, ""), ParameterFileText(ParameterSet{}, seen));
}

TEST(WriteParameterFile, WritesTheLayoutAndFailsWithoutFolder) {
  ScopedTempDir dir;
  File file;
  ASSERT_TRUE(
      WriteParameterFile(file, "TERPIX4.INI", ParameterSet{}, SeenFlags{}));
  EXPECT_EQ(ExpectedFile(true, ""), ReadFile("TERPIX4.INI"));
  // An existing file is emptied first.
  WriteFile("TERPIX4.INI", std::string(20000, 'x'));
  ASSERT_TRUE(
      WriteParameterFile(file, "TERPIX4.INI", ParameterSet{}, SeenFlags{}));
  EXPECT_EQ(ExpectedFile(true, ""), ReadFile("TERPIX4.INI"));
  // The flags here are an empty brace list, that is, all false.
  EXPECT_FALSE(WriteParameterFile(file, "no-such-folder/TERPIX4.INI",
                                  ParameterSet{}, {}));
  // The failure names the file tried and says why, for the error box.
  EXPECT_EQ("no-such-folder/TERPIX4.INI", file.Path());
  // The failure text is File::kNoTemporary followed by the system's message for a missing folder.
  EXPECT_EQ(std::string(File::kNoTemporary) + "No such file or directory",
            file.Failure());
}

// ---------------------------------------------------------------- reader

struct ReaderTest : testing::Test {
  // Holds the temporary directory for the fixture's lifetime.
  ScopedTempDir dir;
  // What the reader fills in, under the names the run gives it.
  struct {
    ParameterSet Params;
    SeenFlags Seen = {};
    ParameterReading Reading;
  } ctx;

  // Writes the bytes, opens them for reading and runs the reader. It uses EXPECT rather than
  // ASSERT because ASSERT cannot be used in a function that returns a value.
  ErrorCode Read(std::string_view bytes) {
    WriteFile("TERPIX4.INI", bytes);
    File file;
    EXPECT_TRUE(file.OpenRead("TERPIX4.INI"));
    return ReadParameterLines(file, ctx.Params, ctx.Seen, ctx.Reading);
  }
};

// One reader case: label, raw bytes, and the expected code, line count and last trimmed line.
struct ReadCase {
  const char* label;
  std::string bytes;
  ErrorCode code;
  int32_t count;
  std::string line;
};

TEST_F(ReaderTest, LinesToCodeCountAndLine) {
  // The 8 characters of "KeyFile=" plus these 247 make exactly 255.
  const std::string kLongKey(247, 'k');
  // Every line counts, empty and comment lines too. CR, LF and CR LF each end a line, so "\n\r"
  // makes an empty line between them: the second mixed case splits into 5 lines. Reading stops at
  // the first refused line, and that line and its number are recorded. A cut line keeps 255
  // characters: 19 + 236 blanks puts "junk" past the cut, and the blanks are then trimmed.
  const ReadCase kCases[] = {
      {"empty file", "", kOk, 0, ""},
      {"one line", "KeyFile=a.key\r\n", kOk, 1, "KeyFile=a.key"},
      {"no final line end", "KeyFile=a.key", kOk, 1, "KeyFile=a.key"},
      {"LF only", "KeyFile=a\nSampleFile=b\n", kOk, 2, "SampleFile=b"},
      {"mixed line ends", "KeyFile=a\nSampleFile=b\r\nResultFile=c", kOk, 3,
       "ResultFile=c"},
      {"empty and comment lines count",
       "[ comment\r\n\r\n   \r\n\t\r\n  [ indented\r\nKeyFile=a\r\n", kOk, 6,
       "KeyFile=a"},
      {"empty last line counts", "KeyFile=a\r\n\r\n", kOk, 2, ""},
      {"indent and trailing blanks trimmed", "    KeyFile=a  \t\r\n", kOk, 1,
       "KeyFile=a"},
      {"indented comment last", "KeyFile=a\r\n   [ x ]  \r\n", kOk, 2, "[ x ]"},
      {"blank before =", "[ c\r\nKeyFile =a\r\nSampleFile=b\r\n",
       kWrongParameterUse, 2, "KeyFile =a"},
      {"unknown name stops the reading",
       "Unknown=1\r\nAssociationLimit=101\r\n", kWrongParameterUse, 1,
       "Unknown=1"},
      {"line without =", "KeyFile=a\r\njust words\r\n", kWrongParameterUse, 2,
       "just words"},
      {"bad value in line 7", "\r\n\r\n\r\n\r\n\r\n\r\nJokerState=Yes\r\n",
       kWrongParameterValue, 7, "JokerState=Yes"},
      {"number with garbage", "AssociationLimit=70 a\r\n", kWrongParameterValue,
       1, "AssociationLimit=70 a"},
      {"trailing blank never reaches the number", "AssociationLimit=70 \r\n",
       kOk, 1, "AssociationLimit=70"},
      {"beyond 32 bits", "TestLevel=2147483648", kWrongParameterUse, 1,
       "TestLevel=2147483648"},
      {"hex beyond 32 bits", "FrameFactor=0x100000064", kWrongParameterUse, 1,
       "FrameFactor=0x100000064"},
      {"duplicate names", "AssociationLimit=50\r\nAssociationLimit=60\r\n", kOk,
       2, "AssociationLimit=60"},
      {"empty KeyFile", "KeyFile=\r\n", kOk, 1, "KeyFile="},
      // A lone CR ends a line too, so a file with CR line ends is read
      // line by line; CR LF stays one line end.
      {"CR only, comment first", "[ c\rJokerState=On\rTestLevel=200\r",
       kWrongParameterUse, 3, "TestLevel=200"},
      {"CR only", "AssociationLimit=50\rMinWordLength=3\r", kOk, 2,
       "MinWordLength=3"},
      {"mixed line ends", "[ c\r\nJokerState=On\rTestLevel=5\n\rX=1",
       kWrongParameterUse, 5, "X=1"},
      // A NUL is an ordinary byte: inside a name or value it fails, at the
      // end of a line it is trimmed like any control character.
      {"NUL in a name", "Key\0File=a\r\n"s, kWrongParameterUse, 1,
       "Key\0File=a"s},
      {"NUL in a number", "AssociationLimit=7\0000\r\n"s, kWrongParameterValue,
       1, "AssociationLimit=7\0000"s},
      {"NUL in a value word", "WordType=Nor\0mal"s, kWrongParameterValue, 1,
       "WordType=Nor\0mal"s},
      {"NUL at the line end", "AssociationLimit=70\0\0\r\n"s, kOk, 1,
       "AssociationLimit=70"},
      // Only the first 255 characters of a line count; the rest is skipped
      // and does not become a line of its own.
      {"long line cut",
       "KeyFile=" + kLongKey + "zzz=Unknown\r\nSampleFile=b\r\n", kOk, 2,
       "SampleFile=b"},
      {"long line, garbage beyond 255",
       "AssociationLimit=70" + std::string(236, ' ') + "junk\r\n", kOk, 1,
       "AssociationLimit=70"},
      {"long line, refused", "Unknown=" + std::string(1000, 'u') + "\r\n",
       kWrongParameterUse, 1, "Unknown=" + std::string(247, 'u')},
      {"long line without line end", "[ " + std::string(100000, 'c'), kOk, 1,
       "[ " + std::string(253, 'c')},
  };
  // Reading is not reset between cases, so each expected count also shows that the reader starts
  // its own count at zero.
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(c.label);
    ctx.Params = ParameterSet{};
    ctx.Seen = {};
    EXPECT_EQ(c.code, Read(c.bytes));
    EXPECT_EQ(c.count, ctx.Reading.ParameterLineCount);
    EXPECT_EQ(c.line, ctx.Reading.ParameterLine.view());
  }
}

// The kept 255 characters are exactly "KeyFile=" plus the name. TAIL is dropped, and the next line
// is still read as its own line.
TEST_F(ReaderTest, LongLineKeepsItsFirst255Characters) {
  const std::string name(247, 'k');  // "KeyFile=" and these make 255
  ASSERT_EQ(kOk, Read("KeyFile=" + name + "TAIL\r\nSampleFile=b\r\n"));
  EXPECT_EQ(name, ctx.Params.KeyFile.view());
  EXPECT_EQ("b", ctx.Params.SampleFile.view());
}

// Lone CRs separate the lines, so all three settings after the comment are stored.
TEST_F(ReaderTest, CrOnlyFileKeepsItsSettings) {
  ASSERT_EQ(kOk, Read("[ c\rJokerState=On\rKeyFile=a.key\rSampleFile=b\r"));
  EXPECT_EQ(ValueWord::On, ctx.Params.JokerState);
  EXPECT_EQ("a.key", ctx.Params.KeyFile.view());
  EXPECT_EQ("b", ctx.Params.SampleFile.view());
}

// Mixed letter case, indent, blanks inside values, hex and negative numbers in one file; only
// assigned parameters are flagged.
TEST_F(ReaderTest, ValuesAndSeenFlags) {
  ASSERT_EQ(kOk, Read("[ my settings\r\n"
                      "KEYFILE=k.txt\r\n"
                      "  compareMethod=Quantitative  \r\n"
                      "SampleFile=  odd=name\r\n"
                      "FrameFactor=$64\r\n"
                      "TestLevel=-5\r\n"
                      "AssociationLimit= 60\r\n"));
  EXPECT_EQ("k.txt", ctx.Params.KeyFile.view());
  EXPECT_EQ(ValueWord::Quantitative, ctx.Params.CompareMethod);
  // The line's trailing blanks are trimmed, but the blanks after "=" belong to the file name.
  EXPECT_EQ("  odd=name", ctx.Params.SampleFile.view());
  EXPECT_EQ(100, ctx.Params.FrameFactor);
  EXPECT_EQ(-5, ctx.Params.TestLevel);
  EXPECT_EQ(60, ctx.Params.AssociationLimit);
  SeenFlags expected = {};
  for (int p : {kKeyFile, kCompareMethod, kSampleFile, kFrameFactor, kTestLevel,
                kAssociationLimit}) {
    expected[static_cast<size_t>(p)] = true;
  }
  EXPECT_EQ(expected, ctx.Seen);
}

TEST_F(ReaderTest, RefusedLineLeavesLaterLinesUnread) {
  EXPECT_EQ(kWrongParameterValue,
            Read("AssociationLimit=50\r\nMinWordLength=0\r\nKeyFile=x\r\n"));
  EXPECT_EQ(50, ctx.Params.AssociationLimit);
  EXPECT_EQ("$TERPIX4.KEY", ctx.Params.KeyFile.view());
  EXPECT_FALSE(ctx.Seen[kKeyFile]);
}

// ------------------------------------------------------ read, then write

TEST_F(ReaderTest, DefaultFileReadBackIsWrittenWithoutIndent) {
  // The default file reads back as 97 counted lines with every flag set. It is therefore rewritten
  // without any indent.
  ASSERT_EQ(kOk, Read(ExpectedFile(true, "")));
  EXPECT_EQ(7 + 29 * 3 + 2 + 1, ctx.Reading.ParameterLineCount);
  SeenFlags all;
  all.fill(true);
  EXPECT_EQ(all, ctx.Seen);
  EXPECT_EQ(ExpectedFile(false, ""), ParameterFileText(ctx.Params, ctx.Seen));
}

TEST_F(ReaderTest, OnlyKeyFileAssigned) {
  // Only KeyFile loses its indent. The file's own comment and empty lines are not carried into the
  // rewritten layout.
  ASSERT_EQ(kOk, Read("[ my own comment\r\n\r\nkeyfile=my keys.txt\r\n"));
  EXPECT_EQ(ExpectedFile(true, "KeyFile", "KeyFile=my keys.txt"),
            ParameterFileText(ctx.Params, ctx.Seen));
}

TEST_F(ReaderTest, AssignedValuesAreWrittenInTheTableLetters) {
  // A word read in any letter case is written back in table spelling.
  ASSERT_EQ(kOk, Read("SEEKINGMETHOD=firsthit\r\n"));
  EXPECT_EQ(ExpectedFile(true, "SeekingMethod", "SeekingMethod=FirstHit"),
            ParameterFileText(ctx.Params, ctx.Seen));
}

// TextEncoding: read like the other settings; the file keeps its standard
// layout byte for byte while it is Auto, and holds the line, before the
// closing rule, only for another value.
TEST_F(ReaderTest, TextEncodingWrittenOnlyWhenNotAuto) {
  // line is the input; written is the block expected just before the closing rule.
  struct Case {
    const char* line;
    TextEncoding encoding;
    const char* written;  // the block written, empty for Auto
  };
  const Case kCases[] = {
      {"TextEncoding=Auto\r\n", TextEncoding::Auto, ""},
      {"textencoding=AUTO\r\n", TextEncoding::Auto, ""},
      {"TextEncoding=UTF8\r\n", TextEncoding::Utf8,
       "[ Auto, Windows1250, UTF8 ]\r\nTextEncoding=UTF8\r\n \r\n"},
      {"TEXTENCODING=utf8\r\n", TextEncoding::Utf8,
       "[ Auto, Windows1250, UTF8 ]\r\nTextEncoding=UTF8\r\n \r\n"},
      {"TextEncoding=Windows1250\r\n", TextEncoding::Windows1250,
       "[ Auto, Windows1250, UTF8 ]\r\nTextEncoding=Windows1250\r\n \r\n"},
  };
  // standard is the default layout, and the expected file inserts the encoding block just before
  // its closing rule.
  const std::string standard = ParameterFileText(ParameterSet{}, SeenFlags{});
  const std::string rule =
      "[================================================================\r\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // Clears params, flags and reading record so each case starts as a fresh run.
    ctx = {};
    ASSERT_EQ(kOk, Read(c.line));
    EXPECT_EQ(c.encoding, ctx.Params.TextEncoding);
    std::string expected = standard;
    // expected.size() - rule.size() is the offset where the closing rule begins, so the block
    // lands just before it.
    expected.insert(expected.size() - rule.size(), c.written);
    EXPECT_EQ(expected, ParameterFileText(ctx.Params, ctx.Seen));
    // What is written reads back to the same setting and the same file.
    ctx = {};
    // Reading the written file back shows that it gives the same encoding.
    ASSERT_EQ(kOk, Read(expected));
    EXPECT_EQ(c.encoding, ctx.Params.TextEncoding);
  }
}

TEST_F(ReaderTest, TextEncodingRefusesOtherValues) {
  // Only the three listed spellings are values; every other text after "=" gives
  // kWrongParameterValue.
  for (const char* line :
       {"TextEncoding=UTF-8", "TextEncoding=", "TextEncoding=cp1250",
        "TextEncoding=Auto2", "TextEncoding=Latin2"}) {
    SCOPED_TRACE(line);
    ctx = {};
    EXPECT_EQ(kWrongParameterValue, Read(line));
  }
  ctx = {};
  // A name that only resembles TextEncoding is an unknown name, so the code is kWrongParameterUse.
  EXPECT_EQ(kWrongParameterUse, Read("TextEncodings=UTF8"));
}

}  // namespace
}  // namespace seeker
