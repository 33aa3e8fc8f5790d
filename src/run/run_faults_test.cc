// Whole runs with an input/output failure injected at each write and each
// read in turn: the run must end with the failure named and its status, and
// nothing that existed before the run may be lost.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "gtest/gtest.h"
#include "run/run_driver.h"
#include "testutil.h"

namespace seeker {
namespace {

using Files = std::map<std::string, std::string>;

struct Outcome {
  int status = -1;  // the exit status; -1 when the run did not exit
  std::string errors;
};

// A forward walk (NextHit in line mode, reading and writing the position
// file) with the comparison trace in the note file, and a backward one.
const char* const kSettings[] = {
    "SeekingMethod=NextHit\r\nCollectionMode=LineMode\r\n"
    "CompareMethod=Associative\r\nTestLevel=99\r\n",
    "SeekingMethod=PredHit\r\nCompareMethod=Associative\r\n",
};

struct RunFaultsTest : testing::Test {
  RunFaultsTest() {
    run_dir = dir.path() + "/run";
    std::filesystem::create_directory(run_dir);
  }

  std::string InRun(const std::string& name) const {
    return run_dir + "/" + name;
  }

  // Puts the files of the folder back to what they were before the run.
  void Restore() {
    std::filesystem::remove_all(run_dir);
    std::filesystem::create_directory(run_dir);
    for (const auto& [name, bytes] : before) WriteFile(InRun(name), bytes);
  }

  Files Snapshot() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(run_dir)) {
      std::string name = entry.path().filename().string();
      files[name] = ReadFile(InRun(name));
    }
    return files;
  }

  // One run in the folder with the plan, in-process; returns its status.
  int RunHere(IoFaults& faults) {
    FakePlatform host;
    host.directory = run_dir;
    host.faults = &faults;
    if (small_hold) {
      // The program's run, with so little memory for the records of keys
      // that wait for earlier ones that every one goes to the spill file,
      // and every piece of the sample held by its place.
      RunContext ctx(host);
      StartUp(ctx, {});
      ctx.HeldRecords = {.Memory = 0, .SampleFrom = 1};
      RunDriver(ctx);
      CleanUp(ctx);
      return ExitStatus(ctx.State.Error);
    }
    char name[] = "TERPIX4X";
    char* argv[] = {name, nullptr};
    return RunProgram(host, 1, argv);
  }

  // The same run in a child process, since a failure ends the program.
  Outcome RunInChild(IoFaults faults) {
    const std::string errors_path = dir.path() + "/errors";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int fd = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      std::_Exit(RunHere(faults));
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    Outcome outcome;
    if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
    outcome.errors = ReadFile(errors_path);
    return outcome;
  }

  // Nothing that existed before the run is lost or half-written: the
  // parameter file is the old one or the one a good run writes, the
  // position file holds one whole number and never runs ahead of the
  // records, the inputs are untouched, and no temporary file is left.
  void ExpectNothingLost() {
    Files now = Snapshot();
    EXPECT_TRUE(now["TERPIX4.INI"] == before["TERPIX4.INI"] ||
                now["TERPIX4.INI"] == clean["TERPIX4.INI"])
        << now["TERPIX4.INI"];
    EXPECT_TRUE(std::regex_match(now["$TERPIX4.POS"], std::regex("[0-9]+\r\n")))
        << now["$TERPIX4.POS"];
    // A position moved on counts a hit as done: its record is on disk.
    if (now["$TERPIX4.POS"] != before["$TERPIX4.POS"]) {
      EXPECT_NE("", now["$TERPIX4.RES"]) << now["$TERPIX4.POS"];
    }
    EXPECT_EQ(before["$TERPIX4.KEY"], now["$TERPIX4.KEY"]);
    EXPECT_EQ(before["$TERPIX4.SAM"], now["$TERPIX4.SAM"]);
    for (const auto& [name, bytes] : now) {
      EXPECT_TRUE(clean.count(name) == 1) << "left behind: " << name;
    }
  }

  // The message names the operation, a file of the run and the reason.
  void ExpectReport(const Outcome& outcome, const std::string& operations,
                    const std::string& reason) {
    EXPECT_EQ(kIoFailureStatus, outcome.status);
    const std::regex report("TERPIX4X: (" + operations + ") failed on " +
                            run_dir + "/[^/]+: " + reason + "\n");
    EXPECT_TRUE(std::regex_match(outcome.errors, report)) << outcome.errors;
  }

