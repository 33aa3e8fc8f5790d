// File identities from stat: the device and the inode number.
#include <sys/stat.h>

#include "file_identity.h"

namespace contentscan {
namespace {

// Both fields are widened to 64 bits whatever width dev_t and ino_t have on this system.
FileIdentity IdentityOfStat(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(std::FILE* file) {
  struct stat st;
  // fstat asks about the open stream's descriptor, so the identity belongs to the file being read
  // even if its name now points elsewhere.
  if (fstat(fileno(file), &st) != 0) return std::nullopt;
  return IdentityOfStat(st);
}

std::optional<FileIdentity> IdentityOfName(const std::string& path) {
  struct stat st;
  // stat follows links, so a link and its target give one identity; an empty name fails before any
  // call.
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOfStat(st);
}

int64_t RegularSizeOf(std::FILE* file) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace contentscan
