// A text of at most 255 characters: every assignment and append keeps only
// the first 255, so keys and the list of found keys can never grow past it.
#ifndef CONTENTSCAN_SHORT_TEXT_H_
#define CONTENTSCAN_SHORT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace contentscan {

inline constexpr size_t kMaxShortText = 255;

class ShortText {
 public:
  ShortText() = default;
  explicit ShortText(std::string_view text) { Assign(text); }

  // Replaces the content with the first 255 characters of text.
  void Assign(std::string_view text) {
    text_.assign(text.substr(0, kMaxShortText));
  }
  // Appends as much of text as still fits.
  void Append(std::string_view text) {
    text_.append(text.substr(0, kMaxShortText - text_.size()));
  }
  void Clear() { text_.clear(); }

  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }
  std::string_view view() const { return text_; }

  // Case-sensitive substring test; an empty text never occurs.
  bool Contains(std::string_view part) const {
    return !part.empty() && text_.find(part) != std::string::npos;
  }

 private:
  std::string text_;  // 0..255 characters, 8-bit
};

}  // namespace contentscan

#endif  // CONTENTSCAN_SHORT_TEXT_H_
