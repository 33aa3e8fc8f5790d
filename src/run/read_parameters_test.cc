/*
 * Tests ReadAndValidate end to end on a parameter file written to a temporary folder, checking
 * which code wins when the file, the command line and the rules disagree, and what the step leaves
 * in the context.
 */
#include "run/read_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// The whole step: the file's lines, then the command line, the alphabet
// and the consistency rules.
struct ReaderTest : testing::Test {
  // host must come before ctx, because members are built in declaration order and ctx is built
  // from host.
  FakePlatform host;
  RunContext ctx{host};
  ScopedTempDir dir;

  ErrorCode Read(std::string_view bytes,
                 std::vector<std::string> arguments = {}) {
    WriteFile("TERPIX4.INI", bytes);
    ctx.Arguments = std::move(arguments);
    File file;
    EXPECT_TRUE(file.OpenRead("TERPIX4.INI"));
    return ReadAndValidate(ctx, file);
  }
};

TEST_F(ReaderTest, CommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    ErrorCode code;
    std::string name;
  };
  // A name starting with a question mark is a help request, one merely containing it is not; a
  // 300-character name is cut to 255; two or more arguments give kWrongArgumentCount and leave the
  // name empty.
  const Case kCases[] = {
      {{}, kOk, ""},
      {{"other.sam"}, kOk, "other.sam"},
      {{"?"}, kHelpRequest, "?"},
      {{"?help me"}, kHelpRequest, "?help me"},
      {{"a?"}, kOk, "a?"},
      {{""}, kOk, ""},
      {{std::string(300, 'n')}, kOk, std::string(255, 'n')},
      {{"a", "b"}, kWrongArgumentCount, ""},
      {{"?", "b", "c"}, kWrongArgumentCount, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.arguments.size()) + " arguments");
    // A stale name is set first, so each case shows the step replacing it, even with no arguments.
    ctx.State.CommandLineName.Assign("stale");
    EXPECT_EQ(c.code, Read("KeyFile=a\r\n", c.arguments));
    EXPECT_EQ(c.name, ctx.State.CommandLineName.view());
    EXPECT_EQ(1, ctx.Reading.ParameterLineCount);
  }
}

TEST_F(ReaderTest, RefusedLineWinsOverTheCommandLine) {
  // The command line is examined only after the file reads cleanly, so a refused line's code wins
  // over two arguments and over a help request.
  EXPECT_EQ(kWrongParameterUse, Read("Bad=1\r\n", {"a", "b"}));
  EXPECT_EQ(kWrongParameterValue, Read("JokerState=Yes\r\n", {"?"}));
}

TEST_F(ReaderTest, AlphabetIsSelectedWhateverTheCode) {
  struct Case {
    const char* bytes;
    std::vector<std::string> arguments;
    ErrorCode code;
    ValueWord alphabet;
  };
  const Case kCases[] = {
      {"Alphabet=Extended\r\n", {}, kOk, ValueWord::Extended},
      {"Alphabet=Extended\r\nBad=1\r\n",
       {},
       kWrongParameterUse,
       ValueWord::Extended},
      {"Alphabet=Extended\r\n",
       {"a", "b"},
       kWrongArgumentCount,
       ValueWord::Extended},
      {"Alphabet=Extended\r\n", {"?"}, kHelpRequest, ValueWord::Extended},
      {"Alphabet=Extreme\r\n", {}, kContradiction, ValueWord::Extreme},
      {"Alphabet=Nothing\r\n",
       {},
       kWrongParameterValue,
       ValueWord::Conventional},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    // Parameters are reset and the set is filled with another alphabet, so each case proves the
    // selection happened; a refused value leaves the alphabet parameter as reset, which selects
    // the conventional set.
    ctx.Params = ParameterSet{};
    ctx.WordCharSet = AlphabetSet(ValueWord::Extreme);
    EXPECT_EQ(c.code, Read(c.bytes, c.arguments));
    EXPECT_EQ(AlphabetSet(c.alphabet), ctx.WordCharSet);
  }
}

TEST_F(ReaderTest, ContradictionShowsOneBox) {
  ASSERT_EQ(kContradiction, Read("WordType=LongWords\r\n"));
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ("Error Message", host.boxes[0].caption);
  EXPECT_EQ(
      ">> Elentmond\xE1"
      "s a param\xE9"
      "terek k\xF6"
      "z\xF6"
      "tt...\r\n\r\n"
      "(CompareMethod=Associative2) and\r\nnot(WordType=Normal)",
      host.boxes[0].text);
  EXPECT_TRUE(ctx.Messages.empty());
}

TEST_F(ReaderTest, RulesAreNotTestedAfterAnotherCode) {
  // WordType=LongWords alone breaches a rule, as the previous test shows; with another code first,
  // no box appears.
  EXPECT_EQ(kWrongArgumentCount, Read("WordType=LongWords\r\n", {"a", "b"}));
  EXPECT_EQ(kHelpRequest, Read("WordType=LongWords\r\n", {"?"}));
  EXPECT_EQ(kWrongParameterUse, Read("WordType=LongWords\r\nx\r\n"));
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
}  // namespace seeker
