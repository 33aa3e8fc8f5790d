// A text of at most 255 characters: every assignment and append keeps only
// the first 255, so keys and the list of found keys can never grow past it.
// ShortText holds 8-bit characters (the file names); KeyText holds
// characters as code points, in whatever encoding they were read.
#ifndef CONTENTSCAN_SHORT_TEXT_H_
#define CONTENTSCAN_SHORT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace contentscan {

inline constexpr size_t kMaxShortText = 255;

template <typename Char>
class BasicShortText {
 public:
  using View = std::basic_string_view<Char>;

  BasicShortText() = default;
  explicit BasicShortText(View text) { Assign(text); }

  // Replaces the content with the first 255 characters of text.
  void Assign(View text) { text_.assign(text.substr(0, kMaxShortText)); }
  // Appends as much of text as still fits.
  void Append(View text) {
    text_.append(text.substr(0, kMaxShortText - text_.size()));
  }
  void Clear() { text_.clear(); }

  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }
  View view() const { return text_; }

  // Substring test, character for character; an empty text never occurs.
  bool Contains(View part) const {
    return !part.empty() && text_.find(part) != std::basic_string<Char>::npos;
  }

 private:
  std::basic_string<Char> text_;  // 0..255 characters
};

using ShortText = BasicShortText<char>;
using KeyText = BasicShortText<char32_t>;

}  // namespace contentscan

#endif  // CONTENTSCAN_SHORT_TEXT_H_
