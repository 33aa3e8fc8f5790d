/*
 * Wraps a C stdio stream: opening calls record a refusal reason and return false, while a failure
 * on an open file goes to FailIo or FailIoReason, which end the program, except for reads made
 * with keep_going_ set. Replace writes to a temporary beside the target and renames it over,
 * keeping the File listed until it is closed so that a failure exit removes the temporary. Pipes
 * keep a counted position that allows forward seeks, bytes read ahead are delivered first, and a
 * plan of faults can fail or shorten any counted read or write.
 */
#include "platform/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/device_sync.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace seeker {

namespace {

// The buffer of a file written.
constexpr size_t kWriteBuffer = size_t{256} << 10;

// Turns a planned fault into the errno reported: no space gives ENOSPC, every other fault EIO.
int ErrnoOf(IoFault fault) { return fault == IoFault::kNoSpace ? ENOSPC : EIO; }

// The new file of a Replace while it is written: it must not outlive the
// program. The program is single-threaded; a failure that ends it at once
// finds it here.
std::vector<File*>& Temporaries() {
  // A File stays listed from the creation of its Replace's temporary until its close succeeds, so
  // a failure exit in between still removes the temporary.
  static std::vector<File*> files;
  return files;
}

void Forget(File* file) { std::erase(Temporaries(), file); }

// Whether Replace flushes to the device; only the tests turn it off.
bool device_sync = true;

}  // namespace

void SetDeviceSync(bool on) { device_sync = on; }

// Run on a failure exit: closes each listed temporary without checking the result, removes it from
// disk, tells the platform layer to forget it, and then empties the list.
void RemoveTemporaryFiles() {
  for (File* file : Temporaries()) {
    if (file->file_ != nullptr) std::fclose(file->file_);
    file->file_ = nullptr;
    // Closed first: Windows removes no open file.
    os::RemoveFile(file->temp_path_);
    os::ForgetTemporary(file->temp_path_);
  }
  Temporaries().clear();
}

File::~File() {
  if (file_ != nullptr) std::fclose(file_);
  if (!temp_path_.empty()) {
    Forget(this);
    os::RemoveFile(temp_path_);
    os::ForgetTemporary(temp_path_);
  }
}

bool File::Refuse(const std::string& path, std::string reason) {
  path_ = path;
  failure_ = std::move(reason);
  return false;
}

bool File::OpenRead(const std::string& path, size_t buffer_size) {
  if (file_ != nullptr) Close();
  // A path with an embedded NUL would be cut short by c_str, so it is refused with EINVAL before
  // any system call.
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Refuse(path, LastFailureReason());
  // Opening a folder for reading can succeed, so it is checked here and refused with EISDIR.
  if (os::IsDirectory(f)) {
    std::fclose(f);
    return Refuse(path, std::strerror(EISDIR));
  }
  if (buffer_size > 0) UseBuffer(f, buffer_size);
  Adopt(f, path, false);
  return true;
}

bool File::OpenStandardInput(const std::string& name, size_t buffer_size) {
  if (file_ != nullptr) Close();
  std::FILE* f = os::OpenStandardInput();
  if (f == nullptr) return Refuse(name, LastFailureReason());
  if (buffer_size > 0) UseBuffer(f, buffer_size);
  Adopt(f, name, false);
  return true;
}

bool File::Create(const std::string& path) { return Open(path, "wb"); }

bool File::CreateTemporary(const std::string& path) {
  if (file_ != nullptr) Close();
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  std::FILE* f = os::CreateUnnamed(path);
  if (f == nullptr) return Refuse(path, LastFailureReason());
  UseBuffer(f, kWriteBuffer);
  Adopt(f, path, true);
  return true;
}

bool File::Open(const std::string& path, const char* mode) {
  if (file_ != nullptr) Close();
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) return Refuse(path, LastFailureReason());
  // Records are small and many: they reach the system in large blocks.
  UseBuffer(f, kWriteBuffer);
  Adopt(f, path, true);
  return true;
}

