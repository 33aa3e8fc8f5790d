/*
 * Reads and writes the analyser's text files through stdio: LineReader pulls a file into a fixed
 * buffer one block at a time and cuts lines out of it, and LineWriter hands bytes to fwrite. Fill
 * is the only place that reads; on the first block it judges the encoding and the byte-order mark
 * once, and it skips the mark each time the first block is read again, as after Rewind. AtEnd and
 * ReadLine share pos_, end_ and ended_, and a 0x1A byte sets ended_ so neither reads past it.
 * Every failure on an open file goes through FailIo, which flushes all streams and ends the
 * program, so callers never see a failed read or write; an optional IoFaults plan is consulted
 * before each real read, write and flush.
 */
#include "text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace contentscan {
namespace {

// The byte that ends a text file wherever it stands, even in mid-line.
constexpr char kEndOfFileMark = 0x1A;

// Appends bytes to line, leaving out every CR, while line is shorter than
// max_length.
void AppendWithoutCr(std::string& line, const char* bytes, size_t n,
                     size_t max_length) {
  // Bytes past max_length are dropped, which is how the rest of an overlong line is skipped.
  // Example: an empty line, bytes "a\rbc" and max 2: "a" is appended, the CR is stepped over, then
  // "bc" is cut to the one byte of room left, giving "ab".
  while (n > 0 && line.size() < max_length) {
    const void* cr = std::memchr(bytes, '\r', n);
    const size_t piece = cr ? static_cast<const char*>(cr) - bytes : n;
    line.append(bytes, std::min(piece, max_length - line.size()));
    if (cr == nullptr) return;
    bytes += piece + 1;
    n -= piece + 1;
  }
}

// False for the empty name and for a folder, with errno set as an open
// that failed would set it; a folder would open for reading on some systems.
bool MayOpen(const std::string& path) {
  // ec keeps is_directory from throwing; when the check itself fails the name goes on to fopen,
  // which reports the real error.
  std::error_code ec;
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return false;
  }
  return true;
}

}  // namespace

void ReportFailure(std::string_view operation, std::string_view file,
                   std::string_view reason) {
  // %.*s with explicit lengths, because a string_view need not end in a NUL.
  std::fprintf(stderr, "contentscan: %.*s failed on %.*s: %.*s\n",
               static_cast<int>(operation.size()), operation.data(),
               static_cast<int>(file.size()), file.data(),
               static_cast<int>(reason.size()), reason.data());
  // Flushed at once so the message appears before the program ends.
  std::fflush(stderr);
}

void FailIo(std::string_view operation, std::string_view file, int error,
            int status) {
  // strerror(0) would name no failure, so an unknown reason gets a fixed text.
  FailIoReason(operation, file,
               error != 0 ? std::strerror(error) : "input/output error",
               status);
}

void FailIoReason(std::string_view operation, std::string_view file,
                  std::string_view reason, int status) {
  ReportFailure(operation, file, reason);
  // Blocks written before the failure reach their files; a file that
  // failed itself may take no more, which changes nothing.
  std::fflush(nullptr);
  // _Exit runs no destructors or atexit handlers, so the flush above is what gets the other files'
  // data out.
  std::_Exit(status);
}

LineReader::LineReader(size_t buffer_size) : buffer_(buffer_size) {}

