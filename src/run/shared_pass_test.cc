// The shared pass against the key-by-key search: seeded random key files
// (repeated keys, jokers, keys of one and of 255 characters, keys that
// take every word and keys that take none), random settings and random
// samples through small rings; both ways must leave the same result file,
// position file, boxes and error code, byte for byte. Some samples draw on
// a vocabulary like a natural language's (stems with endings, a few words
// frequent and most rare), and some runs have over ten thousand keys, so
// that the index takes the path it takes for many keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "params/consistency.h"
#include "platform/cp1250.h"
#include "run/key_loop.h"
#include "run/text_search.h"
#include "search/shared_search.h"
#include "support/utf8_samples.h"
#include "testutil.h"
#include "text/alphabet.h"
#include "text/text_encoding.h"

namespace seeker {
namespace {

using std::string;

struct Outcome {
  string result;
  string position;  // "-" when there is no position file
  string boxes;
  ErrorCode error = kOk;
  KeyPass sought = KeyPass::kChosen;  // how the key loop sought the keys
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.result == b.result && a.position == b.position &&
         a.boxes == b.boxes && a.error == b.error;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "result " << testing::PrintToString(o.result) << "\nposition "
             << o.position << "\nboxes " << testing::PrintToString(o.boxes)
             << "\nerror " << o.error;
}

struct Trial {
  ParameterSet params;
  string keys;    // the key file
  string sample;  // the sample file
  int32_t capacity = 64;
  string position;  // the position file before the run; "-" for none
  HoldLimits hold;
  TextEncoding sample_encoding = TextEncoding::Windows1250;
  TextEncoding key_encoding = TextEncoding::Windows1250;
};

// Runs the key loop of one trial in a folder of its own, as the driver
// would after opening the files.
Outcome RunTrial(const Trial& t, KeyPass pass) {
  ScopedTempDir dir;
  FakePlatform host;
  RunContext ctx(host);
  ctx.FolderPrefix = dir.path() + "/";
  ctx.Params = t.params;
  ctx.Sample.Encoding = t.sample_encoding;
  ctx.KeyLine.Encoding = t.key_encoding;
  SelectAlphabet(ctx.Params.Alphabet, ctx.WordCharSet);
  WriteFile(ctx.PathOf("keys"), t.keys);
  WriteFile(ctx.PathOf("sample"), t.sample);
  const string position_path = ctx.PathOf(ctx.Params.PositionFile.view());
  if (t.position != "-") WriteFile(position_path, t.position);
  EXPECT_TRUE(ctx.KeyLine.Data.OpenRead(ctx.PathOf("keys")));
  EXPECT_TRUE(ctx.Sample.Data.OpenRead(ctx.PathOf("sample")));
  EXPECT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
  EXPECT_TRUE(ctx.FBuffer.Allocate(t.capacity));
  ctx.State.SampleSize = static_cast<int64_t>(t.sample.size());
  ctx.HeldRecords = t.hold;
  const KeyPass sought = RunKeyLoop(ctx, pass);
  ctx.Files.Result.Close();
  // The spill file is gone: the folder holds what it held before the run.
  for (const char* name : {"result.held", "result.held1"}) {
    EXPECT_FALSE(FileExists(ctx.PathOf(name))) << name;
  }
  Outcome o;
  o.result = ReadFile(ctx.PathOf("result"));
  o.position = FileExists(position_path) ? ReadFile(position_path) : "-";
  for (const Box& b : host.boxes) o.boxes += b.caption + "|" + b.text + "\n";
  o.error = ctx.State.Error;
  o.sought = sought;
  return o;
}

class Draw {
 public:
  explicit Draw(uint32_t seed) : rng_(seed) {}
  int Below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
  }
  bool OneIn(int n) { return Below(n) == 0; }
  template <typename T, size_t N>
  T Of(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }
  // A setting drawn from its words, each checked while compiling.
  template <typename Setting>
  void Into(Setting& setting,
            std::initializer_list<std::type_identity_t<Setting>> words) {
    setting = words.begin()[Below(static_cast<int>(words.size()))];
  }

