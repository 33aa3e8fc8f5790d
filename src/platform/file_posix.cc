// The file layer's system part on POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_system.h"

namespace seeker::os {

namespace {

// Tries this many names before giving up: another run may be replacing a
// file in the same folder at the same moment.
constexpr int kTemporaryNameTries = 100;

// A new file is made only where no file of its name is, and never through
// a symbolic link of its name.
constexpr int kCreateNew = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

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

// The C library's file over a descriptor just opened; nullptr with errno
// set (the descriptor closed) when it cannot have one.
std::FILE* FileOfDescriptor(int fd, const char* mode) {
  std::FILE* f = fdopen(fd, mode);
  if (f == nullptr) {
    const int saved = errno;
    close(fd);
    errno = saved;
  }
  return f;
}

// The new files of replaces under way, for the signal handler: a fixed
// table that the handler reads without taking memory or locks. A slot is
// filled with its name before it is marked used, while the signals are
// blocked.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct TemporarySlot {
  volatile sig_atomic_t Used;
  char Name[PATH_MAX];
};
TemporarySlot g_temporaries[4];

extern "C" void RemoveTemporariesAndEnd(int signal_number) {
  for (const TemporarySlot& slot : g_temporaries) {
    if (slot.Used) unlink(slot.Name);
  }
  // The handler was reset to the default action on entry: the signal,
  // raised again, ends the program as it would have without us.
  raise(signal_number);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

// Catches the ending signals once; one that is ignored (nohup) stays so.
void CatchEndingSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveTemporariesAndEnd;
  action.sa_mask = EndingSignals();
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : kEndingSignals) {
    struct sigaction old;
    if (sigaction(signal_number, nullptr, &old) != 0) continue;
    if (old.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
}

// Creates the file exclusively and notes its name for the signal handler
// in one step that no ending signal comes between. -1 with errno set.
int CreateNoted(const std::string& path, int flags) {
  TemporarySlot* free_slot = nullptr;
  for (TemporarySlot& slot : g_temporaries) {
    if (!slot.Used) free_slot = &slot;
  }
  if (free_slot == nullptr || path.size() >= sizeof free_slot->Name) {
    errno = free_slot == nullptr ? EMFILE : ENAMETOOLONG;
    return -1;
  }
  CatchEndingSignals();
  const sigset_t ending = EndingSignals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &ending, &before);
  const int fd = open(path.c_str(), flags, 0666);
  const int saved = errno;
  if (fd >= 0) {
    std::memcpy(free_slot->Name, path.c_str(), path.size() + 1);
    free_slot->Used = 1;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
  return fd;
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

FileKind KindOfPath(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // A name that stands for nothing: a link to nothing is told apart.
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return FileKind::kBrokenLink;
    }
    return FileKind::kAbsent;
  }
  if (S_ISREG(st.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(st.st_mode)) return FileKind::kFolder;
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return FileKind::kStream;
  return FileKind::kOther;
}

bool MayWrite(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::FILE* OpenStreamForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    close(fd);
    errno = EINVAL;
    return nullptr;
  }
  return FileOfDescriptor(fd, "wb");
}

bool SyncToDevice(std::FILE* f) { return fsync(fileno(f)) == 0; }

std::FILE* CreateTemporaryBeside(const std::string& beside,
                                 std::string& temp_path) {
  const std::string target = Target(beside);
  const size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // The new file takes the old one's permissions and, where this user may
  // give them, its owner and group; a new one gets what the creation mask
  // leaves, as any created file.
  struct stat old;
  const bool had_old = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string stem = folder + ".~" + std::to_string(getpid()) + "-";
  for (int n = 0; n < kTemporaryNameTries; ++n) {
    temp_path = stem + std::to_string(n) + ".tmp";
    int fd = CreateNoted(temp_path, O_WRONLY | kCreateNew);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    if (had_old) {
      if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Another owner than this user: the file stays this user's.
      }
      fchmod(fd, old.st_mode & 07777);
    }
    std::FILE* f = FileOfDescriptor(fd, "wb");
    if (f == nullptr) {
      const int saved = errno;
      unlink(temp_path.c_str());
      ForgetTemporary(temp_path);
      errno = saved;
    }
    return f;
  }
  errno = EEXIST;
  return nullptr;
}

void ForgetTemporary(const std::string& temp_path) {
  for (TemporarySlot& slot : g_temporaries) {
    if (slot.Used && temp_path == slot.Name) {
      slot.Used = 0;
    }
  }
}

std::FILE* CreateUnnamed(const std::string& path) {
  // Noted while it has its name, so that no signal between the creation
  // and the removal leaves it.
  const int fd = CreateNoted(path, O_RDWR | kCreateNew);
  if (fd < 0) return nullptr;
  unlink(path.c_str());
  ForgetTemporary(path);
  return FileOfDescriptor(fd, "w+b");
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

std::string WhyNotReplace(const std::string& path) {
  const std::string target = Target(path);
  struct stat st;
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  if (st.st_uid != geteuid()) return "the file belongs to another user";
  // Without its write bit a file is meant to stay as it is, also for root.
  if ((st.st_mode & S_IWUSR) == 0) return "the file is read-only";
  if (!MayWrite(target)) return std::strerror(errno);
  const size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : target.substr(0, slash + 1);
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return std::string("the folder takes no new file: ") + std::strerror(errno);
  }
  return "";
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::FILE* OpenStandardInput() {
  const int fd = dup(STDIN_FILENO);
  if (fd < 0) return nullptr;
  return FileOfDescriptor(fd, "rb");
}

}  // namespace seeker::os
