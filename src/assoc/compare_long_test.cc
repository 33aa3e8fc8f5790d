#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assoc/compare.h"
#include "assoc/compare_detail.h"
#include "assoc/matcher.h"
#include "gtest/gtest.h"
#include "support/assoc_testing.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// A ring of `capacity` bytes, a long key and the work array of the long
// comparison, with Conversion None and FullWord.
struct LongFixture {
  ParameterSet params;
  SampleRing ring;
  LongKeyRecord key;
  bool joker = false;
  std::vector<int32_t> funct;

  explicit LongFixture(int32_t capacity, std::string_view key_block = "ALMA",
                       int32_t key_first = 1) {
    params.Conversion = ValueWord::None;
    EXPECT_TRUE(ring.Allocate(capacity));
    std::memset(ring.Bytes(), '.', static_cast<size_t>(capacity));
    funct.assign(static_cast<size_t>(capacity), 99);
    SetKey(key_block, key_first);
  }
  void SetKey(std::string_view block, int32_t first = 1) {
    key.Block.reset(new uint8_t[block.size() + 1]);
    std::memcpy(key.Block.get(), block.data(), block.size());
    key.Size = static_cast<int32_t>(block.size());
    key.First = first;
    key.Last = static_cast<int32_t>(block.size());
  }
  // Writes the text into the ring from index `at` on, wrapping at the end;
  // returns the index of its last byte.
  int32_t Put(std::string_view text, int32_t at) {
    int32_t i = at;
    for (char ch : text) {
      ring.Bytes()[i] = static_cast<uint8_t>(ch);
      i = (i + 1) % ring.Capacity;
    }
    return (at + static_cast<int32_t>(text.size()) - 1) % ring.Capacity;
  }
  // The key's plan: frames as WordChecking asks for them.
  LongInput Input(int32_t frame_length = 0) const {
    const KeyPlan plan{joker, params.WordChecking == ValueWord::FrameUsage,
                       frame_length};
    return LongInput{params, key, ring, plan, 0};
  }
  CompareTerms Span(int32_t first, int32_t last,
                    MatcherProbe* probe = nullptr) {
    return CompareSpan(Input(), first, last, funct.data(), nullptr, probe);
  }
};

TEST(CompareSpan, WrappedSpanEqualsUnwrapped) {
  LongFixture f(16);
  int32_t last = f.Put("LAMA", 14);
  ASSERT_EQ(1, last);
  CompareTerms wrapped = f.Span(14, 1);
  EXPECT_EQ(75, wrapped.Similarity);
  EXPECT_EQ(4, wrapped.CommonPartLgt);
  EXPECT_EQ(1, wrapped.DefectNumber);
  EXPECT_EQ(4, wrapped.BaseLength);
  EXPECT_EQ(2, f.funct[14]);
  EXPECT_EQ(1, f.funct[15]);
  EXPECT_EQ(3, f.funct[0]);
  EXPECT_EQ(-4, f.funct[1]);
  // Nothing outside the section is touched.
  EXPECT_EQ(99, f.funct[2]);
  EXPECT_EQ(99, f.funct[13]);

  f.Put("LAMA", 5);
  CompareTerms straight = f.Span(5, 8);
  EXPECT_EQ(wrapped.Similarity, straight.Similarity);
  EXPECT_EQ(wrapped.CommonPartLgt, straight.CommonPartLgt);
  EXPECT_EQ(wrapped.DefectNumber, straight.DefectNumber);
  EXPECT_EQ(2, f.funct[5]);
  EXPECT_EQ(-4, f.funct[8]);
}

struct SpanCase {
  const char* sample;
  bool joker;
  ValueWord checking;
  int32_t frame_length;
  int32_t similarity;
  int32_t base;
};

constexpr SpanCase kSpanCases[] = {
    {"ALMA", false, ValueWord::FullWord, 0, 100, 4},
    {"ALMAFA", false, ValueWord::FullWord, 0, 66, 6},
    {"ALMAFA", true, ValueWord::FullWord, 0, 100, 4},
    {"XYZ", false, ValueWord::FullWord, 0, 0, 4},
    // In a frame search the divisor is the nominal frame length.
    {"ALM", false, ValueWord::FullWord, 6, 75, 4},
    {"ALM", false, ValueWord::FrameUsage, 6, 50, 6},
    {"ALM", false, ValueWord::FrameUsage, 2, 75, 4},
};