 private:
  std::mt19937 rng_;
};

// Letters of a small alphabet, so that words and keys resemble each other:
// lower and upper case, and accented letters that the conversions fold.
string RandomWord(Draw& d, int length) {
  static constexpr char kLetters[] = {'a',    'b',    'c',    'd',    'e',
                                      'A',    'B',    'E',    '\xE1', '\xC1',
                                      '\xE9', '\xF6', '\xF5', 'o',    'k'};
  string w;
  for (int i = 0; i < length; ++i) w += d.Of(kLetters);
  return w;
}

// A word like w: a letter missing, one more, two swapped, or w itself.
string Misspelt(Draw& d, string w) {
  if (w.size() < 2) return w;
  const size_t at =
      static_cast<size_t>(d.Below(static_cast<int>(w.size()) - 1));
  switch (d.Below(4)) {
    case 0:
      w.erase(at, 1);
      break;
    case 1:
      w.insert(at, 1, w[at]);
      break;
    case 2:
      std::swap(w[at], w[at + 1]);
      break;
    default:
      break;
  }
  return w;
}

// A vocabulary like a natural language's: stems of Hungarian-like
// syllables, each with some of a list of endings, so that many words share
// their stems and endings.
std::vector<string> NaturalVocabulary(Draw& d, int stems) {
  static constexpr const char* kOnsets[] = {"",  "b", "k",  "l",  "m",  "n",
                                            "r", "s", "sz", "t",  "gy", "v",
                                            "h", "d", "cs", "ny", "f",  "z"};
  static constexpr const char* kVowels[] = {"a",    "e",    "i",    "o",
                                            "u",    "\xE1", "\xE9", "\xF6",
                                            "\xF5", "\xFC", "A",    "E"};
  static constexpr const char* kCodas[] = {"",  "",  "",  "k",  "l", "n",
                                           "r", "s", "t", "sz", "z"};
  static constexpr const char* kEndings[] = {"",
                                             "",
                                             "t",
                                             "ban",
                                             "ben",
                                             "nak",
                                             "nek",
                                             "val",
                                             "vel",
                                             "ok",
                                             "ek",
                                             "ra",
                                             "re",
                                             "hoz",
                                             "hez",
                                             "ig",
                                             "\xE9rt",
                                             "kat",
                                             "ket",
                                             "ai",
                                             "\xE1"
                                             "ban",
                                             "s\xE1g"};
  std::vector<string> words;
  for (int i = 0; i < stems; ++i) {
    string stem;
    for (int j = 0, n = 1 + d.Below(3); j < n; ++j) {
      stem += d.Of(kOnsets);
      stem += d.Of(kVowels);
      stem += d.Of(kCodas);
    }
    for (int e = 0, n = 1 + d.Below(5); e < n; ++e) {
      words.push_back(stem + d.Of(kEndings));
    }
  }
  return words;
}

// A word of the vocabulary, the first ones far more often than the last
// (about as often as the rank's inverse).
const string& Frequent(Draw& d, const std::vector<string>& vocabulary) {
  const int n = static_cast<int>(vocabulary.size());
  // exp of a uniform draw over [0, log n): rank r with probability ~1/r.
  const double u = d.Below(1 << 20) / static_cast<double>(1 << 20);
  const int r = static_cast<int>(std::exp(u * std::log(n)));
  return vocabulary[static_cast<size_t>(std::min(r, n) - 1)];
}

Trial RandomTrial(Draw& d, int many_keys = 0) {
  Trial t;
  std::vector<string> vocabulary;
  const bool natural = many_keys > 0 || d.OneIn(3);
  if (natural) {
    vocabulary = NaturalVocabulary(d, 30 + d.Below(300));
  } else {
    for (int i = 0, n = 3 + d.Below(10); i < n; ++i) {
      vocabulary.push_back(RandomWord(d, 1 + d.Below(9)));
    }
  }
  auto draw_word = [&]() -> const string& {
    return natural ? Frequent(d, vocabulary)
                   : vocabulary[d.Below(static_cast<int>(vocabulary.size()))];
  };
  // Keys: from the vocabulary (repeated now and then), misspelt, jokers,
  // one of a single letter, one of 255, one that stands nowhere.
  // With many keys, most are words of a vocabulary of their own, like the
  // text's but not its.
  const std::vector<string> others =
      many_keys > 0 ? NaturalVocabulary(d, many_keys / 2) : vocabulary;
  std::vector<string> keys;
  for (int i = 0, n = many_keys > 0 ? many_keys : 1 + d.Below(12); i < n; ++i) {
    string k =
        d.OneIn(5) && !keys.empty()
            ? keys[d.Below(static_cast<int>(keys.size()))]
            : Misspelt(d,
                       d.OneIn(20) || many_keys == 0
                           ? draw_word()
                           : others[d.Below(static_cast<int>(others.size()))]);
    if (d.OneIn(6)) k = RandomWord(d, 1);
    if (d.OneIn(12)) k = "zzzq";
    if (d.OneIn(5)) k += "*";
    keys.push_back(k);
  }
  static constexpr const char* kKeyGaps[] = {" ",  ",",   "\r\n",
                                             "\n", " ; ", "\r\n  \r\n"};
  for (const string& k : keys) t.keys += k + d.Of(kKeyGaps);
  if (d.OneIn(8)) t.keys += "\r\n" + string(255, 'a') + "\r\n";
  if (d.OneIn(8)) t.keys += string(300, 'b') + "\r\n";  // cut to 255
  // The sample: words of the vocabulary, misspelt or not, other words,
  // long runs of letters, every kind of line end, now and then 0x1A.
  static constexpr const char* kGaps[] = {" ",    ",",   "  ",      ", ",
                                          "\r\n", "\r",  "\n",      "\n\r",
                                          "\r\r", " - ", "\r\n\r\n"};
  // Now and then lines far longer than the smaller rings: their bytes are
  // read over before the line ends, and what is written of them is what
  // the ring holds.
  static constexpr const char* kInLineGaps[] = {" ", ",", "  ", ", ", " - "};
  const bool long_lines = d.OneIn(4);
  const int target = many_keys > 0 ? 1500 + d.Below(2500) : d.Below(900);
  while (static_cast<int>(t.sample.size()) < target) {
    const int what = d.Below(100);
    if (what < 55) {
      t.sample += Misspelt(d, draw_word());
    } else if (what < 65) {
      t.sample += RandomWord(d, 1 + d.Below(d.OneIn(10) ? 300 : 12));
    } else if (what == 65 && d.OneIn(4)) {
      t.sample += '\x1A';
    } else if (long_lines && !d.OneIn(40)) {
      t.sample += d.Of(kInLineGaps);
    } else {
      t.sample += d.Of(kGaps);
    }
  }
  static constexpr int32_t kCapacities[] = {64, 65, 100, 127, 200, 1024, 4096};
  t.capacity = d.Of(kCapacities);
  t.position = d.OneIn(3) ? "-" : "17\r\n";
  // Now and then so little memory for waiting records that they go to the
  // spill file; mostly pieces of the sample (lines across the ring's wrap,
  // lines longer than the ring, every kind of line end) held by their place.
  if (d.OneIn(3)) t.hold.Memory = static_cast<size_t>(d.Of({0, 1, 7, 100}));
  if (!d.OneIn(4)) t.hold.SampleFrom = static_cast<size_t>(d.Of({1, 2, 9, 40}));
  // Pieces read back kept for the keys after: none, a few, or all, once
  // asked for once or twice.
  if (!d.OneIn(3)) t.hold.Pieces = static_cast<size_t>(d.Of({0, 30, 200}));
  t.hold.KeepAfter = static_cast<uint8_t>(d.Of({1, 2}));
  if (many_keys > 0) {
    // Each of the many keys' own searches reads the whole sample: rings
    // that take it in a few reads, and records held in memory.
    t.capacity = d.Of({1024, 4096});
    t.hold = HoldLimits{};
  }
  // Settings: drawn until the consistency rules let them pass.
  ParameterSet& p = t.params;
  do {
    p = ParameterSet{};
    d.Into(p.CompareMethod, {ValueWord::NoCompare, ValueWord::SubString,
                             ValueWord::Quantitative, ValueWord::Associative,
                             ValueWord::Associative2, ValueWord::Associative2});
    d.Into(p.SeekingMethod, {ValueWord::FirstHit, ValueWord::AllHits});
    d.Into(p.CollectionMode, {ValueWord::LineMode, ValueWord::WordMode});
    p.CollectionState =
        Either<ValueWord::AntiKeyState, ValueWord::KeyState>(d.OneIn(5));
    p.WordChecking =
        Either<ValueWord::FrameUsage, ValueWord::FullWord>(d.OneIn(4));
    p.FrameFactor = d.Of({50, 100, 150, 300});
    d.Into(p.FrameSeeking,
           {ValueWord::FirstFrame, ValueWord::NextFrame, ValueWord::MaxFrame});
    p.AssociationLimit = d.Of({0, 30, 50, 70, 70, 90, 100});
    d.Into(p.PreFilter, {ValueWord::Strong, ValueWord::NoFilter,
                         ValueWord::byLength, ValueWord::byCharSet});
    d.Into(p.Conversion, {ValueWord::AccentFree, ValueWord::None,
                          ValueWord::CentralEurope, ValueWord::ConvertEnglish});
    p.Alphabet =
        Either<ValueWord::Extended, ValueWord::Conventional>(d.OneIn(4));
    p.JokerState = Either<ValueWord::On, ValueWord::Off>(d.OneIn(8));
    d.Into(p.LabelPart,
           {ValueWord::withLabel, ValueWord::NoLabel, ValueWord::OnlyLabel});
    d.Into(p.MemoPart, {ValueWord::FullMemo, ValueWord::NoMemo,
                        ValueWord::KeyMemo, ValueWord::SampleMemo});
    d.Into(p.KeyMemo, {ValueWord::KeyWord, ValueWord::KeyFileName});
    d.Into(p.SampleMemo, {ValueWord::SampleWord, ValueWord::SampleFileName});
    d.Into(p.HitPart,
           {ValueWord::SampleHit, ValueWord::KeyHit, ValueWord::NoHit});
    p.MinWordLength = d.Of({1, 3, 4});
    p.DistinctHits = Either<ValueWord::On, ValueWord::Off>(d.OneIn(4));
    // Many keys seek all hits: with the first hit, each key's own search
    // would replace the position file.
    // Mostly the associative comparisons, whose bounds the index counts for
    // many keys at once.
    if (many_keys > 0) {
      p.SeekingMethod = ValueWord::AllHits;
      d.Into(p.CompareMethod,
             {ValueWord::Associative, ValueWord::Associative2,
              ValueWord::Associative2, ValueWord::Quantitative});
    }
  } while (FirstViolatedRule(p) != 0 || (many_keys > 0 && !SharesOnePass(p)));
  return t;
}

// The trial's sample in UTF-8: every character as UTF-8 has it, and now
// and then a character Windows-1250 lacks or an invalid byte. The keys
// stay in Windows-1250.
Trial InUtf8(Draw& d, Trial t) {
  string utf8;
  for (char c : t.sample) {
    if (d.OneIn(40)) utf8 += d.Of(kExtras).bytes;
    utf8 += Cp1250ToUtf8(string(1, c));
  }
  t.sample = utf8;
  t.sample_encoding = TextEncoding::Utf8;
  return t;
}

TEST(SharedPassTest, WritesWhatTheKeyByKeySearchWrites) {
  Draw d(20261216);
  int shared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const Trial t = RandomTrial(d);
    if (SharesOnePass(t.params)) ++shared;
    SCOPED_TRACE("trial " + std::to_string(trial) + " keys " +
                 testing::PrintToString(t.keys) + " sample " +
                 testing::PrintToString(t.sample) + " ring " +
                 std::to_string(t.capacity));
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ASSERT_EQ(together, one_by_one);
  }
  // The draw must reach the shared pass in most trials.
  EXPECT_GT(shared, 300);
}

