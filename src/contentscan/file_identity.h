// What tells one file apart from every other on the machine, whatever name
// it is reached by: so the analyser never makes its output (or its log)
// over a file it reads. One implementation per system
// (file_identity_posix.cc, file_identity_win32.cc).
#ifndef CONTENTSCAN_FILE_IDENTITY_H_
#define CONTENTSCAN_FILE_IDENTITY_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace contentscan {

// The device and the file's number on it; on Windows the volume serial
// number and the file index.
struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Number = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of an open file; nullopt when the system does not give one.
std::optional<FileIdentity> IdentityOf(std::FILE* file);
// The identity of the file a name stands for (a link is followed); nullopt
// when there is no such file.
std::optional<FileIdentity> IdentityOfName(const std::string& path);

// The size in bytes of an open regular file; -1 for anything else (a pipe,
// a terminal, a device), whose end cannot be known in advance.
int64_t RegularSizeOf(std::FILE* file);

// True when both are known and the same file.
inline bool SameFile(const std::optional<FileIdentity>& a,
                     const std::optional<FileIdentity>& b) {
  return a.has_value() && b.has_value() && *a == *b;
}

}  // namespace contentscan

#endif  // CONTENTSCAN_FILE_IDENTITY_H_
