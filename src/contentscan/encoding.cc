/*
 * Detects whether a file's bytes are UTF-8 or Windows-1250, and converts between those bytes and
 * code points. ReadSequence, checked against the bounds from LeadOf, serves both detection in
 * LooksLikeUtf8 and reading in DecodeChar, so a sequence accepted by one is decoded alike by the
 * other. A byte that forms no character is read as kByteCode plus the byte, and AppendChar turns
 * that range back into the raw byte, so such bytes survive a read and write unchanged.
 */
#include "encoding.h"

#include <algorithm>
#include <array>

namespace contentscan {
namespace {

// The code point of each byte 0x80..0xFF in Windows-1250; 0 for the five
// bytes the code page leaves undefined.
constexpr char16_t kWindows1250[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The length of the sequence a lead byte starts and the bounds of its
// second byte, which keep out the overlong forms, the surrogates and code
// points past U+10FFFF; length 0 for a byte that cannot lead.
struct Lead {
  size_t Length;
  uint8_t Low;
  uint8_t High;
};

constexpr Lead LeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  // The 0xED test above must stay before this range, which also covers 0xED.
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// How a UTF-8 sequence at the front of bytes reads.
enum class Sequence { kValid, kInvalid, kCut };

// bytes must not be empty; length is set only on kValid, and code is complete only then.
Sequence ReadSequence(std::string_view bytes, char32_t& code, size_t& length) {
  const auto b = static_cast<uint8_t>(bytes[0]);
  const Lead lead = LeadOf(b);
  if (lead.Length == 0) return Sequence::kInvalid;
  // Keeps the payload bits of the lead byte. Example: for C3 A9, 0x7F >> 2 is 0x1F, so code starts
  // at 3, then (3 << 6) | 0x29 gives U+00E9.
  code = b & (0x7F >> lead.Length);
  for (size_t k = 1; k < lead.Length; ++k) {
    // Checked before the range test, so a sequence cut short by the end is told apart from a
    // malformed one.
    if (k >= bytes.size()) return Sequence::kCut;
    const auto c = static_cast<uint8_t>(bytes[k]);
    const uint8_t low = k == 1 ? lead.Low : 0x80;
    const uint8_t high = k == 1 ? lead.High : 0xBF;
    if (c < low || c > high) return Sequence::kInvalid;
    code = (code << 6) | (c & 0x3F);
  }
  length = lead.Length;
  return Sequence::kValid;
}

// The byte of a character in Windows-1250; 0 when it has none.
uint8_t Windows1250Byte(char32_t code) {
  if (code < 0x80) return static_cast<uint8_t>(code);
  // Raw bytes read from undefined positions, such as 0x81 read as 0xDC81, are written back as the
  // same byte.
  if (code >= kByteCode + 0x80 && code <= kByteCode + 0xFF) {
    return static_cast<uint8_t>(code - kByteCode);
  }
  const auto* at = std::find(std::begin(kWindows1250), std::end(kWindows1250),
                             static_cast<char16_t>(code));
  // Without the bound, the char16_t cast would let 0x120AC match the entry for 0x20AC, and 0x10000
  // match a zero entry.
  if (code > 0xFFFF || at == std::end(kWindows1250)) return 0;
  return static_cast<uint8_t>(0x80 + (at - std::begin(kWindows1250)));
}

}  // namespace

bool LooksLikeUtf8(std::string_view bytes, bool cut) {
  // The mark alone decides, whatever follows it.
  if (bytes.starts_with(kByteOrderMark)) return true;
  bool multi_byte = false;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t code = 0;
    size_t length = 0;
    switch (ReadSequence(bytes.substr(i), code, length)) {
      case Sequence::kInvalid:
        return false;
      case Sequence::kCut:
        // A sequence cut at the end passes only in a cut block that already held a whole
        // multi-byte character.
        return cut && multi_byte;
      case Sequence::kValid:
        multi_byte = true;
        i += length;
        break;
    }
  }
  // Pure ASCII gives false and so Windows-1250, which reads ASCII the same way.
  return multi_byte;
}

Encoding ChooseEncoding(std::string_view head, bool cut) {
  return LooksLikeUtf8(head, cut) ? Encoding::kUtf8 : Encoding::kWindows1250;
}

Decoded DecodeChar(Encoding encoding, std::string_view bytes) {
  const auto b = static_cast<uint8_t>(bytes[0]);
  if (b < 0x80) return {b, 1};
  if (encoding == Encoding::kWindows1250) {
    const char16_t code = kWindows1250[b - 0x80];
    // Zero marks an undefined byte, so 0x81 becomes 0xDC81.
    return {code != 0 ? char32_t{code} : kByteCode + b, 1};
  }
  char32_t code = 0;
  size_t length = 0;
  if (ReadSequence(bytes, code, length) == Sequence::kValid) {
    return {code, length};
  }
  // Only the lead byte is consumed, so reading resumes at the next byte.
  return {kByteCode + b, 1};
}

size_t CountChars(Encoding encoding, std::string_view bytes, size_t limit) {
  // Each Windows-1250 byte is one character.
  if (encoding == Encoding::kWindows1250) return std::min(bytes.size(), limit);
  size_t count = 0;
  for (size_t i = 0; i < bytes.size() && count < limit; ++count) {
    i += DecodeChar(encoding, bytes.substr(i)).Length;
  }
  return count;
}

void AppendChar(Encoding encoding, char32_t code, std::string& out) {
  if (encoding == Encoding::kWindows1250) {
    const uint8_t b = Windows1250Byte(code);
    // Only code 0 may legitimately map to byte 0; any other miss becomes '?'.
    out.push_back(b != 0 || code == 0 ? static_cast<char>(b) : '?');
    return;
  }
  // Must precede the general branches; otherwise 0xDC81 would be written as the three bytes ED B2
  // 81.
  if (code >= kByteCode + 0x80 && code <= kByteCode + 0xFF) {
    out.push_back(static_cast<char>(code - kByteCode));
  } else if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string EncodeText(Encoding encoding, std::u32string_view text) {
  std::string out;
  // Exact for Windows-1250; only a lower bound for UTF-8.
  out.reserve(text.size());
  for (char32_t code : text) AppendChar(encoding, code, out);
  return out;
}

}  // namespace contentscan
