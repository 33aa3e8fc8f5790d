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

  void StartProgram(const std::string& name) override {
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    pid_t pid;
    posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ);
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

}  // namespace seeker
