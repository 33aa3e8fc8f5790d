// The files a search reads, from the operands of the command line, in the
// order they are searched and printed: the operands as given, and with -r
// each folder's files, walked in sorted order (byte order of the names,
// files and subfolders together), so that a run prints the same bytes
// every time.
//
// As grep -r walks: a symbolic link met in a folder is not followed (one
// named on the command line is), and a device, FIFO or socket met in a
// folder is skipped without being opened (one named on the command line is
// read). A folder named without -r is an error ("Is a directory"); a folder
// that cannot be read is reported at its place and the walk goes on.
#ifndef SEEKER_TERPIX_WALKER_H_
#define SEEKER_TERPIX_WALKER_H_

#include <string>
#include <vector>

namespace seeker::terpix {

struct Target {
  enum class Kind { kFile, kStandardInput, kError };
  Kind What = Kind::kFile;
  std::string Name;   // as the output names it
  std::string Error;  // kError: why the name cannot be searched
};

struct TargetList {
  std::vector<Target> Targets;
  bool Walked = false;  // a folder was walked: names are shown
};

// The targets of the operands ("-": standard input). No operand: standard
// input, or with -r the current folder, its files named without "./".
TargetList ListTargets(const std::vector<std::string>& operands,
                       bool recursive);

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_WALKER_H_