// A UTF-8 sample: one pass over its characters writes what the key-by-key
// search over them writes (which reads as the Windows-1250 transcode
// does), through rings small enough that characters are cut at the ends
// of blocks and of the ring.
TEST(SharedPassTest, WritesWhatTheKeyByKeySearchWritesOnUtf8) {
  Draw d(20261218);
  int shared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const Trial t = InUtf8(d, RandomTrial(d));
    SCOPED_TRACE("trial " + std::to_string(trial) + " keys " +
                 testing::PrintToString(t.keys) + " sample " +
                 testing::PrintToString(t.sample) + " ring " +
                 std::to_string(t.capacity));
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ASSERT_EQ(together, one_by_one);
    if (together.sought == KeyPass::kShared) ++shared;
    ASSERT_EQ(SharesOnePass(t.params), together.sought == KeyPass::kShared);
  }
  EXPECT_GT(shared, 200);
}

// Keys in UTF-8, some holding letters of other scripts, which each key
// lends a unit of its own: whichever way the keys are sought, the run
// writes what the key-by-key search writes, also where a memo shows a
// sample word with a letter that only a later key holds. Keys that lend
// none are sought in one pass.
TEST(SharedPassTest, Utf8KeysWithLettersOfOtherScripts) {
  Draw d(20261219);
  static constexpr const char* kLetters[] = {"\xD0\xB6", "\xD0\x96", "\xCE\xB1",
                                             "\xC3\xB8"};
  int shared = 0;
  for (int trial = 0; trial < 150; ++trial) {
    Trial t = InUtf8(d, RandomTrial(d));
    const bool letters = d.OneIn(2);
    string keys;
    for (char c : t.keys) {
      if (letters && d.OneIn(6)) keys += d.Of(kLetters);
      keys += Cp1250ToUtf8(string(1, c));
    }
    t.keys = keys;
    t.key_encoding = TextEncoding::Utf8;
    string sample;
    for (char c : t.sample) {
      if (d.OneIn(10)) sample += d.Of(kLetters);
      sample += c;
    }
    t.sample = sample;
    SCOPED_TRACE("trial " + std::to_string(trial) + " keys " +
                 testing::PrintToString(t.keys) + " sample " +
                 testing::PrintToString(t.sample) + " ring " +
                 std::to_string(t.capacity));
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ASSERT_EQ(together, one_by_one);
    if (!letters) {
      ASSERT_EQ(SharesOnePass(t.params), together.sought == KeyPass::kShared);
    }
    if (together.sought == KeyPass::kShared) ++shared;
  }
  EXPECT_GT(shared, 40);
}

