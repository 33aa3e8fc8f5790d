#include "text/utf8_check.h"

#include <cstddef>
#include <cstdint>

namespace seeker {

namespace {

// The length of the sequence the lead byte starts and the bounds of its
// second byte (which exclude the overlong forms, the surrogates and code
// points past U+10FFFF); 0 for a byte that cannot start a sequence.
struct Lead {
  int length;
  uint8_t low;
  uint8_t high;
};

Lead LeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

bool LooksLikeUtf8(std::string_view bytes, bool cut) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  bool multi_byte = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const Lead lead = LeadOf(b);
    if (lead.length == 0) return false;
    for (int k = 1; k < lead.length; ++k) {
      if (i + k >= bytes.size()) return cut && multi_byte;
      const uint8_t c = static_cast<uint8_t>(bytes[i + k]);
      const uint8_t low = k == 1 ? lead.low : 0x80;
      const uint8_t high = k == 1 ? lead.high : 0xBF;
      if (c < low || c > high) return false;
    }
    multi_byte = true;
    i += static_cast<size_t>(lead.length);
  }
  return multi_byte;
}

}  // namespace seeker
