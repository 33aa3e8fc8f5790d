#include "search/record_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "testutil.h"

namespace seeker {
namespace {

using std::string;

// What a record writer hands over: bytes of its own making (here bytes that
// merely lie in the ring's memory) or the sample's own bytes start..stop.
enum class Given { kBytes, kSample };

// Each piece is handed to HeldWrites and released from the queue. The
// queue reads pieces held by their place from a file that holds the
// sample's letters in lower case: what comes out lower case was held by
// place, what comes out as it is in the ring was held as its bytes.
TEST(HeldWritesTest, HoldsThePiecesOfTheSampleByTheirPlace) {
  ScopedTempDir dir;
  const string sample = "ABCDEFGHIJKLMNOPQRSTUVWX";
  string lower = sample;
  for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
  WriteFile("sample", sample);
  WriteFile("look-alike", lower);
  File file;
  ASSERT_TRUE(file.OpenRead("sample"));
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(8));
  int32_t line_start = 0;
  int32_t line_stop = 0;
  ring.Refill(file, true, line_start, line_stop);  // ABCDEFGH
  line_start = 5;
  ring.Refill(file, false, line_start, line_stop);  // IJKLM|FGH
  ASSERT_EQ(string(reinterpret_cast<const char*>(ring.Bytes()), 8), "IJKLMFGH");

  struct Case {
    const char* name;
    Given given;
    int32_t start, stop;
    size_t sample_from;
    const char* out;
  };
  const Case kCases[] = {
      {"a long piece", Given::kSample, 0, 4, 4, "ijklm"},
      {"a short piece", Given::kSample, 0, 2, 4, "IJK"},
      {"exactly as long as the limit", Given::kSample, 0, 3, 4, "ijkl"},
      // Each stretch is shorter than the limit, the piece is not.
      {"across the ring's end", Given::kSample, 5, 2, 4, "fghijk"},
      {"across the ring's end, short", Given::kSample, 6, 0, 4, "GHI"},
      // F..H were read before I..M but M and F are not neighbours.
      {"across the end of the last read", Given::kSample, 4, 5, 1, "MF"},
      {"a sample that cannot be read again", Given::kSample, 0, 4, SIZE_MAX,
       "IJKLM"},
      {"bytes that lie in the ring", Given::kBytes, 0, 4, 1, "IJKLM"},
      {"no indices of the ring", Given::kSample, -1, 4, 1, ""},
  };
  File look_alike;
  ASSERT_TRUE(look_alike.OpenRead("look-alike"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    File out;
    ASSERT_TRUE(out.Create("result"));
    {
      RecordQueue queue(out, 2, "result", {}, &look_alike);
      HeldWrites held(queue, c.sample_from);
      held.UseKey(1);
      held.Put("<");
      if (c.given == Given::kSample) {
        held.PutSample(ring, c.start, c.stop);
      } else {
        held.Put(std::string_view(
            reinterpret_cast<const char*>(ring.Bytes()) + c.start,
            static_cast<size_t>(c.stop - c.start + 1)));
      }
      held.Put(">");
      EXPECT_FALSE(queue.Holds(0));
      ASSERT_TRUE(queue.Holds(1));
      queue.Release(1);
    }
    out.Close();
    EXPECT_EQ(ReadFile("result"), string("<") + c.out + ">");
  }
}

}  // namespace
}  // namespace seeker
