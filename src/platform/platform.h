// What the program asks of the operating system besides files: the modal
// message box, starting the help program, the current folder and the
// start-up check. One implementation per system; tests use a fake.
#ifndef SEEKER_PLATFORM_PLATFORM_H_
#define SEEKER_PLATFORM_PLATFORM_H_

#include <string>
#include <string_view>

#include "platform/io_faults.h"

namespace seeker {

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows a modal box with the caption, the text (Windows-1250, lines
  // separated by CR LF) and one OK button; returns when it is closed.
  virtual void ShowMessageBox(std::string_view caption,
                              std::string_view text) = 0;

  // Shows the answer to --help or --version (ASCII, lines ended by "\n"):
  // on standard output where the program has a console, in a box with the
  // caption "TERPIX4X" where it has none.
  virtual void ShowInformation(std::string_view text) = 0;

  // Starts the program at path, without arguments and without waiting; a
  // name without a folder is looked for in the folders of PATH alone (on
  // Windows, too, not in the current folder or the system's). False when
  // there is no such program or it cannot be started.
  virtual bool StartProgram(const std::string& path) = 0;

  // The folder that holds the running program's own file, without a
  // trailing separator; empty when the system does not tell.
  virtual std::string ProgramFolder() = 0;

  // The current working directory, without a trailing separator.
  virtual std::string CurrentDirectory() = 0;

  // The separator put between a folder and a file name.
  virtual char PathSeparator() const = 0;

  // The start-up integrity check: true when the program's own executable
  // can be opened and read.
  virtual bool CheckExecutable() = 0;

  // The plan of input/output failures the files of a run are opened under:
  // none on a real system; tests give one.
  virtual IoFaults* Faults() { return nullptr; }
};

// The platform of the running system (POSIX or Win32 build).
Platform& SystemPlatform();

// The exit status after an input/output failure that ends the program at
// once; no error code (1 to 20) uses it.
inline constexpr int kIoFailureStatus = 74;

// Why the file call that has just failed failed, in the system's words:
// strerror(errno) on POSIX; on Windows the system's message for
// GetLastError(), in Windows-1250 and without its line end. Call it right
// after the failure, before anything else can change the error.
std::string LastFailureReason();

// How an input/output failure ends a program: the name its message starts
// with and the exit status. TERPIX4X's unless a program sets its own, once,
// at its start and before it starts any thread.
struct IoFailureStyle {
  const char* Program = "TERPIX4X";
  int Status = kIoFailureStatus;
};
void SetIoFailureStyle(const IoFailureStyle& style);

// Ends the program at once after an input/output failure on a file that is
// already open. Writes "<program>: <operation> failed on <file>: <reason>"
// to standard error, with the system's reason for errno_value, and exits
// with the style's status (kIoFailureStatus for TERPIX4X); nothing is
// cleaned up. Defined in fail_io.cc for every system.
[[noreturn]] void FailIo(std::string_view operation, std::string_view file,
                         int errno_value);
// The same with a reason of our own, for content that cannot be read.
[[noreturn]] void FailIoReason(std::string_view operation,
                               std::string_view file, std::string_view reason);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_PLATFORM_H_
