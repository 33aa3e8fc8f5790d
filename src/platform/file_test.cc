#include "platform/file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "platform/device_sync.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "testutil.h"

namespace seeker {
namespace {

std::vector<std::string> Lines(const std::string& bytes, size_t keep) {
  WriteFile("lines", bytes);
  File file;
  EXPECT_TRUE(file.OpenRead("lines"));
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLineAnyEnd(line, keep)) lines.push_back(line);
  return lines;
}

TEST(FileReadLine, LineEnds) {
  ScopedTempDir dir;
  struct Case {
    const char* bytes;
    size_t keep;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"a\r\nb\nc", 255, {"a", "b", "c"}},
      {"a\rb\r\n\rc\n", 255, {"a", "b", "", "c"}},
      {"\n\r\n\r", 255, {"", "", ""}},
      {"abcdef\r\ngh\n", 3, {"abc", "gh"}},
      {"abc\r\n", 3, {"abc"}},  // the line end after the kept bytes
      {"abcdef\rgh", 2, {"ab", "gh"}},
      {"", 255, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.lines, Lines(c.bytes, c.keep));
  }
}

TEST(FileOpen, NameWithNulIsRefused) {
  ScopedTempDir dir;
  WriteFile("a.key", "x");
  File file;
  EXPECT_FALSE(file.OpenRead(std::string("a.key\0x", 7)));
  EXPECT_FALSE(file.Create(std::string("b\0c", 3)));
  EXPECT_FALSE(FileExists("b"));
  EXPECT_TRUE(file.OpenRead("a.key"));
}

TEST(FileOpen, DirectoryIsNotAFileToRead) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir sub"));
  File file;
  EXPECT_FALSE(file.OpenRead("sub"));
}

// A failed open keeps the name tried and the system's reason, for the error
// box; a later success forgets the reason.
TEST(FileOpen, FailureKeepsTheNameAndTheReason) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir sub"));
  struct Case {
    bool create;
    std::string name;
    const char* reason;
  };
  const Case kCases[] = {
      {false, "missing.txt", "No such file or directory"},
      {false, "sub", "Is a directory"},
      {false, std::string("a\0b", 3), "Invalid argument"},
      {true, "no-folder/out.txt", "No such file or directory"},
      {true, "sub", "Is a directory"},
      {true, std::string("c\0d", 3), "Invalid argument"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    File file;
    EXPECT_FALSE(c.create ? file.Create(c.name) : file.OpenRead(c.name));
    EXPECT_EQ(c.name, file.Path());
    EXPECT_EQ(c.reason, file.Failure());
    ASSERT_TRUE(file.Create("fine.txt"));
    EXPECT_EQ("fine.txt", file.Path());
    EXPECT_EQ("", file.Failure());
  }
}

TEST(FileWrite, FullDiskEndsTheProgram) {
  ScopedTempDir dir;
  if (!MakeFullDevice("full")) GTEST_SKIP() << "no device node can be made";
  EXPECT_EXIT(
      {
        File file;
        if (file.Create("full")) {
          file.Write("hit");
          file.Close();
        }
      },
      testing::ExitedWithCode(kIoFailureStatus), "failed on full");
}

// The names in the folder, sorted: a replacement leaves no other file.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplace, PutsTheNewBytesInPlaceAndLeavesNothingElse) {
  ScopedTempDir dir;
  File file;
  ASSERT_TRUE(file.Replace("state", "first\r\n"));  // a new file
  EXPECT_EQ("first\r\n", ReadFile("state"));
  EXPECT_FALSE(file.IsOpen());
  ASSERT_EQ(0, chmod("state", 0640));
  ASSERT_TRUE(file.Replace("state", "second"));
  EXPECT_EQ("second", ReadFile("state"));
  EXPECT_EQ(std::vector<std::string>{"state"}, Names());
  struct stat st;
  ASSERT_EQ(0, stat("state", &st));
  EXPECT_EQ(0640u, st.st_mode & 0777u);  // the old file's permissions
}

