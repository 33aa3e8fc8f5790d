// The program terpix: the search of TERPIX4X run from a command line in the
// ways of grep, its hits on standard output, its messages one English line
// each on standard error. It writes no file.
#ifndef SEEKER_TERPIX_PROGRAM_H_
#define SEEKER_TERPIX_PROGRAM_H_

#include <cstdio>
#include <string>
#include <vector>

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
};

// How a file that fails while it is read ends terpix: "terpix: read failed
// on FILE: reason" on standard error and status kTrouble, as grep ends on
// trouble. Set once by main() before any thread starts.
inline constexpr IoFailureStyle kTerpixFailures{"terpix", kTrouble};

// One run: the arguments after the program's name. Returns the exit status.
int RunTerpix(const std::vector<std::string>& args, const Surroundings& around,
              std::FILE* out, std::FILE* err);

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_PROGRAM_H_
