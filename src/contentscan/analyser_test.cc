/*
 * Tests the analyser's main-loop steps one at a time, then the loop as a whole. SearchKey runs
 * from tables of states built in memory, in Windows-1250 and in UTF-8. FetchKey and TakeLine read
 * through a LineReader over files written into a temporary folder. SetMode and ReportDue are
 * checked on counters set by hand. The last table runs RunMainLoop over input and key files and
 * compares the bytes of the output and console files, whose expected lines end in CRLF whatever
 * line ends the input used.
 */
#include "analyser.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding.h"
#include "support/contentscan_temp_folder.h"

namespace contentscan {
namespace {

// Windows-1250 text as the characters a key holds, and back.
std::u32string Chars(std::string_view cp1250) {
  std::u32string chars;
  // Each byte is decoded on its own, so a Windows-1250 test string gives exactly one character per
  // byte.
  for (size_t i = 0; i < cp1250.size(); ++i) {
    chars.push_back(DecodeChar(Encoding::kWindows1250, cp1250.substr(i)).Code);
  }
  return chars;
}
std::string Bytes(const KeyText& text) {
  return EncodeText(Encoding::kWindows1250, text.view());
}

// An analyser state with the given line taken and a key in hand.
AnalyserState StateAt(std::string line, int64_t search_from, std::string key) {
  // LinesTaken is 1 so the state looks as if TakeLine had run; LineEncoding keeps its Windows-1250
  // default, which matches the bytes that Chars decodes.
  AnalyserState state;
  state.CurrentLine = std::move(line);
  state.LinesTaken = 1;
  state.SearchFrom = search_from;
  state.CurrentKey.Assign(Chars(key));
  return state;
}

struct SearchCase {
  const char* name;
  const char* line;
  int64_t search_from;
  const char* key;  // upper-cased, as the key step leaves it
  SearchOutcome outcome;
  // The 1-based SearchFrom expected after the call; on a miss or no room it equals search_from.
  int64_t search_from_after;
};

// Worked row: "The cat sat" searched from 1 for CAT matches bytes 4 to 6 (0-based), so the scan
// ends at offset 7 and SearchFrom becomes 1 + 7 = 8. The "search point past the end" row shows the
// room test runs before the empty-key test: an empty rest gives kNoRoom even for an empty key.
constexpr SearchCase kSearchCases[] = {
    {"found, moves past it", "The cat sat", 1, "CAT", SearchOutcome::kHit, 8},
    {"inside a longer word", "concatenate", 1, "CAT", SearchOutcome::kHit, 7},
    {"first occurrence", "cat cat", 1, "CAT", SearchOutcome::kHit, 4},
    {"from SearchFrom on", "cat cat", 2, "CAT", SearchOutcome::kHit, 8},
    {"only before SearchFrom", "cat dog", 4, "CAT", SearchOutcome::kMiss, 4},
    {"accented capitals",
     "egy \xE1"
     "lma",
     1,
     "\xC1"
     "LMA",
     SearchOutcome::kHit, 9},
    {"fills the rest exactly", "xcat", 2, "CAT", SearchOutcome::kHit, 5},
    {"trailing blank not in text", "the cat", 1, "CAT ", SearchOutcome::kMiss,
     1},
    {"trailing blank in text", "cat sat", 1, "CAT ", SearchOutcome::kHit, 5},
    {"key longer than the rest", "ab cat", 5, "CAT", SearchOutcome::kNoRoom, 5},
    {"key longer than the line", "ab", 1, "ABC", SearchOutcome::kNoRoom, 1},
    {"search point past the end", "cat", 4, "", SearchOutcome::kNoRoom, 4},
    {"empty line, empty key", "", 1, "", SearchOutcome::kNoRoom, 1},
    {"empty key never found", "cat", 1, "", SearchOutcome::kMiss, 1},
    {"text is not upper-cased key", "CAT", 1, "cat", SearchOutcome::kMiss, 1},
};

TEST(SearchKey, Table) {
  for (const SearchCase& c : kSearchCases) {
    SCOPED_TRACE(c.name);
    AnalyserState state = StateAt(c.line, c.search_from, c.key);
    // Both counters start at 2, so a hit shows as a rise to 3, while a miss or no room must leave
    // both at 2.
    state.HitCount = 2;
    state.LineHits = 2;
    EXPECT_EQ(c.outcome, SearchKey(state));
    EXPECT_EQ(c.search_from_after, state.SearchFrom);
    const bool hit = c.outcome == SearchOutcome::kHit;
    EXPECT_EQ(hit ? 3 : 2, state.HitCount);
    EXPECT_EQ(hit ? 3 : 2, state.LineHits);
    EXPECT_EQ(c.line, state.CurrentLine);  // the line keeps its case
  }
}

struct Utf8SearchCase {
  const char* name;
  const char* line;  // UTF-8
  int64_t search_from;
  std::u32string key;  // as FetchKey leaves it
  SearchOutcome outcome;
  int64_t search_from_after;  // a byte position
};

// Positions are bytes, key lengths are characters. In the first row the key starts at byte 3, its
// first character takes two bytes, so the match ends at offset 7 and SearchFrom becomes 8. In
// "rest counted in characters" the rest from byte 4 holds two bytes but only one character, too
// few for AB.
const Utf8SearchCase kUtf8SearchCases[] = {
    {"Hungarian capitals", "az \xC5\x91sz j\xC3\xB6n", 1, U"\u0150SZ",
     SearchOutcome::kHit, 8},
    {"o with tilde is read as o double acute",
     "Pet\xC3\xB5"
     "fi",
     1, U"PET\u0150FI", SearchOutcome::kHit, 8},
    {"Cyrillic, case-blind", "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", 1,
     U"\u0416\u0418\u0417\u041D\u042C", SearchOutcome::kHit, 11},
    {"Greek final sigma", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 x", 1,
     U"\u039B\u038C\u0393\u039F\u03A3", SearchOutcome::kHit, 11},
    {"accent kept", "voil\xC3\xA0", 1, U"VOILA", SearchOutcome::kMiss, 1},
    {"rest counted in characters", "ab \xC5\x91", 4, U"AB",
     SearchOutcome::kNoRoom, 4},
    {"fills the rest exactly", "x\xC5\x91\xC5\x91", 2, U"\u0150\u0150",
     SearchOutcome::kHit, 6},
    {"from SearchFrom on, a byte position", "\xC3\xA1 \xC3\xA1", 2, U"\u00C1",
     SearchOutcome::kHit, 6},
    {"an invalid byte matches the same byte",
     "a\xFF"
     "b",
     1, std::u32string{U'A', kByteCode + 0xFF, U'B'}, SearchOutcome::kHit, 4},
    {"an invalid byte is no letter",
     "a\xFF"
     "b",
     1, U"A\u00FFB", SearchOutcome::kMiss, 1},
    {"a cut sequence is no character", "a\xC5", 1, U"A\u0150",
     SearchOutcome::kMiss, 1},
};

TEST(SearchKey, Utf8Table) {
  for (const Utf8SearchCase& c : kUtf8SearchCases) {
    SCOPED_TRACE(c.name);
    AnalyserState state;
    state.CurrentLine = c.line;
    state.LineEncoding = Encoding::kUtf8;
    state.LinesTaken = 1;
    state.SearchFrom = c.search_from;
    // The key is set directly rather than through FetchKey, so each row's key must already be in
    // compared form. The invalid-byte rows show that a byte which is no UTF-8 character compares
    // equal to kByteCode plus its value, not to the letter with that number.
    state.CurrentKey.Assign(c.key);
    EXPECT_EQ(c.outcome, SearchKey(state));
    EXPECT_EQ(c.search_from_after, state.SearchFrom);
    EXPECT_EQ(c.line, state.CurrentLine);  // the line keeps its bytes
  }
}

class StepTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }
  // Each call overwrites the one file "file" and reopens the same reader_ on it, so a reference
  // returned earlier now reads the new bytes; a test uses one reader at a time.
  LineReader& Reader(const char* bytes) {
    folder_.Write("file", bytes);
    EXPECT_TRUE(reader_.Open(folder_.Path("file")));
    return reader_;
  }

