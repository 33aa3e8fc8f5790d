#include "search/record_queue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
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
// spill file (a cap of 0 spills at every record), and whether they were
// held as bytes or as pieces of the sample (following pieces join); and
// whether the system copies the bytes from file to file or, under a plan
// of failures, the program reads them and writes them itself, or they come
// from pieces read back before.
TEST_F(RecordQueueTest, ReleasesEachKeyInTheOrderHeld) {
  string sample(5000, '\0');
  std::mt19937 fill(3);
  for (char& c : sample) c = static_cast<char>('a' + fill() % 26);
  WriteFile(Path("sample"), sample);
  for (bool planned : {false, true}) {
    SCOPED_TRACE(planned ? "copied by the program" : "copied by the system");
    IoFaults counting;  // fails nothing
    IoFaults* faults = planned ? &counting : nullptr;
    File sample_file(faults);
    ASSERT_TRUE(sample_file.OpenRead(Path("sample")));
    char bytes[10];
    ASSERT_EQ(sample_file.Read(bytes, 10), 10u);
    // The memory cap, and the memory for pieces read back and kept for
    // the keys released after (none, some, all).
    const size_t kAll = HoldLimits{}.Pieces;
    const std::pair<size_t, size_t> kLimits[] = {{0, 0},
                                                 {1, 1500},
                                                 {10, kAll},
                                                 {200, 0},
                                                 {200, 1500},
                                                 {200, kAll},
                                                 {size_t{1} << 20, 0},
                                                 {size_t{1} << 20, kAll}};
    for (const auto& [cap, pieces] : kLimits) {
      SCOPED_TRACE("cap " + std::to_string(cap) + ", pieces kept " +
                   std::to_string(pieces));
      out.UseFaults(faults);
      ASSERT_TRUE(out.Create(Path("result")));
      std::vector<string> expected(5);
      {
        RecordQueue queue(out, 5, Path("result"),
                          {.Memory = cap, .Pieces = pieces, .KeepAfter = 1},
                          &sample_file, faults);
        std::mt19937 rng(7);
        size_t next_piece = 0;
        for (int i = 0; i < 300; ++i) {
          const int k = static_cast<int>(rng() % 5);
          if (rng() % 2 == 0) {
            // A piece of the sample, now and then right behind the last one.
            const size_t at =
                rng() % 3 == 0 && next_piece < 4000 ? next_piece : rng() % 4000;
            const size_t n = 1 + rng() % 900;
            queue.HoldSample(k, static_cast<int64_t>(at), n);
            expected[k] += sample.substr(at, n);
            next_piece = at + n;
          } else {
            const string record = "k" + std::to_string(k) + "r" +
                                  std::to_string(i) + string(rng() % 30, 'x');
            queue.Hold(k, record.data(), record.size());
            expected[k] += record;
          }
          // Releasing a key in the middle leaves the others as they were.
          if (i == 150) {
            queue.Release(0);
            out.Write("|");
            expected[0] += "|";
          }
        }
        EXPECT_EQ(queue.SpillPath().empty(), cap >= 1000);
        // Pieces are held by place: far less memory than their bytes.
        if (cap >= 1000) {
          EXPECT_LT(queue.HeldInMemory(), 10000u);
        }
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
    // The sample is read on where it stood.
    ASSERT_EQ(sample_file.Read(bytes, 1), 1u);
    EXPECT_EQ(bytes[0], sample[10]);
    if (planned) {
      EXPECT_GT(counting.Reads, 100);
    }
  }
}

// A piece that several keys report is read once it has been asked for
// often enough and written from memory for the keys after, whole or in
// part; a piece asked for too late, or beyond the memory for pieces, is
// copied from the sample every time. The output is the same either way.
TEST_F(RecordQueueTest, PiecesAskedForOftenComeFromMemory) {
  string sample(3000, '\0');
  for (size_t i = 0; i < sample.size(); ++i) {
    sample[i] = static_cast<char>('a' + i * 7 % 26);
  }
  WriteFile(Path("sample"), sample);
  for (size_t pieces : {size_t{0}, size_t{1000}, size_t{5000}}) {
    SCOPED_TRACE("pieces kept " + std::to_string(pieces));
    File sample_file;
    ASSERT_TRUE(sample_file.OpenRead(Path("sample")));
    ASSERT_TRUE(out.Create(Path("result")));
    string expected;
    {
      RecordQueue queue(out, 6, Path("result"),
                        {.Pieces = pieces, .KeepAfter = 1}, &sample_file);
      // Every key reports the piece 100..1099, the later keys parts of it
      // and a piece of 2000 bytes, each between records of their own.
      for (int k = 0; k < 6; ++k) {
        const string mark = "<" + std::to_string(k) + ">";
        queue.Hold(k, mark.data(), mark.size());
        queue.HoldSample(k, 100, 1000);
        expected += mark + sample.substr(100, 1000);
        if (k >= 2) {
          queue.Hold(k, "|", 1);
          queue.HoldSample(k, 300 + k, 200);
          queue.Hold(k, "|", 1);
          queue.HoldSample(k, 900, 2000);
          expected += "|" + sample.substr(300 + k, 200) + "|" +
                      sample.substr(900, 2000);
        }
      }
      for (int k = 0; k < 6; ++k) queue.Release(k);
      queue.Close();
    }
    EXPECT_EQ(Output(), expected);
  }
}

// A piece of the sample is read again when released: a sample that no
// longer holds it, or a read that fails, ends the program as the
// input/output failure it is, and the spill file goes too.
TEST_F(RecordQueueTest, SampleThatChangedIsAFailureOnRelease) {
  WriteFile(Path("sample"), string(100, 's'));
  const struct {
    const char* name;
    IoFault fault;
    const char* message;
  } kCases[] = {
      {"shrank", IoFault::kNone, "read failed on .*sample: the file"},
      {"device error", IoFault::kIoError, "read failed on .*sample: "},
      {"short read", IoFault::kShortRead, "read failed on .*sample: the file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto run = [&] {
      IoFaults faults{.OnRead = c.fault, .ReadNumber = 1};
      File sample(&faults);
      if (!sample.OpenRead(Path("sample"))) std::_Exit(1);
      RecordQueue queue(out, 2, Path("result"), {.Memory = 0}, &sample);
      queue.HoldSample(1, 40, 50);
      if (c.fault == IoFault::kNone &&
          truncate(Path("sample").c_str(), 60) != 0) {
        std::_Exit(1);
      }
      queue.Release(0);
      queue.Release(1);
      std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(kIoFailureStatus), c.message);
    EXPECT_FALSE(FileExists(Path("result.held")));
    WriteFile(Path("sample"), string(100, 's'));
  }
}

// The spill file takes a name no file has, and an existing file of the
// name it would have taken keeps its bytes, a symbolic link of that name
// (even to nothing) is neither followed nor replaced; the spill file holds
// its name no longer than its creation.
TEST_F(RecordQueueTest, SpillFileNeverTakesAnExistingNameAndHoldsNone) {
  WriteFile(Path("result.held"), "mine");
  ASSERT_EQ(0, symlink("outside/target", Path("result.held1").c_str()));
  ASSERT_EQ(0, mkdir(Path("outside").c_str(), 0755));
  {
    RecordQueue queue(out, 2, Path("result"), {.Memory = 0});
    queue.Hold(1, "abc", 3);
    EXPECT_EQ(queue.SpillPath(), Path("result.held2"));
    EXPECT_FALSE(FileExists(Path("result.held2")));
    queue.Hold(0, "de", 2);
    queue.Release(0);
    queue.Release(1);
  }
  EXPECT_EQ(ReadFile(Path("result.held")), "mine");
  EXPECT_FALSE(FileExists(Path("outside/target")));
  struct stat st;
  EXPECT_EQ(0, lstat(Path("result.held1").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Output(), "deabc");
}

// Whatever ends a spilling run, a signal or kill -9, nothing of the spill
// file is left.
TEST_F(RecordQueueTest, SpillFileIsLeftByNoSignal) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    SCOPED_TRACE(signal_number);
    auto spill_and_signal = [&] {
      RecordQueue queue(out, 2, Path("result"), {.Memory = 0});
      queue.Hold(1, string(100000, 'r').data(), 100000);
      if (queue.SpillPath().empty()) std::_Exit(1);
      raise(signal_number);
      std::_Exit(0);
    };
    EXPECT_EXIT(spill_and_signal(), testing::KilledBySignal(signal_number), "");
    EXPECT_FALSE(FileExists(Path("result.held")));
  }
}

// A spill that finds no file to go to keeps the records in memory and is
// tried again by a few later spills only: a folder that takes no new file,
// or names all taken, cost a handful of tries, not one per record.
TEST_F(RecordQueueTest, SpillIsTriedABoundedNumberOfTimes) {
  for (int failed : {2, 3}) {
    SCOPED_TRACE(failed);
    const string base = Path("later" + std::to_string(failed) + "/result");
    RecordQueue queue(out, 2, base, {.Memory = 0});
    for (int i = 0; i < failed; ++i) queue.Hold(1, "abc", 3);
    EXPECT_EQ(queue.SpillPath(), "");
    ASSERT_EQ(0, mkdir(base.substr(0, base.rfind('/')).c_str(), 0755));
    queue.Hold(1, "abc", 3);
    // After three spills without a file, none is tried again.
    EXPECT_EQ(queue.SpillPath().empty(), failed == 3);
  }
}

// Without a spill file (the folder takes no new file) the records stay in
// memory and none is lost.
TEST_F(RecordQueueTest, KeepsRecordsInMemoryWhenNoSpillFileCanBeMade) {
  RecordQueue queue(out, 2, Path("no-such-folder/result"), {.Memory = 0});
  queue.Hold(1, "abc", 3);
  queue.Hold(0, "de", 2);
  EXPECT_EQ(queue.SpillPath(), "");
  EXPECT_GE(queue.HeldInMemory(), 5u);
  queue.Release(0);
  queue.Release(1);
  EXPECT_EQ(Output(), "deabc");
}

}  // namespace
}  // namespace seeker
