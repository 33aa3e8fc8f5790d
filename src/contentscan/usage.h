// The answers of contentscan to --help and --version, given on standard
// output instead of a run; the usage text is also shown on standard error
// by a run without parameters.
#ifndef CONTENTSCAN_USAGE_H_
#define CONTENTSCAN_USAGE_H_

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contentscan {

// The text for a command line that is the single parameter --help, -h or
// --version; nothing for any other command line (a file named "--help" is
// given as "./--help").
std::optional<std::string> InfoRequestText(
    const std::vector<std::string>& params);

// The usage text, as --help gives it.
std::string_view UsageText();

// Writes the text to out; returns the exit status: 0, or 74 when the text
// could not be written.
[[nodiscard]] int WriteInformation(const std::string& text, std::FILE* out);

}  // namespace contentscan

#endif  // CONTENTSCAN_USAGE_H_
