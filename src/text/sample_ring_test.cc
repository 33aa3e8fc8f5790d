#include "text/sample_ring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "testutil.h"

namespace seeker {
namespace {

using std::string;

class SampleRingTest : public ::testing::Test {
 protected:
  void Open(const string& bytes, int32_t capacity = 8) {
    WriteFile("sample", bytes);
    ASSERT_TRUE(file.OpenRead("sample"));
    ASSERT_TRUE(ring.Allocate(capacity));
  }
  string Held(int32_t from, int32_t to) const {
    return string(reinterpret_cast<const char*>(ring.Bytes()) + from,
                  static_cast<size_t>(to - from + 1));
  }

  ScopedTempDir dir;
  File file;
  SampleRing ring;
  int32_t line_start = 0;
  int32_t line_stop = 0;
};

TEST_F(SampleRingTest, SpanAndColumnFollowTheRing) {
  ASSERT_TRUE(ring.Allocate(8));
  struct Case {
    int32_t a, b, span;
  };
  constexpr Case kCases[] = {{2, 5, 4}, {3, 3, 1}, {6, 1, 4},
                             {7, 0, 2}, {0, 7, 8}, {5, 4, 8}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    EXPECT_EQ(ring.RingSpan(c.a, c.b), c.span);
    EXPECT_EQ(ring.Column(c.b, c.a), c.span);
  }
  EXPECT_EQ(ring.Advance(6, 3), 1);
  EXPECT_EQ(ring.Advance(6, 1), 7);
  EXPECT_EQ(ring.Advance(1, -3), 6);  // back over the start
  EXPECT_EQ(ring.Advance(5, -5), 0);
  EXPECT_EQ(ring.Advance(2, -18), 0);  // more than once round
}

TEST_F(SampleRingTest, InitialStateAfterReset) {
  ASSERT_TRUE(ring.Allocate(8));
  ring.Last = 3;
  ring.FillEnd = 2;
  ring.Mode = ReadMode::Appending;
  ring.Reset();
  EXPECT_EQ(ring.Last, 7);
  EXPECT_EQ(ring.FillEnd, 8);
  EXPECT_EQ(ring.Mode, ReadMode::Wrapping);
  EXPECT_EQ(ring.POSinSF, 0);
  EXPECT_EQ(ring.ScanFrom, 0);
  EXPECT_EQ(ring.ScanTo, 7);
}

// A sample smaller than the ring: one wrapping read; offsets are POSinSF
// plus the index, POSinSF the position the read started at.
TEST_F(SampleRingTest, SmallSampleIsOneRead) {
  Open("0123456789ab", 16);
  file.Seek(3);
  EXPECT_EQ(ring.Refill(file, true, line_start, line_stop), 9);
  EXPECT_EQ(ring.POSinSF, 3);
  EXPECT_EQ(ring.ScanFrom, 0);
  EXPECT_EQ(ring.ScanTo, 8);
  EXPECT_EQ(ring.FillEnd, 9);
  EXPECT_EQ(ring.Last, 15);
  EXPECT_EQ(ring.OffsetOf(0), 3);
  EXPECT_EQ(ring.OffsetOf(8), 11);
  EXPECT_TRUE(file.AtEnd());
}

// The unfinished line from index 5 keeps its bytes; the next block goes in
// front of it and the one after that behind the new bytes.
TEST_F(SampleRingTest, WrappingThenAppendingReads) {
  Open("ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(ring.Refill(file, true, line_start, line_stop), 8);
  EXPECT_EQ(Held(0, 7), "ABCDEFGH");

  line_start = 5;
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 5);
  EXPECT_EQ(Held(0, 7), "IJKLMFGH");
  EXPECT_EQ(ring.Mode, ReadMode::Wrapping);
  EXPECT_EQ(ring.POSinSF, 8);
  EXPECT_EQ(ring.ScanFrom, 0);
  EXPECT_EQ(ring.ScanTo, 4);
  EXPECT_EQ(ring.FillEnd, 5);
  EXPECT_EQ(ring.Last, 7);
  EXPECT_EQ(ring.OffsetOf(2), 10);             // K
  EXPECT_EQ(ring.OffsetOf(6), 6);              // G, kept from the first block
  EXPECT_EQ(ring.RingSpan(line_start, 2), 6);  // FGH + IJK
  EXPECT_EQ(line_start, 5);

  line_start = 3;  // the scan went on; a line began at index 3
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 3);
  EXPECT_EQ(Held(0, 7), "IJKLMNOP");
  EXPECT_EQ(ring.Mode, ReadMode::Appending);
  EXPECT_EQ(ring.POSinSF, 13);
  EXPECT_EQ(ring.ScanFrom, 5);
  EXPECT_EQ(ring.ScanTo, 7);
  EXPECT_EQ(ring.FillEnd, 8);
  EXPECT_EQ(ring.Last, 7);
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(ring.OffsetOf(k), 8 + k);

  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 3);
  EXPECT_EQ(Held(0, 2), "QRS");
  EXPECT_EQ(ring.OffsetOf(0), 16);
  EXPECT_EQ(ring.OffsetOf(3), 11);  // L, kept
}

