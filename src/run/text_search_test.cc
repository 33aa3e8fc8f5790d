// The text search for other programs: its hits by hand on small texts
// (text order, key order at one word, FirstHit, lines as grep counts them,
// line reports, a sink that stops), the line numbers against LF bytes
// counted in random texts through small rings, streams, keys as given, and
// the settings' messages.
#include "run/text_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "testutil.h"

namespace seeker {
namespace {

using std::string;

// A hit as the tests compare it.
struct Seen {
  // The key's index in KeyList order rather than its text, so one key given twice yields two
  // distinct Seen values at the same word.
  int32_t key;
  int64_t line;
  // The 1-based byte column in the line, computed in Collect::Take as Offset - LineStart + 1. It
  // counts bytes, not characters, so a two-byte UTF-8 letter earlier in the line moves the column
  // by two.
  int64_t column;
  int32_t similarity;
  string word;
  // Memberwise equality lets EXPECT_EQ compare whole vectors of hits, and the operator<< below
  // prints each side of a mismatch as key:line:column:similarity:word.
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.key << ":" << s.line << ":" << s.column << ":" << s.similarity
             << ":" << s.word;
}

// A sink that records every hit it is handed. It copies Word and LineText into owned strings
// during Take, because the Hit itself cannot be read for text once Take returns.
class Collect : public HitSink {
 public:
  bool Take(const Hit& hit) override {
    hits.push_back(hit);
    words.emplace_back(hit.Word);
    lines.emplace_back(hit.LineText);
    seen.push_back(Seen{hit.Key, hit.Line, hit.Offset - hit.LineStart + 1,
                        hit.Similarity, string(hit.Word)});
    // Returning false asks the search to stop. With stop_after 2, the second hit makes size 2, 2 <
    // 2 fails, and no third hit arrives. A negative stop_after never stops the search.
    return stop_after < 0 || static_cast<int>(seen.size()) < stop_after;
  }
  std::vector<Hit> hits;  // views no longer valid: positions only
  std::vector<string> words;
  std::vector<string> lines;
  std::vector<Seen> seen;
  int stop_after = -1;
};

// Seeks the keys of `key_line` in `text`, written to a file.
std::vector<Seen> Seek(const TextSearchSettings& settings,
                       const string& key_line, const string& text,
                       Collect* into = nullptr, int32_t ring = 0) {
  // Each call writes the text into its own temporary directory, so the file named "text" never
  // carries over from one case to the next.
  ScopedTempDir dir;
  WriteFile("text", text);
  KeyList keys;
  // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value. A rejected key line is reported, but the search still runs.
  EXPECT_EQ(keys.AddKeyLine(settings, key_line), "");
  File input;
  EXPECT_TRUE(input.OpenRead("text"));
  Collect own;
  // Tests that need raw positions or line texts pass their own Collect; otherwise a local one is
  // used and only its Seen list comes back.
  Collect& sink = into != nullptr ? *into : own;
  // A ring of 0 means the search's own buffer size; a positive ring forces the text to wrap
  // through a buffer that small.
  const SeekOutcome outcome =
      ring > 0 ? SeekTextThroughRing(settings, keys, input, sink, ring)
               : SeekText(settings, keys, input, sink);
  EXPECT_EQ(outcome.Error, "");
  return sink.seen;
}

// Only AssociationLimit and CollectionMode are changed; everything else keeps TERPIX4X's defaults.
// Every hit the tests below expect carries Similarity 100.
TextSearchSettings Exact() {
  TextSearchSettings s;
  s.Params.AssociationLimit = 100;
  s.Params.CollectionMode = ValueWord::WordMode;
  return s;
}

TEST(TextSearchTest, HitsByHand) {
  struct Case {
    const char* name;
    string keys;
    string text;
    std::vector<Seen> hits;
  };
  const std::vector<Case> cases = {
      {"text order over keys, and key order at one word",
       "korte alma",
       "alma korte\r\nKORTE x alma",
       {{1, 1, 1, 100, "alma"},
        {0, 1, 6, 100, "korte"},
        {0, 2, 1, 100, "KORTE"},
        {1, 2, 9, 100, "alma"}}},
      {"a key given twice reports each word twice, in key order",
       "alma alma",
       "x alma",
       {{0, 1, 3, 100, "alma"}, {1, 1, 3, 100, "alma"}}},
      {"LF LF is two line ends, CR LF one, a lone CR none",
       "alma",
       "alma\n\nalma\r\nalma\ralma",
       {{0, 1, 1, 100, "alma"},
        {0, 3, 1, 100, "alma"},
        {0, 4, 1, 100, "alma"},
        {0, 4, 6, 100, "alma"}}},
      {"accents and case folded by AccentFree",
       "korte",
       "k\xF6rte K\xD6RTE",
       {{0, 1, 1, 100, "k\xF6rte"}, {0, 1, 7, 100, "K\xD6RTE"}}},
      {"a joker key takes a stem followed by anything",
       "alma*",
       "almafa alm almak",
       {{0, 1, 1, 100, "almafa"}, {0, 1, 12, 100, "almak"}}},
      {"the data end at 0x1A",
       "alma",
       "alma\x1a alma",
       {{0, 1, 1, 100, "alma"}}},
      {"no key, no hit", "", "alma", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Seek(Exact(), c.keys, c.text), c.hits);
  }
}

TEST(TextSearchTest, FirstHitReportsEachKeysFirstHitInTextOrder) {
  TextSearchSettings s = Exact();
  s.Params.SeekingMethod = ValueWord::FirstHit;
  EXPECT_EQ(
      Seek(s, "korte alma", "x\nalma korte alma\nkorte"),
      (std::vector<Seen>{{1, 2, 1, 100, "alma"}, {0, 2, 6, 100, "korte"}}));
}

TEST(TextSearchTest, LineModeCarriesTheLineWithoutItsEnd) {
  TextSearchSettings s = Exact();
  s.Params.CollectionMode = ValueWord::LineMode;
  Collect sink;
  const std::vector<Seen> hits =
      Seek(s, "alma", "x\r\nalma y alma\r\nz\nalma", &sink);
  // One report per line and key: its first word.
  EXPECT_EQ(hits, (std::vector<Seen>{{0, 2, 1, 100, "alma"},
                                     {0, 4, 1, 100, "alma"}}));
  EXPECT_EQ(sink.lines, (std::vector<string>{"alma y alma", "alma"}));
}

TEST(TextSearchTest, ASinkThatWantsNoMoreStopsTheSearch) {
  // Two keys as well as one show that the stop also holds when hits of several keys are
  // interleaved.
  for (const char* keys : {"alma", "alma korte"}) {
    SCOPED_TRACE(keys);
    Collect sink;
    sink.stop_after = 2;
    const string text = "alma korte alma korte alma korte alma";
    EXPECT_EQ(Seek(Exact(), keys, text, &sink).size(), 2u);
  }
}

TEST(TextSearchTest, HitsOfAUtf8TextCountBytes) {
  // "Kovács" in UTF-8: á takes two bytes. The keys are sought one after
  // the other, and their hits come out in text order.
  const string text =
      "\xC5\x90 Kov\xC3\xA1"
      "cs\nkov\xC3\xA1"
      "cs k\xC3\xB6rte";
  Collect sink;
  const std::vector<Seen> hits =
      Seek(Exact(), "k\xC3\xB6rte Kovacs", text, &sink);
  EXPECT_EQ(hits, (std::vector<Seen>{{1, 1, 4, 100,
                                      "Kov\xC3\xA1"
                                      "cs"},
                                     {1, 2, 1, 100,
                                      "kov\xC3\xA1"
                                      "cs"},
                                     {0, 2, 9, 100, "k\xC3\xB6rte"}}));
  ASSERT_EQ(sink.hits.size(), 3u);
  EXPECT_EQ(sink.hits[0].Encoding, TextEncoding::Utf8);
  // Length counts bytes: six letters, one of them two bytes long, give 7.
  EXPECT_EQ(sink.hits[0].Length, 7);
}

// In text, upper starts after x, a space, moscow's 12 bytes and a space, at column 16. other
// differs in one letter and yields no hit.
TEST(TextSearchTest, LettersOfOtherScriptsMatchThemselvesInAUtf8Text) {
  // "Москва", "МОСКВА" (case folded), and "Масква" with another letter.
  const string moscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
  const string upper = "\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90";
  const string other = "\xD0\x9C\xD0\xB0\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
  const string text = "x " + moscow + " " + upper + " " + other;
  EXPECT_EQ(
      Seek(Exact(), moscow, text),
      (std::vector<Seen>{{0, 1, 3, 100, moscow}, {0, 1, 16, 100, upper}}));
}

// The line and its start against the LF bytes before each hit, and the
// word against the text's bytes at its offset, in random texts of short
// and long lines with every kind of line end, through rings far smaller
// than the text.
TEST(TextSearchTest, LinesCountAsGrepCountsThemAcrossTheRing) {
  std::mt19937 rng(20261217);
  // A uniform integer in [0, n-1] from the seeded generator, so every trial is repeatable.
  auto below = [&](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  static const char* const kWords[] = {"alma",   "korte", "x",
                                       "almafa", "Alma",  "szilva"};
  // The gaps give every kind of line end: LF, LF LF, CR LF, lone CR, CR CR and LF CR. Only LF is
  // expected to advance the line.
  static const char* const kGaps[] = {" ",  "\n",   "\r\n", "\r", "\n\n",
                                      ", ", "\r\r", "\n\r", "  "};
  for (int trial = 0; trial < 150; ++trial) {
    string text;
    const int target = 50 + below(1500);
    // One text in three uses a space as 19 gaps in 20, so lines outgrow the rings and a hit's line
    // starts well before what the ring still holds.
    const bool long_lines = below(3) == 0;
    while (static_cast<int>(text.size()) < target) {
      text += kWords[below(6)];
      text += long_lines && below(20) != 0 ? " " : kGaps[below(9)];
    }
    TextSearchSettings s = Exact();
    if (below(2) == 0) s.Params.CollectionMode = ValueWord::LineMode;
    // The rings are far shorter than most texts. 127, an odd size, moves the points where words
    // and line ends straddle the ring's edge.
    const int32_t ring = std::vector<int32_t>{64, 100, 127, 4096}[below(4)];

    SCOPED_TRACE("trial " + std::to_string(trial) + " ring " +
                 std::to_string(ring) + " text " +
                 testing::PrintToString(text));
    Collect sink;
    Seek(s, "alma korte", text, &sink, ring);
    // A text with no hit would check nothing below.
    ASSERT_FALSE(sink.hits.empty());
    int64_t last = -1;
    for (size_t i = 0; i < sink.hits.size(); ++i) {
      const Hit& hit = sink.hits[i];
      const auto offset = static_cast<size_t>(hit.Offset);
      ASSERT_GE(hit.Offset, last);  // text order
      last = hit.Offset;
      EXPECT_EQ(sink.words[i], text.substr(offset, sink.words[i].size()));
      // The expected line is the number of LF bytes before the hit plus one, so CR alone never
      // adds a line.
      const int64_t feeds =
          std::count(text.begin(), text.begin() + hit.Offset, '\n');
      EXPECT_EQ(hit.Line, feeds + 1) << "offset " << offset;
      // The search starts at offset - 1 to find the last LF strictly before the hit. Offset 0 is
      // kept out, because offset - 1 would wrap around as a size_t. The line starts one byte past
      // that LF, or at 0 when there is none.
      const size_t feed = text.rfind('\n', offset == 0 ? 0 : offset - 1);
      const int64_t start = feed == string::npos || offset == 0
                                ? 0
                                : static_cast<int64_t>(feed) + 1;
      EXPECT_EQ(hit.LineStart, start) << "offset " << offset;
    }
  }
}

// A stream is read once from its start, also a UTF-8 one with several
// keys, which one pass seeks: the hits are those of the same text in a
// file, and nothing is put in the temporary folder.
TEST(TextSearchTest, StreamsAreReadOnceFromTheirStart) {
  ScopedTempDir dir;
  // A named pipe makes OpenRead give a stream, which cannot be rewound, so the encoding must be
  // chosen from data the search has already read.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkdir("tmp", 0700), 0);
  const string tmp = dir.path() + "/tmp";
  const char* old_tmp = std::getenv("TMPDIR");
  const string kept_tmp = old_tmp != nullptr ? old_tmp : "";
  // TMPDIR points at an empty folder, so any file the search spilled there would fail the is_empty
  // check below.
  ASSERT_EQ(setenv("TMPDIR", tmp.c_str(), 1), 0);
  struct Case {
    const char* name;
    string keys;
    string text;
    TextEncoding encoding;
    size_t hits;
  };
  // 200000 spaces make a text longer than a pipe holds at once, so the writer blocks until the
  // search reads on.
  const string big(200000, ' ');
  const std::vector<Case> cases = {
      {"Windows-1250", "alma korte", "alma k\xF6rte\n" + big + "alma",
       TextEncoding::Windows1250, 3},
      // Looked at ahead: the first block tells UTF-8.
      {"UTF-8, one key", "korte", "k\xC3\xB6rte\n" + big + "korte",
       TextEncoding::Utf8, 2},
      {"UTF-8, two keys", "alma korte", "k\xC3\xB6rte alma", TextEncoding::Utf8,
       2},
      // Longer than what a pipe holds at once.
      {"UTF-8, three keys", "alma korte szilva",
       "k\xC3\xB6rte\n" + big + "alma szilva\n" + big + "korte",
       TextEncoding::Utf8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening a FIFO blocks until both a reader and a writer have it open, so the writing has to
    // run on another thread while this one opens and reads.
    std::thread writer([&] {
      File out;
      ASSERT_TRUE(out.Create("pipe"));
      out.Write(c.text);
      out.Close();
    });
    File input;
    ASSERT_TRUE(input.OpenRead("pipe"));
    ASSERT_TRUE(input.Stream());
    TextSearchSettings s = Exact();
    KeyList keys;
    ASSERT_EQ(keys.AddKeyLine(s, c.keys), "");
    Collect sink;
    const SeekOutcome outcome = SeekText(s, keys, input, sink);
    // What the search left unread is drained, so the writer ends.
    char rest[4096];
    while (input.Read(rest, sizeof rest) > 0) {
    }
    writer.join();
    EXPECT_EQ(outcome.Encoding, c.encoding);
    EXPECT_EQ(sink.hits.size(), c.hits);
    EXPECT_EQ(outcome.Error, "");
    // The hits must equal those of the same text read from a plain file.
    EXPECT_EQ(sink.seen, Seek(s, c.keys, c.text));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
  // TMPDIR is restored, or removed if it was unset, so later tests see the environment as it was.
  if (old_tmp != nullptr) {
    setenv("TMPDIR", kept_tmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(TextSearchTest, KeysAreTakenAsTheKeyLoopTakesThem) {
  struct Case {
    const char* name;
    ValueWord word_type;
    string bytes;
    std::vector<string> texts;
  };
  // In the first case, blanks, commas, empty lines and a tab-only line give no key, a lone CR
  // separates szilva from barack, and the joker keeps its "*". Text is UTF-8 even for a
  // Windows-1250 file: the one-byte accented letter comes back as two bytes. A LongWords file is
  // one key trimmed of blanks and the 0x1A end; a file of blanks alone gives no key at all.
  const std::vector<Case> cases = {
      {"words, jokers and lines of a Windows-1250 file",
       ValueWord::Normal,
       "  alma, k\xF6rte*  x\r\n\r\n \t\r\nszilva\rbarack\n",
       {"alma", "k\xC3\xB6rte*", "x", "szilva", "barack"}},
      {"a UTF-8 file: other letters kept as they are given",
       ValueWord::Normal,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA k\xC3\xB6rte\n",
       {"\xC5\x81\xC3\xB3"
        "d\xC5\xBA",
        "k\xC3\xB6rte"}},
      {"a long key: the whole file",
       ValueWord::LongWords,
       "  alma korte\r\n\x1a",
       {"alma korte"}},
      {"a long key of nothing", ValueWord::LongWords, " \r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSearchSettings s;
    EXPECT_TRUE(SetWord(s.Params.WordType, c.word_type));
    KeyList keys;
    ASSERT_EQ(keys.AddKeyFile(s, c.bytes), "");
    std::vector<string> texts;
    for (int32_t k = 0; k < keys.size(); ++k) texts.emplace_back(keys.Text(k));
    EXPECT_EQ(texts, c.texts);
  }
}

TEST(TextSearchTest, EachKeyCarriesItsOwnPlan) {
  TextSearchSettings s;
  s.Params.WordChecking = ValueWord::FrameUsage;
  s.Params.FrameFactor = 200;
  KeyList keys;
  ASSERT_EQ(keys.AddKeyLine(s, "alma korte* szilva"), "");
  const KeySet& set = keys.Keys();
  ASSERT_EQ(set.size(), 3);
  // Before the first joker key frames; from it on whole words.
  EXPECT_TRUE(set.FrameUsage(0));
  // 8 equals alma's four letters times FrameFactor 200 / 100.
  EXPECT_EQ(set.FrameLength(0), 8);
  EXPECT_FALSE(set.Joker(0));
  EXPECT_TRUE(set.Joker(1));
  EXPECT_FALSE(set.FrameUsage(1));
  // szilva is no joker but follows one, so it compares whole words, as joker_taken_ makes every
  // later key do.
  EXPECT_FALSE(set.Joker(2));
  EXPECT_FALSE(set.FrameUsage(2));
  // The settings themselves are not touched.
  EXPECT_EQ(s.Params.WordChecking, ValueWord::FrameUsage);
}

TEST(TextSearchTest, ALongKeyIsSoughtOnce) {
  TextSearchSettings s = Exact();
  s.Params.WordType = ValueWord::LongWords;
  s.Params.CompareMethod = ValueWord::SubString;
  s.Params.Alphabet = ValueWord::Extended;
  s.Params.CollectionMode = ValueWord::LineMode;
  ScopedTempDir dir;
  WriteFile("text", "x\nalma korte\n");
  KeyList keys;
  ASSERT_EQ(keys.AddKeyFile(s, "korte\r\n"), "");
  File input;
  ASSERT_TRUE(input.OpenRead("text"));
  Collect sink;
  EXPECT_EQ(SeekText(s, keys, input, sink).Error, "");
  // SubString comparison finds the long key inside the line "alma korte" at column 6, and exactly
  // one hit comes out.
  EXPECT_EQ(sink.seen, (std::vector<Seen>{{0, 2, 6, 100, "korte"}}));
}

TEST(TextSearchTest, SettingsSayWhatIsWrong) {
  struct Case {
    const char* name;
    const char* value;
    string error;  // a part of the message; empty: accepted
  };
  // Names are matched without regard to case. A refused value must be left out of the settings, so
  // AssociationLimit keeps its default 70 after each error.
  const std::vector<Case> cases = {
      {"AssociationLimit", "80", ""},
      {"associationlimit", "$50", ""},
      {"AssociationLimit", "101", "[ 0-100 ]"},
      {"AssociationLimit", "many", "AssociationLimit=many"},
      {"CompareMethod", "Fuzzy", "Associative2"},
      {"TextEncoding", "utf8", ""},
      {"TextEncoding", "Latin2", "Windows1250"},
      {"Threshold", "80", "no such setting: Threshold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(string(c.name) + "=" + c.value);
    TextSearchSettings s;
    const string error = SetSetting(s, c.name, c.value);
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), string::npos) << error;
      // A refused value leaves the setting as it was.
      EXPECT_EQ(s.Params.AssociationLimit, 70);
    }
  }
  TextSearchSettings s;
  ASSERT_EQ(SetSetting(s, "AssociationLimit", "80"), "");
  EXPECT_EQ(s.Params.AssociationLimit, 80);
  ASSERT_EQ(SetSetting(s, "TextEncoding", "UTF8"), "");
  EXPECT_EQ(s.Params.TextEncoding, TextEncoding::Utf8);
}

TEST(TextSearchTest, SettingsFileIsReadAndNeverWritten) {
  ScopedTempDir dir;
  const string good =
      "[ x ]\r\nAssociationLimit=85\r\nCompareMethod=SubString\r\n";
  WriteFile("good.ini", good);
  WriteFile("bad.ini", "AssociationLimit=85\r\nLimit=3\r\n");
  TextSearchSettings s;
  // The section header "[ x ]" is accepted, and the file's bytes are unchanged after reading.
  EXPECT_EQ(ReadSettingsFile("good.ini", s), "");
  EXPECT_EQ(s.Params.AssociationLimit, 85);
  EXPECT_EQ(s.Params.CompareMethod, ValueWord::SubString);
  EXPECT_EQ(ReadFile("good.ini"), good);
  TextSearchSettings t;
  EXPECT_EQ(ReadSettingsFile("bad.ini", t),
            "bad.ini:2: no such setting: Limit=3");
  EXPECT_EQ(t.Params.AssociationLimit, 70);  // nothing taken from it
  const string missing = ReadSettingsFile("none.ini", t);
  // For a missing file, the message starts with its name and ": ", and reading does not create the
  // file.
  EXPECT_EQ(missing.rfind("none.ini: ", 0), 0u) << missing;
  EXPECT_FALSE(FileExists("none.ini"));
}

TEST(TextSearchTest, CheckSettingsNamesWhatCannotBeSought) {
  struct Case {
    const char* name;
    void (*set)(ParameterSet&);
    const char* error;  // a part of the message; nullptr: accepted
  };
  // Only AllHits and FirstHit pass, KeyState is required, and WordMode together with FrameUsage
  // breaks a consistency rule.
  const std::vector<Case> cases = {
      {"defaults", [](ParameterSet&) {}, nullptr},
      {"FirstHit",
       [](ParameterSet& p) { p.SeekingMethod = ValueWord::FirstHit; }, nullptr},
      {"NextHit", [](ParameterSet& p) { p.SeekingMethod = ValueWord::NextHit; },
       "AllHits or FirstHit"},
      {"LastHit", [](ParameterSet& p) { p.SeekingMethod = ValueWord::LastHit; },
       "AllHits or FirstHit"},
      {"absent keys",
       [](ParameterSet& p) { p.CollectionState = ValueWord::AntiKeyState; },
       "KeyState"},
      {"a consistency rule",
       [](ParameterSet& p) {
         p.CollectionMode = ValueWord::WordMode;
         p.WordChecking = ValueWord::FrameUsage;
       },
       "the settings break the rule"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSearchSettings s;
    c.set(s.Params);
    const string error = CheckSettings(s);
    if (c.error == nullptr) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), string::npos) << error;
      // The message holds no CR, keeping it the single line that callers print.
      EXPECT_EQ(error.find('\r'), string::npos);
    }
  }
}

}  // namespace
}  // namespace seeker
