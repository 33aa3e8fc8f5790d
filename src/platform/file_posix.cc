// The file layer's system part on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/file_system.h"

namespace seeker::os {

namespace {

// Tries this many names before giving up: another run may be replacing a
// file in the same folder at the same moment.
constexpr int kTemporaryNameTries = 100;

FileId IdOfStat(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// The file a name stands for: a symbolic link is followed, so the file it
// points to is replaced and the link stays.
std::string Target(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target(real);
  std::free(real);
  return target;
}

}  // namespace

int Seek(std::FILE* f, int64_t offset, int whence) {
  return fseeko(f, static_cast<off_t>(offset), whence);
}

int64_t Tell(std::FILE* f) { return static_cast<int64_t>(ftello(f)); }

bool IsDirectory(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return false;
  return S_ISDIR(st.st_mode);
}

int64_t RegularSize(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<FileId> IdOf(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return std::nullopt;
  return IdOfStat(st);
}

std::optional<FileId> IdOfPath(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdOfStat(st);
}

bool SyncToDevice(std::FILE* f) { return fsync(fileno(f)) == 0; }

std::FILE* CreateTemporaryBeside(const std::string& beside,
                                 std::string& temp_path) {
  const std::string target = Target(beside);
  const size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // The new file takes the old one's permissions; a new one gets what the
  // creation mask leaves, as any created file.
  struct stat old;
  const bool had_old = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string stem = folder + ".~" + std::to_string(getpid()) + "-";
  for (int n = 0; n < kTemporaryNameTries; ++n) {
    temp_path = stem + std::to_string(n) + ".tmp";
    int fd =
        open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    if (had_old) fchmod(fd, old.st_mode & 07777);
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
      int saved = errno;
      close(fd);
      unlink(temp_path.c_str());
      errno = saved;
    }
    return f;
  }
  errno = EEXIST;
  return nullptr;
}

bool ReplaceByRename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), Target(to).c_str()) == 0;
}

int64_t ReadAt(std::FILE* f, int64_t offset, void* buffer, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t m =
        pread(fileno(f), static_cast<char*>(buffer) + got, n - got,
              static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (m < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (m == 0) break;
    got += static_cast<size_t>(m);
  }
  return static_cast<int64_t>(got);
}

int64_t CopyRange(std::FILE* from, int64_t from_offset, std::FILE* to,
                  int64_t to_offset, uint64_t n) {
#ifdef __linux__
  off_t in = static_cast<off_t>(from_offset);
  off_t out = static_cast<off_t>(to_offset);
  uint64_t copied = 0;
  while (copied < n) {
    const size_t ask =
        static_cast<size_t>(std::min<uint64_t>(n - copied, size_t{1} << 30));
    const ssize_t got =
        copy_file_range(fileno(from), &in, fileno(to), &out, ask, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Files this system cannot copy between (other file systems on an
      // old kernel, special files): the caller copies them itself.
      if (copied == 0 &&
          (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
           errno == EOPNOTSUPP || errno == EBADF)) {
        errno = 0;
        return 0;
      }
      return -1;
    }
    if (got == 0) break;  // `from` ended
    copied += static_cast<uint64_t>(got);
  }
  return static_cast<int64_t>(copied);
#else
  (void)from, (void)from_offset, (void)to, (void)to_offset, (void)n;
  errno = 0;
  return 0;
#endif
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

}  // namespace seeker::os
