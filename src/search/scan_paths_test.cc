// The fast scan path against the byte-by-byte one: the same samples,
// parameters and rings must give the same result file, position file,
// message boxes and final scan state.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "search/forward_search.h"
#include "support/scan_outcome.h"
#include "support/search_fixture.h"
#include "support/utf8_samples.h"

namespace seeker {
namespace {

using std::string;

class ScanPathsTest : public SearchFixture {
 protected:
  ScanOutcome Run(const string& sample, int32_t capacity, int64_t work_pos,
                  ScanPath path) {
    PrepareScan(ctx, host.boxes);
    ErrorCode code = Search(sample, capacity, work_pos, path);
    return OutcomeOf(ctx, host.boxes, code);
  }

  // Runs every path and expects the same outcome; returns the fast one.
  ScanOutcome Compare(const string& sample, int32_t capacity,
                      int64_t work_pos = 0) {
    ScanOutcome reference =
        Run(sample, capacity, work_pos, ScanPath::kByteByByte);
    ScanOutcome by_table =
        Run(sample, capacity, work_pos, ScanPath::kFastByTable);
    EXPECT_EQ(by_table, reference) << "windows classified by the table";
    ScanOutcome fast = Run(sample, capacity, work_pos, ScanPath::kFast);
    EXPECT_EQ(fast, reference) << "windows classified in blocks";
    return fast;
  }
};

// A random sample of words (some like the key, some long runs of letters),
// blanks, commas, every kind of line end and now and then 0x1A.
string RandomSample(std::mt19937& rng) {
  static constexpr const char* kWords[] = {
      "alma",  "ALMA",    "alm",      "almafa", "lma",
      "malma", "\xE1lma", "almaalma", "x",      "almx"};
  static constexpr const char* kGaps[] = {" ",  ",",  "  ",   ", ",   "\r\n",
                                          "\r", "\n", "\n\r", "\r\r", " - "};
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  const int target = pick(700);
  string s;
  while (static_cast<int>(s.size()) < target) {
    int what = pick(100);
    if (what < 50) {
      s += kWords[pick(std::size(kWords))];
    } else if (what < 62) {
      int n = what < 60 ? 1 + pick(70) : 64;
      for (int k = 0; k < n; ++k) s += "almxz"[pick(5)];
    } else if (what == 62 && pick(3) == 0) {
      s += '\x1A';
    } else {
      s += kGaps[pick(std::size(kGaps))];
    }
  }
  return s;
}

// The sample in UTF-8, with now and then a letter of two bytes, a
// character Windows-1250 lacks or an invalid byte between its characters.
string InUtf8(std::mt19937& rng, const string& sample) {
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  static constexpr const char* kLetters[] = {"\xC3\xA1", "\xC5\x91",
                                             "\xC3\x89"};
  string utf8;
  for (char c : sample) {
    if (pick(12) == 0) utf8 += kLetters[pick(std::size(kLetters))];
    if (pick(30) == 0) utf8 += kExtras[pick(std::size(kExtras))].bytes;
    utf8 += Cp1250ToUtf8(string(1, c));
  }
  return utf8;
}

struct Config {
  ValueWord method;
  ValueWord seeking;
  ValueWord mode;
  ValueWord state = ValueWord::KeyState;
  ValueWord word_type = ValueWord::Normal;
  ValueWord checking = ValueWord::FullWord;
  int32_t test_level = 0;
};

std::vector<Config> Configs() {
  std::vector<Config> configs;
  for (ValueWord method :
       {ValueWord::NoCompare, ValueWord::SubString, ValueWord::Quantitative,
        ValueWord::Associative, ValueWord::Associative2}) {
    for (ValueWord seeking :
         {ValueWord::FirstHit, ValueWord::NextHit, ValueWord::AllHits}) {
      for (ValueWord mode : {ValueWord::LineMode, ValueWord::WordMode}) {
        configs.push_back({method, seeking, mode});
      }
    }
  }
  for (ValueWord method : {ValueWord::SubString, ValueWord::Associative2}) {
    configs.push_back({method, ValueWord::FirstHit, ValueWord::WordMode,
                       ValueWord::AntiKeyState});
  }
  for (ValueWord method : {ValueWord::SubString, ValueWord::Associative}) {
    configs.push_back({method, ValueWord::AllHits, ValueWord::LineMode,
                       ValueWord::KeyState, ValueWord::LongWords});
  }
  configs.push_back({ValueWord::Associative, ValueWord::AllHits,
                     ValueWord::LineMode, ValueWord::KeyState,
                     ValueWord::Normal, ValueWord::FrameUsage});
  configs.push_back({ValueWord::SubString, ValueWord::AllHits,
                     ValueWord::LineMode, ValueWord::KeyState,
                     ValueWord::Normal, ValueWord::FullWord, 1});
  configs.push_back({ValueWord::Quantitative, ValueWord::FirstHit,
                     ValueWord::LineMode, ValueWord::KeyState,
                     ValueWord::Normal, ValueWord::FullWord, 1});
  configs.push_back({ValueWord::Associative2, ValueWord::AllHits,
                     ValueWord::WordMode, ValueWord::KeyState,
                     ValueWord::Normal, ValueWord::FullWord, -2});
  return configs;
}

// Seeded random samples through small rings (wrapping words and lines,
// several blocks) under every seeking method, collection mode and
// comparison method, with random limits, pre-filters, jokers and keys; in
// Windows-1250 and, in the last rounds, in UTF-8 (whose letters of two
// bytes the windows take, and whose other characters stop them).
TEST_F(ScanPathsTest, FastPathMatchesByteRulesOnRandomSamples) {
  static constexpr int32_t kCapacities[] = {64, 65, 100, 127, 128, 200, 1024};
  static constexpr int32_t kLimits[] = {0, 50, 70, 70, 100};
  static constexpr decltype(ParameterSet::PreFilter) kFilters[] = {
      ValueWord::Strong, ValueWord::NoFilter, ValueWord::byLength,
      ValueWord::byCharSet};
  static constexpr const char* kKeys[] = {"alma", "almafa", "lm", "almxzalmxz"};
  std::mt19937 rng(20261216);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  int config_number = 0;
  for (const Config& c : Configs()) {
    SCOPED_TRACE("config " + std::to_string(config_number++));
    for (int round = 0; round < 140; ++round) {
      const bool utf8 = round >= 100;
      ctx.Sample.Encoding =
          utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250;
      ctx.Params = ParameterSet{};
      EXPECT_TRUE(SetWord(ctx.Params.CompareMethod, c.method));
      EXPECT_TRUE(SetWord(ctx.Params.SeekingMethod, c.seeking));
      EXPECT_TRUE(SetWord(ctx.Params.CollectionMode, c.mode));
      EXPECT_TRUE(SetWord(ctx.Params.CollectionState, c.state));
      EXPECT_TRUE(SetWord(ctx.Params.WordChecking, c.checking));
      ctx.Params.TestLevel = c.test_level;
      ctx.Params.AssociationLimit = kLimits[pick(std::size(kLimits))];
      ctx.Params.PreFilter = kFilters[pick(std::size(kFilters))];
      if (c.state == ValueWord::AntiKeyState) {
        ctx.Params.LabelPart = ValueWord::NoLabel;
      }
      const char* key = kKeys[pick(std::size(kKeys))];
      bool joker = pick(4) == 0;
      if (c.word_type == ValueWord::LongWords) {
        SetLongKey(key, joker);
      } else {
        ctx.Params.WordType = ValueWord::Normal;
        SetKey(key, joker);
      }
      string sample = RandomSample(rng);
      if (utf8) sample = InUtf8(rng, sample);
      int32_t capacity = kCapacities[pick(std::size(kCapacities))];
      int64_t work_pos = 0;
      if (c.seeking == ValueWord::NextHit && !sample.empty()) {
        work_pos = pick(static_cast<int>(sample.size()) + 1);
      }
      SCOPED_TRACE(testing::PrintToString(sample) + " key " + key + " ring " +
                   std::to_string(capacity) + " from " +
                   std::to_string(work_pos));
      Compare(sample, capacity, work_pos);
      if (HasFailure()) return;  // the first difference says enough
    }
  }
}

// UTF-8 words dense in letters of two bytes, from none to all of their
// letters: the windows measure each word's length in characters from
// their masks, whatever number of such letters it holds, for keys whose
// passing lengths lie anywhere from 1 to past the window.
TEST_F(ScanPathsTest, Utf8WordsAreMeasuredInCharacters) {
  static constexpr const char* kKeys[] = {
      "\xE1",
      "\xE1lm\xF5",
      "alm\xE1"
      "fa",
      "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB",
      "almxzalmxz\xE1\xE9",
      "\xE1lm\xE1\xE1lm\xE1\xE1lm\xE1\xE1lm\xE1\xE1lm\xE1"};
  static constexpr ValueWord kMethods[] = {
      ValueWord::SubString, ValueWord::Quantitative, ValueWord::Associative,
      ValueWord::Associative2};
  static constexpr decltype(ParameterSet::PreFilter) kFilters[] = {
      ValueWord::Strong, ValueWord::byLength};
  static constexpr int32_t kCapacities[] = {64, 100, 1024, 4096};
  static constexpr char kPlain[] = "almxz";
  static constexpr char kAccented[] = "\xE1\xE9\xF5\xFB\xC1";
  std::mt19937 rng(20261217);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  for (int round = 0; round < 240; ++round) {
    ctx.Sample.Encoding = TextEncoding::Utf8;
    ctx.Params = ParameterSet{};
    EXPECT_TRUE(
        SetWord(ctx.Params.CompareMethod, kMethods[pick(std::size(kMethods))]));
    EXPECT_TRUE(SetWord(ctx.Params.SeekingMethod, ValueWord::AllHits));
    EXPECT_TRUE(SetWord(ctx.Params.CollectionMode, pick(2) == 0
                                                       ? ValueWord::LineMode
                                                       : ValueWord::WordMode));
    ctx.Params.AssociationLimit = 40 + 10 * pick(7);
    ctx.Params.PreFilter = kFilters[pick(std::size(kFilters))];
    const char* key = kKeys[pick(std::size(kKeys))];
    SetKey(key, pick(5) == 0);
    string sample;
    while (sample.size() < 900) {
      // From no accented letter to all of them.
      const int accented = pick(5);
      const int letters = 1 + pick(pick(4) == 0 ? 70 : 24);
      for (int k = 0; k < letters; ++k) {
        sample += pick(4) < accented ? kAccented[pick(5)] : kPlain[pick(5)];
      }
      sample += pick(8) == 0 ? "\r\n" : pick(2) == 0 ? " " : ", ";
    }
    sample = Cp1250ToUtf8(sample);
    const int32_t capacity = kCapacities[pick(std::size(kCapacities))];
    SCOPED_TRACE(testing::PrintToString(sample) + " key " + key + " ring " +
                 std::to_string(capacity));
    Compare(sample, capacity);
    if (HasFailure()) return;
  }
}

// Words placed against the 64-byte windows: a word of exactly 64 bytes,
// words across a window's end, a window of word bytes only, line ends at
// a window's first and last byte. The key is found in each.
TEST_F(ScanPathsTest, WordsAgainstWindowEdges) {
  const string run64(64, 'x');
  struct Case {
    string sample;
    int32_t capacity;
    string expected_result;
  };
  const string head62(62, ' ');
  const Case kCases[] = {
      // The key word straddles the first window's end.
      {head62 + "alma" + string(80, ' '), 1024,
       "      1    63    66     0 100#" + head62 + "alma" + string(80, ' ')},
      // A 64-letter word fills the first window; the key follows.
      {run64 + " alma" + string(70, ' '), 1024,
       "      1    66    69     0 100#" + run64 + " alma" + string(70, ' ')},
      // A 64-letter word from byte 1 on, crossing into the second window.
      {" " + run64 + " alma " + run64, 1024,
       "      1    67    70     0 100# " + run64 + " alma " + run64},
      // A CR LF at a window's last byte and the next window's first.
      {string(63, 'y') + "\r\nalma" + string(64, ' '), 1024,
       "      2     1     4     0 100#alma" + string(64, ' ')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.sample));
    ctx.Params.CompareMethod = ValueWord::SubString;
    ctx.Params.SeekingMethod = ValueWord::AllHits;
    ctx.Params.CollectionMode = ValueWord::LineMode;
    ctx.Params.LabelPart = ValueWord::withLabel;
    ctx.Params.MemoPart = ValueWord::NoMemo;
    SetKey("alma");
    EXPECT_EQ(Compare(c.sample, c.capacity).result, c.expected_result);
  }
}

// The last examined word is left in the scan state for the trace: a word
// turned away by its length is the last one, after a hit earlier on.
TEST_F(ScanPathsTest, WordTurnedAwayByLengthIsLeftInTheScanState) {
  ctx.Params.CompareMethod = ValueWord::SubString;
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Params.CollectionMode = ValueWord::LineMode;
  SetKey("alma");
  // After the first line end the window from byte 6 ends inside
  // "almafaalmafa" (bytes 64..75); the next window ends the word.
  string sample = "alma\r\n" + string(58, ' ') + "almafaalmafa ";
  sample += string(80, ' ');
  ScanOutcome o = Compare(sample, 1024);
  // The last word is bytes 64..75, 12 long: 4 * 100 div 12 = 33 < 70.
  EXPECT_EQ(ctx.Scan.SWord.Start, 64);
  EXPECT_EQ(ctx.Scan.SWord.Stop, 75);
  EXPECT_EQ(ctx.Scan.SampleLength, 12);
  EXPECT_EQ(ctx.Scan.LengthScore, 33);
  EXPECT_EQ(ctx.Scan.Similarity, 0);
  // The second line has no line end and no hit: it is never counted.
  EXPECT_EQ(ctx.Scan.Line.Num, 1);
}

// A window turns a word that passes the length measure away straight from
// its bytes (by the character-set measure, or under SubString for want of
// the key) and leaves its copy pending: when it is the last word of the
// data, the scan state holds the word, its copy and its CharsetScore, as
// the byte rules leave them.
TEST_F(ScanPathsTest, WordTurnedAwayInAWindowIsLeftInTheScanState) {
  struct Case {
    const char* name;
    ValueWord method;
    TextEncoding encoding;
    string last;  // Windows-1250
    int32_t bytes;
    string copy;
    int32_t charset;
  };
  const Case kCases[] = {
      // L and A of the key's A, L, M: 2 * 100 div 5 = 40 < 70.
      {"character set", ValueWord::Quantitative, TextEncoding::Windows1250,
       "xlzab", 5, "XLZAB", 40},
      // The letter of two bytes counts as the A it converts to.
      {"character set, UTF-8", ValueWord::Quantitative, TextEncoding::Utf8,
       "xlz\xE1"
       "b",
       6, "XLZAB", 40},
      {"substring", ValueWord::SubString, TextEncoding::Windows1250, "xalmx", 5,
       "XALMX", 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ctx.Params = ParameterSet{};
    ctx.Sample.Encoding = c.encoding;
    EXPECT_TRUE(SetWord(ctx.Params.CompareMethod, c.method));
    ctx.Params.SeekingMethod = ValueWord::AllHits;
    ctx.Params.CollectionMode = ValueWord::LineMode;
    SetKey("alma");
    // A line ends the hit's line; the next ends with the data.
    string sample = "alma\r\n" + string(38, ' ') + c.last + string(30, ' ');
    if (c.encoding == TextEncoding::Utf8) sample = Cp1250ToUtf8(sample);
    const ScanOutcome o = Compare(sample, 1024);
    EXPECT_NE(o.result.find("alma"), string::npos) << o.result;
    EXPECT_EQ(ctx.Scan.SWord.Start, 44);
    EXPECT_EQ(ctx.Scan.SWord.Stop, 44 + c.bytes - 1);
    EXPECT_EQ(ctx.Scan.SampleLength, 5);
    EXPECT_EQ(ctx.Scan.Similarity, 0);
    EXPECT_EQ(ctx.Scan.SampleWord.view(), c.copy);
    EXPECT_EQ(ctx.Scan.CharsetScore, c.charset);
  }
}

}  // namespace
}  // namespace seeker