TEST(FileReplace, FollowsASymbolicLink) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir real && ln -s real/state link"));
  WriteFile("real/state", "old");
  File file;
  ASSERT_TRUE(file.Replace("link", "new"));
  EXPECT_EQ("new", ReadFile("real/state"));
  struct stat st;
  ASSERT_EQ(0, lstat("link", &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileReplace, RefusalLeavesTheOldFileAndSaysWhy) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir folder"));
  WriteFile("folder/inside", "kept");
  // A folder cannot be replaced by a file, and no file can be made in a
  // folder that does not exist.
  const struct {
    std::string path;
    const char* reason;
  } kCases[] = {
      {"folder", "Is a directory"},
      {"missing/state",
       "no temporary file can be created beside it: No such file or "
       "directory"},
      {std::string("a\0b", 3), "Invalid argument"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    File file;
    EXPECT_FALSE(file.Replace(c.path, "new"));
    EXPECT_EQ(c.path, file.Path());
    EXPECT_EQ(c.reason, file.Failure());
  }
  EXPECT_EQ("kept", ReadFile("folder/inside"));
  EXPECT_EQ(std::vector<std::string>{"folder"}, Names());
}

// Runs the replace of path with "new" as the user nobody, in a child
// process, when the test runs as root (permissions do not bind root);
// else here. The failure's reason, or "" when the file was replaced.
std::string ReplaceAsNobody(const std::string& path) {
  if (geteuid() != 0) {
    File file;
    return file.Replace(path, "new") ? "" : file.Failure();
  }
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
    File file;
    const std::string said = file.Replace(path, "new") ? "" : file.Failure();
    const bool sent = write(pipe_ends[1], said.data(), said.size()) ==
                      static_cast<ssize_t>(said.size());
    std::_Exit(sent ? 0 : 2);
  }
  close(pipe_ends[1]);
  std::string said;
  char bytes[256];
  for (ssize_t n; (n = read(pipe_ends[0], bytes, sizeof bytes)) > 0;) {
    said.append(bytes, static_cast<size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "child failed";
}

// What a replace does goes by what the name stands for. Each target is
// made in a fresh folder by shell commands; afterwards a shell test must
// hold, and the folder holds the names it held before (no new file is left
// beside the target, and nothing took a device's place).
TEST(FileReplace, GoesByWhatTheTargetIs) {
  const std::string replaced;
  const struct {
    const char* what;
    const char* setup;
    const char* path;
    bool as_nobody;
    std::string reason;  // "" when the replace is done
    const char* after;
  } kTargets[] = {
      {"regular file", "printf old > state", "state", false, replaced,
       "[ -f state ] && [ ! -L state ] && [ \"$(cat state)\" = new ]"},
      {"symbolic link to a regular file",
       "mkdir real && printf old > real/state && ln -s ../real/state link && "
       "mkdir l && mv link l/",
       "l/link", false, replaced,
       "[ -L l/link ] && [ \"$(cat real/state)\" = new ] && "
       "[ \"$(ls -A l)\" = link ] && [ \"$(ls -A real)\" = state ]"},
      {"character device", "mknod null c 1 3", "null", false, replaced,
       "[ -c null ]"},
      {"FIFO", "mkfifo pipe && (timeout 10 cat pipe > got 2>&1 &)", "pipe",
       false, replaced,
       "for i in $(seq 100); do [ \"$(cat got)\" = new ] && break; "
       "sleep 0.05; done; [ -p pipe ] && [ \"$(cat got)\" = new ]"},
      {"folder", "mkdir folder && touch folder/inside", "folder", false,
       "Is a directory", "[ -d folder ] && [ -f folder/inside ]"},
      {"socket",
       "python3 -c \"import socket; "
       "socket.socket(socket.AF_UNIX).bind('sock')\"",
       "sock", false, std::string(File::kNotWritten), "[ -S sock ]"},
      {"block device", "mknod disk b 7 0", "disk", false,
       std::string(File::kNotWritten), "[ -b disk ]"},
      {"symbolic link to nothing", "ln -s nowhere/state link", "link", false,
       std::string(File::kLinkToNothing), "[ -L link ] && [ ! -e nowhere ]"},
      {"read-only file", "printf old > state && chmod 444 state", "state", true,
       "Permission denied",
       "[ \"$(cat state)\" = old ] && [ -z \"$(find state -perm 0644)\" ]"},
      {"read-only folder",
       "mkdir ro && printf old > ro/state && chmod 666 ro/state && "
       "chmod 555 ro",
       "ro/state", true, std::string(File::kNoTemporary) + "Permission denied",
       "[ \"$(cat ro/state)\" = old ] && [ \"$(ls -A ro)\" = state ]"},
  };
  for (const auto& t : kTargets) {
    SCOPED_TRACE(t.what);
    ScopedTempDir dir;
    // Open to nobody, as a folder of that user's would be.
    ASSERT_EQ(0, chmod(".", 0777));
    if (std::system(t.setup) != 0) {
      // mknod needs root; the rest of the table runs without it.
      ASSERT_NE(std::string(t.setup).find("mknod"), std::string::npos);
      continue;
    }
    // The FIFO's reader makes "got" when it likes.
    std::vector<std::string> before = Names();
    std::erase(before, "got");
    std::string reason;
    if (t.as_nobody) {
      reason = ReplaceAsNobody(t.path);
    } else {
      File file;
      if (!file.Replace(t.path, "new")) reason = file.Failure();
      EXPECT_EQ(t.path, file.Path());
      EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(t.reason, reason);
    EXPECT_EQ(0, std::system(t.after)) << t.after;
    std::vector<std::string> after = Names();
    std::erase(after, "got");
    EXPECT_EQ(before, after);
  }
}

// A signal that ends the program while a replacement is written removes
// the new file first, and still ends the program as the signal says; a
// signal the program was started to ignore stays ignored.
TEST(FileReplace, NewFileGoesWithAnEndingSignal) {
  ScopedTempDir dir;
  WriteFile("state", "old");
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal_number);
    auto replace_and_signal = [signal_number] {
      std::string temp_path;
      std::FILE* f = os::CreateTemporaryBeside("state", temp_path);
      if (f == nullptr) std::_Exit(1);
      std::fputs("new", f);
      std::fflush(f);
      raise(signal_number);
      std::_Exit(0);
    };
    EXPECT_EXIT(replace_and_signal(), testing::KilledBySignal(signal_number),
                "");
    EXPECT_EQ(std::vector<std::string>{"state"}, Names());
    EXPECT_EQ("old", ReadFile("state"));
  }
  auto ignored = [] {
    std::signal(SIGHUP, SIG_IGN);
    std::string temp_path;
    std::FILE* f = os::CreateTemporaryBeside("state", temp_path);
    if (f == nullptr) std::_Exit(1);
    raise(SIGHUP);
    // Still running: the new file is there until it is given up.
    const bool kept = FileExists(temp_path);
    std::fclose(f);
    os::RemoveFile(temp_path);
    std::_Exit(kept ? 3 : 4);
  };
  EXPECT_EXIT(ignored(), testing::ExitedWithCode(3), "");
  EXPECT_EQ(std::vector<std::string>{"state"}, Names());
}

// A temporary file is made only under a name no file has and never
// through a symbolic link: a link of its name, even to nothing, is left
// alone with its target.
TEST(FileTemporary, IsCreatedExclusively) {
  ScopedTempDir dir;
  ASSERT_EQ(0, std::system("mkdir out && ln -s out/target link && "
                           "printf mine > taken"));
  for (const char* name : {"link", "taken"}) {
    SCOPED_TRACE(name);
    File held;
    EXPECT_FALSE(held.CreateTemporary(name));
    EXPECT_EQ("File exists", held.Failure());
  }
  EXPECT_FALSE(FileExists("out/target"));
  EXPECT_EQ("mine", ReadFile("taken"));
}

// Every write of a replacement fails in turn: the program ends with the
// failure named, the old file whole and no new file left behind.
TEST(FileReplace, WriteFailureKeepsTheOldFileWhole) {
  ScopedTempDir dir;
  const struct {
    IoFault fault;
    const char* reason;
  } kFaults[] = {{IoFault::kNoSpace, "No space left on device"},
                 {IoFault::kIoError, "Input/output error"}};
  for (const auto& f : kFaults) {
    // The writes of a replacement: the bytes, the flush, the flush to the
    // device and the close.
    for (int64_t n = 1; n <= 4; ++n) {
      SCOPED_TRACE(testing::Message() << f.reason << " at write " << n);
      WriteFile("state", "old settings");
      auto replace = [&] {
        IoFaults faults{.OnWrite = f.fault, .WriteNumber = n};
        File file(&faults);
        std::_Exit(file.Replace("state", "new settings") ? 0 : 1);
      };
      EXPECT_EXIT(replace(), testing::ExitedWithCode(kIoFailureStatus),
                  std::string("write failed on state: ") + f.reason);
      EXPECT_EQ("old settings", ReadFile("state"));
      EXPECT_EQ(std::vector<std::string>{"state"}, Names());
    }
  }
}

// The programs flush every replacement to the device before the rename,
// so that a crash of the machine leaves the old file or the new one whole;
// the unit tests leave the flush out, but for here.
TEST(FileReplace, FlushesToTheDeviceUnlessTheTestsTurnItOff) {
  ScopedTempDir dir;
  struct SyncOffAfterwards {
    ~SyncOffAfterwards() { SetDeviceSync(false); }
  } restore;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    SetDeviceSync(on);
    IoFaults faults;
    File file(&faults);
    ASSERT_TRUE(file.Replace("state", "new settings"));
    EXPECT_EQ(on ? 1 : 0, faults.Syncs);
    EXPECT_EQ("new settings", ReadFile("state"));
  }
}

