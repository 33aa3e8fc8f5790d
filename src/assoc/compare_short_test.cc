#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "assoc/compare.h"
#include "assoc/compare_detail.h"
#include "gtest/gtest.h"
#include "support/assoc_testing.h"

namespace seeker {
namespace {

enum class Form { kWord, kReversed };

// One short comparison with Conversion None, FullWord and the given joker.
struct ShortRun {
  ParameterSet params;
  ShortText key;
  ShortText word;
  ShortWork work{};
  MatcherProbe probe;
  bool joker = false;

  ShortRun(std::string_view k, std::string_view w, bool is_joker = false)
      : key(k), word(w), joker(is_joker) {
    params.Conversion = ValueWord::None;
  }
  // The key's plan: frames as WordChecking asks for them.
  ShortInput Input(int32_t frame_length = 0) const {
    const KeyPlan plan{joker, params.WordChecking == ValueWord::FrameUsage,
                       frame_length};
    return ShortInput{params, key, word, plan, 0};
  }
  CompareTerms Run(Form form) {
    ShortInput in = Input();
    return form == Form::kWord
               ? CompareWord(in, 1, word.size(), work, nullptr, &probe)
               : CompareWordReversed(in, 1, word.size(), work, nullptr, &probe);
  }
  // The work array over the section: sample-word positions for the key
  // against the word, key positions for the word against the key.
  std::vector<int32_t> Section(Form form) const {
    int32_t n = form == Form::kWord ? word.size() : key.size();
    return std::vector<int32_t>(work.begin() + 1, work.begin() + 1 + n);
  }
};

struct TermsCase {
  const char* key;
  const char* word;
  Form form;
  bool joker;
  int32_t similarity;
  int32_t common;
  int32_t defects;
  int32_t base;
};

constexpr TermsCase kTermsCases[] = {
    {"ALMA", "ALMA", Form::kWord, false, 100, 4, 0, 4},
    {"ALMA", "LAMA", Form::kWord, false, 75, 4, 1, 4},
    // A longer word divides by its own length: 66.67 truncated.
    {"ALMA", "ALMAFA", Form::kWord, false, 66, 4, 0, 6},
    // Reversed order keeps every character and breaks the order five times.
    {"ABCDEF", "FEDCBA", Form::kWord, false, 16, 6, 5, 6},
    {"AB", "BA", Form::kWord, false, 50, 2, 1, 2},
    {"ABC", "XYZ", Form::kWord, false, 0, 0, 0, 3},
    // A joker key divides by its own length: the word may go on.
    {"ALMA", "ALMAFA", Form::kWord, true, 100, 4, 0, 4},
    {"ALMA", "ALMAFA", Form::kReversed, true, 100, 4, 0, 4},
    {"ABBA", "BABA", Form::kWord, false, 50, 4, 2, 4},
    {"ABBA", "BABA", Form::kReversed, false, 75, 4, 1, 4},
    {"BARACK", "ABCABC", Form::kWord, false, 33, 4, 2, 6},
    {"BARACK", "ABCABC", Form::kReversed, false, 50, 3, 0, 6},
    {"ALMA", "LAMA", Form::kReversed, false, 75, 4, 1, 4},
    // A shorter word divides by the key's length, in both forms.
    {"ALMAFA", "ALMA", Form::kWord, false, 66, 4, 0, 6},
    {"ALMAFA", "ALMA", Form::kReversed, false, 66, 4, 0, 6},
    // The first placed position never counts as a break.
    {"BA", "AB", Form::kWord, false, 50, 2, 1, 2},
    {"B", "AB", Form::kWord, false, 50, 1, 0, 2},
};

TEST(CompareWord, SimilarityTerms) {
  for (const TermsCase& c : kTermsCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word +
                 (c.form == Form::kWord ? " aPSF" : " aPSF_R") +
                 (c.joker ? " joker" : ""));
    ShortRun run(c.key, c.word, c.joker);
    CompareTerms t = run.Run(c.form);
    EXPECT_EQ(c.similarity, t.Similarity);
    EXPECT_EQ(c.common, t.CommonPartLgt);
    EXPECT_EQ(c.defects, t.DefectNumber);
    EXPECT_EQ(c.base, t.BaseLength);
  }
}

struct TraceCase {
  Form form;
  const char* key;
  const char* word;
  std::vector<int32_t> work;
  std::vector<SectionCall> calls;
  int32_t similarity;
};

// Placements traced by hand through the matcher's steps (Conversion None,
// no joker), with the nested calls in the order they are made.
const TraceCase kTracedCases[] = {
    {Form::kWord, "ABA", "BBA", {2, 0, 3}, {{1, 3, 1}}, 66},
    {Form::kWord, "ABBA", "BABA", {3, -4, 2, 1}, {{1, 4, 1}, {1, 1, 3}}, 50},
    {Form::kReversed,
     "ALMA",
     "LAMA",
     {2, 1, 3, -4},
     {{1, 4, 1}, {2, 2, 1}},
     75},
    {Form::kWord,
     "ABAA",
     "BAA",
     {2, -3, -4},
     {{1, 4, 1}, {1, 1, 3}, {1, 1, 1}},
     75},
    {Form::kWord,
     "ABCCABC",
     "BCABC",
     {2, 4, -5, -6, -7},
     {{1, 7, 1}, {1, 3, 1}},
     71},
    {Form::kWord,
     "CAAABCA",
     "BCACAAA",
     {5, -6, -7, 1, 3, -4, 2},
     {{1, 7, 1}, {1, 2, 4}},
     71},
    {Form::kWord,
     "CCBCBACCB",
     "BBBACC",
     {3, 5, 5, 6, -7, -8},
     {{1, 9, 1}, {4, 5, 1}},
     66},
    {Form::kReversed,
     "ABBCBCC",
     "CBACCBBCB",
     {3, 6, -7, -8, -9, 5, 4},
     {{1, 9, 1}, {4, 5, 6}},
     55},
    {Form::kWord,
     "BBBBAABAABBB",
     "ABAAABBB",
     {5, 7, -8, -9, 9, -10, -11, -12},
     {{1, 12, 1}, {7, 9, 1}, {6, 6, 4}, {8, 8, 5}},
     66},
    {Form::kReversed,
     "ABAABAAA",
     "BAAAAAABAA",
     {7, -8, -9, -10, 1, 4, -5, -3},
     {{1, 10, 1}, {1, 3, 5}},
     60},
    {Form::kWord, "ALMA", "LAMA", {2, 1, 3, -4}, {{1, 4, 1}}, 75},

    // Key ABA on the word BA. A (1) finds no free A before position 2 and
    // takes it, at the end of the section, so the run cannot go on. B (2)
    // takes position 1 and a run begins; A (3) goes on at position 2, the
    // head of the older run of 1: the takeover reaches the end of the
    // section, so the older run's key position 1 is placed again from the
    // section's start (1, 1, 1), finds no place and the key is done.
    {Form::kWord, "ABA", "BA", {2, -3}, {{1, 3, 1}, {1, 1, 1}}, 66},
    // Key ABA on the word BAA. A (1) takes 2, B (2) does not go on at 3 and
    // takes 1, A (3) goes on at 2 over the older head of 1; the key ends
    // with a free position 3 behind the takeover, so key position 1 gets a
    // new place from 3 on (1, 1, 3) and takes it.
    {Form::kWord, "ABA", "BAA", {2, -3, 1}, {{1, 3, 1}, {1, 1, 3}}, 66},
    // Key AABA on the word BAA. A A (1, 2) make the run 2..3; B (3) takes 1
    // and A (4) goes on over the older head at 2. The takeover stops at 3,
    // where the older run goes on with 2: as 4 >= 2 the runs are
    // separated, 2 becomes a head at 3, and key position 1 seeks a new
    // place from 3 on (1, 1, 3), where the head 2 is not taken over.
    {Form::kWord, "AABA", "BAA", {3, -4, 2}, {{1, 4, 1}, {1, 1, 3}}, 50},
    // Key ABBABAB on the word BABABA. The key places the runs 1 -2 at 2..3,
    // 3 -4 at 5..6 and 5 at 1; A B (6, 7) go on at 2..3 over the run of 1,
    // and the key ends with position 4 free: key positions 1..2 are placed
    // again from 4 on (1, 2, 4). There A takes 4 and B goes on at 5 over
    // the head 3; the nested key ends at 6, where the older run goes on
    // with 4, more than the 2 placed at 5: the takeover is undone (5 gets
    // its 3 back) and B seeks another place, which it does not find.
    {Form::kWord,
     "ABBABAB",
     "BABABA",
     {5, -6, -7, 1, 3, -4},
     {{1, 7, 1}, {1, 2, 4}},
     71},
};

TEST(CheckSection, HandTracedPlacements) {
  for (const TraceCase& c : kTracedCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word +
                 (c.form == Form::kWord ? " aPSF" : " aPSF_R"));
    ShortRun run(c.key, c.word);
    CompareTerms t = run.Run(c.form);
    EXPECT_EQ(c.work, run.Section(c.form));
    EXPECT_EQ(c.calls, run.probe.Calls);
    EXPECT_EQ(c.similarity, t.Similarity);
  }
}

