// The run driver: start-up, the fixed order of steps that opens the files
// of a run, the key loop, and the clean-up that gives everything back.
#ifndef SEEKER_RUN_RUN_DRIVER_H_
#define SEEKER_RUN_RUN_DRIVER_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/run_context.h"

namespace seeker {

// The program: the answer to --help or --version, or else start-up, the
// integrity check, the run driver and the clean-up. Returns the exit
// status: 0 for --help and --version, ExitStatus of the code the run ended
// with, or kIoFailureStatus when the program file cannot be read.
int RunProgram(Platform& host, int argc, char** argv);

// The exit status of a run that ended with the code: 0 for a run without
// error and for the help request (21), which is no failure; else the code
// itself, 1 to 20, so that a script can tell what stopped the run.
int ExitStatus(ErrorCode code);

// Gives every piece of run state its initial value.
void StartUp(RunContext& ctx, std::vector<std::string> arguments);

// Takes the run through its steps; the first failing step stops it with
// its code, reported once. Leaves the outcome in ctx.State.Error.
void RunDriver(RunContext& ctx);

// Gives back the ring and the long key and closes the output files, each
// only when its flag says it is held.
void CleanUp(RunContext& ctx);

}  // namespace seeker

#endif  // SEEKER_RUN_RUN_DRIVER_H_