TEST(FileRead, FileThatShrankIsAFailure) {
  ScopedTempDir dir;
  WriteFile("sample", std::string(100, 'a'));
  EXPECT_EXIT(
      {
        File file;
        if (!file.OpenRead("sample")) std::_Exit(1);
        ASSERT_EQ(0, truncate("sample", 40));
        char bytes[100];
        file.Read(bytes, sizeof bytes);
        std::_Exit(0);
      },
      testing::ExitedWithCode(kIoFailureStatus),
      "read failed on sample: the file ended before");
  WriteFile("sample", std::string(100, 'a'));
  // A file that ends where it ended when opened reads to its end quietly.
  File file;
  ASSERT_TRUE(file.OpenRead("sample"));
  char bytes[200];
  EXPECT_EQ(100u, file.Read(bytes, sizeof bytes));
  EXPECT_TRUE(file.AtEnd());
}

// A read at an offset takes exactly the bytes there and leaves the file
// where it was; bytes the file no longer holds end the program.
TEST(FileRead, AtAnOffset) {
  ScopedTempDir dir;
  WriteFile("sample", "0123456789");
  File file;
  ASSERT_TRUE(file.OpenRead("sample"));
  char bytes[4];
  ASSERT_EQ(3u, file.Read(bytes, 3));
  file.ReadAt(6, bytes, 4);
  EXPECT_EQ("6789", std::string(bytes, 4));
  file.ReadAt(0, bytes, 2);
  EXPECT_EQ("01", std::string(bytes, 2));
  ASSERT_EQ(4u, file.Read(bytes, 4));
  EXPECT_EQ("3456", std::string(bytes, 4));
  for (int64_t offset : {int64_t{8}, int64_t{4}}) {
    SCOPED_TRACE(offset);
    auto read = [offset] {
      File f;
      if (!f.OpenRead("sample")) std::_Exit(1);
      if (offset < 8 && truncate("sample", 6) != 0) std::_Exit(1);
      char four[4];
      f.ReadAt(offset, four, 4);  // past the end, or past a new end
      std::_Exit(0);
    };
    EXPECT_EXIT(read(), testing::ExitedWithCode(kIoFailureStatus),
                "read failed on sample");
  }
}

