/*
 * Tells absolute file names from relative ones by the POSIX rule (a leading slash) or the Windows
 * rule, and joins a relative name after a folder prefix, picking the rule at build time.
 */
#include "platform/file_name.h"

namespace seeker {

bool IsAbsolutePosixName(std::string_view name) {
  return !name.empty() && name[0] == '/';
}

bool IsAbsoluteWindowsName(std::string_view name) {
  if (name.empty()) return false;
  if (name[0] == '\\' || name[0] == '/') return true;
  const char c = name[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  // Only an ASCII letter then a colon counts, so "D:text.txt" is absolute while "1:text.txt" is
  // not.
  return letter && name.size() >= 2 && name[1] == ':';
}

std::string FullFileName(std::string_view folder_prefix,
                         std::string_view name) {
#ifdef _WIN32
  const bool absolute = IsAbsoluteWindowsName(name);
#else
  const bool absolute = IsAbsolutePosixName(name);
#endif
  // An empty name is never absolute, so it yields folder_prefix alone.
  if (absolute) return std::string(name);
  return std::string(folder_prefix) + std::string(name);
}

}  // namespace seeker