  TempFolder folder_;
  LineReader reader_;
};

TEST_F(StepTest, SearchUsesEachNewLineNotTheFormerOne) {
  LineReader& input = Reader("black cat\nwhite dog\n");
  AnalyserState state;
  TakeLine(input, state);
  state.CurrentKey.Assign(Chars("CAT"));
  EXPECT_EQ(SearchOutcome::kHit, SearchKey(state));
  TakeLine(input, state);
  EXPECT_EQ(2, state.LinesTaken);
  EXPECT_EQ(1, state.SearchFrom);
  EXPECT_EQ(0, state.HitCount);
  EXPECT_EQ(0, state.LineHits);
  EXPECT_EQ(SearchOutcome::kMiss, SearchKey(state));
  state.CurrentKey.Assign(Chars("DOG"));
  EXPECT_EQ(SearchOutcome::kHit, SearchKey(state));
  // "white dog" is nine bytes, so the hit on DOG searched from 1 ends at offset 9 and SearchFrom
  // becomes 10.
  EXPECT_EQ(10, state.SearchFrom);
}

TEST_F(StepTest, FetchKeyUpperCasesAndCutsAt255) {
  const std::string long_key = std::string(300, 'k') + "\n";
  // The second key line is 300 bytes and is cut to 255 characters. The third line is empty, and
  // after it the reader is at its end.
  LineReader& keys = Reader(("  m\xE1k \n" + long_key + "\n").c_str());
  AnalyserState state;
  FetchKey(keys, state);
  EXPECT_EQ("  M\xC1K ", Bytes(state.CurrentKey));  // blanks are kept
  FetchKey(keys, state);
  EXPECT_EQ(std::string(255, 'K'), Bytes(state.CurrentKey));
  FetchKey(keys, state);
  EXPECT_EQ("", Bytes(state.CurrentKey));  // an empty line
  FetchKey(keys, state);
  EXPECT_EQ("", Bytes(state.CurrentKey));  // beyond the end
}