// Characters of two, three and four bytes across the ring's end and the
// blocks' ends, in words, between words and right after a single line end:
// whatever the ring's size, several keys sought together write what a ring
// that holds the whole sample lets the key-by-key search write.
TEST(SharedPassTest, Utf8CharacterAcrossTheRingsEnd) {
  Trial t;
  t.params.CompareMethod = ValueWord::Associative2;
  t.params.SeekingMethod = ValueWord::AllHits;
  t.params.CollectionMode = ValueWord::LineMode;
  t.params.MemoPart = ValueWord::FullMemo;
  t.params.AssociationLimit = 60;
  t.keys = "k\xF6rte\r\n\xE1rv\xEDz\r\nt\xFCk\xF6r\r\n\xF5z\r\n";
  t.sample =
      "x k\xC3\xB6rte \xE4\xB8\xAD\r\n\xC3\xA1 k\xC3\xB6rt\xC3\xA9\r"
      "\xC3\xA1rv\xC3\xADz\xF0\x9F\x98\x80t\xC3\xBCk\xC3\xB6r\n"
      "\xC5\x91z k\xC5\x91rte \xE2\x99\xA5\xC3\xB6z\r\n\xC3\xBCk\xC3\xB6r";
  t.sample_encoding = TextEncoding::Utf8;
  t.position = "-";
  t.capacity = 4096;
  const Outcome whole = RunTrial(t, KeyPass::kKeyByKey);
  // Each key finds its words: the ring's size changes none of them.
  EXPECT_NE(string::npos, whole.result.find("k\xC5\x91rte"));
  EXPECT_NE(string::npos, whole.result.find("\xC3\xA1rv\xC3\xADz"));
  for (int32_t capacity = 34; capacity <= 80; ++capacity) {
    SCOPED_TRACE(capacity);
    t.capacity = capacity;
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ASSERT_EQ(KeyPass::kShared, together.sought);
    ASSERT_EQ(together, whole);
  }
}

