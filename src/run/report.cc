/*
 * Builds and shows the error box of a failed run: a heading, the message of the code, the refused
 * parameter line for the codes about it, and a line naming a file noted earlier by FileNotOpened.
 * StopRun stores the code before reporting, so the exit status follows it.
 */
#include "run/report.h"

#include <string>

#include "params/parameter_file.h"
#include "run/help_request.h"

namespace seeker {

void ReportError(RunContext& ctx, ErrorCode code) {
  if (code == kHelpRequest) {
    StartHelpProgram(ctx);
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
  if (!ctx.State.FailedName.empty()) {
    // After the parameter line the text already ends with a line end; a bare message does not, so
    // one is added only then, keeping the file line on a line of its own.
    if (!box.Text().ends_with("\r\n")) box.AppendLine("");
    // Room is what the buffer has left, so the name is cut to fit the box while the reason stays
    // whole.
    box.AppendText(FailedFileLine(ctx.State.FailedName, ctx.State.FailedReason,
                                  box.Room()));
  }
  box.ShowMessageBox(ctx.Host, "Error Message");
}

void StopRun(RunContext& ctx, ErrorCode code) {
  ctx.State.Error = code;
  ReportError(ctx, code);
}

ErrorCode FileNotOpened(RunContext& ctx, const File& file, ErrorCode code) {
  return FileNotOpened(ctx, file.Path(), file.Failure(), code);
}

ErrorCode FileNotOpened(RunContext& ctx, std::string_view name,
                        std::string_view reason, ErrorCode code) {
  ctx.State.FailedName = name;
  ctx.State.FailedReason = reason;
  return code;
}

std::string FailedFileLine(std::string_view name, std::string_view reason,
                           size_t room) {
  constexpr std::string_view kIndent = "      ";
  constexpr std::string_view kCut = "...";
  // The blanks, the two quotes, ": " and the reason.
  const size_t frame = kIndent.size() + 4 + reason.size();
  std::string shown(name);
  if (frame + name.size() > room) {
    // keep is what remains for the name after the frame and the dots, floored at 0; with room 10
    // and a frame of 13 it is 0, and the line is left longer than room for the box to cut.
    size_t keep = room > frame + kCut.size() ? room - frame - kCut.size() : 0;
    if (keep < name.size()) {
      shown = std::string(kCut) + std::string(name.substr(name.size() - keep));
    }
  }
  return std::string(kIndent) + "\"" + shown + "\": " + std::string(reason);
}

}  // namespace seeker