TEST_F(StepTest, FetchKeyReadsUtf8KeysByCharacters) {
  std::string ou;
  // 300 two-byte characters make 600 bytes; cut at 255 characters, the key keeps 510 bytes, within
  // the 4 × 255 bytes FetchKey reads.
  for (int i = 0; i < 300; ++i) ou += "\xC5\x91";  // 300 times o double acute
  LineReader& keys = Reader(("\xEF\xBB\xBFpet\xC3\xB5"
                             "fi\r\n" +
                             ou + "\n\xD0\xB6\n")
                                .c_str());
  AnalyserState state;
  FetchKey(keys, state);
  // The byte-order mark is no part of the first key.
  EXPECT_EQ(U"PET\u0150FI", state.CurrentKey.view());
  FetchKey(keys, state);
  EXPECT_EQ(std::u32string(255, U'\u0150'), state.CurrentKey.view());
  FetchKey(keys, state);
  EXPECT_EQ(U"\u0416", state.CurrentKey.view());
}

TEST_F(StepTest, TakeLineNotesTheInputsEncoding) {
  AnalyserState state;
  TakeLine(Reader("\xEF\xBB\xBFn\xC3\xA9v\n"), state);
  EXPECT_EQ(Encoding::kUtf8, state.LineEncoding);
  EXPECT_EQ("n\xC3\xA9v", state.CurrentLine);  // the mark left out
  // Reader reopens the same reader on new bytes, so the encoding is noted afresh by each TakeLine
  // rather than kept from the first file.
  TakeLine(Reader("n\xE9v\n"), state);
  EXPECT_EQ(Encoding::kWindows1250, state.LineEncoding);
}