// An appending read that reaches the end of the file lowers Last.
TEST_F(SampleRingTest, AppendingReadAtTheEndLowersLast) {
  Open("ABCDEFGHIJKL");
  ring.Refill(file, true, line_start, line_stop);
  line_start = 6;
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 4);  // IJKL
  EXPECT_TRUE(file.AtEnd());
  ASSERT_TRUE(file.OpenRead("sample"));
  ring.Reset();
  file.Seek(0);
  ring.Refill(file, true, line_start, line_stop);
  line_start = 2;
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 2);  // IJ
  line_start = 0;
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 2);  // KL
  EXPECT_EQ(ring.Mode, ReadMode::Appending);
  EXPECT_EQ(ring.Last, 3);
  EXPECT_EQ(ring.ScanFrom, 2);
  EXPECT_EQ(ring.ScanTo, 3);
  EXPECT_EQ(ring.OffsetOf(0), 8);
  EXPECT_EQ(ring.OffsetOf(3), 11);
}

// A line that ended at the ring's last index: the next read fills the
// whole ring and the next line starts at index 0, whether or not that
// read reaches the end of the file.
TEST_F(SampleRingTest, LineEndingAtTheLastIndex) {
  struct Case {
    const char* sample;
    int32_t got;
  };
  constexpr Case kCases[] = {{"ABCDEF\r\nGHIJKLMNOP", 8},
                             {"ABCDEF\r\nGHIJKLMN", 8},
                             {"ABCDEF\r\nGHI", 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sample);
    Open(c.sample);
    ring.Refill(file, true, line_start, line_stop);
    line_start = line_stop = 8;
    EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), c.got);
    EXPECT_EQ(ring.POSinSF, 8);
    EXPECT_EQ(line_start, 0);
    EXPECT_EQ(line_stop, 0);
    EXPECT_EQ(ring.FillEnd, c.got);
  }
}

// A line longer than the ring, started at index 0: the next read replaces
// the whole ring.
TEST_F(SampleRingTest, LineLongerThanTheRing) {
  Open("ABCDEFGHIJKLMNOPQRST");
  ring.Refill(file, true, line_start, line_stop);
  line_start = 0;
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 8);
  EXPECT_EQ(Held(0, 7), "IJKLMNOP");
  EXPECT_EQ(ring.POSinSF, 8);
  EXPECT_EQ(ring.FillEnd, 8);
  EXPECT_EQ(ring.Refill(file, false, line_start, line_stop), 4);
  EXPECT_EQ(ring.POSinSF, 16);
  EXPECT_EQ(ring.OffsetOf(1), 17);
  EXPECT_EQ(ring.OffsetOf(5), 13);
}

