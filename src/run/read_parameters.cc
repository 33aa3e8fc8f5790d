/*
 * Runs the parameter step in a fixed order: the file's lines, the command line only if they
 * passed, the alphabet always, and the consistency rules only while the code is still 0, a breach
 * becoming kContradiction.
 */
#include "run/read_parameters.h"

#include "params/consistency.h"
#include "params/parameter_file.h"
#include "text/alphabet.h"

namespace seeker {

ErrorCode ReadAndValidate(RunContext& ctx, File& file) {
  ErrorCode code = ReadParameterLines(file, ctx.Params, ctx.Seen, ctx.Reading);
  if (code == kOk) {
    code = ExamineCommandLine(ctx.Arguments, ctx.State.CommandLineName);
  }
  // The alphabet is chosen whatever the code.
  SelectAlphabet(ctx.Params.Alphabet, ctx.WordCharSet);
  if (code == kOk && TestRules(ctx.Params, ctx.Messages, ctx.Host)) {
    code = kContradiction;
  }
  return code;
}

}  // namespace seeker
