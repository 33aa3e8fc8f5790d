#include "search/record_queue.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testutil.h"

namespace seeker {
namespace {

using std::string;

class RecordQueueTest : public testing::Test {
 protected:
  RecordQueueTest() { EXPECT_TRUE(out.Create(Path("result"))); }
  string Path(const string& name) const { return dir.path() + "/" + name; }
  string Output() {
    out.Flush();
    return ReadFile(Path("result"));
  }

  ScopedTempDir dir;
  File out;
};

// Interleaved records of several keys come out key by key, each key's in
// the order they were held, whether they stayed in memory or went to the
// spill file (a cap of 0 spills at every record).
TEST_F(RecordQueueTest, ReleasesEachKeyInTheOrderHeld) {
  for (size_t cap : {size_t{0}, size_t{1}, size_t{10}, size_t{1} << 20}) {
    SCOPED_TRACE("cap " + std::to_string(cap));
    ASSERT_TRUE(out.Create(Path("result")));
    std::vector<string> expected(5);
    {
      RecordQueue queue(out, 5, Path("result"), cap);
      std::mt19937 rng(7);
      for (int i = 0; i < 200; ++i) {
        const int k = static_cast<int>(rng() % 5);
        const string record = "k" + std::to_string(k) + "r" +
                              std::to_string(i) + string(rng() % 30, 'x');
        queue.Hold(k, record.data(), record.size());
        expected[k] += record;
        // Releasing a key in the middle leaves the others as they were.
        if (i == 100) {
          queue.Release(0);
          out.Write("|");
          expected[0] += "|";
        }
      }
      EXPECT_EQ(queue.SpillPath().empty(), cap >= 1000);
      for (int k = 0; k < 5; ++k) queue.Release(k);
      EXPECT_FALSE(queue.Holds(3));
      EXPECT_EQ(queue.HeldInMemory(), 0u);
      queue.Close();
      EXPECT_FALSE(FileExists(Path("result.held")));
    }
    string all;
    for (const string& e : expected) all += e;
    EXPECT_EQ(Output(), all);
  }
}

// The spill file takes a name no file has, and an existing file of the
// name it would have taken keeps its bytes; the spill file goes with the
// queue, also when the queue is not closed (a run that ends early).
TEST_F(RecordQueueTest, SpillFileNeverTakesAnExistingNameAndIsRemoved) {
  WriteFile(Path("result.held"), "mine");
  string spill;
  {
    RecordQueue queue(out, 2, Path("result"), 0);
    queue.Hold(1, "abc", 3);
    spill = queue.SpillPath();
    EXPECT_EQ(spill, Path("result.held1"));
    EXPECT_TRUE(FileExists(spill));
  }
  EXPECT_FALSE(FileExists(spill));
  EXPECT_EQ(ReadFile(Path("result.held")), "mine");
  EXPECT_EQ(Output(), "");
}

// Without a spill file (the folder takes no new file) the records stay in
// memory and none is lost.
TEST_F(RecordQueueTest, KeepsRecordsInMemoryWhenNoSpillFileCanBeMade) {
  RecordQueue queue(out, 2, Path("no-such-folder/result"), 0);
  queue.Hold(1, "abc", 3);
  queue.Hold(0, "de", 2);
  EXPECT_EQ(queue.SpillPath(), "");
  EXPECT_EQ(queue.HeldInMemory(), 5u);
  queue.Release(0);
  queue.Release(1);
  EXPECT_EQ(Output(), "deabc");
}

}  // namespace
}  // namespace seeker