TEST(CompareWord, ClearsOnlyItsOwnSection) {
  ShortRun run("ALMA", "XXLAMAXX");
  run.work.fill(77);
  ShortInput in = run.Input();
  CompareTerms t = CompareWord(in, 3, 6, run.work, nullptr);
  EXPECT_EQ(75, t.Similarity);
  EXPECT_EQ(77, run.work[2]);
  EXPECT_EQ(2, run.work[3]);
  EXPECT_EQ(1, run.work[4]);
  EXPECT_EQ(3, run.work[5]);
  EXPECT_EQ(-4, run.work[6]);
  EXPECT_EQ(77, run.work[7]);
}

TEST(CompareWord, EmptyKeyOrWordGivesZero) {
  ShortRun no_key("", "ALMA");
  EXPECT_EQ(0, no_key.Run(Form::kWord).Similarity);
  EXPECT_EQ(0, no_key.Run(Form::kReversed).Similarity);
  ShortRun no_word("ALMA", "");
  EXPECT_EQ(0, no_word.Run(Form::kWord).Similarity);
  EXPECT_EQ(0, no_word.Run(Form::kReversed).Similarity);
}

// 255 characters: the pattern position steps to 256 past the last one.
TEST(CompareWord, LongestTexts) {
  std::string all_a(255, 'A');
  std::string mixed;
  for (int i = 0; i < 255; ++i) mixed.push_back(static_cast<char>('A' + i % 7));
  for (Form form : {Form::kWord, Form::kReversed}) {
    ShortRun same(mixed, mixed);
    CompareTerms t = same.Run(form);
    EXPECT_EQ(100, t.Similarity);
    EXPECT_EQ(255, t.CommonPartLgt);
    EXPECT_EQ(0, t.DefectNumber);
    EXPECT_EQ(1, same.Section(form).front());
    EXPECT_EQ(-255, same.Section(form).back());
    ShortRun a(all_a, all_a);
    EXPECT_EQ(100, a.Run(form).Similarity);
    // The 254 characters of the word all find a place; the key's last one
    // stays without one: 254 * 100 div 255.
    ShortRun shorter(all_a, all_a.substr(1));
    EXPECT_EQ(99, shorter.Run(form).Similarity);
  }
  // The 255th key character is the only one that fits.
  ShortRun last(std::string(254, 'B') + "A", "A");
  CompareTerms t = last.Run(Form::kWord);
  EXPECT_EQ(255, last.work[1]);
  EXPECT_EQ(1, t.CommonPartLgt);
  EXPECT_EQ(255, t.BaseLength);
  EXPECT_EQ(0, t.Similarity);  // 100 div 255
}

