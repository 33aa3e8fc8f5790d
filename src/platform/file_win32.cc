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

// The C library's file over a handle just made; nullptr (the handle
// closed) when it cannot have one.
std::FILE* FileOfHandle(HANDLE handle, int flags, const char* mode) {
  const int fd =
      _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, mode);
  if (f == nullptr) _close(fd);
  return f;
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

std::string WhyNotReplace(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return "";
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return "the file is read-only";
  }
  return "";
}

bool SyncToDevice(std::FILE* f) {
  if (FlushFileBuffers(HandleOf(f))) return true;
  errno = EIO;
  return false;
}

FileKind KindOfPath(const std::string& path) {
  // Opened without access rights, only to ask what it is; a folder needs
  // the backup flag to be opened at all.
  HANDLE handle = CreateFileA(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Anything else the replace itself meets and reports.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? FileKind::kAbsent
               : FileKind::kRegular;
  }
  FileKind kind = FileKind::kOther;
  BY_HANDLE_FILE_INFORMATION info;
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
    case FILE_TYPE_PIPE:
      kind = FileKind::kStream;
      break;
    case FILE_TYPE_DISK:
      kind = GetFileInformationByHandle(handle, &info) &&
                     (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                 ? FileKind::kFolder
                 : FileKind::kRegular;
      break;
    default:
      break;
  }
  CloseHandle(handle);
  return kind;
}

bool MayWrite(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    errno = EACCES;
    return false;
  }
  return true;
}

std::FILE* OpenStreamForWriting(const std::string& path) {
  const int fd = _open(path.c_str(), _O_WRONLY | _O_BINARY);
  if (fd < 0) return nullptr;
  const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) {
    _close(fd);
    SetLastError(ERROR_INVALID_PARAMETER);
    errno = EINVAL;
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, "wb");
  if (f == nullptr) _close(fd);
  return f;
}

std::FILE* CreateTemporaryBeside(const std::string& beside,
                                 std::string& temp_path) {
  const size_t slash = beside.find_last_of("\\/:");
  const std::string folder =
      slash == std::string::npos ? std::string() : beside.substr(0, slash + 1);
  const std::string stem = folder + "~" + std::to_string(_getpid()) + "-";
  for (int n = 0; n < kTemporaryNameTries; ++n) {
    temp_path = stem + std::to_string(n) + ".tmp";
    // CREATE_NEW: only where no file of the name is, a link included.
    HANDLE handle = CreateFileA(temp_path.c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      errno = EACCES;
      return nullptr;
    }
    std::FILE* f = FileOfHandle(handle, _O_WRONLY, "wb");
    if (f == nullptr) _unlink(temp_path.c_str());
    return f;
  }
  SetLastError(ERROR_FILE_EXISTS);
  errno = EEXIST;
  return nullptr;
}

// A console program's Ctrl-C is the only ending signal Windows delivers,
// and this program has no console: nothing to note.
void ForgetTemporary(const std::string&) {}

std::FILE* CreateUnnamed(const std::string& path) {
  HANDLE handle = CreateFileA(
      path.c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return nullptr;
  }
  return FileOfHandle(handle, _O_RDWR, "w+b");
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

std::FILE* OpenStandardInput() {
  const int fd = _dup(0);
  if (fd < 0) return nullptr;
  _setmode(fd, _O_BINARY);
  std::FILE* f = _fdopen(fd, "rb");
  if (f == nullptr) _close(fd);
  return f;
}

}  // namespace seeker::os