// The result files of a run of many keys are large: where they first
// differ, not all of them.
void ExpectSameOutcome(const Outcome& together, const Outcome& one_by_one) {
  ASSERT_EQ(KeyPass::kShared, together.sought);
  const auto first_difference =
      std::mismatch(together.result.begin(),
                    together.result.begin() +
                        static_cast<std::ptrdiff_t>(std::min(
                            together.result.size(), one_by_one.result.size())),
                    one_by_one.result.begin());
  const size_t at =
      static_cast<size_t>(first_difference.first - together.result.begin());
  ASSERT_TRUE(together.result == one_by_one.result)
      << "sizes " << together.result.size() << " and "
      << one_by_one.result.size() << ", first differ at " << at << ": "
      << testing::PrintToString(together.result.substr(at, 80)) << " / "
      << testing::PrintToString(one_by_one.result.substr(at, 80));
  ASSERT_EQ(together.position, one_by_one.position);
  ASSERT_EQ(together.boxes, one_by_one.boxes);
  ASSERT_EQ(together.error, one_by_one.error);
}

// Over ten thousand keys: the index counts its bounds for 64 keys at once.
TEST(SharedPassTest, WritesWhatTheKeyByKeySearchWritesWithManyKeys) {
  Draw d(20261217);
  for (int trial = 0; trial < 10; ++trial) {
    // The last two over a UTF-8 sample.
    Trial t = RandomTrial(d, 10000 + d.Below(3000));
    if (trial >= 8) t = InUtf8(d, t);
    SCOPED_TRACE(
        "trial " + std::to_string(trial) + " ring " +
        std::to_string(t.capacity) + " method " +
        std::to_string(static_cast<int>(ValueWord{t.params.CompareMethod})) +
        " limit " + std::to_string(t.params.AssociationLimit));
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ExpectSameOutcome(together, one_by_one);
  }
}