TEST(CompareSpan, BaseLength) {
  for (const SpanCase& c : kSpanCases) {
    SCOPED_TRACE(std::string(c.sample) + " " +
                 std::string(ValueWordName(c.checking)));
    LongFixture f(32);
    f.joker = c.joker;
    EXPECT_TRUE(SetWord(f.params.WordChecking, c.checking));
    int32_t last = f.Put(c.sample, 3);
    CompareTerms t =
        CompareSpan(f.Input(c.frame_length), 3, last, f.funct.data(), nullptr);
    EXPECT_EQ(c.similarity, t.Similarity);
    EXPECT_EQ(c.base, t.BaseLength);
  }
}

TEST(CompareSpan, ConvertsSampleBytesUnlessNone) {
  ASSERT_EQ('L', ConvertChar(ValueWord::AccentFree, 'l'));
  LongFixture f(16);
  f.Put("lama", 2);
  EXPECT_EQ(0, f.Span(2, 5).Similarity);
  f.params.Conversion = ValueWord::AccentFree;
  EXPECT_EQ(75, f.Span(2, 5).Similarity);
}

TEST(CompareSpan, PatternPositionsAreKeyBlockPositions) {
  // The key stands at positions 3..6 of its block; the work array holds
  // those positions, and the first call is (3, 6, 1).
  LongFixture f(16, "  ALMA", 3);
  f.Put("LAMA", 0);
  MatcherProbe probe;
  CompareTerms t = f.Span(0, 3, &probe);
  EXPECT_EQ(75, t.Similarity);
  EXPECT_EQ(4, f.funct[0]);
  EXPECT_EQ(3, f.funct[1]);
  EXPECT_EQ(5, f.funct[2]);
  EXPECT_EQ(-6, f.funct[3]);
  ASSERT_EQ(1u, probe.Calls.size());
  EXPECT_EQ((SectionCall{3, 6, 1}), probe.Calls[0]);
}

// The chain nests one level per run: 599 callers wait at once, far more
// than the stack keeps without allocating, on a section of 180,299 bytes
// that wraps around the end of the ring.
TEST(CompareSpan, DeepNestingOnALongSection) {
  const int32_t width = 600;
  std::string w = AlternatingWord(width);
  std::string sample = SuffixChainSample(w);
  std::string key = SuffixChainKey(w);
  const int32_t n = static_cast<int32_t>(sample.size());
  ASSERT_EQ((width - 1) * (width + 2) / 2, n);
  LongFixture f(n + 1000, key);
  const int32_t first = f.ring.Capacity - 500;
  const int32_t last = f.Put(sample, first);
  ASSERT_LT(last, first);
  MatcherProbe probe;
  CompareTerms t = f.Span(first, last, &probe);
  EXPECT_EQ(SuffixChainCalls(width), probe.Calls);
  EXPECT_EQ(width - 1, probe.MaxPending);
  EXPECT_GT(t.CommonPartLgt, 0);
}

struct LongFrameCase {
  const char* word;
  int32_t at;  // ring index of the word's first byte (ring of 16)
  const char* key;
  int32_t frame_length;
  int32_t limit;
  ValueWord seeking;
  int32_t similarity;
  int32_t offset;
  int32_t frame_at;  // offset of the frame the search leaves
};

constexpr LongFrameCase kLongFrameCases[] = {
    // QWER 0, ERTY 0, TYAL 50, YALM 75: at the limit. The word wraps.
    {"QWERTYALMAKLZX", 10, "ALMA", 4, 70, ValueWord::FirstFrame, 75, 5, 5},
    {"QWERTYALMAKLZX", 10, "ALMA", 4, 70, ValueWord::NextFrame, 75, 5, 5},
    {"QWERTYALMAKLZX", 10, "ALMA", 4, 70, ValueWord::MaxFrame, 100, 6, 6},
    {"QWERTYALMAKLZX", 0, "ALMA", 4, 70, ValueWord::MaxFrame, 100, 6, 6},
    // XALM 75, ALMY 75, LMYY 50: none reaches 80. MaxFrame returns to the
    // best frame, FirstFrame stays on the last one compared.
    {"XALMYY", 13, "ALMA", 4, 80, ValueWord::FirstFrame, 75, 0, 2},
    {"XALMYY", 13, "ALMA", 4, 80, ValueWord::MaxFrame, 75, 0, 0},
    // A word shorter than the frame is one frame, divided by the frame.
    {"ALMA", 14, "ALMAFA", 6, 60, ValueWord::FirstFrame, 66, 0, 0},
    {"ALMA", 14, "ALMAFA", 8, 60, ValueWord::FirstFrame, 50, 0, 0},
    // FrameLength 0: frames of one byte.
    {"XYA", 15, "A", 0, 70, ValueWord::FirstFrame, 100, 2, 2},
};

