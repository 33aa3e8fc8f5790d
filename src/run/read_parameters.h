// The driver's step that reads and validates the parameter file and the
// command line.
#ifndef SEEKER_RUN_READ_PARAMETERS_H_
#define SEEKER_RUN_READ_PARAMETERS_H_

#include "params/error_code.h"
#include "platform/file.h"
#include "run/run_context.h"

namespace seeker {

// Reads the open file to its end or to its first refused line, then
// examines ctx.Arguments, selects the alphabet and tests the consistency
// rules. Returns 0, 1, 4, 10, 13 or 21; leaves ParameterLine and
// ParameterLineCount in ctx.Reading and CommandLineName in ctx.State.
[[nodiscard]] ErrorCode ReadAndValidate(RunContext& ctx, File& file);

}  // namespace seeker

#endif  // SEEKER_RUN_READ_PARAMETERS_H_