// The buffer belongs to the File and must outlive the stream; Close frees it only after fclose.
void File::UseBuffer(std::FILE* f, size_t size) {
  // Some C libraries take the size only with the memory. The library
  // fills it before it reads it: it is not zeroed first.
  buffer_ = std::make_unique_for_overwrite<char[]>(size);
  std::setvbuf(f, buffer_.get(), _IOFBF, size);
}

// The size at opening is known only for reading (-1 when writing), and a read file whose position
// cannot be told is a stream whose position is counted here.
void File::Adopt(std::FILE* f, const std::string& path, bool writing) {
  file_ = f;
  path_ = path;
  failure_.clear();
  writing_ = writing;
  opened_size_ = writing ? -1 : os::RegularSize(f);
  stream_ = !writing && os::Tell(f) < 0;
  stream_pos_ = 0;
  temp_path_.clear();
}

// The new bytes go to a temporary beside the target; only after the flush, the optional device
// sync and the close does a rename put them in place, so any earlier failure leaves the old file
// whole.
bool File::Replace(const std::string& path, std::string_view bytes) {
  if (file_ != nullptr) Close();
  if (path.find('\0') != std::string::npos) {
    return Refuse(path, std::strerror(EINVAL));
  }
  // Only a missing or regular target goes the rename way; a stream is written directly, and
  // folders, other kinds and dangling links are refused.
  switch (os::KindOfPath(path)) {
    case FileKind::kAbsent:
      break;
    case FileKind::kRegular:
      // Renaming over a file the user may not write would replace it all
      // the same, and give it to this user.
      if (!os::MayWrite(path)) return Refuse(path, LastFailureReason());
      break;
    case FileKind::kStream:
      return WriteInPlace(path, bytes);
    case FileKind::kFolder:
      return Refuse(path, std::strerror(EISDIR));
    case FileKind::kOther:
      return Refuse(path, std::string(kNotWritten));
    case FileKind::kBrokenLink:
      return Refuse(path, std::string(kLinkToNothing));
  }
  std::string temp_path;
  std::FILE* f = os::CreateTemporaryBeside(path, temp_path);
  if (f == nullptr) {
    return Refuse(path, std::string(kNoTemporary) + LastFailureReason());
  }
  // Failures name the file being replaced; the new file only goes away.
  Adopt(f, path, true);
  temp_path_ = temp_path;
  Temporaries().push_back(this);
  Write(bytes.data(), bytes.size());
  Flush();
  CountWrite();
  if (device_sync) {
    if (!os::SyncToDevice(file_)) Fail("write", errno);
    if (faults_ != nullptr) ++faults_->Syncs;
  }
  // Close comes before Forget: if the close fails, the exit path still finds this File listed and
  // removes its temporary.
  Close();
  Forget(this);
  // Cleared so that the destructor does not try to delete a path the rename has moved away.
  temp_path_.clear();
  const bool renamed = os::ReplaceByRename(temp_path, path);
  // The reason is taken before RemoveFile, which could change errno; a failed rename leaves the
  // temporary on disk, so it is removed here.
  std::string reason = renamed ? std::string() : LastFailureReason();
  if (!renamed) os::RemoveFile(temp_path);
  os::ForgetTemporary(temp_path);
  if (!renamed) return Refuse(path, std::move(reason));
  return true;
}

// A stream cannot be renamed over, so the bytes go straight to it, with no temporary and no device
// sync.
bool File::WriteInPlace(const std::string& path, std::string_view bytes) {
  std::FILE* f = os::OpenStreamForWriting(path);
  if (f == nullptr) return Refuse(path, LastFailureReason());
  Adopt(f, path, true);
  Write(bytes.data(), bytes.size());
  Close();
  return true;
}

void File::Fail(std::string_view operation, int errno_value) {
  FailIo(operation, path_, errno_value);
}

// Without keep_going_ a read failure ends the program; with it, only the first reason is kept.
void File::FailRead(std::string_view reason) {
  if (!keep_going_) FailIoReason("read", path_, reason);
  if (read_failure_.empty()) read_failure_.assign(reason);
}

// At the end of a regular file, a position below the size seen at opening means the file shrank
// while it was read; a size of 0 or below skips the check.
void File::CheckEnd() {
  if (opened_size_ > 0 && Tell() < opened_size_) {
    FailRead("the file ended before the size it had when it was opened");
  }
}

