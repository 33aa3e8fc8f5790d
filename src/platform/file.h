// A file opened by name: byte access with 64-bit positioning and block
// reads, line reading for text files, and writes. Opening can fail and says
// so, keeping the name tried and the system's reason; any read, write, seek
// or close failure of an open file ends the program through FailIo.
#ifndef SEEKER_PLATFORM_FILE_H_
#define SEEKER_PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace seeker {

// What takes the bytes of a file's writes while the file is diverted.
class WriteSink {
 public:
  virtual ~WriteSink() = default;
  virtual void Put(const void* bytes, size_t n) = 0;
};

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();  // closes silently when still open

  // Opens an existing file for reading (binary). False when it does not
  // exist, cannot be opened, is a directory, or the name holds a NUL byte
  // (the system would stop the name there and open another file). buffer_size
  // sets the stdio buffer (0 keeps the default).
  [[nodiscard]] bool OpenRead(const std::string& path, size_t buffer_size = 0);
  // Creates (or empties) a file for writing (binary). False on failure, also
  // for a name holding a NUL byte.
  [[nodiscard]] bool Create(const std::string& path);
  // Creates (or empties) a file for writing and reading back (binary).
  // Between a write and a read, Seek.
  [[nodiscard]] bool CreateForUpdate(const std::string& path);

  bool IsOpen() const { return file_ != nullptr; }
  // The name of the last OpenRead or Create, whether it succeeded or not.
  const std::string& Path() const { return path_; }
  // Why the last OpenRead or Create failed, in the system's words
  // (Windows-1250); empty after a success.
  const std::string& Failure() const { return failure_; }

  // Reads up to n bytes; fewer only at the end of the file.
  size_t Read(void* buffer, size_t n);
  // Reads one line: the bytes up to LF, without the LF and without a CR
  // right before it. False at the end of the file when nothing was read.
  bool ReadLine(std::string& line);
  // The same, keeping only the first `keep` bytes of the line; the rest of
  // a longer line is read past and dropped.
  bool ReadLine(std::string& line, size_t keep);
  // Reads one line that ends at LF, CR LF or a lone CR, keeping only its
  // first `keep` bytes. False at the end of the file when nothing was read.
  bool ReadLineAnyEnd(std::string& line, size_t keep);
  // True when no byte is left to read.
  bool AtEnd();

  void Write(const void* bytes, size_t n);
  void Write(std::string_view text) { Write(text.data(), text.size()); }
  void Flush();
  // While a sink is set, Write hands its bytes to the sink and not to the
  // file; nullptr writes to the file again.
  void DivertWrites(WriteSink* sink) { sink_ = sink; }

  void Seek(int64_t offset);  // from the start of the file
  int64_t Tell();
  int64_t Size();

  // Closes the file; a failure (a full disk often shows only here) is fatal.
  void Close();

 private:
  bool Open(const std::string& path, const char* mode);
  // Notes a failed open of path with the reason; returns false.
  bool Refuse(const std::string& path, std::string reason);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string failure_;
  WriteSink* sink_ = nullptr;
};

}  // namespace seeker

#endif  // SEEKER_PLATFORM_FILE_H_
