// The help request ("TERPIX4X ?"): the help program is looked for beside
// the program, then in lib/terpix of the install prefix the program lies
// in, then on PATH, and the first that starts is left to run. When none
// starts, an information box says where the manual is, so a help request
// never ends without a word.
#ifndef SEEKER_RUN_HELP_REQUEST_H_
#define SEEKER_RUN_HELP_REQUEST_H_

#include <string>
#include <string_view>
#include <vector>

#include "run/run_context.h"

namespace seeker {

// The program started on a help request.
inline constexpr char kHelpProgram[] = "TERPIX4X_HLP.exe";

// The install prefix of a program in folder: the folder above it
// ("/usr/local" for "/usr/local/bin"); empty when there is none but the
// root.
std::string InstallPrefix(std::string_view folder, char separator);

// The names the help program is tried under, in order: in the program's
// folder, in <prefix>/lib/terpix, and the bare name for PATH. An unknown
// folder (empty) leaves only the bare name.
std::vector<std::string> HelpProgramPlaces(std::string_view folder,
                                           char separator);

// Starts the help program, or shows the box that says where the manual is.
void StartHelpProgram(RunContext& ctx);

}  // namespace seeker

#endif  // SEEKER_RUN_HELP_REQUEST_H_
