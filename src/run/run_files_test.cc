// The files a run keeps from one run to the next (the position file and
// TERPIX4.INI) and the inputs it reads as streams, through whole runs.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "params/error_code.h"
#include "run/run_driver.h"
#include "testutil.h"

namespace seeker {
namespace {

std::string AllBoxes(const FakePlatform& host) {
  std::string all;
  for (const Box& b : host.boxes) all += "[" + b.caption + "]\n" + b.text;
  return all;
}

// How a run ended, seen from outside: its status, its boxes.
struct Outcome {
  int status = -1;
  std::vector<Box> boxes;
};

// Runs the program in the folder in a child process, as the user uid (or
// as this user, for -1), and brings back its status and boxes through a
// pipe.
Outcome RunInChild(const std::string& folder, int uid) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 ||
                     setuid(static_cast<uid_t>(uid)) != 0)) {
      _exit(125);
    }
    if (chdir(folder.c_str()) != 0) _exit(126);
    FakePlatform host;
    host.directory = folder;
    const int status = RunProgramWith(host, {}, {});
    std::string told;
    for (const Box& b : host.boxes) {
      told += b.caption + '\0' + b.text + '\0';
    }
    for (size_t at = 0; at < told.size();) {
      const ssize_t n = write(channel[1], told.data() + at, told.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    _exit(status);
  }
  close(channel[1]);
  std::string told;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
    told.append(buffer, static_cast<size_t>(n));
  }
  close(channel[0]);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  Outcome o;
  o.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  for (size_t at = 0; at < told.size();) {
    const size_t caption_end = told.find('\0', at);
    const size_t text_end = told.find('\0', caption_end + 1);
    o.boxes.push_back(
        {told.substr(at, caption_end - at),
         told.substr(caption_end + 1, text_end - caption_end - 1)});
    at = text_end + 1;
  }
  return o;
}

struct stat StatOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st;
}

// ">> A ParaméterFile változatlan marad:"
const std::string kParametersLeft =
    ">> A Param\xE9"
    "terFile v\xE1"
    "ltozatlan marad:";

// TERPIX4.INI is written only when its bytes change, and never replaced
// when the user could not write it in place: the run then goes on with the
// values read, and one box says the file was left as it is.
TEST(ParameterFile, IsWrittenOnlyWhenItChangesAndMayBeReplaced) {
  constexpr int kOther = 65534;  // a user who owns nothing here
  struct Case {
    const char* what;
    bool standard;     // the file is in the standard layout already
    mode_t mode;       // of the file
    mode_t folder;     // of the run's folder
    bool theirs;       // the file and the folder belong to the other user
    bool as_other;     // the run is the other user's
    const char* left;  // the reason the box gives; null: no box
  };
  const Case kCases[] = {
      {"standard layout", true, 0644, 0755, false, false, nullptr},
      {"changed", false, 0644, 0755, false, false, nullptr},
      {"read-only file", false, 0444, 0755, false, false,
       "the file is read-only"},
      {"read-only file in standard layout", true, 0444, 0755, false, false,
       nullptr},
      {"read-only folder, standard layout", true, 0644, 0555, true, true,
       nullptr},
      {"read-only folder, changed", false, 0644, 0555, true, true,
       "the folder takes no new file: Permission denied"},
      {"another user's file", false, 0644, 0777, false, true,
       "the file belongs to another user"},
  };
  const std::string kSettings =
      "CompareMethod=SubString\r\nSeekingMethod=AllHits\r\n"
      "LabelPart=NoLabel\r\nMemoPart=NoMemo\r\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.as_other && geteuid() != 0) {
      continue;  // only root can run as another user
    }
    ScopedTempDir dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0711));
    const std::string folder = dir.path() + "/run";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    const std::string ini = folder + "/TERPIX4.INI";
    // The inputs, and the outputs made already, writable by the run's user.
    const std::pair<const char*, const char*> kFiles[] = {
        {"$TERPIX4.KEY", "alma\r\n"},
        {"$TERPIX4.SAM", "alma\r\n"},
        {"$TERPIX4.RES", ""},
        {"$TERPIX4.LOG", ""},
        {"$TERPIX4.SSL", ""}};
    for (const auto& [name, bytes] : kFiles) {
      WriteFile(folder + "/" + name, bytes);
      ASSERT_EQ(0, chmod((folder + "/" + name).c_str(), 0666));
    }
    // The standard layout, as a run writes it.
    WriteFile(ini, kSettings);
    if (c.standard) {
      // The first run marks the parameters it took by default, the second
      // finds them all assigned.
      ASSERT_EQ(0, RunInChild(folder, -1).status);
      ASSERT_EQ(0, RunInChild(folder, -1).status);
    }
    const std::string before = ReadFile(ini);
    ASSERT_EQ(c.standard, before != kSettings);
    ASSERT_EQ(0, chmod(ini.c_str(), c.mode));
    if (c.theirs) {
      ASSERT_EQ(0, chown(folder.c_str(), kOther, kOther));
      ASSERT_EQ(0, chown(ini.c_str(), kOther, kOther));
    }
    ASSERT_EQ(0, chmod(folder.c_str(), c.folder));
    const struct stat old = StatOf(ini);
    const Outcome o = RunInChild(folder, c.as_other ? kOther : -1);
    EXPECT_EQ(0, o.status);
    // The run went on with the values read.
    EXPECT_EQ("alma\r\n", ReadFile(folder + "/$TERPIX4.RES"));
    const struct stat now = StatOf(ini);
    const bool rewrite = !c.standard && c.left == nullptr;
    if (rewrite) {
      EXPECT_NE(before, ReadFile(ini));
      EXPECT_TRUE(ReadFile(ini).starts_with("[ $TERPIX4.INI"));
      EXPECT_NE(old.st_ino, now.st_ino);
    } else {
      EXPECT_EQ(before, ReadFile(ini));
      EXPECT_EQ(old.st_ino, now.st_ino);
      EXPECT_EQ(old.st_mtim.tv_sec, now.st_mtim.tv_sec);
      EXPECT_EQ(old.st_mtim.tv_nsec, now.st_mtim.tv_nsec);
      EXPECT_EQ(old.st_mode, now.st_mode);
      EXPECT_EQ(old.st_uid, now.st_uid);
    }
    if (c.left == nullptr) {
      EXPECT_TRUE(o.boxes.empty()) << o.boxes[0].text;
      continue;
    }
    ASSERT_EQ(1u, o.boxes.size());
    EXPECT_EQ("Information", o.boxes[0].caption);
    const std::string box = o.boxes[0].text;
    EXPECT_TRUE(box.starts_with(kParametersLeft + "\r\n      \"" + ini +
                                "\": " + c.left + "\r\n"))
        << box;
  }
}

