#include "run/report.h"

#include <string>

#include "params/parameter_file.h"

namespace seeker {

void ReportError(RunContext& ctx, ErrorCode code) {
  if (code == kHelpRequest) {
    ctx.Host.StartProgram(kHelpProgram);
    return;
  }
  // The rules have shown their own box already.
  if (code == kContradiction) return;
  MessageBuffer& box = ctx.Messages;
  box.AppendLine("TERPIX Associative Text Seeker");
  box.AppendLine(kCopyrightNotice);
  box.AppendLine(kWebAddress);
  box.AppendLine("");
  box.AppendText(ErrorMessage(code));
  if (code == kWrongParameterUse || code == kWrongParameterValue ||
      code == kCannotSave || code == kAuxNotOpened) {
    // The count continues the message line; the refused line follows.
    box.AppendLine(" (" + std::to_string(ctx.Reading.ParameterLineCount) +
                   ") :");
    box.AppendLine("      " + ctx.Reading.ParameterLine.str());
  }
  box.ShowMessageBox(ctx.Host, "Error Message");
}

}  // namespace seeker
