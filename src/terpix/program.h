// The program terpix: the search of TERPIX4X run from a command line in the
// ways of grep, its hits on standard output, its messages one English line
// each on standard error. It writes no file.
#ifndef SEEKER_TERPIX_PROGRAM_H_
#define SEEKER_TERPIX_PROGRAM_H_

#include <cstdio>
#include <string>
#include <vector>

#include "platform/io_faults.h"
#include "platform/platform.h"

namespace seeker::terpix {

// The least similarity of a hit unless the user chooses another. Chosen
// by measurement on Hungarian documentation text with planted misspellings
// (bench/limit_measure.sh; the figures are in the manual): at 70, the
// default of TERPIX4X, most hits of a hundred keys are not forms of their
// key.
inline constexpr int kDefaultLimit = 80;

// The exit statuses, as grep's.
inline constexpr int kFound = 0;
inline constexpr int kNotFound = 1;
inline constexpr int kTrouble = 2;

// What the program looks at besides its arguments.
struct Surroundings {
  bool OutputIsTerminal = false;
  bool NoColor = false;       // NO_COLOR set and not empty
  bool DumbTerminal = false;  // TERM=dumb
  int Cores = 1;
  // For the tests: the file named FaultyFile is read under a plan of
  // input/output failures, a fresh copy of Faults for each search of it.
  std::string FaultyFile;
  IoFaults Faults;
};

// How a failure that leaves no way on (a seek or a write the system
// refuses) ends terpix: "terpix: seek failed on FILE: reason" on standard
// error and status kTrouble, as grep ends on trouble. A file that fails
// while it is read is not one: it is reported ("terpix: FILE: reason") and
// the other files are searched; the status is kTrouble at the end. Set
// once by main() before any thread starts.
inline constexpr IoFailureStyle kTerpixFailures{"terpix", kTrouble};

// One run: the arguments after the program's name. Returns the exit status.
int RunTerpix(const std::vector<std::string>& args, const Surroundings& around,
              std::FILE* out, std::FILE* err);

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_PROGRAM_H_
