/*
 * Holds the answers to --help and --version and decides which command lines ask for them. It also
 * writes such an answer to a stream and turns the outcome into an exit status. The #error makes a
 * build without CONTENTSCAN_VERSION stop at compile time.
 */
#include "usage.h"

#include <string_view>

#ifndef CONTENTSCAN_VERSION
#error "The build sets CONTENTSCAN_VERSION to the project's version number."
#endif

namespace contentscan {
namespace {

// The exit statuses listed here are only text; the single status this file produces is 74, from
// WriteInformation.
constexpr std::string_view kUsage =
    "Usage: contentscan INPUT [KEYS [OUTPUT]]\n"
    "       contentscan --help | -h | --version\n"
    "Walks the text file INPUT line by line and seeks in it, in their order,\n"
    "the keys of the key collection KEYS (one key per line, matched without\n"
    "regard to case, also inside longer words). Every line that holds keys\n"
    "is written to OUTPUT as a block: a line of 14 hyphens, the keys found\n"
    "joined by \", \" and followed by \": \", and the line itself; one more\n"
    "line of hyphens ends the file. The keys must be listed in the order in\n"
    "which they occur in the text. Each file is read as UTF-8 when it\n"
    "begins with a byte-order mark or its first 64 KiB are valid UTF-8\n"
    "with a multi-byte character, else as Windows-1250; the report is\n"
    "written in the text's encoding.\n"
    "\n"
    "  KEYS left out or empty (\"\")    the keys are read from standard input\n"
    "  OUTPUT left out or empty (\"\")  the report goes to standard output\n"
    "\n"
    "A failure is named on standard error and written to the file\n"
    "@Error.txt in the current folder. Exit status: 0 for an orderly run,\n"
    "1 when a file cannot be opened or created, 2 without parameters (this\n"
    "text is shown), 74 after a read or write failure, 71 for a line too\n"
    "long to be held in memory.\n"
    "\n"
    "Manual: man contentscan, and manual.md in share/doc/terpix beside the\n"
    "program's folder.\n";

}  // namespace

std::string_view UsageText() { return kUsage; }

std::optional<std::string> InfoRequestText(
    const std::vector<std::string>& params) {
  // A request only when there is exactly one parameter, so no parameters or "--help keys.txt"
  // count as a run.
  if (params.size() != 1) return std::nullopt;
  if (params[0] == "--help" || params[0] == "-h") return std::string(kUsage);
  if (params[0] == "--version") {
    // CONTENTSCAN_VERSION is joined as a C string; a version 1 gives "contentscan 1\n".
    return std::string("contentscan ") + CONTENTSCAN_VERSION + "\n";
  }
  return std::nullopt;
}

int WriteInformation(const std::string& text, std::FILE* out) {
  std::fwrite(text.data(), 1, text.size(), out);
  // A failed flush or the stream's error indicator gives 74; the written text itself is not
  // checked for length.
  return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 74;
}

}  // namespace contentscan