void File::CountWrite() {
  if (faults_ == nullptr) return;
  if (IoFault fault = faults_->NextWrite(); fault != IoFault::kNone) {
    Fail("write", ErrnoOf(fault));
  }
}

bool File::CountRead() {
  if (faults_ == nullptr) return true;
  IoFault fault = faults_->NextRead();
  if (fault == IoFault::kShortRead) return false;
  if (fault != IoFault::kNone) FailRead(std::strerror(ErrnoOf(fault)));
  return true;
}

void File::Swap(File& other) {
  std::swap(file_, other.file_);
  std::swap(buffer_, other.buffer_);
  std::swap(path_, other.path_);
  std::swap(failure_, other.failure_);
  std::swap(faults_, other.faults_);
  std::swap(opened_size_, other.opened_size_);
  std::swap(writing_, other.writing_);
  std::swap(temp_path_, other.temp_path_);
  std::swap(stream_, other.stream_);
  std::swap(stream_pos_, other.stream_pos_);
  std::swap(ahead_, other.ahead_);
  std::swap(ahead_at_, other.ahead_at_);
  std::swap(keep_going_, other.keep_going_);
  std::swap(read_failure_, other.read_failure_);
}

// Reads and then steps the counted position back, keeping the bytes so that the next Read delivers
// them again: after ReadAhead of 8, Read(5) returns 5 of them, and a second Read(5) the last 3
// plus 2 new bytes.
size_t File::ReadAhead(void* buffer, size_t n) {
  const size_t got = Read(buffer, n);
  stream_pos_ -= static_cast<int64_t>(got);
  ahead_.assign(static_cast<const char*>(buffer), got);
  ahead_at_ = 0;
  return got;
}

size_t File::Read(void* buffer, size_t n) {
  size_t early = 0;  // delivered from the bytes read ahead
  if (ahead_at_ < ahead_.size()) {
    early = std::min(n, ahead_.size() - ahead_at_);
    std::memcpy(buffer, ahead_.data() + ahead_at_, early);
    ahead_at_ += early;
    stream_pos_ += static_cast<int64_t>(early);
    if (early == n) return n;
    buffer = static_cast<char*>(buffer) + early;
    n -= early;
  }
  if (ReadFailed()) return early;
  // A short read delivers half of what was asked, as a system may.
  const size_t ask = CountRead() ? n : n / 2;
  if (ReadFailed()) return early;
  size_t got = std::fread(buffer, 1, ask, file_);
  stream_pos_ += static_cast<int64_t>(got);
  // Both counts include the read-ahead bytes, so the request is judged whole: 3 early bytes plus 4
  // read, against 10 asked, gives 7 below 10.
  got += early;
  n += early;
  // A short count is either a stream error, which fails, or the end, which is checked against the
  // size at opening.
  if (got < n) {
    if (std::ferror(file_)) {
      FailRead(std::strerror(errno));
      return got;
    }
    CheckEnd();
  }
  return got;
}

// A planned short read asks for half, which falls below n and so fails with the caller's shortfall
// text.
void File::ReadAt(int64_t offset, void* buffer, size_t n,
                  std::string_view shortfall) {
  // A short read delivers half of what was asked, as a system may.
  const size_t ask = CountRead() ? n : n / 2;
  if (ReadFailed()) FailIoReason("read", path_, read_failure_);
  // What this program wrote is read back from the system.
  if (writing_ && std::fflush(file_) != 0) Fail("write", errno);
  const int64_t got = os::ReadAt(file_, offset, buffer, ask);
  if (got < 0) Fail("read", errno);
  if (static_cast<size_t>(got) < n) FailIoReason("read", path_, shortfall);
}

// Reads one line ending in LF, CR or CR LF and keeps at most keep bytes of it; returns whether any
// byte was consumed, so an empty line still counts, and a planned short read counts as the end.
bool File::ReadLineAnyEnd(std::string& line, size_t keep) {
  line.clear();
  if (ReadFailed()) return false;
  if (!CountRead()) {
    CheckEnd();
    return false;
  }
  if (ReadFailed()) return false;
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
  if (std::ferror(file_)) {
    FailRead(std::strerror(errno));
    return any;
  }
  if (c == EOF) CheckEnd();
  return any;
}