LineReader::~LineReader() {
  // A destructor cannot report a failure; Close is the checked way to close.
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

bool LineReader::Open(const std::string& path) {
  Close();
  // MayOpen sets errno like a failed fopen, so the caller reports a refused name the same way.
  if (!MayOpen(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  owned_ = true;
  name_ = path;
  pos_ = end_ = 0;
  ended_ = false;
  // The size at opening lets Fill tell a file that shrinks during the read from one that simply
  // ends.
  opened_size_ = RegularSizeOf(file_);
  consumed_ = 0;
  judged_ = mark_ = false;
  encoding_ = Encoding::kWindows1250;
  return true;
}

void LineReader::Attach(std::FILE* stream, std::string name) {
  Close();
  file_ = stream;
  owned_ = false;
  name_ = std::move(name);
  pos_ = end_ = 0;
  ended_ = false;
  // A stream handed over may stand anywhere in its file: its end is not
  // judged.
  opened_size_ = -1;
  consumed_ = 0;
  judged_ = mark_ = false;
  encoding_ = Encoding::kWindows1250;
}

std::optional<FileIdentity> LineReader::Identity() const {
  if (file_ == nullptr) return std::nullopt;
  return IdentityOf(file_);
}

bool LineReader::CountRead() {
  if (faults_ == nullptr) return true;
  const IoFault fault = faults_->CountRead(name_);
  if (fault == IoFault::kShortRead) return false;
  if (fault != IoFault::kNone) FailIo("read", name_, EIO);
  return true;
}

bool LineReader::Fill() {
  // Normally runs once; it repeats only when the first block holds nothing past the byte-order
  // mark, so pos_ has reached end_ and another block is needed.
  while (pos_ == end_) {
    if (ended_ || file_ == nullptr) {
      judged_ = true;
      return false;
    }
    const size_t got =
        CountRead() ? std::fread(buffer_.data(), 1, buffer_.size(), file_) : 0;
    if (got == 0) {
      // ferror tells a failed read from a plain end of file.
      if (std::ferror(file_)) FailIo("read", name_, errno);
      // opened_size_ is -1 for pipes and attached streams, so the check never fires there; a
      // regular file opened at 100 bytes from which only 60 arrive fails here instead of ending
      // quietly.
      if (consumed_ < opened_size_) {
        FailIoReason(
            "read", name_,
            "the file ended before the size it had when it was opened");
      }
      ended_ = true;
      judged_ = true;
      return false;
    }
    const bool first_block = consumed_ == 0;
    consumed_ += static_cast<int64_t>(got);
    // The plan's last step is this read, so it records the bytes actually delivered.
    if (faults_ != nullptr) faults_->Steps.back().Bytes = got;
    pos_ = 0;
    end_ = got;
    // Only the first block after Open or Rewind is judged and can hold the mark.
    if (!first_block) break;
    const std::string_view head(buffer_.data(), got);
    if (!judged_) {
      // The block counts as cut when it filled the buffer, so a character split at its edge is not
      // held against UTF-8.
      encoding_ = ChooseEncoding(head, got == buffer_.size());
      mark_ = head.starts_with(kByteOrderMark);
      judged_ = true;
    }
    // The mark is skipped whenever the first block is read, after Rewind too, so it never becomes
    // part of the first line.
    if (mark_) pos_ = std::min(got, kByteOrderMark.size());
  }
  return true;
}

Encoding LineReader::TextEncoding() {
  // The block read here stays in the buffer for the next ReadLine, so asking for the encoding
  // consumes nothing; for an empty file Fill marks it judged and the default Windows-1250 stays.
  if (!judged_) Fill();
  return encoding_;
}

bool LineReader::AtEnd() {
  if (!Fill()) return true;
  // ended_ and pos_ = end_ make every later Fill return false without reading past the 0x1A.
  if (buffer_[pos_] == kEndOfFileMark) {
    ended_ = true;
    pos_ = end_;
    return true;
  }
  return false;
}

bool LineReader::ReadLine(std::string& line, size_t max_length) {
  line.clear();
  if (AtEnd()) return false;
  // The block is searched for the LF first; 0x1A matters only before it.
  while (Fill()) {
    const char* begin = buffer_.data() + pos_;
    const size_t n = end_ - pos_;
    const void* lf = std::memchr(begin, '\n', n);
    const size_t piece = lf ? static_cast<const char*>(lf) - begin : n;
    // Only the bytes before the LF are searched, since a 0x1A after it belongs to a later line and
    // is found when that line is read.
    if (const void* mark = std::memchr(begin, kEndOfFileMark, piece)) {
      AppendWithoutCr(line, begin, static_cast<const char*>(mark) - begin,
                      max_length);
      ended_ = true;
      pos_ = end_;
      return true;
    }
    AppendWithoutCr(line, begin, piece, max_length);
    // The LF is consumed here; a CR before it was already dropped by AppendWithoutCr.
    if (lf != nullptr) {
      pos_ += piece + 1;
      return true;
    }
    // No LF in this block: the line goes on in the next one.
    pos_ = end_;
  }
  return true;  // the last line had no line end
}

void LineReader::Rewind() {
  if (file_ == nullptr) return;
  // clearerr drops the end-of-file indicator the earlier pass left, and judged_, encoding_ and
  // mark_ stay as they are, so the encoding judged first holds for the rest of the reading.
  if (std::fseek(file_, 0, SEEK_SET) != 0) FailIo("seek", name_, errno);
  std::clearerr(file_);
  pos_ = end_ = 0;
  ended_ = false;
  consumed_ = 0;
}

void LineReader::Close() {
  // Only a file this reader opened is closed; an attached stream is left open.
  if (file_ != nullptr && owned_ && std::fclose(file_) != 0) {
    FailIo("close", name_, errno);
  }
  file_ = nullptr;
  owned_ = false;
}

LineWriter::~LineWriter() {
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

bool LineWriter::Create(const std::string& path) {
  Close();
  if (!MayOpen(path)) return false;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  owned_ = true;
  name_ = path;
  return true;
}

void LineWriter::Attach(std::FILE* stream, std::string name) {
  Close();
  file_ = stream;
  owned_ = false;
  name_ = std::move(name);
}

void LineWriter::CountWrite(size_t n) {
  if (faults_ == nullptr) return;
  const IoFault fault = faults_->CountWrite(name_, n);
  if (fault != IoFault::kNone) {
    FailIo("write", name_, fault == IoFault::kNoSpace ? ENOSPC : EIO);
  }
}

// Empty text returns before counting, so it makes no step in the fault plan.
void LineWriter::Write(std::string_view text) {
  if (text.empty()) return;
  CountWrite(text.size());
  // A partial fwrite is fatal, with the errno that fwrite left.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    FailIo("write", name_, errno);
  }
}

void LineWriter::WriteLine(std::string_view text) {
  Write(text);
  // The CR LF is a separate write and counts as its own step in the plan.
  Write("\r\n");
}

void LineWriter::Close() {
  if (file_ == nullptr) return;
  // Flushing first lets a full disk be reported as the write failure it is.
  CountWrite(0);
  if (std::fflush(file_) != 0) FailIo("write", name_, errno);
  if (owned_ && std::fclose(file_) != 0) {
    // fclose has released the stream even when it fails, so file_ is cleared before the failure is
    // reported.
    file_ = nullptr;
    FailIo("close", name_, errno);
  }
  file_ = nullptr;
  owned_ = false;
}

}  // namespace contentscan