// The associative comparisons of whole words with a low limit, in both
// collection modes: a word of the text takes many keys, and many of the
// candidates the letter counts let through are left out by the order of
// their letters, which the one-pass search bounds before it compares.
TEST(SharedPassTest, OrderBoundLeavesOutOnlyKeysThatCannotTakeTheWord) {
  Draw d(20261219);
  struct Case {
    ValueWord method;
    ValueWord mode;
    int32_t limit;
  };
  constexpr Case kCases[] = {
      {ValueWord::Associative2, ValueWord::LineMode, 30},
      {ValueWord::Associative2, ValueWord::WordMode, 40},
      {ValueWord::Associative, ValueWord::LineMode, 50},
      {ValueWord::Associative, ValueWord::WordMode, 20},
  };
  for (const Case& c : kCases) {
    Trial t = RandomTrial(d, 2000 + d.Below(1000));
    ParameterSet& p = t.params;
    ASSERT_TRUE(SetWord(p.CompareMethod, c.method));
    ASSERT_TRUE(SetWord(p.CollectionMode, c.mode));
    p.AssociationLimit = c.limit;
    p.WordChecking = ValueWord::FullWord;
    p.CollectionState = ValueWord::KeyState;
    SCOPED_TRACE("limit " + std::to_string(c.limit) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    ASSERT_EQ(0, FirstViolatedRule(p));
    ASSERT_TRUE(SharesOnePass(p));
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ExpectSameOutcome(together, one_by_one);
  }
}

// Keys that are words of the text, misspelt, in LineMode: a line of many
// words holds hits of many keys, which wait for its end while the words
// after are judged, also for them, and the verdicts kept for those words
// serve the keys again on later lines. Hundreds of keys, so that the index
// counts its bounds for 64 keys at once, and ten thousand.
TEST(SharedPassTest, KeysThatHitWaitForTheirLinesEnd) {
  struct Case {
    ValueWord method;
    int32_t limit;
    int keys;
    int sample;  // bytes
  };
  const Case cases[] = {
      {ValueWord::Associative2, 70, 600, 30000},
      {ValueWord::Associative2, 50, 900, 20000},
      {ValueWord::Associative, 80, 700, 30000},
      {ValueWord::Quantitative, 70, 600, 20000},
      {ValueWord::Associative2, 70, 10000, 3000},
  };
  Draw d(20261220);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + " keys, limit " +
                 std::to_string(c.limit));
    const std::vector<string> vocabulary = NaturalVocabulary(d, 400);
    Trial t;
    EXPECT_TRUE(SetWord(t.params.CompareMethod, c.method));
    t.params.SeekingMethod = ValueWord::AllHits;
    t.params.CollectionMode = ValueWord::LineMode;
    t.params.AssociationLimit = c.limit;
    t.capacity = 4096;
    t.position = "-";
    for (int i = 0; i < c.keys; ++i) {
      t.keys += Misspelt(d, Frequent(d, vocabulary)) + "\r\n";
    }
    // Lines of 5 to 30 words.
    while (static_cast<int>(t.sample.size()) < c.sample) {
      for (int w = 0, n = 5 + d.Below(26); w < n; ++w) {
        t.sample += Misspelt(d, Frequent(d, vocabulary)) + " ";
      }
      t.sample += "\r\n";
    }
    ASSERT_EQ(FirstViolatedRule(t.params), 0);
    const Outcome one_by_one = RunTrial(t, KeyPass::kKeyByKey);
    const Outcome together = RunTrial(t, KeyPass::kShared);
    ASSERT_EQ(KeyPass::kShared, together.sought);
    // Many keys hit: lines are reported for hundreds of them.
    EXPECT_GT(
        std::count(one_by_one.result.begin(), one_by_one.result.end(), '\n'),
        1000);
    ASSERT_TRUE(together.result == one_by_one.result)
        << "sizes " << together.result.size() << " and "
        << one_by_one.result.size();
    ASSERT_EQ(together.position, one_by_one.position);
    ASSERT_EQ(together.boxes, one_by_one.boxes);
    ASSERT_EQ(together.error, one_by_one.error);
  }
}