bool File::AtEnd() {
  if (ahead_at_ < ahead_.size()) return false;
  if (ReadFailed()) return true;
  if (!CountRead()) {
    CheckEnd();
    return true;
  }
  if (ReadFailed()) return true;
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) {
      FailRead(std::strerror(errno));
      return true;
    }
    CheckEnd();
    return true;
  }
  std::ungetc(c, file_);
  return false;
}

void File::Write(const void* bytes, size_t n) {
  if (n == 0) return;
  CountWrite();
  if (std::fwrite(bytes, 1, n, file_) != n) Fail("write", errno);
}

// Without planned faults, copies through a system range copy after flushing both sides so that the
// system sees every buffered byte; a copy of 0 falls back to the block loop.
void File::WriteFrom(File& from, int64_t offset, uint64_t n,
                     std::vector<char>& buffer, std::string_view shortfall) {
  // Under a plan of failures every block goes through the program, so that
  // each read and write is counted.
  if (faults_ == nullptr && from.faults_ == nullptr && n > 0) {
    Flush();
    if (from.writing_) from.Flush();
    const int64_t at = Tell();
    const int64_t copied = os::CopyRange(from.file_, offset, file_, at, n);
    if (copied < 0) Fail("write", errno);
    if (copied > 0) {
      Seek(at + copied);
      if (static_cast<uint64_t>(copied) < n) {
        FailIoReason("read", from.path_, shortfall);
      }
      return;
    }
  }
  if (buffer.empty()) buffer.resize(size_t{256} << 10);
  while (n > 0) {
    const size_t m = static_cast<size_t>(std::min<uint64_t>(n, buffer.size()));
    from.ReadAt(offset, buffer.data(), m, shortfall);
    Write(buffer.data(), m);
    offset += static_cast<int64_t>(m);
    n -= m;
  }
}

void File::Flush() {
  CountWrite();
  if (std::fflush(file_) != 0) Fail("write", errno);
}

// A stream cannot go back, so a backward seek fails with ESPIPE; a forward one reads and discards
// up to 4096 bytes at a time and stops quietly at the end.
void File::Seek(int64_t offset) {
  if (stream_) {
    if (offset < stream_pos_) Fail("seek", ESPIPE);
    char passed[4096];
    while (stream_pos_ < offset) {
      const auto want = static_cast<size_t>(
          std::min<int64_t>(offset - stream_pos_, sizeof passed));
      if (Read(passed, want) < want && AtEnd()) return;
    }
    return;
  }
  if (os::Seek(file_, offset, SEEK_SET) != 0) Fail("seek", errno);
}

int64_t File::Tell() {
  if (stream_) return stream_pos_;
  int64_t pos = os::Tell(file_);
  if (pos < 0) Fail("seek", errno);
  return pos;
}

int64_t File::Size() {
  if (stream_) return -1;
  int64_t here = Tell();
  if (os::Seek(file_, 0, SEEK_END) != 0) Fail("seek", errno);
  int64_t size = Tell();
  Seek(here);
  return size;
}

// file_ is cleared before fclose so that a failure exit does not close the stream a second time;
// the buffer is freed only after the stream that used it is closed.
void File::Close() {
  if (file_ == nullptr) return;
  // Closing a written file writes what is still buffered.
  if (writing_) CountWrite();
  std::FILE* f = file_;
  file_ = nullptr;
  const int closed = std::fclose(f);
  buffer_.reset();
  if (closed != 0) FailIo("close", path_, errno);
}

std::optional<FileId> File::Id() const {
  if (file_ == nullptr) return std::nullopt;
  return os::IdOf(file_);
}

std::optional<FileId> IdOfPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return os::IdOfPath(path);
}

FileKind KindOfPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) return FileKind::kAbsent;
  return os::KindOfPath(path);
}

std::string WhyNotReplace(const std::string& path) {
  if (path.find('\0') != std::string::npos) return "";
  return os::WhyNotReplace(path);
}

}  // namespace seeker
