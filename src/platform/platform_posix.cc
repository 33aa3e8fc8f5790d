// The platform layer on POSIX systems. The message box is written to
// standard error; it waits for Enter only when a person can answer it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/box_text.h"
#include "platform/platform.h"

extern char** environ;

namespace seeker {

namespace {

// Starts the program without arguments: by its path, or found on PATH
// when the name holds no "/"; 0 or the error.
int Spawn(const std::string& name, pid_t& pid) {
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  return posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ);
}

class PosixPlatform : public Platform {
 public:
  void ShowMessageBox(std::string_view caption,
                      std::string_view text) override {
    std::string box = BoxText(caption, text);
    std::fwrite(box.data(), 1, box.size(), stderr);
    std::fflush(stderr);
    // The box is modal: a person at a terminal closes it with Enter.
    if (isatty(STDIN_FILENO) && isatty(STDERR_FILENO)) {
      int c;
      while ((c = std::getchar()) != EOF && c != '\n') {
      }
    }
  }

  void ShowInformation(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      FailIo("write", "standard output", errno);
    }
  }

  // Programs here carry no ".exe": a name with it that is not found is
  // tried again without it. On a terminal the help program shares the
  // terminal with us (its pager reads the keys), so we hold on until it
  // ends; a pager left behind in the background would be stopped by the
  // terminal. Without a terminal nothing is waited for.
  bool StartProgram(const std::string& path) override {
    pid_t pid;
    int error = Spawn(path, pid);
    constexpr std::string_view kExe = ".exe";
    if ((error == ENOENT || error == EACCES) && path.ends_with(kExe)) {
      error = Spawn(path.substr(0, path.size() - kExe.size()), pid);
    }
    if (error != 0) return false;
    if (!isatty(STDIN_FILENO)) return true;
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
  }

  std::string ProgramFolder() override {
    std::string self(PATH_MAX, '\0');
    for (;;) {
      ssize_t got = readlink("/proc/self/exe", self.data(), self.size());
      if (got < 0) return "";
      if (static_cast<size_t>(got) < self.size()) {
        self.resize(static_cast<size_t>(got));
        break;
      }
      self.resize(self.size() * 2);
    }
    const size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? "" : self.substr(0, slash);
  }

  std::string CurrentDirectory() override {
    std::string dir(PATH_MAX, '\0');
    while (getcwd(dir.data(), dir.size()) == nullptr) {
      if (errno != ERANGE) return ".";
      dir.resize(dir.size() * 2);
    }
    dir.resize(std::strlen(dir.c_str()));
    return dir;
  }

  char PathSeparator() const override { return '/'; }

  bool CheckExecutable() override {
    std::ifstream self("/proc/self/exe", std::ios::binary);
    char probe[64];
    return self && self.read(probe, sizeof probe).gcount() > 0;
  }
};

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

std::string LastFailureReason() { return std::strerror(errno); }

}  // namespace seeker
