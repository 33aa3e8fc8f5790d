// Where the comparison trace goes: below TestLevel 99 into the message
// buffer and its boxes, above 97 into the note file, at 98 into both.
#ifndef SEEKER_ASSOC_COMPARE_TRACE_H_
#define SEEKER_ASSOC_COMPARE_TRACE_H_

#include <cstdint>
#include <string_view>

#include "platform/file.h"
#include "platform/platform.h"
#include "text/message_buffer.h"

namespace seeker {

class TraceOutput {
 public:
  // note may be null when no note file is open.
  TraceOutput(int32_t test_level, MessageBuffer& messages, Platform& host,
              File* note)
      : level_(test_level), messages_(messages), host_(host), note_(note) {}

  int32_t Level() const { return level_; }
  // The text without a line end.
  void TraceWrite(std::string_view text);
  // The text followed by CR LF.
  void TraceWriteLine(std::string_view text);
  // Below level 99: shows the collected text in an "Information" box.
  void EndBlock();

 private:
  int32_t level_;
  MessageBuffer& messages_;
  Platform& host_;
  File* note_;
};

}  // namespace seeker

#endif  // SEEKER_ASSOC_COMPARE_TRACE_H_