TEST(CheckSection, NestsOneLevelPerRunOfTheChain) {
  for (int32_t width : {4, 5, 21}) {
    SCOPED_TRACE(width);
    std::string w = AlternatingWord(width);
    ShortRun run(SuffixChainKey(w), SuffixChainSample(w));
    ASSERT_LE(run.key.size(), 255);
    run.Run(Form::kWord);
    EXPECT_EQ(SuffixChainCalls(width), run.probe.Calls);
    EXPECT_EQ(width - 1, run.probe.MaxPending);
  }
}

struct AssocCase {
  const char* key;
  const char* word;
  ValueWord method;
  int32_t similarity;
};

constexpr AssocCase kAssocCases[] = {
    {"ABBA", "BABA", ValueWord::Associative, 50},
    {"ABBA", "BABA", ValueWord::Associative2, 75},
    {"BARACK", "ABCABC", ValueWord::Associative, 33},
    {"BARACK", "ABCABC", ValueWord::Associative2, 50},
    {"ALMA", "ALMA", ValueWord::Associative2, 100},
    {"ALMAFA", "ALMA", ValueWord::Associative2, 66},
};

TEST(CompareAssociativeShort, OneOrBothDirections) {
  for (const AssocCase& c : kAssocCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word);
    ShortRun run(c.key, c.word);
    EXPECT_TRUE(SetWord(run.params.CompareMethod, c.method));
    CompareResult r = CompareAssociativeShort(run.Input(), run.work, nullptr);
    EXPECT_EQ(c.similarity, r.Similarity);
    EXPECT_EQ(0, r.Offset);
  }
}