TEST(SeekFrameLong, FrameSearches) {
  for (const LongFrameCase& c : kLongFrameCases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.word + " " +
                 std::string(ValueWordName(c.seeking)));
    LongFixture f(16, c.key);
    f.params.WordChecking = ValueWord::FrameUsage;
    EXPECT_TRUE(SetWord(f.params.FrameSeeking, c.seeking));
    f.params.AssociationLimit = c.limit;
    const int32_t stop = f.Put(c.word, c.at);
    CompareResult r = SeekFrameLong(f.Input(c.frame_length), c.at, stop,
                                    f.funct.data(), nullptr);
    EXPECT_EQ(c.similarity, r.Similarity);
    EXPECT_EQ(c.offset, r.Offset);
    const int32_t frame_bytes = std::min<int32_t>(
        std::max(c.frame_length, 1), static_cast<int32_t>(std::strlen(c.word)));
    EXPECT_EQ((c.at + c.frame_at) % 16, r.FrameFirst);
    EXPECT_EQ((c.at + c.frame_at + frame_bytes - 1) % 16, r.FrameLast);
  }
}

TEST(SeekFrameLong, FirstFrameStaysOnTheLastFrameCompared) {
  // XALMYY, limit 80: the frames at 0, 1 and 2 are compared; FirstFrame
  // reports the best similarity but keeps the frame at 2.
  LongFixture f(16);
  f.params.WordChecking = ValueWord::FrameUsage;
  f.params.FrameSeeking = ValueWord::FirstFrame;
  f.params.AssociationLimit = 80;
  const int32_t stop = f.Put("XALMYY", 13);
  CompareResult r =
      SeekFrameLong(f.Input(4), 13, stop, f.funct.data(), nullptr);
  EXPECT_EQ(75, r.Similarity);
  EXPECT_EQ(0, r.Offset);
  EXPECT_EQ(15, r.FrameFirst);
  EXPECT_EQ(2, r.FrameLast);
}

struct AdvanceCase {
  int32_t offset;  // of the frame's first byte in the word
  int32_t similarity;
  int32_t best;
  ValueWord seeking;
  bool moved;
  int32_t new_offset;
};

// Word of 14 bytes from ring index 12 of 16, frames of 4, limit 70.
constexpr AdvanceCase kAdvanceCases[] = {
    {0, 0, 0, ValueWord::FirstFrame, true, 2},   // 280 div 100
    {0, 50, 50, ValueWord::NextFrame, true, 1},  // 80: one byte
    {0, 40, 40, ValueWord::MaxFrame, true, 1},   // at the best: one byte
    {0, 0, 75, ValueWord::MaxFrame, true, 3},    // 300 div 100
    {8, 0, 0, ValueWord::FirstFrame, true, 10},  // ends on the last byte
    {9, 0, 0, ValueWord::FirstFrame, false, 9},  // would end beyond it
    {10, 60, 0, ValueWord::NextFrame, false, 10},
};

TEST(AdvanceFrame, StepsByShortfall) {
  for (const AdvanceCase& c : kAdvanceCases) {
    SCOPED_TRACE(c.offset);
    LongFixture f(16);
    EXPECT_TRUE(SetWord(f.params.FrameSeeking, c.seeking));
    f.params.AssociationLimit = 70;
    LongFrame frame;
    frame.WordStart = 12;
    frame.WordStop = (12 + 13) % 16;
    frame.SampleLength = 14;
    frame.Offset = c.offset;
    frame.Start = (12 + c.offset) % 16;
    frame.Stop = (12 + c.offset + 3) % 16;
    EXPECT_EQ(c.moved, AdvanceFrame(f.Input(4), c.best, c.similarity, frame));
    EXPECT_EQ(c.new_offset, frame.Offset);
    EXPECT_EQ((12 + c.new_offset) % 16, frame.Start);
    EXPECT_EQ((12 + c.new_offset + 3) % 16, frame.Stop);
  }
}

TEST(PendingCalls, KeepsOrderAcrossTheInlinePart) {
  PendingCalls<4> stack;
  for (int32_t i = 0; i < 40; ++i) {
    ASSERT_TRUE(
        stack.Push({i, i, i, i, i % 2 == 0, PendingCall::kAfterReplace}));
  }
  EXPECT_TRUE(stack.Spilled());
  EXPECT_EQ(40, stack.MaxDepth());
  for (int32_t i = 39; i >= 0; --i) {
    PendingCall c = stack.Pop();
    EXPECT_EQ(i, c.k);
    EXPECT_EQ(i % 2 == 0, c.matching);
  }
  EXPECT_TRUE(stack.Empty());
}

}  // namespace
}  // namespace seeker
