/*
 * Checks the matcher's section walk. FirstInWalk, which picks the first candidate position on a
 * circular walk, is tested against hand-worked cases. CompareWord and CompareWordReversed, run
 * with a probe, are tested against PlainPlacement on random inputs: the work entries and the
 * recorded calls must agree.
 */
#include "assoc/matcher.h"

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

TEST(FirstInWalk, GoesRoundFromSToBeforeS0) {
  struct Case {
    const char* name;
    uint64_t candidates;  // bit i - 1 for position i
    int32_t s;
    int32_t s0;
    int32_t n;
    int32_t expected;
  };
  // The walk runs from s up to n, then from 1 up to s0 - 1. When s is below s0 it ends at s0 - 1
  // and does not wrap. For example, with s = 2, s0 = 5, n = 8 and position 5 the only candidate,
  // the result is 0. No candidate met gives 0.
  constexpr Case kCases[] = {
      {"s itself", 0b1000, 4, 4, 8, 4},
      {"ahead of s", 0b1100000, 4, 4, 8, 6},
      {"round past n", 0b0010, 4, 4, 8, 2},
      {"position s0 - 1 is the last", 0b0001000, 5, 4, 8, 0},
      {"before s0, no wrap", 0b0100, 2, 5, 8, 3},
      {"s0 itself is not visited again", 0b10000, 2, 5, 8, 0},
      {"s0 = 1 stops at n", 0b0001, 6, 1, 8, 0},
      {"s0 = 1, n taken", 0b10000000, 6, 1, 8, 8},
      {"one position", 0b1, 1, 1, 1, 1},
      {"64 positions, the last", uint64_t{1} << 63, 64, 64, 64, 64},
      {"64 positions, round to 1", 0b1, 64, 64, 64, 1},
      {"none", 0, 3, 3, 8, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstInWalk(c.candidates, c.s, c.s0, c.n), c.expected);
  }
}

// Random keys and words of few letters (long runs, takeovers, nested
// calls), up to 90 characters so that both the masks of sections up to
// 64 positions and the plain walk beyond are compared, in both directions
// and on random parts of the word.
TEST(CheckSection, SkippingGivesThePlacesAndCallsOfThePlainWalk) {
  std::mt19937 rng(1216);
  auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  ParameterSet params;
  params.Conversion = ValueWord::None;
  for (int round = 0; round < 3000; ++round) {
    const char* letters = round % 3 == 0 ? "AB" : "ABCL";
    const int32_t alphabet = round % 3 == 0 ? 2 : 4;
    std::string key;
    std::string word;
    // About one round in ten draws the key, and another the word, at up to 90 characters. That
    // passes the 64 positions a mask can hold.
    const int32_t key_length = pick(1, round % 10 == 0 ? 90 : 20);
    const int32_t word_length = pick(1, round % 10 == 1 ? 90 : 20);
    for (int32_t i = 0; i < key_length; ++i)
      key += letters[pick(0, alphabet - 1)];
    for (int32_t i = 0; i < word_length; ++i)
      word += letters[pick(0, alphabet - 1)];
    // This keeps 1 <= from <= to <= word_length.
    const int32_t from = pick(1, word_length);
    const int32_t to = pick(from, word_length);
    SCOPED_TRACE(key + " / " + word + " " + std::to_string(from) + ".." +
                 std::to_string(to));
    ShortText key_text(key);
    ShortText word_text(word);
    ShortInput in{params, key_text, word_text, {}, 0};
    ShortWork work{};
    MatcherProbe probe;

    CompareWord(in, from, to, work, nullptr, &probe);
    // The reference takes only the word's from..to slice. Its work entries therefore line up with
    // work[from..to].
    Placement forward = PlainPlacement(
        key, key_length, word.substr(from - 1, to - from + 1), 1, key_length);
    EXPECT_EQ(std::vector<int32_t>(work.begin() + from, work.begin() + to + 1),
              forward.work);
    EXPECT_EQ(probe.Calls, forward.calls);

    // The probe is reset so that Calls counts only the reversed comparison.
    probe = MatcherProbe{};
    CompareWordReversed(in, from, to, work, nullptr, &probe);
    Placement reversed = PlainPlacement(word, to, key, from, to);
    EXPECT_EQ(
        std::vector<int32_t>(work.begin() + 1, work.begin() + key_length + 1),
        reversed.work);
    EXPECT_EQ(probe.Calls, reversed.calls);
    // Stopping after the first failing round keeps the traces short.
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace seeker
