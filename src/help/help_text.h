// What the help program TERPIX4X_HLP shows: where the manual of TERPIX4X
// lies beside the installed programs, and the text that names it.
#ifndef SEEKER_HELP_HELP_TEXT_H_
#define SEEKER_HELP_HELP_TEXT_H_

#include <filesystem>
#include <string>

namespace seeker {

// The manual's files as installed; an empty path for a file not found.
struct ManualFiles {
  std::filesystem::path ManPage;  // share/man/man1/TERPIX4X.1[.gz]
  std::filesystem::path Text;     // share/doc/terpix/manual.md
  std::filesystem::path Share;    // the share folder that was looked in
};

// The install prefix of the help program in program_folder: two folders up
// from <prefix>/lib/terpix, where the install rules put it, else one up
// (a program folder such as bin, beside TERPIX4X, as in the Windows zip).
std::filesystem::path HelpInstallPrefix(
    const std::filesystem::path& program_folder);

// Looks for the manual in the share folder of the install prefix: the man
// page compressed (TERPIX4X.1.gz) or not, and the full text.
ManualFiles FindManual(const std::filesystem::path& program_folder);

// The usage text of TERPIX4X followed by where its manual is, in UTF-8
// with "\n" line ends.
std::string HelpText(const ManualFiles& manual);

// The environment variable that names a file to write the help text to,
// instead of showing the manual (for tests and scripts).
inline constexpr char kHelpOutputVariable[] = "TERPIX4X_HLP_OUTPUT";

// Writes the text to the file, replacing its content. Returns why the
// file could not be created, in the system's words; empty on success. A
// write or close failure ends the program through FailIo (status 74).
[[nodiscard]] std::string WriteHelpFile(const std::string& file,
                                        const std::string& text);

// Per system (help_posix.cc, help_win32.cc): the folder of the running
// program; showing the manual itself (false when it cannot be shown, so
// that the text is shown instead); showing the text, which returns the
// exit status.
std::filesystem::path ProgramFolder();
bool ShowManual(const ManualFiles& manual);
int ShowHelpText(const std::string& text);

}  // namespace seeker

#endif  // SEEKER_HELP_HELP_TEXT_H_