// A run killed at any moment leaves a position file that counts no hit the
// result file does not hold: here, where there was no position file, none
// until every result has gone to the system. The keys hit in the reverse
// of their order, so that the records of most wait for the earlier keys.
TEST(PositionFile, KilledRunLeavesNoPositionAheadOfItsResults) {
  ScopedTempDir dir;
  const std::string folder = dir.path();
  std::string keys;
  std::vector<std::string> lines;
  for (int k = 0; k < 3000; ++k) {
    std::string key = "kulcs";
    for (int n = k, i = 0; i < 3; ++i, n /= 26) key += char('a' + n % 26);
    keys += key + "\r\n";
    lines.push_back("x " + key + " y\r\n");
  }
  std::string sample;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    sample += *line;
  }
  WriteFile("TERPIX4.INI",
            "CompareMethod=SubString\r\nSeekingMethod=FirstHit\r\n"
            "CollectionMode=LineMode\r\n");
  WriteFile("$TERPIX4.KEY", keys);
  WriteFile("$TERPIX4.SAM", sample);
  ASSERT_EQ(0, RunInChild(folder, -1).status);
  const std::string results = ReadFile("$TERPIX4.RES");
  const std::string position = ReadFile("$TERPIX4.POS");
  ASSERT_FALSE(position.empty());
  int stopped_early = 0;
  for (int delay_us :
       {0, 200, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000}) {
    SCOPED_TRACE(delay_us);
    std::remove("$TERPIX4.POS");
    std::remove("$TERPIX4.RES");
    const pid_t child = fork();
    if (child == 0) {
      FakePlatform host;
      host.directory = folder;
      _exit(RunProgramWith(host, {}, {}));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
    kill(child, SIGKILL);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    if (WIFSIGNALED(wait_status)) ++stopped_early;
    if (FileExists("$TERPIX4.POS")) {
      EXPECT_EQ(position, ReadFile("$TERPIX4.POS"));
      EXPECT_EQ(results, ReadFile("$TERPIX4.RES"));
    }
  }
  EXPECT_GT(stopped_early, 0);
}

// ">> Nem lehet a PozícióFile-t írásra megnyitni..."
const std::string kPositionMessage =
    ">> Nem lehet a Poz\xED"
    "ci\xF3"
    "File-t \xED"
    "r\xE1"
    "sra megnyitni...";

