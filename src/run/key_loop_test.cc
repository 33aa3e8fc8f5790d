/*
 * Tests the key source of the key loop on a context over a fake platform: keys taken from one key
 * line, the joker rule that carries over to later keys and lines, and the prepared key's
 * characters and frame length. It also covers the long key loaded from a file and the start
 * position read from the position file, including inputs that end the program.
 */
#include "run/key_loop.h"

#include <string>

#include "gtest/gtest.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// Each test gets a fresh context with its files in a temporary folder and the conventional
// alphabet as word characters, which TakeNextKey needs to split a line into keys.
struct KeyLoopTest : testing::Test {
  KeyLoopTest() {
    ctx.FolderPrefix = dir.path() + "/";
    SelectAlphabet(ValueWord::Conventional, ctx.WordCharSet);
  }
  // Takes every key of one key line; each as "KEYWORD" or "KEYWORD*".
  std::vector<std::string> KeysOf(const std::string& line) {
    // The line is set directly and started at place 1, as NextKeyLine would leave it.
    ctx.KeyLine.Line = line;
    ctx.KeyLine.Position = 1;
    std::vector<std::string> keys;
    for (;;) {
      if (!TakeNextKey(ctx)) break;
      std::string key = ctx.ActiveKey.KeyWord.str();
      EXPECT_EQ(ctx.ActiveKey.KeyLength, static_cast<int>(key.size()));
      // The star is put back from the plan's joker flag, so the expected strings show which keys
      // were taken as jokers.
      if (ctx.ActiveKey.Plan.Joker) key += "*";
      keys.push_back(key);
    }
    return keys;
  }
  ScopedTempDir dir;
  FakePlatform host;
  RunContext ctx{host};
};

