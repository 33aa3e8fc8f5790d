// A file opened by name: byte access with 64-bit positioning and block
// reads, line reading for text files, and writes. Opening can fail and says
// so, keeping the name tried and the system's reason; any read, write, seek
// or close failure of an open file ends the program through FailIo, except
// a read failure of a file told to keep going (KeepGoingOnReadFailure). A file
// that holds state from run to run is replaced whole (Replace), so a
// failure never leaves it half-written.
#ifndef SEEKER_PLATFORM_FILE_H_
#define SEEKER_PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_faults.h"

namespace seeker {

// What tells one file apart from every other: the device and the file's
// number on it (on Windows the volume serial number and the file index).
struct FileId {
  uint64_t Device = 0;
  uint64_t Index = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// What a name stands for, a symbolic link followed.
enum class FileKind {
  kAbsent,      // no file of that name
  kRegular,     // a regular file
  kStream,      // a character device or a FIFO: written in place
  kFolder,      // a folder
  kOther,       // a socket, a block device: never written
  kBrokenLink,  // a symbolic link to a file that does not exist
};

class File {
 public:
  // Tests pass a plan of failures; nullptr is the plain system.
  explicit File(IoFaults* faults = nullptr) : faults_(faults) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();  // closes silently when still open

  // Opens an existing file for reading (binary). False when it does not
  // exist, cannot be opened, is a directory, or the name holds a NUL byte
  // (the system would stop the name there and open another file). buffer_size
  // sets the stdio buffer (0 keeps the default).
  [[nodiscard]] bool OpenRead(const std::string& path, size_t buffer_size = 0);
  // Opens the program's standard input for reading (binary), as a file of
  // its own (closing it leaves standard input open); `name` stands for it
  // in messages. False, with the reason, when there is no standard input.
  [[nodiscard]] bool OpenStandardInput(const std::string& name,
                                       size_t buffer_size = 0);
  // Creates (or empties) a file for writing (binary). False on failure, also
  // for a name holding a NUL byte.
  [[nodiscard]] bool Create(const std::string& path);
  // Creates a new file for writing and reading back (binary) that lives
  // only while this File holds it open: created exclusively under a name no
  // file has (false, with the reason, when one has it), never through a
  // link, and holding that name no longer than the creation (POSIX) or than
  // the File (Windows), so that nothing is left of it however the program
  // ends, not even when it is killed.
  [[nodiscard]] bool CreateTemporary(const std::string& path);

  // Exchanges what this File and `other` hold (open file, name, position,
  // plan of failures): a reader that owns its File can read one the caller
  // opened and give it back. Neither may be in the middle of a Replace.
  void Swap(File& other);

  // Opens the next files under this plan of failures.
  void UseFaults(IoFaults* faults) { faults_ = faults; }

  // Replaces the file at path with one holding exactly bytes; the result
  // is closed. What happens goes by what path names, a symbolic link
  // followed:
  // - nothing, or a regular file this user may write: the bytes are
  //   written to a new file beside it (created exclusively), flushed to the
  //   device (the unit tests leave out the flush: platform/device_sync.h),
  //   and that file is renamed over the old one;
  // - a character device or a FIFO: the bytes are written into it in place
  //   (/dev/null stays a device and discards them);
  // - a folder, a socket, a block device, a regular file this user may not
  //   write, a symbolic link to nothing: refused, nothing written.
  // False, with the reason, when refused or when the new file cannot be
  // created or cannot take the old one's place; the old file then stays as
  // it was. A write failure removes the new file and ends the program, the
  // old one whole.
  [[nodiscard]] bool Replace(const std::string& path, std::string_view bytes);

  // The reasons of a refused Replace that are not the system's.
  static constexpr std::string_view kNotWritten =
      "not a regular file, a character device or a FIFO";
  static constexpr std::string_view kLinkToNothing =
      "a symbolic link to a file that does not exist";
  static constexpr std::string_view kNoTemporary =
      "no temporary file can be created beside it: ";

  bool IsOpen() const { return file_ != nullptr; }
  // The name of the last OpenRead, Create or Replace, whether it succeeded
  // or not.
  const std::string& Path() const { return path_; }
  // Why the last OpenRead, Create or Replace failed, in the system's words
  // (Windows-1250); empty after a success.
  const std::string& Failure() const { return failure_; }

  // From now on a failing read of this file ends its reading, not the
  // program: the read that fails delivers what it got, every later Read,
  // ReadLineAnyEnd and AtEnd finds the end, and ReadFailure says why. For a
  // program that reads many files and reports the one that fails. ReadAt,
  // which copies bytes read before, still ends the program.
  void KeepGoingOnReadFailure() { keep_going_ = true; }
  // Why reading failed under KeepGoingOnReadFailure, in the system's words
  // (Windows-1250); empty while it has not.
  const std::string& ReadFailure() const { return read_failure_; }

  // Why bytes read from a file before are not there when read again.
  static constexpr std::string_view kNoLongerHolds =
      "the file no longer holds the bytes read from it before";

