// ReportError: the error box of a failed run, and the help request.
#ifndef SEEKER_RUN_REPORT_H_
#define SEEKER_RUN_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "params/error_code.h"
#include "platform/file.h"
#include "run/run_context.h"

namespace seeker {

// Code 21 starts the help program (StartHelpProgram); code 10 shows
// nothing (the rules showed their box); every other code shows the heading,
// the message and, for 4, 13, 19 and 20, the count and text of the last
// parameter line. When a failed file is noted in ctx.State, one more line
// names it and gives the reason.
void ReportError(RunContext& ctx, ErrorCode code);

// Ends the run with the code: keeps it in ctx.State.Error, for the exit
// status, and reports it once.
void StopRun(RunContext& ctx, ErrorCode code);

// Notes the file whose open or creation failed, for the error box of the
// code, and returns the code: a step ends with
// `return FileNotOpened(ctx, file, kSampleNotOpened);`. The name is the full
// name tried and the reason the system's (File::Path, File::Failure).
[[nodiscard]] ErrorCode FileNotOpened(RunContext& ctx, const File& file,
                                      ErrorCode code);
// The same for a file refused by a reason of our own.
[[nodiscard]] ErrorCode FileNotOpened(RunContext& ctx, std::string_view name,
                                      std::string_view reason, ErrorCode code);

// The line that names a failed file: six blanks, the name in quotes (so
// that blanks at its ends show), a colon and the reason. When the line is
// longer than room, the front of the name gives way to "..." so that the
// end of the name and the reason stay whole.
std::string FailedFileLine(std::string_view name, std::string_view reason,
                           size_t room);

}  // namespace seeker

#endif  // SEEKER_RUN_REPORT_H_
