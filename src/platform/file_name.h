// The full name of a file of a run: an absolute name is opened as it is,
// any other name in the folder the run started in.
#ifndef SEEKER_PLATFORM_FILE_NAME_H_
#define SEEKER_PLATFORM_FILE_NAME_H_

#include <string>
#include <string_view>

namespace seeker {

// POSIX: the name begins with "/".
bool IsAbsolutePosixName(std::string_view name);

// Windows: the name begins with a drive letter and ":" ("C:\corpus",
// also "C:text" on that drive), or with "\" or "/" (the root of the
// current drive, and "\\server\share" names).
bool IsAbsoluteWindowsName(std::string_view name);

// The name a run opens for a file name: an absolute name by the rule of the
// system the program runs on, as it is; any other name after folder_prefix
// (the current folder and its separator).
std::string FullFileName(std::string_view folder_prefix, std::string_view name);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_FILE_NAME_H_