// Bytes of one file written into another: by the system where it can copy
// them, through the program under a plan of failures. Either way they land
// between the writes around them, the source reads on where it stood, and
// a source that shrank meanwhile ends the program.
TEST(FileWriteFrom, CopiesAPieceBetweenWrites) {
  for (bool planned : {false, true}) {
    SCOPED_TRACE(planned ? "through the program" : "by the system");
    ScopedTempDir dir;
    WriteFile("sample", "0123456789");
    IoFaults faults;  // counts only
    File from(planned ? &faults : nullptr);
    File out(planned ? &faults : nullptr);
    ASSERT_TRUE(from.OpenRead("sample"));
    ASSERT_TRUE(out.Create("out"));
    char bytes[2];
    ASSERT_EQ(2u, from.Read(bytes, 2));
    std::vector<char> buffer;
    out.Write("<");
    out.WriteFrom(from, 6, 4, buffer);
    out.Write("|");
    out.WriteFrom(from, 0, 3, buffer);
    out.WriteFrom(from, 3, 0, buffer);
    out.Write(">");
    ASSERT_EQ(2u, from.Read(bytes, 2));
    EXPECT_EQ("23", std::string(bytes, 2));
    out.Close();
    EXPECT_EQ("<6789|012>", ReadFile("out"));
    if (planned) {
      EXPECT_GT(faults.Reads, 2);
    }
    for (int64_t offset : {int64_t{8}, int64_t{4}}) {
      SCOPED_TRACE(offset);
      auto copy = [offset, planned] {
        IoFaults counting;
        File f(planned ? &counting : nullptr);
        File o(planned ? &counting : nullptr);
        if (!f.OpenRead("sample") || !o.Create("copy")) std::_Exit(1);
        if (offset < 8 && truncate("sample", 6) != 0) std::_Exit(1);
        std::vector<char> room;
        o.WriteFrom(f, offset, 4, room, "it shrank");
        std::_Exit(0);
      };
      EXPECT_EXIT(copy(), testing::ExitedWithCode(kIoFailureStatus),
                  "read failed on sample: (it shrank|the file ended)");
    }
  }
}