TEST_F(StepTest, FetchKeySkipsKeysAlreadyInFoundKeys) {
  // Against "DOG, CATS": cats and Cats equal CATS once upper-cased, cat is part of it, and "g, ca"
  // matches across the ", " join. All four are skipped, and mat is the first key fetched.
  LineReader& keys = Reader("cats\ncat\nCats\ng, ca\nmat\n\nhat\n");
  AnalyserState state;
  state.FoundKeys.Assign(Chars("DOG, CATS"));
  state.SearchFrom = 7;
  FetchKey(keys, state);
  // CATS (itself), CAT (part of it) and "G, CA" (across the join) go.
  EXPECT_EQ("MAT", Bytes(state.CurrentKey));
  // FetchKey touches only the key, so SearchFrom keeps the 7 set before it.
  EXPECT_EQ(7, state.SearchFrom);
  state.FoundKeys.Assign(Chars("DOG, CATS, MAT"));
  FetchKey(keys, state);
  EXPECT_EQ("", Bytes(state.CurrentKey));  // an empty key is never dropped
  FetchKey(keys, state);
  EXPECT_EQ("HAT", Bytes(state.CurrentKey));
}

TEST(SetMode, MissDropsHitCountAndAsksForANewLine) {
  AnalyserState state = StateAt("x", 1, "CAT");
  state.HitCount = 2;
  state.LineHits = 2;
  state.FoundKeys.Assign(Chars("A, B"));
  SetMode(state, false);
  EXPECT_EQ(ScanMode::NewLine, state.Mode);
  EXPECT_EQ(0, state.HitCount);
  // LineHits and FoundKeys survive a miss, which is what lets ReportDue report the line
  // afterwards.
  EXPECT_EQ(2, state.LineHits);
  EXPECT_EQ("A, B", Bytes(state.FoundKeys));
}

TEST(SetMode, HitJoinsTheKeyAndAsksForANewKey) {
  AnalyserState state = StateAt("x", 1, "CAT");
  state.Mode = ScanMode::NewLine;
  SetMode(state, true);
  EXPECT_EQ(ScanMode::NewKey, state.Mode);
  EXPECT_EQ("CAT", Bytes(state.FoundKeys));
  state.CurrentKey.Assign(Chars("MAT"));
  SetMode(state, true);
  EXPECT_EQ("CAT, MAT", Bytes(state.FoundKeys));
}

TEST(SetMode, FoundKeysIsCutAt255) {
  AnalyserState state = StateAt("x", 1, "CATS");
  state.FoundKeys.Assign(Chars(std::string(250, 'B')));
  SetMode(state, true);
  // 250 B's plus ", " plus CATS would be 256 characters, so the cut leaves ", CAT". The second hit
  // finds FoundKeys full, and its size stays at 255.
  EXPECT_EQ(std::string(250, 'B') + ", CAT", Bytes(state.FoundKeys));
  SetMode(state, true);
  EXPECT_EQ(255u, state.FoundKeys.size());
}

TEST(ReportDue, Table) {
  struct Case {
    int64_t hit_count;
    int64_t line_hits;
    const char* found_keys;
    bool due;
  };
  // In the last row LineHits is still 1 but FoundKeys is empty, as RunMainLoop leaves it after
  // writing a block, so the line is not written twice.
  constexpr Case kCases[] = {
      {0, 2, "CAT, MAT", true},
      {1, 1, "CAT", false},  // the last search hit
      {0, 0, "", false},     // a line without hits
      {0, 1, "", false},     // already reported
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.hit_count) + "/" +
                 std::to_string(c.line_hits) + "/" + c.found_keys);
    AnalyserState state;
    state.HitCount = c.hit_count;
    state.LineHits = c.line_hits;
    state.FoundKeys.Assign(Chars(c.found_keys));
    EXPECT_EQ(c.due, ReportDue(state));
  }
}

struct LoopCase {
  const char* name;
  std::string input;
  std::string keys;
  std::string output;
  std::string console;
};

