/*
 * Implements the shared test helpers. ScopedTempDir changes the process's current folder, so the
 * relative names used by WriteFile, ReadFile and RunProgramWith resolve inside it while it lives.
 * RunProgramWith writes its files before starting the run.
 */
#include "testutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/run_driver.h"

namespace seeker {

ScopedTempDir::ScopedTempDir() {
  previous_ = std::filesystem::current_path().string();
  std::string pattern =
      (std::filesystem::temp_directory_path() / "seeker-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern must be a writable buffer; failure aborts.
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
  std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  // Owner permissions are added back so remove_all can enter folders a test made unreadable;
  // errors are ignored so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

bool MakeFullDevice(const std::string& path) {
  if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return false;
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) {
    unlink(path.c_str());
    return false;
  }
  // Counts as full only when a one-byte write fails with ENOSPC; otherwise the node is removed.
  const bool full = write(fd, "x", 1) < 0 && errno == ENOSPC;
  close(fd);
  if (!full) unlink(path.c_str());
  return full;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteNewFile(const std::string& path, std::string_view bytes) {
  std::remove(path.c_str());
  WriteFile(path, bytes);
}

std::string ReadBack(std::FILE* f) {
  // The flush pushes buffered writes into the file before rewinding, so they are read back.
  std::fflush(f);
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
    text.append(buffer, n);
  }
  return text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

int RunProgramWith(
    FakePlatform& host, std::vector<std::string> args,
    const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [file, bytes] : files) WriteFile(file, bytes);
  // The program name becomes argv[0], and argv ends with a null pointer as main expects.
  args.insert(args.begin(), "TERPIX4X");
  std::vector<char*> argv;
  for (std::string& word : args) argv.push_back(word.data());
  argv.push_back(nullptr);
  return RunProgram(host, static_cast<int>(args.size()), argv.data());
}

}  // namespace seeker
