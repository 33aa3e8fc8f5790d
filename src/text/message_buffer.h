// MessageBuffer: the text of the next message box, collected piece by piece
// and shown at once with a caption. It holds at most 1999 characters (2000
// bytes with the closing zero); text beyond that is cut off.
#ifndef SEEKER_TEXT_MESSAGE_BUFFER_H_
#define SEEKER_TEXT_MESSAGE_BUFFER_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace seeker {

class MessageBuffer {
 public:
  static constexpr size_t kCapacity = 2000;  // bytes, with the closing zero

  // Appends the text without a line end.
  void AppendText(std::string_view text);
  // Appends the text followed by CR LF.
  void AppendLine(std::string_view text);
  // Shows the whole buffer in a modal box with the caption, then empties it.
  void ShowMessageBox(Platform& host, std::string_view caption);

  std::string_view Text() const { return {buffer_.data(), length_}; }
  // How many more characters fit before text is cut off.
  size_t Room() const { return kCapacity - 1 - length_; }
  bool empty() const { return length_ == 0; }
  void Clear() { length_ = 0; }

 private:
  std::array<char, kCapacity> buffer_ = {};
  size_t length_ = 0;
};

}  // namespace seeker

#endif  // SEEKER_TEXT_MESSAGE_BUFFER_H_
