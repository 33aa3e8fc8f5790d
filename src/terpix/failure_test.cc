#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/io_faults.h"
#include "run/text_search.h"
#include "terpix/program.h"
#include "testutil.h"

namespace seeker::terpix {
namespace {

class KeepOffsets : public HitSink {
 public:
  bool Take(const Hit& hit) override {
    offsets.push_back(hit.Offset);
    return true;
  }
  std::vector<int64_t> offsets;
};

constexpr int kLines = 20000;
constexpr int64_t kLineBytes = 18;  // "alma korte szilva\n"

std::string Corpus() {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += "alma korte szilva\n";
  return text;
}

// A file that fails while it is searched ends that search only: the hits
// before the failure have been handed over, in order from the start, and
// the outcome names the system's reason. The program goes on.
TEST(TerpixFailures, AReadFailingInTheSearchEndsThatSearchOnly) {
  struct Case {
    const char* name;
    IoFault fault;
    int64_t read_number;  // 1: the first block, read to judge the encoding
    std::string error;
    bool some_hits;
  };
  const Case kCases[] = {
      {"no failure", IoFault::kNone, 0, "", true},
      {"the first block", IoFault::kIoError, 1, std::strerror(EIO), false},
      {"a later block", IoFault::kIoError, 9, std::strerror(EIO), true},
      {"a block cut short", IoFault::kShortRead, 9,
       "the file ended before the size it had when it was opened", true},
  };
  ScopedTempDir dir;
  WriteFile("corpus.txt", Corpus());
  TextSearchSettings settings;
  KeyList keys;
  ASSERT_EQ(keys.AddKeyLine(settings, "alma"), "");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IoFaults faults{.OnRead = c.fault, .ReadNumber = c.read_number};
    File input(&faults);
    ASSERT_TRUE(input.OpenRead("corpus.txt"));
    KeepOffsets sink;
    // A small ring: the file is read in many blocks.
    const SeekOutcome outcome =
        SeekTextThroughRing(settings, keys, input, sink, 4096);
    input.Close();
    EXPECT_EQ(outcome.Error, c.error);
    const auto found = static_cast<int64_t>(sink.offsets.size());
    if (c.error.empty()) {
      EXPECT_EQ(found, kLines);
    } else if (c.some_hits) {
      EXPECT_GT(found, 0);
      EXPECT_LT(found, kLines);
    } else {
      EXPECT_EQ(found, 0);
    }
    for (int64_t i = 0; i < found; ++i) {
      ASSERT_EQ(sink.offsets[static_cast<size_t>(i)], i * kLineBytes);
    }
  }
}

// terpix reports a file that fails while it is read and searches the
// others, on one thread or several; the status is 2 at the end, or 0 with
// -q when a hit was found elsewhere, as grep's (-q hides no message).
TEST(TerpixFailures, AReadFailingFileIsReportedAndTheOthersAreSearched) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const std::string hit = "fine.txt:2:1:100:alma:alma\n";
  const Case kCases[] = {
      {{"-j", "1", "alma", "broken.txt", "fine.txt"}, kTrouble, hit},
      {{"-j", "2", "alma", "broken.txt", "fine.txt"}, kTrouble, hit},
      {{"-j", "2", "alma", "fine.txt", "broken.txt", "fine.txt"},
       kTrouble,
       hit + hit},
      {{"-q", "-j", "1", "alma", "broken.txt", "fine.txt"}, kFound, ""},
      {{"alma", "broken.txt"}, kTrouble, ""},
  };
  ScopedTempDir dir;
  WriteFile("broken.txt", Corpus());
  WriteFile("fine.txt", "korte\nalma\n");
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Surroundings around;
    around.FaultyFile = "broken.txt";
    // The block read to judge the encoding comes whole; the search's own
    // read of it fails.
    around.Faults = IoFaults{.OnRead = IoFault::kIoError, .ReadNumber = 3};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(RunTerpix(c.args, around, out, err), c.status);
    EXPECT_EQ(ReadBack(out), c.out);
    EXPECT_EQ(ReadBack(err),
              "terpix: broken.txt: " + std::string(std::strerror(EIO)) + "\n");
    std::fclose(out);
    std::fclose(err);
  }
}

}  // namespace
}  // namespace seeker::terpix
