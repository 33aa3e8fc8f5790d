// The help program on POSIX systems: the man page through man (and so the
// user's pager) on a terminal; the text on standard output otherwise.
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "help/help_text.h"

namespace seeker {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : self.parent_path();
}

bool ShowManual(const ManualFiles& manual) {
  if (manual.ManPage.empty() || !isatty(STDIN_FILENO) ||
      !isatty(STDOUT_FILENO)) {
    return false;
  }
  // man -l reads the page from its file, wherever the prefix was.
  const std::string page = manual.ManPage.string();
  execlp("man", "man", "-l", page.c_str(), static_cast<char*>(nullptr));
  return false;  // no man: the text is shown instead
}

int ShowHelpText(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 74;
}

}  // namespace seeker