// Hand-worked: which directions the bounds leave out and what remains.
struct BoundedCase {
  const char* key;
  const char* word;
  ValueWord method;
  int32_t limit;
  int32_t similarity;
};

constexpr BoundedCase kBoundedCases[] = {
    // Both directions can reach 70 (4 of 4 positions): both run, 100.
    {"ALMA", "ALMA", ValueWord::Associative2, 70, 100},
    // ABBA / BABA: 50 forward, 75 back; both bounds are 4 * 100 div 4.
    {"ABBA", "BABA", ValueWord::Associative2, 75, 75},
    {"ABBA", "BABA", ValueWord::Associative, 50, 50},
    // AB / AAAA, base 4: the word has 4 key characters (the forward
    // direction runs: A placed once, 25), the key 1 word character (the
    // back direction, at most 25, is left out for a limit of 30).
    {"AB", "AAAA", ValueWord::Associative2, 30, 25},
    // ALMAFA / XYZ: no common character, neither direction runs.
    {"ALMAFA", "XYZ", ValueWord::Associative2, 1, 0},
    // A limit of 0 runs both directions even without common characters.
    {"ALMAFA", "XYZ", ValueWord::Associative2, 0, 0},
    // BARACK / ABCABC: forward 33, back 50; at the limit 50 the forward
    // bound (6 word characters in the key, 100) lets it run, and the
    // larger value is kept.
    {"BARACK", "ABCABC", ValueWord::Associative2, 50, 50},
};

TEST(CompareAssociativeBounded, HandWorkedCases) {
  for (const BoundedCase& c : kBoundedCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word);
    ShortRun run(c.key, c.word);
    EXPECT_TRUE(SetWord(run.params.CompareMethod, c.method));
    run.params.AssociationLimit = c.limit;
    EXPECT_EQ(c.similarity, CompareAssociativeBounded(run.Input(), run.work));
  }
}

// Associative (one time in four) or Associative2, and one of the limits.
template <class Pick, size_t N>
void DrawSettings(ShortRun& run, Pick& pick, const int32_t (&limits)[N]) {
  run.params.CompareMethod =
      Either<ValueWord::Associative, ValueWord::Associative2>(pick(0, 3) == 0);
  run.params.AssociationLimit = limits[pick(0, static_cast<int32_t>(N) - 1)];
}

