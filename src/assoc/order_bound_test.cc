#include "assoc/order_bound.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "assoc/compare.h"
#include "gtest/gtest.h"
#include "support/assoc_testing.h"

namespace seeker {
namespace {

const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

int32_t Size(const std::string& s) { return static_cast<int32_t>(s.size()); }

// The bound of `pattern` over `section` both ways round: the pattern held
// and walked over the section, and the section held and the pattern walked
// over it, each also as one of the two bounds of Both. All must agree.
int32_t BoundOf(OrderBound& bound, const std::string& pattern,
                const std::string& section) {
  bound.Hold(Bytes(pattern), Size(pattern));
  const int32_t held_on = bound.HeldOn(Bytes(section), Size(section));
  EXPECT_EQ(held_on, bound.Both(Bytes(section), Size(section)).held_on);
  bound.Release();
  bound.Hold(Bytes(section), Size(section));
  const int32_t on_held = bound.OnHeld(Bytes(pattern), Size(pattern));
  EXPECT_EQ(on_held, bound.Both(Bytes(pattern), Size(pattern)).on_held);
  bound.Release();
  EXPECT_EQ(held_on, on_held) << pattern << " over " << section;
  return held_on;
}

// CommonPartLgt - DefectNumber of the comparison, 0 where the similarity
// rule gives 0 (nothing placed).
int32_t InOrder(const CompareTerms& t) {
  return t.CommonPartLgt - t.DefectNumber;
}

// The key as the pattern over the word as the section (CompareWord).
int32_t PlacedInOrder(const std::string& key, const std::string& word) {
  ParameterSet params;
  params.Conversion = ValueWord::None;
  const ShortText k(key);
  const ShortText w(word);
  ShortWork work{};
  const ShortInput in{params, k, w, KeyPlan{}, 0};
  return InOrder(CompareWord(in, 1, w.size(), work, nullptr));
}

// Whether the section holds three adjacent letters wxy that stand at
// pattern positions b - 1, b, b + 1 while x stands at another position
// that y does not follow (or at the last).
bool HasRepeatedTriple(const std::string& pattern, const std::string& section) {
  for (size_t b = 1; b + 1 < pattern.size(); ++b) {
    bool elsewhere = false;
    for (size_t m = 0; m < pattern.size(); ++m) {
      elsewhere |=
          m != b && pattern[m] == pattern[b] &&
          (m + 1 == pattern.size() || pattern[m + 1] != pattern[b + 1]);
    }
    if (elsewhere &&
        section.find(pattern.substr(b - 1, 3)) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(OrderBound, HandWorkedCases) {
  struct Case {
    const char* pattern;
    const char* section;
    int32_t bound;
    int32_t placed;  // CommonPartLgt - DefectNumber of the matcher
  };
  constexpr Case kCases[] = {
      // Each letter once: F counts, E..A each fall below the last.
      {"ABCDEF", "FEDCBA", 1, 1},
      {"ABCDEF", "ABCDEF", 6, 6},
      {"ABC", "XYZ", 0, 0},
      // A lowers the last position to 1, and B counts after it.
      {"ABC", "CAB", 2, 2},
      // A stands twice, but no pair of the word is a pair of the key that
      // begins with it: L, A at 4, A at 4 after M at 3.
      {"ALMA", "LAMA", 3, 3},
      // A twice, and the word holds AL, as the key does at 1..2, but no
      // letter stands before that A: A, L, M, A, and A at 4 again count.
      {"ALMA", "ALMAFA", 5, 4},
      // A at 3 followed by C, and at 1 followed by B: the word holds the
      // key's BAC (2..4), a repeated triple, and its length bounds it.
      {"ABAC", "BACA", 4, 3},
      // The word holds AC (3..4) but not BAC: A, C, then B lowers the
      // last position to 2 and A at 3 counts.
      {"ABAC", "ACBA", 3, 3},
      // The pair that leaves position 9 placed on a letter it lacks.
      {"ababababaababb", "aababbbaba", 10, 8},
      // x twice, but the word holds no pair beginning with x: b (4) counts
      // twice, a (2) lowers the last position and counts. The matcher
      // places b at 1 after a at 3: one in order.
      {"xaxb", "bbaa", 3, 1},
  };
  OrderBound bound;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " over " + c.section);
    EXPECT_EQ(c.bound, BoundOf(bound, c.pattern, c.section));
    EXPECT_EQ(c.placed, PlacedInOrder(c.pattern, c.section));
  }
}

TEST(OrderBound, PatternsBeyondSixtyFourBytesBoundByTheSection) {
  OrderBound bound;
  const std::string long_pattern(65, 'a');
  EXPECT_EQ(3, BoundOf(bound, long_pattern, "baa"));
  // At 64 bytes the masks still hold the pattern: the letters in order.
  EXPECT_EQ(2, BoundOf(bound, std::string(62, 'x') + "ab", "ab"));
  EXPECT_EQ(1, BoundOf(bound, std::string(62, 'x') + "ab", "ba"));
}

// A held text lets go of everything: the next one is bounded as if it
// were the first.
TEST(OrderBound, ReleaseLeavesNothingBehind) {
  OrderBound used;
  OrderBound fresh;
  const std::string held = "abcabcxy";  // stays while it is held
  used.Hold(Bytes(held), Size(held));
  EXPECT_EQ(BoundOf(fresh, "abc", held), used.OnHeld(Bytes("abc"), 3));
  EXPECT_EQ(BoundOf(fresh, held, "cab"), used.HeldOn(Bytes("cab"), 3));
  used.Release();
  for (const char* section : {"cab", "xyz", "acb"}) {
    EXPECT_EQ(BoundOf(fresh, "abcd", section), BoundOf(used, "abcd", section))
        << section;
  }
}

// Random patterns and sections of few letters (repeats, takeovers, undone
// runs), and of letters drawn without repeating (where the bound is G),
// lengths 1 to 64 and now and then beyond, words now and then made of
// pieces of the key: the bound is never below what the matcher places in
// order, in either direction; and without a repeated triple every placed
// position holds the letter of its pattern position.
TEST(OrderBound, NeverBelowWhatTheMatcherPlacesInOrder) {
  std::mt19937 rng(20261217);
  auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  ParameterSet params;
  params.Conversion = ValueWord::None;
  OrderBound bound;
  int64_t tighter = 0;  // below the positions holding a pattern letter
  int64_t checked_placements = 0;
  for (int round = 0; round < 30000; ++round) {
    static constexpr const char* kLetters[] = {"ab", "abc", "abcdefghij"};
    const std::string letters = kLetters[round % 3];
    const bool distinct = round % 4 == 3;
    const int32_t longest = round % 10 == 0 ? 90 : round % 10 == 1 ? 64 : 14;
    auto draw = [&](int32_t length) {
      std::string s;
      std::string pool = "abcdefghijklmnopqrstuvwxyz";
      for (int32_t i = 0; i < length; ++i) {
        if (distinct && !pool.empty()) {
          const int32_t at = pick(0, Size(pool) - 1);
          s += pool[at];
          pool.erase(static_cast<size_t>(at), 1);
        } else {
          s += letters[pick(0, Size(letters) - 1)];
        }
      }
      return s;
    };
    const std::string key = draw(pick(1, longest));
    std::string word = draw(pick(1, longest));
    if (!distinct && round % 5 == 4) {
      // A word made of pieces of the key, now and then a stray letter
      // between them: its triples stand in the key, and runs meet runs.
      const auto length = static_cast<size_t>(pick(1, longest));
      word.clear();
      while (word.size() < length) {
        word += key.substr(static_cast<size_t>(pick(0, Size(key) - 1)),
                           static_cast<size_t>(pick(2, 5)));
        if (pick(0, 4) == 0) word += letters[pick(0, Size(letters) - 1)];
      }
      word.resize(length);
    }
    SCOPED_TRACE(key + " / " + word);
    const ShortText k(key);
    const ShortText w(word);
    ShortWork work{};
    const ShortInput in{params, k, w, KeyPlan{pick(0, 1) == 1, false, 0}, 0};
    // The key placed on the word, and the word on the key.
    const int32_t forward =
        InOrder(CompareWord(in, 1, w.size(), work, nullptr));
    const int32_t back =
        InOrder(CompareWordReversed(in, 1, w.size(), work, nullptr));
    const int32_t forward_bound = BoundOf(bound, key, word);
    const int32_t back_bound = BoundOf(bound, word, key);
    EXPECT_LE(forward, forward_bound);
    EXPECT_LE(back, back_bound);
    auto holding = [](const std::string& section, const std::string& pattern) {
      int32_t n = 0;
      for (char c : section) n += pattern.find(c) != std::string::npos;
      return n;
    };
    EXPECT_LE(forward_bound, Size(word));
    tighter += forward_bound < holding(word, key);
    tighter += back_bound < holding(key, word);
    // Without a repeated triple the placement must hold its letters.
    for (const auto& [pattern, section] :
         {std::pair{key, word}, std::pair{word, key}}) {
      if (HasRepeatedTriple(pattern, section)) continue;
      const Placement placed =
          PlainPlacement(pattern, Size(pattern), section, 1, Size(pattern));
      for (size_t i = 0; i < placed.work.size(); ++i) {
        const int32_t p = Magnitude(placed.work[i]);
        if (p == 0) continue;
        ASSERT_LE(p, Size(pattern));
        EXPECT_EQ(pattern[static_cast<size_t>(p - 1)], section[i])
            << "position " << i + 1;
      }
      ++checked_placements;
    }
    if (testing::Test::HasFailure()) return;
  }
  // The bound was put to the test: often below the count of letters.
  EXPECT_GT(tighter, 3000);
  EXPECT_GT(checked_placements, 3000);
}

// A walk told the least bound that matters may stop early, but only where
// the whole walk stays below it too, and never with less than the whole
// walk's bound: the caller's verdict is the same.
TEST(OrderBound, AWalkStopsOnlyWhereTheLeastCannotBeReached) {
  std::mt19937 rng(17);
  auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  OrderBound bound;
  int64_t stopped = 0;  // walks whose value differs from the whole walk's
  for (int round = 0; round < 20000; ++round) {
    const std::string letters = round % 2 == 0 ? "abc" : "abcdefgh";
    auto draw = [&](int32_t length) {
      std::string s;
      for (int32_t i = 0; i < length; ++i) {
        s += letters[pick(0, Size(letters) - 1)];
      }
      return s;
    };
    const std::string held = draw(pick(1, 20));
    const std::string other = draw(pick(1, 20));
    const int32_t least = pick(0, 22);
    SCOPED_TRACE(held + " / " + other + " least " + std::to_string(least));
    bound.Hold(Bytes(held), Size(held));
    const int32_t on_held = bound.OnHeld(Bytes(other), Size(other));
    const int32_t held_on = bound.HeldOn(Bytes(other), Size(other));
    const OrderBound::Bounds both =
        bound.Both(Bytes(other), Size(other), least, least);
    for (const auto& [whole, early] :
         {std::pair{on_held, bound.OnHeld(Bytes(other), Size(other), least)},
          std::pair{held_on, bound.HeldOn(Bytes(other), Size(other), least)},
          std::pair{on_held, both.on_held}, std::pair{held_on, both.held_on}}) {
      EXPECT_GE(early, whole);
      EXPECT_EQ(early >= least, whole >= least);
      stopped += early != whole;
    }
    bound.Release();
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(stopped, 1000);
}

// Where a repeated triple stands, a placed position may hold another letter
// than its pattern position's: the reason the bound then falls back.
TEST(OrderBound, AnUndoneTakeoverMayLeaveALetterItsPatternLacks) {
  const std::string pattern = "ababababaababb";
  const std::string section = "aababbbaba";
  const Placement placed =
      PlainPlacement(pattern, Size(pattern), section, 1, Size(pattern));
  ASSERT_EQ(10u, placed.work.size());
  EXPECT_EQ(-10, placed.work[8]);  // position 9 ("b") holds 10 ("a")
  EXPECT_EQ('a', pattern[9]);
  EXPECT_EQ('b', section[8]);
}

}  // namespace
}  // namespace seeker
