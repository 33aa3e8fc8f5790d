// ShortText: an 8-bit text of at most 255 characters. Every key, word, file
// name, parameter line and record head is one; every append keeps only the
// first 255 characters.
#ifndef SEEKER_TEXT_SHORT_TEXT_H_
#define SEEKER_TEXT_SHORT_TEXT_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace seeker {

class ShortText {
 public:
  static constexpr int kMax = 255;

  ShortText() = default;
  ShortText(std::string_view text) { Assign(text); }  // NOLINT: texts convert
  ShortText(const char* text) : ShortText(std::string_view(text)) {}  // NOLINT
  ShortText(const std::string& text)
      : ShortText(std::string_view(text)) {}  // NOLINT

  void Assign(std::string_view text) {
    len_ = static_cast<uint8_t>(std::min<size_t>(text.size(), kMax));
    std::memcpy(data_, text.data(), len_);
  }
  void Append(std::string_view text) {
    size_t room = kMax - len_;
    size_t n = std::min(room, text.size());
    std::memcpy(data_ + len_, text.data(), n);
    len_ = static_cast<uint8_t>(len_ + n);
  }
  void Append(const ShortText& text) { Append(text.view()); }
  void Append(const char* text) { Append(std::string_view(text)); }
  void Append(const std::string& text) { Append(std::string_view(text)); }
  void Push(uint8_t c) {
    if (len_ < kMax) data_[len_++] = c;
  }
  void Clear() { len_ = 0; }
  // Sets the length; bytes beyond the old length are whatever they were.
  void Resize(int n) { len_ = static_cast<uint8_t>(std::clamp(n, 0, kMax)); }

  int size() const { return len_; }
  bool empty() const { return len_ == 0; }
  // 0-based access; the system's 1-based position p is [p - 1].
  uint8_t operator[](int i) const { return data_[i]; }
  uint8_t& operator[](int i) { return data_[i]; }
  const uint8_t* data() const { return data_; }
  uint8_t* data() { return data_; }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(data_), len_};
  }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const ShortText& a, const ShortText& b) {
    return a.view() == b.view();
  }

 private:
  uint8_t len_ = 0;
  uint8_t data_[kMax] = {};
};

}  // namespace seeker

#endif  // SEEKER_TEXT_SHORT_TEXT_H_