// A hit as both sides show it: by key, the word's place (line and column,
// or for FirstHit the offset of the key's place in it), the place of the
// key in the word, the similarity and the word's bytes.
struct Found {
  int32_t key;
  int64_t line;
  int64_t column;
  int64_t place;
  int32_t similarity;
  string word;
  friend bool operator==(const Found&, const Found&) = default;
  friend auto operator<=>(const Found&, const Found&) = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << f.key << ":" << f.line << ":" << f.column << ":" << f.place
             << ":" << f.similarity << ":" << testing::PrintToString(f.word);
}

// The records of a word-mode result file with labels and key memos: each
// entry's numbers, its key memo (matched to the keys in key order: a key's
// records follow those of every earlier key, each key's in text order) and
// its word.
std::vector<Found> RecordsOf(const string& result, bool first_hit,
                             const std::vector<string>& memos) {
  std::vector<Found> out;
  int32_t key = -1;
  int64_t last = -1;
  size_t at = 0;
  while (at < result.size()) {
    size_t end = result.find("\r\n", at);
    if (end == string::npos) end = result.size();
    const string entry = result.substr(at, end - at);
    at = end + 2;
    const size_t mark = entry.find(first_hit ? '@' : '#');
    const size_t memo_end = entry.find("\">", mark);
    EXPECT_NE(mark, string::npos) << entry;
    EXPECT_NE(memo_end, string::npos) << entry;
    if (mark == string::npos || memo_end == string::npos) return out;
    std::istringstream numbers(entry.substr(0, mark));
    int64_t n[5] = {};
    for (int64_t& v : n) numbers >> v;
    const string memo = entry.substr(mark + 3, memo_end - mark - 3);
    Found f{};
    if (first_hit) {  // work position, length, hit position, similarity
      f.place = n[2];
      f.similarity = static_cast<int32_t>(n[3]);
    } else {  // line, first and last column, key's place, similarity
      f.line = n[0];
      f.column = n[1];
      f.place = n[3];
      f.similarity = static_cast<int32_t>(n[4]);
    }
    f.word = entry.substr(memo_end + 2);
    const int64_t where = first_hit ? f.place : f.line * 100000 + f.column;
    // A key's records go on while the memo stays and the place grows
    // (NoCompare takes every word, also with FirstHit).
    if (key < 0 || memos[static_cast<size_t>(key)] != memo || where <= last) {
      do {
        ++key;
      } while (static_cast<size_t>(key) < memos.size() &&
               memos[static_cast<size_t>(key)] != memo);
    }
    EXPECT_LT(static_cast<size_t>(key), memos.size()) << memo;
    last = where;
    f.key = key;
    out.push_back(f);
  }
  return out;
}

class FoundHits : public HitSink {
 public:
  explicit FoundHits(bool first_hit) : first_hit_(first_hit) {}
  bool Take(const Hit& hit) override {
    if (first_hit_) {
      hits.push_back(Found{hit.Key, 0, 0, hit.Offset + hit.KeyOffset,
                           hit.Similarity, string(hit.Word)});
    } else {
      hits.push_back(Found{hit.Key, hit.Line, hit.Offset - hit.LineStart + 1,
                           hit.KeyOffset, hit.Similarity, string(hit.Word)});
    }
    EXPECT_TRUE(offsets.empty() || hit.Offset >= offsets.back());
    offsets.push_back(hit.Offset);
    return true;
  }
  std::vector<Found> hits;
  std::vector<int64_t> offsets;

 private:
  bool first_hit_;
};

