// The answers to --help and --version: short texts shown instead of a run,
// before the parameter file is looked at.
#ifndef SEEKER_RUN_USAGE_H_
#define SEEKER_RUN_USAGE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace seeker {

// "TERPIX4X <version>": the project's one version number, set by the build.
std::string VersionText();

// What the program does, its command line, its main files and where the
// manual is. ASCII only, lines ended by "\n".
std::string_view UsageText();

// The text to show when the command line is the single argument --help,
// -h or --version; nothing for any other command line (a sample file named
// "--help" is given as "./--help").
std::optional<std::string> InfoRequestText(
    const std::vector<std::string>& arguments);

}  // namespace seeker

#endif  // SEEKER_RUN_USAGE_H_