// A temporary file holds its name no longer than its creation: it is
// written and read back as any file, and nothing of it is left however the
// run ends, even when the program is killed.
TEST(FileTemporary, HoldsNoNameOnceMade) {
  ScopedTempDir dir;
  {
    File held;
    ASSERT_TRUE(held.CreateTemporary("held"));
    EXPECT_EQ("held", held.Path());
    EXPECT_TRUE(Names().empty());
    held.Write("abc");
    held.Seek(0);
    char bytes[3];
    ASSERT_EQ(3u, held.Read(bytes, 3));
    EXPECT_EQ("abc", std::string(bytes, 3));
    held.Close();
    // The name is free again at once.
    ASSERT_TRUE(held.CreateTemporary("held"));
  }
  EXPECT_TRUE(Names().empty());
  auto killed = [] {
    File held;
    if (!held.CreateTemporary("held")) std::_Exit(1);
    held.Write("abc");
    held.Flush();
    raise(SIGKILL);
  };
  EXPECT_EXIT(killed(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_TRUE(Names().empty());
  // A plain file made beside it stays, as do the others of the run.
  if (!MakeFullDevice("full")) GTEST_SKIP() << "no device node can be made";
  for (bool on_itself : {false, true}) {
    SCOPED_TRACE(on_itself);
    auto run = [on_itself] {
      // On itself: its second write finds the disk full.
      IoFaults faults{.OnWrite = IoFault::kNoSpace,
                      .WriteNumber = on_itself ? 2 : 0};
      File held(&faults);
      if (!held.CreateTemporary("held")) std::_Exit(1);
      held.Write("abc");
      File kept;
      if (!kept.Create("kept")) std::_Exit(1);
      kept.Write("x");
      held.Write("d");
      File full;
      if (!full.Create("full")) std::_Exit(1);
      full.Write("hit");
      full.Close();
      std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(kIoFailureStatus),
                on_itself ? "write failed on held" : "failed on full");
    EXPECT_FALSE(FileExists("held"));
    EXPECT_TRUE(FileExists("kept"));
  }
}

// The injected read faults at each kind of read: a device error ends the
// program; a short read is noticed against the size the file had.
TEST(FileRead, InjectedFaults) {
  ScopedTempDir dir;
  WriteFile("text", "one\r\ntwo\r\n");
  enum Kind { kBlock, kLineAnyEnd, kAtEnd, kAtOffset };
  for (Kind kind : {kBlock, kLineAnyEnd, kAtEnd, kAtOffset}) {
    for (IoFault fault : {IoFault::kIoError, IoFault::kShortRead}) {
      SCOPED_TRACE(testing::Message()
                   << "kind " << kind << " fault " << static_cast<int>(fault));
      auto read = [&] {
        IoFaults faults{.OnRead = fault, .ReadNumber = 1};
        File file(&faults);
        if (!file.OpenRead("text")) std::_Exit(1);
        std::string line;
        char bytes[8];  // of 10: a short read stops before the end
        switch (kind) {
          case kBlock:
            file.Read(bytes, sizeof bytes);
            break;
          case kLineAnyEnd:
            file.ReadLineAnyEnd(line, 255);
            break;
          case kAtEnd:
            file.AtEnd();
            break;
          case kAtOffset:
            file.ReadAt(2, bytes, sizeof bytes);
            break;
        }
        std::_Exit(0);
      };
      EXPECT_EXIT(read(), testing::ExitedWithCode(kIoFailureStatus),
                  "read failed on text");
    }
  }
}

TEST(FileId, SameFileUnderTwoNames) {
  ScopedTempDir dir;
  WriteFile("a", "x");
  WriteFile("b", "x");
  ASSERT_EQ(0, system("ln a hard && ln -s a soft"));
  File a;
  ASSERT_TRUE(a.OpenRead("a"));
  ASSERT_TRUE(a.Id().has_value());
  EXPECT_EQ(a.Id(), IdOfPath("hard"));
  EXPECT_EQ(a.Id(), IdOfPath("soft"));
  EXPECT_EQ(a.Id(), IdOfPath("./a"));
  EXPECT_NE(a.Id(), IdOfPath("b"));
  EXPECT_FALSE(IdOfPath("missing").has_value());
}

}  // namespace
}  // namespace seeker
