/*
 * Appends text until the buffer is full, dropping the rest, and empties the buffer after the box
 * is shown.
 */
#include "text/message_buffer.h"

#include <algorithm>
#include <cstring>

namespace seeker {

void MessageBuffer::AppendText(std::string_view text) {
  // Clamped to Room, which keeps one byte spare, so over-long text is silently cut.
  size_t n = std::min(Room(), text.size());
  std::memcpy(buffer_.data() + length_, text.data(), n);
  length_ += n;
}

void MessageBuffer::AppendLine(std::string_view text) {
  AppendText(text);
  AppendText("\r\n");
}

void MessageBuffer::ShowMessageBox(Platform& host, std::string_view caption) {
  host.ShowMessageBox(caption, Text());
  length_ = 0;
}

}  // namespace seeker
