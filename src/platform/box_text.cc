/*
 * Renders a message box as UTF-8 text: bracketed caption, body with each CR LF made LF, then an OK
 * line.
 */
#include "platform/box_text.h"

#include "platform/cp1250.h"

namespace seeker {

std::string BoxLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops the CR of each CR LF pair; a lone CR, or one at the very end, stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::string BoxText(std::string_view caption, std::string_view text) {
  std::string box = "[";
  box.append(Cp1250ToUtf8(caption));
  box.append("]\n");
  box.append(Cp1250ToUtf8(BoxLines(text)));
  box.append("\n[OK]\n");
  return box;
}

}  // namespace seeker
