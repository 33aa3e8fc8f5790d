// ReportError: the error box of a failed run, and the help request.
#ifndef SEEKER_RUN_REPORT_H_
#define SEEKER_RUN_REPORT_H_

#include "params/error_code.h"
#include "run/run_context.h"

namespace seeker {

// The program started on a help request.
inline constexpr char kHelpProgram[] = "TERPIX4X_HLP.exe";

// Code 21 starts the help program; code 10 shows nothing (the rules showed
// their box); every other code shows the heading, the message and, for
// 4, 13, 19 and 20, the count and text of the last parameter line.
void ReportError(RunContext& ctx, ErrorCode code);

}  // namespace seeker

#endif  // SEEKER_RUN_REPORT_H_