// SeekText against the records TERPIX4X writes for the same settings in
// WordMode, with AllHits and with FirstHit: random keys, texts and
// settings (method, conversion, alphabet, pre-filter, least word length,
// jokers), Windows-1250 and UTF-8 texts with CR LF line ends (where grep's
// count of lines and TERPIX4X's agree), through small rings.
TEST(TextSearchDifferentialTest, HitsAreTheRecordsOfWordMode) {
  Draw d(20261218);
  int compared = 0;
  int utf8 = 0;
  int hits = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Trial t = RandomTrial(d);
    ParameterSet& p = t.params;
    p.CollectionMode = ValueWord::WordMode;
    p.CollectionState = ValueWord::KeyState;
    p.WordChecking = ValueWord::FullWord;
    p.LabelPart = ValueWord::withLabel;
    p.MemoPart = ValueWord::KeyMemo;
    p.KeyMemo = ValueWord::KeyWord;
    p.HitPart = ValueWord::SampleHit;
    if (FirstViolatedRule(p) != 0) continue;
    // Keys short enough that a record's head is never cut.
    string keys;
    std::istringstream lines(t.keys);
    for (string line; std::getline(lines, line);) {
      if (line.size() < 100) keys += line + "\n";
    }
    t.keys = keys;
    // CR LF line ends only.
    string sample;
    for (char c : t.sample) {
      if (c == '\n') sample += "\r\n";
      if (c != '\r' && c != '\n') sample += c;
    }
    t.sample = sample;
    if (d.OneIn(3)) {
      t.sample = Cp1250ToUtf8(t.sample);
      ++utf8;
    }
    t.sample_encoding = ChooseEncoding(TextEncoding::Auto, t.sample, false);
    t.capacity = 4096;
    // The text search's ring small, but holding the longest line whole (in
    // a line longer than the ring a word may be read over, for both sides
    // alike).
    size_t run = 0;
    size_t longest = 0;
    for (char c : t.sample) {
      run = c != '\r' && c != '\n' ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    int32_t ring = d.Of({64, 100, 127, 4096});
    if (static_cast<int32_t>(longest) * 2 + 8 > ring) ring = 4096;
    const bool first_hit = p.SeekingMethod == ValueWord::FirstHit;
    SCOPED_TRACE("trial " + std::to_string(trial) + " keys " +
                 testing::PrintToString(t.keys) + " sample " +
                 testing::PrintToString(t.sample) + " ring " +
                 std::to_string(ring));
    TextSearchSettings settings;
    settings.Params = p;
    KeyList list;
    ASSERT_EQ(list.AddKeyFile(settings, t.keys), "");
    const KeySet& set = list.Keys(t.sample_encoding == TextEncoding::Utf8);
    std::vector<string> memos;
    for (int32_t k = 0; k < set.size(); ++k) {
      string memo(set.Bytes(k));
      if (t.sample_encoding == TextEncoding::Utf8) memo = Utf8OfUnits(memo);
      memos.push_back(memo + (set.Joker(k) ? "*" : ""));
    }
    const Outcome written = RunTrial(t, KeyPass::kChosen);
    std::vector<Found> expected = RecordsOf(written.result, first_hit, memos);
    // The text search itself, with the sample's encoding as the run had it.
    ScopedTempDir dir;
    WriteFile("sample", t.sample);
    File input;
    ASSERT_TRUE(input.OpenRead("sample"));
    settings.Encoding = t.sample_encoding;
    FoundHits sink(first_hit);
    const SeekOutcome outcome =
        SeekTextThroughRing(settings, list, input, sink, ring);
    ASSERT_EQ(outcome.Error, "");
    EXPECT_EQ(outcome.Encoding, t.sample_encoding);
    std::vector<Found> got = sink.hits;
    std::stable_sort(
        got.begin(), got.end(),
        [](const Found& a, const Found& b) { return a.key < b.key; });
    // Where they first differ, when they do.
    size_t first = 0;
    while (first < got.size() && first < expected.size() &&
           got[first] == expected[first]) {
      ++first;
    }
    ASSERT_EQ(got, expected)
        << "sizes " << got.size() << " and " << expected.size()
        << ", first differ at " << first << ": "
        << (first < got.size() ? testing::PrintToString(got[first]) : "-")
        << " / "
        << (first < expected.size() ? testing::PrintToString(expected[first])
                                    : "-");
    ++compared;
    hits += static_cast<int>(got.size());
  }
  // The draw must reach most trials, UTF-8 texts and many hits.
  EXPECT_GT(compared, 200);
  EXPECT_GT(utf8, 50);
  EXPECT_GT(hits, 2000);
}

}  // namespace
}  // namespace seeker