TEST_F(KeyLoopTest, KeysOfALineInOrder) {
  struct Case {
    const char* line;
    std::vector<std::string> keys;
  };
  // In "ab*" the key ends at place 2 and the star at place 3 makes it a joker; the position moves
  // to 3, the line's end, so no further key follows.
  const Case kCases[] = {
      {"alma,korte* szilva", {"ALMA", "KORTE*", "SZILVA"}},
      {"alma,korte*  szilva  ", {"ALMA", "KORTE*", "SZILVA"}},
      {"\xE1"
       "rv\xEDz",
       {"ARVIZ"}},  // accents dropped by AccentFree
      {"a b", {"A", "B"}},
      {"*** ---", {}},
      // A line of one character: the scan starts at the last place, where
      // no key is taken.
      {"x", {}},
      {"ab*", {"AB*"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.keys, KeysOf(c.line));
  }
}

// A joker key and every key after it, on its line and on later lines,
// compare whole words; the setting itself stays as read.
TEST_F(KeyLoopTest, JokerKeySwitchesTheRestOfTheRunToWholeWords) {
  // With frames on and a factor of 200, "alma" gets 4 * 200 / 100 = 8; "korte*" is a joker, so it
  // and both keys after it, one of them on the next line, get no frame and a length of 0.
  ctx.Params.WordChecking = ValueWord::FrameUsage;
  ctx.Params.FrameFactor = 200;
  std::vector<bool> frames;
  std::vector<int32_t> lengths;
  for (const char* line : {"alma korte* dio", "szilva"}) {
    ctx.KeyLine.Line = line;
    ctx.KeyLine.Position = 1;
    while (TakeNextKey(ctx)) {
      frames.push_back(ctx.ActiveKey.Plan.FrameUsage);
      lengths.push_back(ctx.ActiveKey.Plan.FrameLength);
    }
  }
  EXPECT_EQ((std::vector<bool>{true, false, false, false}), frames);
  EXPECT_EQ((std::vector<int32_t>{8, 0, 0, 0}), lengths);
  EXPECT_EQ(ValueWord::FrameUsage, ctx.Params.WordChecking);
}

// The backward search reverses its own copy of the key.
TEST_F(KeyLoopTest, EveryMethodKeepsTheKeyInReadingOrder) {
  ctx.Params.SeekingMethod = ValueWord::LastHit;
  EXPECT_EQ(std::vector<std::string>{"ABC"}, KeysOf("abc"));
  ctx.Params.SeekingMethod = ValueWord::FirstHit;
  EXPECT_EQ(std::vector<std::string>{"ABC"}, KeysOf("abc"));
}

TEST_F(KeyLoopTest, CharacterSetCountsDistinctCharacters) {
  // "alMa" becomes ALMA, whose distinct characters A, L and M make three; only the converted
  // letters are in the set.
  KeysOf("alMa");
  EXPECT_EQ(3, ctx.ActiveKey.KeyCharSet.Count());
  EXPECT_TRUE(ctx.ActiveKey.KeyCharSet.Contains('M'));
  EXPECT_FALSE(ctx.ActiveKey.KeyCharSet.Contains('m'));
}

TEST_F(KeyLoopTest, FrameLengthDropsTheRemainder) {
  ctx.Params.WordChecking = ValueWord::FrameUsage;
  ctx.Params.FrameFactor = 150;
  KeysOf("abcde");
  EXPECT_EQ(7, ctx.ActiveKey.Plan.FrameLength);  // 5 * 150 / 100 = 7.5
}

struct LongKeyCase {
  std::string file;
  ErrorCode code;
  std::string key;  // converted, between First and Last
  bool joker;
};

TEST_F(KeyLoopTest, LoadLongKey) {
  // Blanks around the text, the line end and the trailing 0x1A byte stay outside the key; a star
  // after the last word makes a joker; 199,999 bytes is the most taken; a file of blanks or of
  // nothing loads with an empty key.
  const LongKeyCase kCases[] = {
      {"  alma fa \r\n\x1A", kOk, "ALMA FA", false},
      {"alma*\r\n", kOk, "ALMA", true},
      {std::string(199'999, 'a'), kOk, std::string(199'999, 'A'), false},
      {std::string(200'000, 'a'), kKeyTooLong, "", false},
      {" \r\n \x1A", kOk, "", false},
      {"", kOk, "", false},
  };
  for (const LongKeyCase& c : kCases) {
    SCOPED_TRACE(c.file.substr(0, 20));
    WriteFile("keys", c.file);
    ctx.Params.WordChecking = ValueWord::FrameUsage;
    ASSERT_TRUE(ctx.KeyLine.Data.OpenRead("keys"));
    EXPECT_EQ(c.code, LoadLongKey(ctx));
    if (c.code == kOk) {
      // std::max keeps the string's length from going below zero.
      std::string key(reinterpret_cast<const char*>(ctx.LongKey.Text()),
                      std::max(0, ctx.LongKey.Length()));
      EXPECT_EQ(c.key, key);
      EXPECT_EQ(static_cast<int>(c.key.size()), ctx.ActiveKey.KeyLength);
      EXPECT_EQ(c.joker, ctx.LongKey.Joker);
      // A joker long key compares whole words; the setting stays.
      EXPECT_EQ(c.joker, ctx.ActiveKey.Plan.Joker);
      EXPECT_EQ(!c.joker, ctx.ActiveKey.Plan.FrameUsage);
      EXPECT_EQ(ValueWord::FrameUsage, ctx.Params.WordChecking);
    }
    ctx.KeyLine.Data.Close();
  }
}

TEST_F(KeyLoopTest, ReadStartPosition) {
  struct Case {
    const char* file;  // nullptr: no position file
    int64_t position;
  };
  // Only the first word counts, so the x after 42 is ignored; a sign and leading zeros still give
  // INT64_MAX, and any negative number, even the smallest that fits, gives 0.
  const Case kCases[] = {
      {nullptr, 0},
      {"", 0},
      {"  \r\n 42 x\r\n", 42},
      {"123\r\n", 123},
      {"-5\r\n", 0},
      {"6000000000\r\n", 6'000'000'000},
      // Leading zeros, also beyond 32 characters, are part of the number.
      {"00000000000000000000000000000000000000005\r\n", 5},
      {"+0009223372036854775807", INT64_MAX},
      {"-9223372036854775808\r\n", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    // Removed first so that the case without a file does not read the file the previous case
    // wrote.
    std::remove("$TERPIX4.POS");
    if (c.file) WriteFile("$TERPIX4.POS", c.file);
    EXPECT_EQ(c.position, ReadStartPosition(ctx));
  }
}

TEST_F(KeyLoopTest, PositionFileWithoutAUsableNumberIsAnInputOutputFailure) {
  const struct {
    const char* file;
    const char* reason;
  } kCases[] = {
      {"twelve\r\n", "does not begin with a whole number"},
      {"-\r\n", "does not begin with a whole number"},
      {"12x\r\n", "does not begin with a whole number"},
      {"9223372036854775808\r\n", "does not fit in 64 bits"},
      {"-9223372036854775809\r\n", "does not fit in 64 bits"},
      {"000000000000000000000000000000000000018446744073709551616",
       "does not fit in 64 bits"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    WriteFile("$TERPIX4.POS", c.file);
    // Each case must exit with the input/output failure status and a reason matching what it
    // writes: a lone sign, a word with a non-digit, INT64_MAX + 1, one below the smallest 64-bit
    // value, and 2^64 behind leading zeros, which overflows the unsigned reading itself.
    EXPECT_EXIT(ReadStartPosition(ctx),
                testing::ExitedWithCode(kIoFailureStatus), c.reason);
  }
}

}  // namespace
}  // namespace seeker
