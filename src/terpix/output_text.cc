/*
 * Converts printed text between UTF-8 and Windows-1250 and writes JSON strings. UTF-8 is read with
 * DecodeUtf8, where a negative Code marks an invalid or cut sequence. The code page is read
 * through Cp1250ToUnicode and Cp1250ToUtf8.
 */
#include "terpix/output_text.h"

#include <cstdint>

#include "platform/cp1250.h"

namespace seeker::terpix {
namespace {

// The Windows-1250 byte of a code point, 0 when the code page lacks it.
uint8_t Windows1250Of(int32_t code) {
  if (code < 0x80) return static_cast<uint8_t>(code);
  // Code points from 0x80 up are found by trying each upper byte of the code page in turn; the
  // test expects U+20AC to come back as 0x80.
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (static_cast<int32_t>(Cp1250ToUnicode(static_cast<uint8_t>(b))) ==
        code) {
      return static_cast<uint8_t>(b);
    }
  }
  return 0;
}

}  // namespace

std::string Utf8ToWindows1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto n = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < n;) {
    const Utf8Char c = DecodeUtf8(p + i, n - i);
    if (c.Code < 0) {  // invalid, or cut by the end
      out.push_back('?');
      ++i;
      continue;
    }
    const uint8_t b = Windows1250Of(c.Code);
    // Zero is both the NUL byte and the not-found answer. Only a real U+0000 keeps it; any other
    // missing character becomes '?'.
    out.push_back(b == 0 && c.Code != 0 ? '?' : static_cast<char>(b));
    i += c.Length;
  }
  return out;
}

std::string FileTextAsUtf8(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return std::string(bytes);
  return Cp1250ToUtf8(bytes);
}

std::string FileTextFor(std::string_view bytes, TextEncoding encoding,
                        OutputEncoding output) {
  switch (output) {
    case OutputEncoding::kUtf8:
      return FileTextAsUtf8(bytes, encoding);
    case OutputEncoding::kWindows1250:
      if (encoding == TextEncoding::Utf8) return Utf8ToWindows1250(bytes);
      return std::string(bytes);
    case OutputEncoding::kInput:
      return std::string(bytes);
  }
  return std::string(bytes);
}

std::string KeyTextFor(std::string_view key, TextEncoding encoding,
                       OutputEncoding output) {
  if (output == OutputEncoding::kWindows1250 ||
      (output == OutputEncoding::kInput && encoding != TextEncoding::Utf8)) {
    return Utf8ToWindows1250(key);
  }
  return std::string(key);
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto n = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < n;) {
    const uint8_t b = p[i];
    if (b >= 0x80) {
      const Utf8Char c = DecodeUtf8(p + i, n - i);
      if (c.Code < 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(
            text.substr(static_cast<size_t>(i), static_cast<size_t>(c.Length)));
        i += c.Length;
      }
      continue;
    }
    ++i;
    switch (b) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (b < 0x20) {
          out += "\\u00";
          out.push_back(kHex[b >> 4]);
          out.push_back(kHex[b & 0xF]);
        } else {
          out.push_back(static_cast<char>(b));
        }
    }
  }
  out.push_back('"');
}

}  // namespace seeker::terpix
