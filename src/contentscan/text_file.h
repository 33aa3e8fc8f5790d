// Text files as the analyser reads and writes them: lines end at LF or CR LF
// on reading, a CR elsewhere is dropped, a 0x1A byte ends the file; every
// line written ends with CR LF. A read or write failure on an open file ends
// the program with a message on standard error.
#ifndef CONTENTSCAN_TEXT_FILE_H_
#define CONTENTSCAN_TEXT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encoding.h"
#include "file_identity.h"
#include "io_faults.h"

namespace contentscan {

// Exit status when a file cannot be opened or created.
inline constexpr int kOpenFailureStatus = 1;
// Exit status after an input/output failure on an open file.
inline constexpr int kIoFailureStatus = 74;

// Writes "contentscan: <operation> failed on <file>: <reason>" to standard
// error.
void ReportFailure(std::string_view operation, std::string_view file,
                   std::string_view reason);

// Reports the failure and ends the program with the status. What the other
// files were given before is written out first, so the lines reported so
// far stay in the output. error is an errno value (0: reason unknown).
[[noreturn]] void FailIo(std::string_view operation, std::string_view file,
                         int error, int status = kIoFailureStatus);
// The same with a reason of our own.
[[noreturn]] void FailIoReason(std::string_view operation,
                               std::string_view file, std::string_view reason,
                               int status = kIoFailureStatus);

// Reads a text file line by line. Lines may be of any length.
class LineReader {
 public:
  explicit LineReader(size_t buffer_size = 64 * 1024);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();  // closes an owned file silently

  // Opens a file by name. False when it is missing, cannot be read or is a
  // folder; the empty name never opens.
  [[nodiscard]] bool Open(const std::string& path);
  // Reads from a stream opened elsewhere (the standard input); name is used
  // in failure messages. The stream is not closed by Close.
  void Attach(std::FILE* stream, std::string name);
  // Counts the reads from now on in the plan (tests); nullptr: none.
  void UseFaults(IoFaults* faults) { faults_ = faults; }

  // Reads the next line into line, without its line end and without any CR.
  // At most max_length characters are kept; the rest of the line is
  // skipped. Beyond the end the line is empty and the result false.
  bool ReadLine(std::string& line, size_t max_length = SIZE_MAX);
  // True when no line is left: the end of the data or a 0x1A byte is next.
  [[nodiscard]] bool AtEnd();
  // Starts again at the first byte of the file.
  void Rewind();
  // The encoding the file is read in (ChooseEncoding), judged by its first
  // block, the bytes the first read delivers (the buffer's size at most),
  // when they are first needed; Windows-1250 for a file without bytes. The
  // byte-order mark of a UTF-8 file is no part of its first line, also
  // after Rewind.
  [[nodiscard]] Encoding TextEncoding();
  void Close();

  const std::string& Name() const { return name_; }
  // The identity of the file being read; nullopt when none is open or the
  // system does not give one.
  std::optional<FileIdentity> Identity() const;

 private:
  // Makes at least one unread byte available; false at the end of the data.
  // A file that ends before the size it had when it was opened (it shrank,
  // or the system delivered less) is a read failure, never a quiet end.
  bool Fill();
  // Counts a read in the plan and shows its fault; false: deliver nothing.
  bool CountRead();

  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string name_;
  std::vector<char> buffer_;
  size_t pos_ = 0;            // next unread byte in buffer_
  size_t end_ = 0;            // bytes held in buffer_
  bool ended_ = false;        // the end of the data or a 0x1A byte was reached
  int64_t opened_size_ = -1;  // of an opened regular file; -1 unknown
  int64_t consumed_ = 0;      // bytes read since the first byte
  bool judged_ = false;       // the first block has been read and judged
  Encoding encoding_ = Encoding::kWindows1250;
  bool mark_ = false;  // the file begins with the byte-order mark
  IoFaults* faults_ = nullptr;
};

// Writes a text file line by line with CR LF line ends.
class LineWriter {
 public:
  LineWriter() = default;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter();  // closes an owned file silently

  // Creates the file, or empties an existing one. False on failure.
  [[nodiscard]] bool Create(const std::string& path);
  // Writes to a stream opened elsewhere (the standard output); name is used
  // in failure messages. Close only flushes it.
  void Attach(std::FILE* stream, std::string name);
  // Counts the writes from now on in the plan (tests); nullptr: none.
  void UseFaults(IoFaults* faults) { faults_ = faults; }

  void Write(std::string_view text);
  // Writes text followed by CR LF.
  void WriteLine(std::string_view text);
  // Flushes and, for an owned file, closes it; a failure here (a full disk
  // often shows only now) is fatal like any other write failure.
  void Close();

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Name() const { return name_; }

 private:
  // Counts a write of n bytes (0: a flush) in the plan and shows its fault.
  void CountWrite(size_t n);

  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string name_;
  IoFaults* faults_ = nullptr;
};

}  // namespace contentscan

#endif  // CONTENTSCAN_TEXT_FILE_H_
