#include "platform/file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/platform.h"

namespace seeker {

namespace {

int Seek64(std::FILE* f, int64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, offset, SEEK_SET);
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET);
#endif
}

int64_t Tell64(std::FILE* f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return static_cast<int64_t>(ftello(f));
#endif
}

bool IsDirectory(std::FILE* f) {
#ifdef _WIN32
  struct _stat64 st;
  if (_fstat64(_fileno(f), &st) != 0) return false;
  return (st.st_mode & _S_IFDIR) != 0;
#else
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return false;
  return S_ISDIR(st.st_mode);
#endif
}

}  // namespace

File::~File() {
  if (file_ != nullptr) std::fclose(file_);
}

bool File::Refuse(const std::string& path, std::string reason) {
  path_ = path;
  failure_ = std::move(reason);
  return false;
}

bool File::OpenRead(const std::string& path, size_t buffer_size) {
  if (file_ != nullptr) Close();
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Refuse(path, LastFailureReason());
  if (IsDirectory(f)) {
    std::fclose(f);
    return Refuse(path, std::strerror(EISDIR));
  }
  if (buffer_size > 0) std::setvbuf(f, nullptr, _IOFBF, buffer_size);
  file_ = f;
  path_ = path;
  failure_.clear();
  return true;
}

bool File::Create(const std::string& path) { return Open(path, "wb"); }

bool File::CreateForUpdate(const std::string& path) {
  return Open(path, "w+b");
}

bool File::Open(const std::string& path, const char* mode) {
  if (file_ != nullptr) Close();
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) return Refuse(path, LastFailureReason());
  file_ = f;
  path_ = path;
  failure_.clear();
  return true;
}

size_t File::Read(void* buffer, size_t n) {
  size_t got = std::fread(buffer, 1, n, file_);
  if (got < n && std::ferror(file_)) FailIo("read", path_, errno);
  return got;
}

bool File::ReadLine(std::string& line) {
  return ReadLine(line, std::string::npos);
}

bool File::ReadLine(std::string& line, size_t keep) {
  line.clear();
  int c;
  bool any = false;
  bool last_kept_cr = false;  // the byte before the LF is a CR we kept
  while ((c = std::getc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    last_kept_cr = false;
    if (line.size() < keep) {
      line.push_back(static_cast<char>(c));
      last_kept_cr = c == '\r';
    }
  }
  if (c == EOF && std::ferror(file_)) FailIo("read", path_, errno);
  // The CR of a CR LF line end is no part of the line.
  if (c == '\n' && last_kept_cr) line.pop_back();
  return any;
}

bool File::ReadLineAnyEnd(std::string& line, size_t keep) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::getc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      int next = std::getc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      break;
    }
    if (line.size() < keep) line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) FailIo("read", path_, errno);
  return any;
}

bool File::AtEnd() {
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) FailIo("read", path_, errno);
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

void File::Write(const void* bytes, size_t n) {
  if (n == 0) return;
  if (sink_ != nullptr) {
    sink_->Put(bytes, n);
    return;
  }
  if (std::fwrite(bytes, 1, n, file_) != n) FailIo("write", path_, errno);
}

void File::Flush() {
  if (std::fflush(file_) != 0) FailIo("write", path_, errno);
}

void File::Seek(int64_t offset) {
  if (Seek64(file_, offset) != 0) FailIo("seek", path_, errno);
}

int64_t File::Tell() {
  int64_t pos = Tell64(file_);
  if (pos < 0) FailIo("seek", path_, errno);
  return pos;
}

int64_t File::Size() {
  int64_t here = Tell();
  if (
#ifdef _WIN32
      _fseeki64(file_, 0, SEEK_END)
#else
      fseeko(file_, 0, SEEK_END)
#endif
      != 0)
    FailIo("seek", path_, errno);
  int64_t size = Tell();
  Seek(here);
  return size;
}

void File::Close() {
  if (file_ == nullptr) return;
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) FailIo("close", path_, errno);
}

}  // namespace seeker