// Offsets are 64-bit: a read that starts beyond 4 GiB reports it whole.
TEST_F(SampleRingTest, OffsetsBeyondFourGiB) {
  ASSERT_TRUE(ring.Allocate(8));
  constexpr int64_t kFar = int64_t{5} << 30;
  ring.POSinSF = kFar;
  ring.FillEnd = 3;
  EXPECT_EQ(ring.OffsetOf(2), kFar + 2);
  EXPECT_EQ(ring.OffsetOf(6), kFar - 2);
  ring.Mode = ReadMode::Appending;
  ring.FillEndBefore = 3;
  EXPECT_EQ(ring.OffsetOf(7), kFar + 4);
}

// Whatever the ring says it holds of the sample, it holds: along random
// reads (lines that end in every block, lines longer than the ring, short
// reads at the end), each span it gives an offset for has exactly the
// sample's bytes there, and the block just read always has one.
TEST_F(SampleRingTest, SampleOffsetsNameTheBytesHeld) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t capacity = 4 + static_cast<int32_t>(rng() % 40);
    string sample(rng() % 400, '\0');
    for (char& c : sample) c = static_cast<char>('a' + rng() % 26);
    Open(sample, capacity);
    const int64_t start = static_cast<int64_t>(rng() % (sample.size() + 1));
    file.Seek(start);
    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_EQ(ring.SampleOffsetOf(0, 1), -1);  // nothing read yet
    line_start = line_stop = 0;
    bool first = true;
    int spans = 0;
    while (!file.AtEnd()) {
      const int32_t got = ring.Refill(file, first, line_start, line_stop);
      first = false;
      ASSERT_GT(got, 0);
      EXPECT_EQ(ring.SampleOffsetOf(ring.ScanFrom, got), ring.POSinSF);
      for (int32_t k = 0; k < capacity; ++k) {
        for (int32_t n = 1; k + n <= capacity; ++n) {
          const int64_t at = ring.SampleOffsetOf(k, n);
          if (at < 0) continue;
          ++spans;
          ASSERT_GE(at, start);
          ASSERT_LE(at + n, static_cast<int64_t>(sample.size()));
          ASSERT_EQ(Held(k, k + n - 1), sample.substr(static_cast<size_t>(at),
                                                      static_cast<size_t>(n)))
              << k << "+" << n;
        }
      }
      // The scan goes on: a line begins somewhere in the new block, or
      // the line goes on (longer than the ring, now and then).
      if (rng() % 4 != 0) {
        line_start = ring.ScanFrom + static_cast<int32_t>(rng() % got);
      }
    }
    if (!sample.empty() && start < static_cast<int64_t>(sample.size())) {
      EXPECT_GT(spans, 0);
    }
  }
}

// A span across the end of the last read, or into bytes a later block
// read over, has no offset.
TEST_F(SampleRingTest, SampleOffsetsOfOverwrittenBytes) {
  Open("ABCDEFGHIJKLMNOPQRSTUVWX");
  ring.Refill(file, true, line_start, line_stop);  // ABCDEFGH
  line_start = 5;
  ring.Refill(file, false, line_start, line_stop);  // IJKLM|FGH
  EXPECT_EQ(ring.SampleOffsetOf(5, 3), 5);          // FGH
  EXPECT_EQ(ring.SampleOffsetOf(0, 5), 8);          // IJKLM
  EXPECT_EQ(ring.SampleOffsetOf(4, 2), -1);         // M|F
  line_start = 5;                                   // the line goes on
  ring.Refill(file, false, line_start, line_stop);  // IJKLMNOP
  EXPECT_EQ(ring.SampleOffsetOf(5, 3), 13);         // NOP: F was read over
  EXPECT_EQ(ring.SampleOffsetOf(0, 8), 8);
  EXPECT_EQ(ring.SampleOffsetOf(7, 2), -1);  // beyond the ring
}

}  // namespace
}  // namespace seeker
