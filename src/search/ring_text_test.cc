#include "search/ring_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/alphabet.h"

namespace seeker {
namespace {

using std::string;

// A ring of 300 bytes: 'a' + i % 26 at index i, with "\xC1" "b" "\xE9" at
// 297..299. AccentFree makes letters capitals without accents.
class CopyRingSpanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ring.Allocate(300));
    for (int i = 0; i < 300; ++i) {
      ring.Bytes()[i] = static_cast<uint8_t>('a' + i % 26);
    }
    std::memcpy(ring.Bytes() + 297,
                "\xC1"
                "b"
                "\xE9",
                3);
  }
  SampleRing ring;
};

string Letters(int from, int count, char first = 'a') {
  string s;
  for (int i = from; i < from + count; ++i) {
    s += static_cast<char>(first + i % 26);
  }
  return s;
}

TEST_F(CopyRingSpanTest, CopiesConvertsFollowsTheRingAndCuts) {
  struct Case {
    const char* name;
    int32_t start;
    int32_t stop;
    ValueWord conversion;
    string expected;
  };
  const Case kCases[] = {
      {"straight", 2, 5, ValueWord::None, "cdef"},
      {"one byte", 7, 7, ValueWord::None, "h"},
      {"converted", 296, 299, ValueWord::AccentFree, "KABE"},
      {"unconverted", 297, 299, ValueWord::None,
       "\xC1"
       "b"
       "\xE9"},
      // Wraps: 298, 299, then 0..2.
      {"wrapping", 298, 2, ValueWord::AccentFree, "BEABC"},
      // 256 bytes straight: the first 255 kept.
      {"cut", 10, 265, ValueWord::None, Letters(10, 255)},
      // Wraps with the cut in the second piece: 3 bytes, then 252 of 0..259.
      {"cut after the wrap", 297, 259, ValueWord::AccentFree,
       "ABE" + Letters(0, 252, 'A')},
      // No word seen yet: nothing.
      {"no word", 2147483647, 2147483647, ValueWord::None, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ShortText text("left over");
    CopyRingSpan(text, ring, c.start, c.stop, ConversionTable(c.conversion));
    EXPECT_EQ(text.str(), c.expected);
  }
}

}  // namespace
}  // namespace seeker
