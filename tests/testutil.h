// Helpers shared by the unit tests: a platform that records its boxes and
// started programs, a temporary folder to run in, and small file helpers.
#ifndef SEEKER_TESTS_TESTUTIL_H_
#define SEEKER_TESTS_TESTUTIL_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace seeker {

struct Box {
  std::string caption;
  std::string text;
};

class FakePlatform : public Platform {
 public:
  void ShowMessageBox(std::string_view caption,
                      std::string_view text) override {
    boxes.push_back({std::string(caption), std::string(text)});
  }
  void ShowInformation(std::string_view text) override {
    information.emplace_back(text);
  }
  // Every program tried is noted; those in `programs` start.
  bool StartProgram(const std::string& path) override {
    started.push_back(path);
    for (const std::string& program : programs) {
      if (program == path) return true;
    }
    return false;
  }
  std::string ProgramFolder() override { return program_folder; }
  std::string CurrentDirectory() override { return directory; }
  char PathSeparator() const override { return '/'; }
  bool CheckExecutable() override { return executable_ok; }
  IoFaults* Faults() override { return faults; }

  std::vector<Box> boxes;
  std::vector<std::string> started;
  std::vector<std::string> programs{"TERPIX4X_HLP.exe"};
  std::string program_folder;
  std::vector<std::string> information;
  std::string directory = ".";
  bool executable_ok = true;
  IoFaults* faults = nullptr;
};

// Makes a fresh temporary folder, enters it, and on destruction returns to
// the previous folder and removes it with all it holds.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Makes at path a character device that takes no write, as a full disk
// (the system's 1,7), so a test never writes to the machine's own devices.
// False where device nodes cannot be made or opened there (not root, a
// folder on a file system without devices): the test then skips.
bool MakeFullDevice(const std::string& path);

void WriteFile(const std::string& path, std::string_view bytes);
// The same into a new file: an old file at path is removed first. A test
// that writes the same file thousands of times uses it, as emptying a file
// that holds data waits for the disk on some file systems (ext4 flushes
// such a file at its next close), where removing it does not.
void WriteNewFile(const std::string& path, std::string_view bytes);
// The whole file; an empty string when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Everything written so far to a stream open for update (a tmpfile() that
// stood in for standard output or error), read from its start.
std::string ReadBack(std::FILE* f);

// Runs TERPIX4X with the arguments in the current folder after writing the
// files (name, bytes); returns the exit status and leaves the boxes in host.
int RunProgramWith(
    FakePlatform& host, std::vector<std::string> args,
    const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace seeker

#endif  // SEEKER_TESTS_TESTUTIL_H_
