#include "assoc/compare_trace.h"

namespace seeker {

void TraceOutput::TraceWrite(std::string_view text) {
  if (level_ < 99) messages_.AppendText(text);
  if (level_ > 97 && note_ != nullptr && note_->IsOpen()) {
    note_->Write(text);
    note_->Flush();
  }
}

void TraceOutput::TraceWriteLine(std::string_view text) {
  if (level_ < 99) messages_.AppendLine(text);
  if (level_ > 97 && note_ != nullptr && note_->IsOpen()) {
    note_->Write(text);
    note_->Write("\r\n");
  }
}

void TraceOutput::EndBlock() {
  if (level_ < 99) messages_.ShowMessageBox(host_, "Information");
}

}  // namespace seeker
