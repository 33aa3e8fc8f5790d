// The file layer's system part on Windows. Names are 8-bit texts in the
// ANSI code page, as the C library opens them.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace seeker::os {

namespace {

// Tries this many names before giving up: another run may be replacing a
// file in the same folder at the same moment.
constexpr int kTemporaryNameTries = 100;

HANDLE HandleOf(std::FILE* f) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
}

std::optional<FileId> IdOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(handle, &info)) {
    return std::nullopt;
  }
  return FileId{info.dwVolumeSerialNumber,
                (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::wstring Wide(const std::string& name) {
  int n = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::vector<wchar_t> wide(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), n);
  return std::wstring(wide.data());
}

}  // namespace

int Seek(std::FILE* f, int64_t offset, int whence) {
  return _fseeki64(f, offset, whence);
}

int64_t Tell(std::FILE* f) { return _ftelli64(f); }

bool IsDirectory(std::FILE* f) {
  struct _stat64 st;
  if (_fstat64(_fileno(f), &st) != 0) return false;
  return (st.st_mode & _S_IFDIR) != 0;
}

int64_t RegularSize(std::FILE* f) {
  struct _stat64 st;
  if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFREG) == 0) {
    return -1;
  }
  return st.st_size;
}

std::optional<FileId> IdOf(std::FILE* f) { return IdOfHandle(HandleOf(f)); }

std::optional<FileId> IdOfPath(const std::string& path) {
  // Opened without access rights, only to ask for its identity; a folder
  // needs the backup flag to be opened at all.
  HANDLE handle = CreateFileA(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileId> id = IdOfHandle(handle);
  CloseHandle(handle);
  return id;
}

bool SyncToDevice(std::FILE* f) {
  if (FlushFileBuffers(HandleOf(f))) return true;
  errno = EIO;
  return false;
}

std::FILE* CreateTemporaryBeside(const std::string& beside,
                                 std::string& temp_path) {
  const size_t slash = beside.find_last_of("\\/:");
  const std::string folder =
      slash == std::string::npos ? std::string() : beside.substr(0, slash + 1);
  const std::string stem = folder + "~" + std::to_string(_getpid()) + "-";
  for (int n = 0; n < kTemporaryNameTries; ++n) {
    temp_path = stem + std::to_string(n) + ".tmp";
    int fd =
        _open(temp_path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
              _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE* f = _fdopen(fd, "wb");
    if (f == nullptr) {
      int saved = errno;
      _close(fd);
      _unlink(temp_path.c_str());
      errno = saved;
    }
    return f;
  }
  errno = EEXIST;
  return nullptr;
}

bool ReplaceByRename(const std::string& from, const std::string& to) {
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  errno = EACCES;
  return false;
}

// Through stdio, going back to where the file stood.
int64_t ReadAt(std::FILE* f, int64_t offset, void* buffer, size_t n) {
  const int64_t here = _ftelli64(f);
  if (here < 0 || _fseeki64(f, offset, SEEK_SET) != 0) return -1;
  const size_t got = std::fread(buffer, 1, n, f);
  if (std::ferror(f) || _fseeki64(f, here, SEEK_SET) != 0) return -1;
  return static_cast<int64_t>(got);
}

// The program copies the bytes itself here.
int64_t CopyRange(std::FILE*, int64_t, std::FILE*, int64_t, uint64_t) {
  errno = 0;
  return 0;
}

void RemoveFile(const std::string& path) { _unlink(path.c_str()); }

}  // namespace seeker::os