// Random keys and words: the placed positions of each direction never
// exceed the positions of its section holding a pattern character, and
// the bounded comparison reaches the limit exactly when the whole one does,
// with the same Similarity then.
TEST(CompareAssociativeBounded, AgreesWithTheWholeComparisonAtTheLimit) {
  std::mt19937 rng(20261216);
  auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  static constexpr int32_t kLimits[] = {0, 1, 30, 50, 66, 70, 75, 100};
  int64_t left_out = 0;  // directions the bounds left out
  for (int round = 0; round < 20000; ++round) {
    const char* letters = round % 3 == 0 ? "ABC" : "ABCDEFLMXZ";
    const int32_t alphabet = round % 3 == 0 ? 3 : 10;
    std::string key;
    std::string word;
    const int32_t key_length = pick(1, round % 10 == 0 ? 90 : 14);
    const int32_t word_length = pick(1, round % 10 == 1 ? 90 : 14);
    for (int32_t i = 0; i < key_length; ++i) {
      key += letters[pick(0, alphabet - 1)];
    }
    for (int32_t i = 0; i < word_length; ++i) {
      word += letters[pick(0, alphabet - 1)];
    }
    ShortRun run(key, word, pick(0, 3) == 0);
    DrawSettings(run, pick, kLimits);
    SCOPED_TRACE(key + " / " + word + " limit " +
                 std::to_string(run.params.AssociationLimit));
    auto holding = [](const std::string& section, const std::string& pattern) {
      int32_t n = 0;
      for (char c : section) n += pattern.find(c) != std::string::npos;
      return n;
    };
    CompareTerms forward = run.Run(Form::kWord);
    CompareTerms back = run.Run(Form::kReversed);
    EXPECT_LE(forward.CommonPartLgt, holding(word, key));
    EXPECT_LE(back.CommonPartLgt, holding(key, word));
    const int32_t needed = run.params.AssociationLimit * forward.BaseLength;
    left_out += holding(word, key) * 100 < needed;
    left_out += holding(key, word) * 100 < needed;
    const int32_t whole =
        CompareAssociativeShort(run.Input(), run.work, nullptr).Similarity;
    const int32_t bounded = CompareAssociativeBounded(run.Input(), run.work);
    if (whole >= run.params.AssociationLimit) {
      EXPECT_EQ(whole, bounded);
    } else {
      EXPECT_LT(bounded, run.params.AssociationLimit);
    }
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(left_out, 1000);  // the bounds were put to the test
}

// Random keys and words, one word held against many keys: the comparison
// with the order bound reaches the limit exactly when the whole one does,
// with the same Similarity then. Letters drawn from ten, or without
// repeating, so that many pairs have no repeated pair and the bound is the
// order of the letters.
TEST(CompareAssociativeOrdered, AgreesWithTheWholeComparisonAtTheLimit) {
  std::mt19937 rng(20261218);
  auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  static constexpr int32_t kLimits[] = {1, 30, 50, 66, 70, 75, 100};
  auto draw = [&](int32_t length, bool distinct) {
    std::string s;
    std::string pool = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int32_t i = 0; i < length; ++i) {
      // Past 26 letters the letters repeat.
      const bool once = distinct && i < 26;
      if (!once) {
        s += "ABCDEFGHIJ"[pick(0, 9)];
        continue;
      }
      const auto at =
          static_cast<size_t>(pick(0, static_cast<int32_t>(pool.size()) - 1));
      s += pool[at];
      pool.erase(at, 1);
    }
    return s;
  };
  OrderBound held;
  int64_t left_out = 0;  // directions the order bound left out
  for (int round = 0; round < 2000; ++round) {
    const int32_t longest = round % 10 == 0 ? 70 : 14;
    const std::string word =
        draw(pick(1, std::min(longest, 26)), round % 2 == 0);
    const ShortText w(word);
    held.Hold(w.data(), w.size());
    for (int key_round = 0; key_round < 10; ++key_round) {
      const std::string key = draw(pick(1, longest), pick(0, 1) == 0);
      ShortRun run(key, word, pick(0, 3) == 0);
      DrawSettings(run, pick, kLimits);
      SCOPED_TRACE(key + " / " + word + " limit " +
                   std::to_string(run.params.AssociationLimit));
      const int32_t whole =
          CompareAssociativeShort(run.Input(), run.work, nullptr).Similarity;
      const int32_t word_in_key = word.size();  // no count bound
      const int32_t key_in_word = key.size();
      const int32_t ordered = CompareAssociativeOrdered(
          run.Input(), run.work, word_in_key, key_in_word, &held);
      if (whole >= run.params.AssociationLimit) {
        EXPECT_EQ(whole, ordered);
      } else {
        EXPECT_LT(ordered, run.params.AssociationLimit);
      }
      const int32_t unbounded = CompareAssociativeWithin(
          run.Input(), run.work, word_in_key, key_in_word);
      left_out += unbounded != ordered;
      if (testing::Test::HasFailure()) return;
    }
    held.Release();
  }
  EXPECT_GT(left_out, 500);  // the bound left directions out
}

