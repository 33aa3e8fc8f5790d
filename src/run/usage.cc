/*
 * Builds the texts for the two information requests and decides when a command line is one of
 * them. InfoRequestText looks only at the argument list and hands back the finished text; nothing
 * else is read or written. The build must define TERPIX_VERSION, or compilation stops at the
 * #error below, so VersionText always has a number to join.
 */
#include "run/usage.h"

namespace seeker {

#ifndef TERPIX_VERSION
#error "The build sets TERPIX_VERSION to the project's version number."
#endif

namespace {

// A constant string_view into a literal, so UsageText hands it out without copying and it stays
// valid for the whole program; keep it ASCII, which the tests check byte by byte.
constexpr std::string_view kUsage =
    "Usage: TERPIX4X [SAMPLE | ? | --help | -h | --version]\n"
    "Finds in a text file (the sample) the words that resemble the keys of a\n"
    "key file: with missing, surplus or swapped letters, another letter case,\n"
    "no accents, or a stem followed by anything (a joker key such as alma*).\n"
    "Each word gets a similarity percentage; the words that reach\n"
    "AssociationLimit are hits and go to the result file.\n"
    "\n"
    "A run is governed by the parameter file TERPIX4.INI in the current\n"
    "folder, written with the defaults when it is missing.\n"
    "  TERPIX4X           one run with the settings of TERPIX4.INI\n"
    "  TERPIX4X SAMPLE    the same, seeking in SAMPLE instead of SampleFile\n"
    "                     (a sample named --help is given as ./--help)\n"
    "  TERPIX4X '?'       starts the help program TERPIX4X_HLP (quote the ?:\n"
    "                     alone it is a pattern of the shell)\n"
    "  TERPIX4X --help    this text (also -h)\n"
    "  TERPIX4X --version the name and version\n"
    "\n"
    "Main files (the default names; TERPIX4.INI may name others):\n"
    "  $TERPIX4.KEY  the keys            $TERPIX4.SAM  the sample\n"
    "  $TERPIX4.RES  the result file     $TERPIX4.POS  the position file\n"
    "  $TERPIX4.LOG  the note file (the trace at TestLevel 98 and 99)\n"
    "Text files are read as Windows-1250 or UTF-8, each by its first block\n"
    "(TextEncoding=Auto|Windows1250|UTF8 in TERPIX4.INI forces one); for a\n"
    "UTF-8 sample the output is UTF-8 and every offset counts bytes.\n"
    "Letters of other scripts (Cyrillic, Greek ...) match only themselves.\n"
    "Errors and traces are shown in message boxes (on Linux: on standard\n"
    "error). Exit status: 0, or the error code (1-20) the run ended with;\n"
    "74 after an input/output failure.\n"
    "\n"
    "Manual: man TERPIX4X, and share/doc/terpix/manual.md under the prefix\n"
    "the program is installed in (/usr for the Debian package).\n";

}  // namespace

std::string VersionText() { return std::string("TERPIX4X ") + TERPIX_VERSION; }

std::string_view UsageText() { return kUsage; }

std::optional<std::string> InfoRequestText(
    const std::vector<std::string>& arguments) {
  // Zero arguments, or two such as {"--help", "x"}, are never a request: the run goes on as usual.
  if (arguments.size() != 1) return std::nullopt;
  const std::string& arg = arguments[0];
  // The match is exact and case-sensitive, so "--HELP", "-help" and "./--help" fall through to a
  // run.
  if (arg == "--help" || arg == "-h") return std::string(kUsage);
  // The usage text already ends with "\n"; the version text gets one added so both print as whole
  // lines.
  if (arg == "--version") return VersionText() + "\n";
  return std::nullopt;
}

}  // namespace seeker