// A position file that cannot be written leaves the hit and the results as
// they are, but the run says so, naming the file, and ends with code 22
// (or the code of an earlier failure, whose box comes first).
TEST(PositionFile, ThatCannotBeWrittenIsReportedAndTheResultsKept) {
  struct Case {
    const char* what;
    const char* ini;
    const char* sample;
    const char* name;  // the position file the box names
    const char* reason;
    int status;
    size_t boxes;
  };
  const Case kCases[] = {
      {"a folder", "SeekingMethod=FirstHit\r\n", "x alma y\r\n", "$TERPIX4.POS",
       "Is a directory", kPositionNotSaved, 1},
      {"in a missing folder",
       "SeekingMethod=NextHit\r\nPositionFile=no/pos\r\n", "x alma y\r\n",
       "no/pos",
       "no temporary file can be created beside it: No such file or directory",
       kPositionNotSaved, 1},
      {"backward, a folder", "SeekingMethod=LastHit\r\n", "x alma y\r\n",
       "$TERPIX4.POS", "Is a directory", kPositionNotSaved, 1},
      {"after a search that failed",
       "SeekingMethod=NextHit\r\nPositionFile=$TERPIX4.SAM\r\n", "999 alma\r\n",
       "$TERPIX4.SAM", "the same file as the sample file", kPositionTooLarge,
       2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    ASSERT_EQ(0, mkdir("$TERPIX4.POS", 0755));
    EXPECT_EQ(c.status, RunProgramWith(
                            host, {},
                            {{"TERPIX4.INI", std::string(c.ini) +
                                                 "CompareMethod=SubString\r\n"},
                             {"$TERPIX4.KEY", "alma\r\n"},
                             {"$TERPIX4.SAM", c.sample}}));
    ASSERT_EQ(c.boxes, host.boxes.size()) << AllBoxes(host);
    const Box& box = host.boxes.back();
    EXPECT_EQ("Error Message", box.caption);
    EXPECT_NE(std::string::npos, box.text.find(kPositionMessage)) << box.text;
    const std::string line =
        "\r\n      \"" + dir.path() + "/" + c.name + "\": " + c.reason;
    EXPECT_TRUE(box.text.ends_with(line)) << box.text;
    if (c.status == kPositionNotSaved) {
      EXPECT_NE(std::string::npos, ReadFile("$TERPIX4.RES").find("ALMA"))
          << ReadFile("$TERPIX4.RES");
    }
  }
}

// Feeds bytes into the FIFO at path from a thread, once a reader has opened
// it; gives up, when destroyed, if no reader came.
class FifoWriter {
 public:
  FifoWriter(const std::string& path, std::string bytes)
      : thread_([this, path, bytes = std::move(bytes)] { Feed(path, bytes); }) {
  }
  ~FifoWriter() {
    stop_ = true;
    thread_.join();
  }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

 private:
  void Feed(const std::string& path, const std::string& bytes) {
    int fd = -1;
    while ((fd = open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
      if (errno != ENXIO || stop_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    for (size_t at = 0; at < bytes.size();) {
      const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
      if (n <= 0) break;  // the reader has gone
      at += static_cast<size_t>(n);
    }
    close(fd);
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A key file or a sample that is a FIFO is read forward as a stream: every
// forward search writes what it writes for the same bytes in a file. What
// needs to read the sample again is refused, naming it and saying why.
TEST(StreamInput, IsReadForwardOrRefused) {
  signal(SIGPIPE, SIG_IGN);  // a refused FIFO is closed before it is read
  // Lines of 60 bytes and, every 50th, one of 6,000: more than a pipe
  // holds, long lines held for later keys.
  std::string sample;
  std::string keys;
  for (int k = 0; k < 400; ++k) {
    std::string key = "kulcs";
    for (int n = k, i = 0; i < 2; ++i, n /= 26) key += char('a' + n % 26);
    if (k < 30) keys += key + (k % 3 == 2 ? "\r\n" : " ");
    const std::string line = "x " + key + " y " + std::string(50, 'z');
    sample += (k % 50 == 7 ? line + std::string(6000, '.') : line) + "\r\n";
  }
  for (int k = 29; k >= 0; k -= 4)
    sample += "rev kulcs" + std::string(1, char('a' + k % 26)) + "a\r\n";
  const std::string one_key = "kulcsh\r\n";
  constexpr const char* kBackward =
      "a pipe or FIFO is read forward only, and LastHit and PredHit read the "
      "sample from its end";
  constexpr const char* kOnce =
      "a pipe or FIFO can be read only once, and this run seeks its keys one "
      "by one (NextHit, TestLevel above 0, or AntiKeyState with AllHits), "
      "reading the sample once for each";
  struct Case {
    const char* what;
    const char* ini;
    bool many_keys;
    const char* position;  // the position file before the run, or null
    bool key_fifo;
    bool sample_fifo;
    const char* refusal;  // null: the run is the same as on files
  };
  const Case kCases[] = {
      {"FirstHit, sample", "SeekingMethod=FirstHit\r\n", false, nullptr, false,
       true, nullptr},
      {"FirstHit, no hit", "SeekingMethod=FirstHit\r\nKeyFile=absent\r\n",
       false, nullptr, false, true, nullptr},
      {"NextHit, sample", "SeekingMethod=NextHit\r\n", false, "2000\r\n", false,
       true, nullptr},
      {"NextHit beyond the end", "SeekingMethod=NextHit\r\n", false,
       "999999\r\n", false, true, nullptr},
      {"AllHits, sample", "SeekingMethod=AllHits\r\n", false, nullptr, false,
       true, nullptr},
      {"AllHits, many keys, sample", "SeekingMethod=AllHits\r\n", true, nullptr,
       false, true, nullptr},
      {"FirstHit, many keys, both", "SeekingMethod=FirstHit\r\n", true, nullptr,
       true, true, nullptr},
      {"FirstHit, many keys, word mode, sample",
       "SeekingMethod=FirstHit\r\nCollectionMode=WordMode\r\n", true, nullptr,
       false, true, nullptr},
      {"AllHits, many keys, key file", "SeekingMethod=AllHits\r\n", true,
       nullptr, true, false, nullptr},
      {"NextHit, many keys, key file", "SeekingMethod=NextHit\r\n", true,
       nullptr, true, false, nullptr},
      {"LastHit, key file", "SeekingMethod=LastHit\r\n", true, nullptr, true,
       false, nullptr},
      {"long key, both",
       "WordType=LongWords\r\nCompareMethod=Associative\r\n"
       "KeyMemo=KeyFileName\r\nSampleMemo=SampleFileName\r\n",
       false, nullptr, true, true, nullptr},
      {"LastHit, sample", "SeekingMethod=LastHit\r\n", false, nullptr, false,
       true, kBackward},
      {"PredHit, sample", "SeekingMethod=PredHit\r\n", false, "5000\r\n", false,
       true, kBackward},
      {"NextHit, many keys, sample", "SeekingMethod=NextHit\r\n", true,
       "100\r\n", false, true, kOnce},
      {"trace, many keys, sample", "TestLevel=99\r\n", true, nullptr, false,
       true, kOnce},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string ini =
        "CompareMethod=SubString\r\nCollectionMode=LineMode\r\n" +
        std::string(c.ini);
    const std::string& key_bytes = c.many_keys ? keys : one_key;
    // The same run on files.
    Outcome want;
    std::string want_results, want_position;
    {
      ScopedTempDir dir;
      WriteFile("TERPIX4.INI", ini);
      WriteFile("$TERPIX4.KEY", key_bytes);
      WriteFile("$TERPIX4.SAM", sample);
      WriteFile("absent", "nincsilyen\r\n");
      if (c.position != nullptr) WriteFile("$TERPIX4.POS", c.position);
      want = RunInChild(dir.path(), -1);
      want_results = ReadFile("$TERPIX4.RES");
      want_position = ReadFile("$TERPIX4.POS");
    }
    ScopedTempDir dir;
    WriteFile("TERPIX4.INI", ini);
    WriteFile("absent", "nincsilyen\r\n");
    if (c.position != nullptr) WriteFile("$TERPIX4.POS", c.position);
    std::vector<std::unique_ptr<FifoWriter>> writers;
    struct Input {
      bool fifo;
      const char* name;
      const std::string* bytes;
    };
    for (const auto& [fifo, name, bytes] :
         {Input{c.key_fifo, "$TERPIX4.KEY", &key_bytes},
          Input{c.sample_fifo, "$TERPIX4.SAM", &sample}}) {
      if (!fifo) {
        WriteFile(name, *bytes);
        continue;
      }
      ASSERT_EQ(0, mkfifo(name, 0644));
      writers.push_back(
          std::make_unique<FifoWriter>(dir.path() + "/" + name, *bytes));
    }
    // In a child: a run that ends at once must not end the tests.
    const Outcome got = RunInChild(dir.path(), -1);
    writers.clear();
    if (c.refusal != nullptr) {
      EXPECT_EQ(kSampleNotOpened, got.status);
      ASSERT_EQ(1u, got.boxes.size());
      const std::string line =
          "\r\n      \"" + dir.path() + "/$TERPIX4.SAM\": " + c.refusal;
      EXPECT_TRUE(got.boxes[0].text.ends_with(line)) << got.boxes[0].text;
      continue;
    }
    EXPECT_EQ(want.status, got.status);
    ASSERT_EQ(want.boxes.size(), got.boxes.size());
    for (size_t b = 0; b < want.boxes.size(); ++b) {
      EXPECT_EQ(want.boxes[b].text, got.boxes[b].text);
    }
    EXPECT_EQ(want_results, ReadFile("$TERPIX4.RES"));
    EXPECT_EQ(want_position, ReadFile("$TERPIX4.POS"));
  }
}

}  // namespace
}  // namespace seeker