// In the worked row, CAT hits on the first line and moves SearchFrom to 8, and MAT hits at rest
// offset 12 and moves it to 23, leaving only ".". DOG has no room there, which gives the one
// notice, and its miss reports CAT, MAT. DOG then hits "Dogs bark." and is reported when the empty
// key, fetched beyond the end of the keys, misses the rest. The third line is read, and its
// empty-key miss reports nothing.
const LoopCase kLoopCases[] = {
    {"worked example",
     "The cat sat on the mat.\r\nDogs bark.\r\nA cat and a dog.\r\n",
     "cat\r\nmat\r\ndog\r\n",
     "--------------\r\nCAT, MAT: \r\nThe cat sat on the mat.\r\n"
     "--------------\r\nDOG: \r\nDogs bark.\r\n--------------\r\n",
     "*** 3.1 ****\r\n"},
    {"key before the search point is sought on the next line",
     "dog cat walks\nhot dog\n", "cat\ndog\n",
     "--------------\r\nCAT: \r\ndog cat walks\r\n"
     "--------------\r\nDOG: \r\nhot dog\r\n--------------\r\n",
     ""},
    {"missing key carries the search to the last line", "a\nb\nc cat\n",
     "zzz\ncat\n", "--------------\r\nCAT: \r\nc cat\r\n--------------\r\n",
     "*** 3.1 ****\r\n*** 3.1 ****\r\n"},
    {"more keys than text: a line beyond the end after the report", "cat\n",
     "cat\ndog\nemu\n", "--------------\r\nCAT: \r\ncat\r\n--------------\r\n",
     "*** 3.1 ****\r\n*** 3.1 ****\r\n*** 3.1 ****\r\n"},
    {"empty key collection", "abc\n\nxyz\n", "", "--------------\r\n",
     "*** 3.1 ****\r\n"},
    {"leading empty lines are read again", "\n\ncat\n", "cat\n",
     "--------------\r\nCAT: \r\ncat\r\n--------------\r\n",
     "*** 3.1 ****\r\n*** 3.1 ****\r\n"},
    {"a key found and a key contained in it are skipped", "cats and cats\n",
     "cats\ncat\ncats\nand\n",
     "--------------\r\nCATS, AND: \r\ncats and cats\r\n--------------\r\n",
     ""},
    {"key cut at 255, found keys full: the same key found again",
     std::string(255, 'b') + " cat cat\n",
     std::string(300, 'b') + "\ncat\ncat\n",
     "--------------\r\n" + std::string(255, 'B') + ": \r\n" +
         std::string(255, 'b') + " cat cat\r\n--------------\r\n",
     ""},
    {"line kept exactly as read, accents matched case-blind",
     "x\r\xE1"
     "bra \xC1"
     "RT\x1A"
     "cat\n",
     "\xC1"
     "bra\n\xE1"
     "rt\n",
     "--------------\r\n\xC1"
     "BRA, \xC1"
     "RT: \r\nx\xE1"
     "bra \xC1"
     "RT\r\n--------------\r\n",
     ""},
};

// In the row with more keys than text, dog finds no room on the rest of the last line and again on
// the empty line TakeLine delivers beyond the end. Emu also finds none on that empty line, which
// makes the three notices.
TEST(RunMainLoop, Table) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  // One folder serves every row: the files are overwritten for each row, and fresh readers,
  // writers and state are made. The writers are closed before the files are read back.
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.name);
    folder.Write("input", c.input);
    folder.Write("keys", c.keys);
    LineReader input;
    LineReader keys;
    LineWriter output;
    LineWriter console;
    ASSERT_TRUE(input.Open(folder.Path("input")));
    ASSERT_TRUE(keys.Open(folder.Path("keys")));
    ASSERT_TRUE(output.Create(folder.Path("output")));
    ASSERT_TRUE(console.Create(folder.Path("console")));
    AnalyserState state;
    RunMainLoop(state, input, keys, output, console);
    output.Close();
    console.Close();
    EXPECT_EQ(c.output, folder.Read("output"));
    EXPECT_EQ(c.console, folder.Read("console"));
  }
}

}  // namespace
}  // namespace contentscan