  // Sets up the folder, makes a good run and counts its writes and reads.
  void Prepare(const char* settings, const char* keys = "alma korte\r\n") {
    before = {
        {"TERPIX4.INI", std::string("KeyFile=$TERPIX4.KEY\r\n") + settings},
        {"$TERPIX4.KEY", keys},
        {"$TERPIX4.SAM", "egy alma es egy korte\r\nmeg egy alma\r\n"},
        {"$TERPIX4.POS", "30\r\n"},
    };
    Restore();
    IoFaults counting;
    ASSERT_EQ(0, RunHere(counting));
    clean = Snapshot();
    ASSERT_NE(before["TERPIX4.INI"], clean["TERPIX4.INI"]);
    writes = counting.Writes;
    reads = counting.Reads;
    ASSERT_GT(writes, 0);
    ASSERT_GT(reads, 0);
  }

  ScopedTempDir dir;
  std::string run_dir;
  Files before;
  Files clean;
  int64_t writes = 0;
  int64_t reads = 0;
  bool small_hold = false;
};

TEST_F(RunFaultsTest, EveryWriteFailing) {
  const struct {
    IoFault fault;
    int error;
  } kFaults[] = {{IoFault::kNoSpace, ENOSPC}, {IoFault::kIoError, EIO}};
  for (const char* settings : kSettings) {
    Prepare(settings);
    for (const auto& f : kFaults) {
      for (int64_t n = 1; n <= writes; ++n) {
        SCOPED_TRACE(testing::Message() << settings << std::strerror(f.error)
                                        << " at write " << n);
        Restore();
        Outcome outcome = RunInChild({.OnWrite = f.fault, .WriteNumber = n});
        ExpectReport(outcome, "write|close", std::strerror(f.error));
        ExpectNothingLost();
      }
    }
  }
}

TEST_F(RunFaultsTest, EveryReadFailing) {
  for (const char* settings : kSettings) {
    Prepare(settings);
    for (int64_t n = 1; n <= reads; ++n) {
      SCOPED_TRACE(testing::Message() << settings << "EIO at read " << n);
      Restore();
      Outcome outcome =
          RunInChild({.OnRead = IoFault::kIoError, .ReadNumber = n});
      ExpectReport(outcome, "read", std::strerror(EIO));
      ExpectNothingLost();
    }
  }
}

// A read that delivers less than the file holds is noticed; one at the end
// of a file loses nothing, and the run is then the good run.
TEST_F(RunFaultsTest, EveryReadShort) {
  for (const char* settings : kSettings) {
    Prepare(settings);
    for (int64_t n = 1; n <= reads; ++n) {
      SCOPED_TRACE(testing::Message() << settings << "short read " << n);
      Restore();
      Outcome outcome =
          RunInChild({.OnRead = IoFault::kShortRead, .ReadNumber = n});
      if (outcome.status == 0) {
        EXPECT_EQ(clean, Snapshot());
        continue;
      }
      ExpectReport(outcome, "read",
                   "the file ended before the size it had when it was opened");
      ExpectNothingLost();
    }
  }
}

// Many keys sought in one pass, their records spilled and their hit lines
// read again from the sample: whichever write or read fails, the run ends
// with it named, and the spill file is gone with the rest of the run's
// temporary files.
TEST_F(RunFaultsTest, SharedPassFailingAnywhere) {
  small_hold = true;
  Prepare("SeekingMethod=AllHits\r\nCollectionMode=LineMode\r\n",
          "korte alma egy meg es alma almak\r\n");
  ASSERT_NE(clean["$TERPIX4.RES"].find("meg egy alma"), std::string::npos);
  for (int64_t n = 1; n <= writes; ++n) {
    SCOPED_TRACE(testing::Message() << "no space at write " << n);
    Restore();
    Outcome outcome =
        RunInChild({.OnWrite = IoFault::kNoSpace, .WriteNumber = n});
    ExpectReport(outcome, "write|close", std::strerror(ENOSPC));
    ExpectNothingLost();
  }
  for (IoFault fault : {IoFault::kIoError, IoFault::kShortRead}) {
    for (int64_t n = 1; n <= reads; ++n) {
      SCOPED_TRACE(testing::Message()
                   << "fault " << static_cast<int>(fault) << " at read " << n);
      Restore();
      Outcome outcome = RunInChild({.OnRead = fault, .ReadNumber = n});
      if (outcome.status == 0) {
        EXPECT_EQ(fault, IoFault::kShortRead);
        EXPECT_EQ(clean, Snapshot());
        continue;
      }
      ExpectReport(outcome, "read",
                   fault == IoFault::kIoError
                       ? std::string(std::strerror(EIO))
                       : std::string("the file (ended before the size it "
                                     "had when it was opened|of held "
                                     "records ended early|no longer holds "
                                     "the bytes read from it before)"));
      ExpectNothingLost();
    }
  }
}

}  // namespace
}  // namespace seeker
