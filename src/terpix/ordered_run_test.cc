/*
 * Checks that SearchInOrder, for several file and thread counts, prints the same output and errors
 * and gives the same totals as a one-thread run. Also checks that files not yet begun when stop is
 * set are skipped.
 */
#include "terpix/ordered_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "testutil.h"

namespace seeker::terpix {
namespace {

// A search that writes a few lines per file, slowly and at uneven speeds
// (so that later files finish first), an error for every seventh file.
FileOutcome FakeSearch(size_t index, TextOut& out, TextOut& err) {
  FileOutcome outcome;
  // File i writes i % 4 lines and sleeps (i * 7919) % 5 * 200 microseconds after each line, 0 to
  // 800. As a result, neighbouring files finish out of order. Files 3, 10, 17 and so on also write
  // an error.
  const int lines = static_cast<int>(index % 4);
  for (int k = 0; k < lines; ++k) {
    out.Write("file " + std::to_string(index) + " line " + std::to_string(k) +
              "\n");
    std::this_thread::sleep_for(
        std::chrono::microseconds(((index * 7919) % 5) * 200));
    ++outcome.Hits;
  }
  if (index % 7 == 3) {
    err.Write("terpix: file " + std::to_string(index) + ": broken\n");
    outcome.Failed = true;
  }
  return outcome;
}

struct Printed {
  std::string Out;
  std::string Err;
  RunOutcome Outcome;
};

Printed RunFiles(size_t files, int32_t jobs, const std::atomic<bool>* stop,
                 const SearchOneFile& search = FakeSearch) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Printed printed;
  printed.Outcome = SearchInOrder(files, jobs, search, out, err, stop);
  printed.Out = ReadBack(out);
  printed.Err = ReadBack(err);
  std::fclose(out);
  std::fclose(err);
  return printed;
}

TEST(SearchInOrder, PrintsInFileOrderWhateverTheThreads) {
  // Zero files checks the empty run. Failed is wanted only past three files, because file 3 is the
  // first whose index % 7 is 3.
  for (const size_t files : {0, 1, 2, 9, 40}) {
    const Printed one = RunFiles(files, 1, nullptr);
    std::string want;
    int64_t hits = 0;
    for (size_t i = 0; i < files; ++i) {
      for (size_t k = 0; k < i % 4; ++k) {
        want +=
            "file " + std::to_string(i) + " line " + std::to_string(k) + "\n";
        ++hits;
      }
    }
    EXPECT_EQ(one.Out, want);
    EXPECT_EQ(one.Outcome.Hits, hits);
    EXPECT_EQ(one.Outcome.Failed, files > 3);
    for (const int32_t jobs : {2, 4, 8}) {
      const Printed many = RunFiles(files, jobs, nullptr);
      EXPECT_EQ(many.Out, one.Out) << files << " files, -j " << jobs;
      EXPECT_EQ(many.Err, one.Err) << files << " files, -j " << jobs;
      EXPECT_EQ(many.Outcome.Hits, one.Outcome.Hits);
      EXPECT_EQ(many.Outcome.Failed, one.Outcome.Failed);
    }
  }
}

TEST(SearchInOrder, SkipsTheFilesNotBegunOnceStopped) {
  std::atomic<bool> stop{false};
  auto search = [&stop](size_t index, TextOut& out, TextOut&) {
    out.Write(std::to_string(index) + "\n");
    if (index == 2) stop = true;
    return FileOutcome{1, false};
  };
  // One job takes the files in order and checks stop before each. After file 2 sets stop, files 3
  // to 9 are skipped: three lines and three hits.
  const Printed printed = RunFiles(10, 1, &stop, search);
  EXPECT_EQ(printed.Out, "0\n1\n2\n");
  EXPECT_EQ(printed.Outcome.Hits, 3);
}

}  // namespace
}  // namespace seeker::terpix