struct FrameCase {
  const char* key;
  const char* word;
  int32_t frame_length;
  int32_t limit;
  ValueWord seeking;
  int32_t similarity;
  int32_t offset;
  int32_t first;
  int32_t last;
};

constexpr FrameCase kFrameCases[] = {
    // Frames QWER (0), ERTY (0), TYAL (50), YALM (75): at the limit.
    {"ALMA", "QWERTYALMAKLZX", 4, 70, ValueWord::FirstFrame, 75, 5, 6, 9},
    {"ALMA", "QWERTYALMAKLZX", 4, 70, ValueWord::NextFrame, 75, 5, 6, 9},
    // One byte on after each best frame, up to ALMA (100).
    {"ALMA", "QWERTYALMAKLZX", 4, 70, ValueWord::MaxFrame, 100, 6, 7, 10},
    // XALM 75, ALMY 75, LMYY 50: none reaches 80. The first best frame
    // counts; MaxFrame returns to it, the others stay on the last frame.
    {"ALMA", "XALMYY", 4, 80, ValueWord::FirstFrame, 75, 0, 3, 6},
    {"ALMA", "XALMYY", 4, 80, ValueWord::NextFrame, 75, 0, 3, 6},
    {"ALMA", "XALMYY", 4, 80, ValueWord::MaxFrame, 75, 0, 1, 4},
    // NextFrame stops at the first frame at the limit.
    {"ALMA", "ALMAALMA", 4, 70, ValueWord::NextFrame, 100, 0, 1, 4},
    // A word shorter than the frame is one frame, the whole word.
    {"ALMAFA", "ALMA", 6, 60, ValueWord::FirstFrame, 66, 0, 1, 4},
    // A key of one character with FrameLength 0: frames of one character.
    {"A", "XYA", 0, 70, ValueWord::FirstFrame, 100, 2, 3, 3},
    {"A", "XYAZ", 0, 70, ValueWord::MaxFrame, 100, 2, 3, 3},
};

TEST(SeekFrameShort, FrameSearches) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word + " " +
                 std::string(ValueWordName(c.seeking)));
    ShortRun run(c.key, c.word);
    run.params.CompareMethod = ValueWord::Associative;
    run.params.WordChecking = ValueWord::FrameUsage;
    EXPECT_TRUE(SetWord(run.params.FrameSeeking, c.seeking));
    run.params.AssociationLimit = c.limit;
    CompareResult r =
        CompareAssociativeShort(run.Input(c.frame_length), run.work, nullptr);
    EXPECT_EQ(c.similarity, r.Similarity);
    EXPECT_EQ(c.offset, r.Offset);
    EXPECT_EQ(c.first, r.FrameFirst);
    EXPECT_EQ(c.last, r.FrameLast);
  }
}

TEST(SeekFrameShort, Associative2TakesTheBetterDirectionPerFrame) {
  // Frame BABA of XBABA: 50 one way, 75 the other.
  ShortRun run("ABBA", "XBABA");
  run.params.CompareMethod = ValueWord::Associative2;
  run.params.WordChecking = ValueWord::FrameUsage;
  run.params.FrameSeeking = ValueWord::MaxFrame;
  CompareResult r = SeekFrameShort(run.Input(4), run.work, nullptr);
  EXPECT_EQ(75, r.Similarity);
  EXPECT_EQ(1, r.Offset);
  EXPECT_EQ(2, r.FrameFirst);
  EXPECT_EQ(5, r.FrameLast);
}

}  // namespace
}  // namespace seeker