  // Reads up to n bytes; fewer only at the end of the file. A file that ends
  // before the size it had when it was opened (it shrank, or the system
  // delivered less) is an input/output failure, never a quiet end: so a
  // caller never takes stale bytes for the file's own.
  size_t Read(void* buffer, size_t n);
  // Reads exactly n bytes from offset; the reading position stays where it
  // was. The bytes were there before: fewer is an input/output failure
  // (the file shrank meanwhile), reported with the reason given.
  void ReadAt(int64_t offset, void* buffer, size_t n,
              std::string_view shortfall = kNoLongerHolds);
  // Reads one line that ends at LF, CR LF or a lone CR, keeping only its
  // first `keep` bytes. False at the end of the file when nothing was read.
  bool ReadLineAnyEnd(std::string& line, size_t keep);
  // True when no byte is left to read.
  bool AtEnd();
  // Reads up to n bytes into buffer that the next Read, Seek and AtEnd
  // deliver again, as if they had not been read: so the start of a stream
  // can be looked at before it is read from its start. Returns the bytes
  // got. Not for ReadLineAnyEnd or ReadAt; the reading position stays.
  size_t ReadAhead(void* buffer, size_t n);

  void Write(const void* bytes, size_t n);
  void Write(std::string_view text) { Write(text.data(), text.size()); }
  void Flush();
  // Writes the n bytes of `from` that start at offset, as Write would; the
  // system copies them from file to file where it can, else they pass
  // through buffer. The reading position of `from` stays. The bytes were
  // there before: fewer is an input/output failure (the file shrank
  // meanwhile), reported with the reason given.
  void WriteFrom(File& from, int64_t offset, uint64_t n,
                 std::vector<char>& buffer,
                 std::string_view shortfall = kNoLongerHolds);

  // From the start of the file. A stream goes forward only: it reads past
  // the bytes up to offset (stopping at its end, so that Tell then says
  // where it ended); an offset behind what it has read is an input/output
  // failure.
  void Seek(int64_t offset);
  // The reading or writing position; for a stream, the bytes read (Read)
  // and passed (Seek) so far.
  int64_t Tell();
  // The size of the file; -1 for a stream, whose size is known only once
  // it has been read to its end.
  int64_t Size();
  // Whether the file opened for reading cannot be positioned: a pipe, a
  // FIFO, a process substitution, a terminal. It is read forward only.
  bool Stream() const { return stream_; }

  // Closes the file; a failure (a full disk often shows only here) is fatal.
  void Close();

  // The identity of the open file; nullopt when the system does not give
  // one.
  std::optional<FileId> Id() const;

 private:
  bool Open(const std::string& path, const char* mode);
  // Gives the opened file a stdio buffer of this size, held by this File.
  void UseBuffer(std::FILE* f, size_t size);
  // Takes the opened file as this one's.
  void Adopt(std::FILE* f, const std::string& path, bool writing);
  // Notes a failed open of path with the reason; returns false.
  bool Refuse(const std::string& path, std::string reason);
  // The Replace of a device or a FIFO: the bytes written into it.
  bool WriteInPlace(const std::string& path, std::string_view bytes);
  // Ends the program after a failed operation, naming this file (for a
  // Replace, the file being replaced).
  [[noreturn]] void Fail(std::string_view operation, int errno_value);
  // A read that failed for the reason: ends the program, or under
  // KeepGoingOnReadFailure notes the first reason and returns.
  void FailRead(std::string_view reason);
  bool ReadFailed() const { return !read_failure_.empty(); }
  // Reached the end of the data: fails when the file was larger when it
  // was opened.
  void CheckEnd();
  // Counts a write or read in the plan of failures and shows its fault.
  void CountWrite();
  bool CountRead();  // false: deliver less than asked, as a short read

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stdio buffer, when ours
  std::string path_;
  std::string failure_;
  IoFaults* faults_ = nullptr;
  int64_t opened_size_ = -1;  // bytes when opened for reading; -1 unknown
  bool writing_ = false;      // created for writing
  std::string temp_path_;     // the new file of a Replace, removed on failure
  bool stream_ = false;       // opened for reading and cannot be positioned
  int64_t stream_pos_ = 0;    // of a stream: the bytes read or passed
  std::string ahead_;         // bytes read ahead, not yet delivered
  size_t ahead_at_ = 0;       // the first of them still to deliver
  bool keep_going_ = false;   // a read failure ends the reading only
  std::string read_failure_;  // why it ended

  friend void RemoveTemporaryFiles();
};

// Closes and removes the new file of a Replace under way; FailIo calls it
// before it ends the program.
void RemoveTemporaryFiles();

// The identity of the file at path; nullopt when it does not exist.
std::optional<FileId> IdOfPath(const std::string& path);
// What the file at path is, a symbolic link followed.
FileKind KindOfPath(const std::string& path);

// Why Replace must not put a new file in the place of the regular file at
// path, though it could: the user may not write that file in place (by
// its mode, or a read-only file system), it belongs to another user (the
// new file would be the user's), or its folder takes no new file. Empty
// when it may, or when no regular file is there.
std::string WhyNotReplace(const std::string& path);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_FILE_H_
