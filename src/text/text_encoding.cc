#include "text/text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/cp1250.h"

#if defined(__SSE2__) && !defined(SEEKER_PORTABLE_SCAN)
#include <emmintrin.h>
#endif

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

// The letters Windows-1250 lacks: {first, last, reading}, reading the
// base letter or 0 for a letter of another kind.
struct LetterRange {
  int32_t First;
  int32_t Last;
  uint8_t Reading;
};
constexpr LetterRange kLetters[] = {
#include "text/utf8_letters.inc"
};

// The five bytes Windows-1250 leaves undefined are no character of it.
bool Defined(uint8_t b) {
  return b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98;
}

// Marks an other letter until the caller says which unit it takes: a
// byte Windows-1250 leaves undefined, so no character is read as it.
constexpr uint8_t kOtherMark = 0x88;

// The unit of a code point of 0x80 or more, other letters as kOtherMark.
uint8_t UpperUnitOf(int32_t code) {
  for (int b = 0x80; b < 0x100; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (Defined(byte) && static_cast<int32_t>(Cp1250ToUnicode(byte)) == code) {
      return byte;
    }
  }
  switch (code) {
    case 0xF5:  // õ
      return 0xF5;
    case 0xFB:  // û
      return 0xFB;
    case 0xD5:  // Õ
      return 0xD5;
    case 0xDB:  // Û
      return 0xDB;
    default:
      break;
  }
  const auto* it = std::upper_bound(
      std::begin(kLetters), std::end(kLetters), code,
      [](int32_t c, const LetterRange& r) { return c < r.First; });
  if (it == std::begin(kLetters)) return kSeparatorUnit;
  --it;
  if (code > it->Last) return kSeparatorUnit;
  return it->Reading != 0 ? it->Reading : kOtherMark;
}

// The units of the code points below 0x800 (the one- and two-byte
// characters), other letters as kOtherMark; the rest of Windows-1250 and
// UpperUnitOf decides above.
struct SmallUnits {
  std::array<uint8_t, 0x800> Unit{};
  SmallUnits() {
    for (int32_t c = 0; c < 0x80; ++c) Unit[c] = static_cast<uint8_t>(c);
    for (int32_t c = 0x80; c < 0x800; ++c) Unit[c] = UpperUnitOf(c);
  }
};

const SmallUnits& Small() {
  static const SmallUnits units;
  return units;
}

uint8_t WithOther(uint8_t unit, uint8_t other_letter) {
  return unit == kOtherMark ? other_letter : unit;
}

// The code points first, first + step, ... last have the capital
// themselves plus distance.
struct CapitalRange {
  int32_t First;
  int32_t Last;
  int32_t Distance;
  int32_t Step;
};
constexpr CapitalRange kCapitals[] = {
#include "text/utf8_capitals.inc"
};

}  // namespace

const std::array<uint8_t, 40> kLendableUnits = {
    0x88, 0x90, 0x98,  // undefined in Windows-1250
    0xA4, 0xA2, 0xB2, 0xBD, 0xA8, 0xB4, 0xB8,
    0xB7, 0xB6, 0xAC,  // ¤ ˘ ˛ ˝ ¨ ...
    0x89, 0x86, 0x87, 0x8B, 0x9B, 0x99, 0xAE,
    0xA9, 0x95, 0xB1,  // ‰ † ‡ ‹ › ...
    0xD7, 0xB0, 0xA7, 0xAD, 0xA0, 0x82, 0x91,
    0x92, 0x93, 0x94,                          // × ° § ...
    0x84, 0xAB, 0xBB, 0x85, 0x96, 0x97, 0x80,  // „ « » … – — €
};

int32_t CapitalOf(int32_t code) {
  const auto* it = std::upper_bound(
      std::begin(kCapitals), std::end(kCapitals), code,
      [](int32_t c, const CapitalRange& r) { return c < r.First; });
  if (it == std::begin(kCapitals)) return code;
  --it;
  if (code > it->Last || (code - it->First) % it->Step != 0) return code;
  return code + it->Distance;
}

void LetterUnits::Start(bool fold) {
  fold_ = fold;
  lent_.clear();
  code_of_ = Unlent();
  taken_.fill(false);
}

int32_t LetterUnits::Folded(int32_t code) const {
  return fold_ ? CapitalOf(code) : code;
}

int32_t LetterUnits::Find(int32_t code) const {
  for (const auto& [c, unit] : lent_) {
    if (c == code) return unit;
  }
  return -1;
}

uint8_t LetterUnits::KeyUnit(int32_t code) {
  const uint8_t own = UnitOf(code, kOtherMark);
  const bool letter = own == kOtherMark;
  const int32_t name = letter ? Folded(code) : code;
  if (const int32_t unit = Find(name); unit >= 0) {
    return static_cast<uint8_t>(unit);
  }
  if (!letter && code_of_[own] < 0) {
    taken_[own] = true;
    return own;
  }
  // A letter of another script, or a character whose unit is lent.
  for (uint8_t unit : kLendableUnits) {
    if (taken_[unit] || code_of_[unit] >= 0) continue;
    code_of_[unit] = name;
    lent_.emplace_back(name, unit);
    return unit;
  }
  return letter ? kOtherKeyLetter : own;
}

uint8_t LetterUnits::SampleUnit(int32_t code, uint8_t unit) const {
  if (lent_.empty()) return unit;
  const bool letter = unit == kOtherLetter;
  if (const int32_t lent = Find(letter ? Folded(code) : code); lent >= 0) {
    return static_cast<uint8_t>(lent);
  }
  return code_of_[unit] >= 0 ? kOtherLetter : unit;
}

namespace {

// How many of the eight bytes of x (the first in the lowest bits) are,
// from the first on, bytes below 0x80 and whole characters of two bytes
// (lead 0xC2..0xDF, then a continuation byte): 8, or 7 when the last byte
// leads a character that goes on past them; 0 when they are not all such.
// multi_byte is set when a character of two bytes is among those taken. Each
// test takes bit 7 of every byte at once.
size_t AsciiOrTwoByteChars(uint64_t x, bool& multi_byte) {
  constexpr uint64_t kTops = 0x8080808080808080;
  const uint64_t high = x & kTops;
  if (high == 0) return 8;
  if (std::endian::native != std::endian::little) return 0;
  const uint64_t bit6 = (x << 1) & kTops;
  const uint64_t bit5 = (x << 2) & kTops;
  const uint64_t leads = high & bit6 & ~bit5;   // 110xxxxx
  const uint64_t continuations = high & ~bit6;  // 10xxxxxx
  if ((high & bit6 & bit5) != 0) return 0;      // 111xxxxx
  // 0xC0 and 0xC1 (bits 1 to 4 clear) start overlong forms.
  const uint64_t low_bits = (x & 0x1E1E1E1E1E1E1E1E) + 0x7F7F7F7F7F7F7F7F;
  if ((leads & ~low_bits) != 0) return 0;
  // Each lead followed by a continuation byte and each continuation byte
  // by a lead (a lead in the last byte shifts out).
  if ((leads << 8) != continuations) return 0;
  const size_t taken = (leads >> 56) != 0 ? 7 : 8;
  if ((leads & ~(uint64_t{0xFF} << 56)) != 0) multi_byte = true;
  return taken;
}

#if defined(__SSE2__) && !defined(SEEKER_PORTABLE_SCAN)

// The same test on 16 bytes at once, with SSE2: 16, 15 or 0.
size_t AsciiOrTwoByteChars(const char* p, bool& multi_byte) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto mask = [](__m128i m) {
    return static_cast<uint32_t>(_mm_movemask_epi8(m));
  };
  const uint32_t high = mask(x);
  if (high == 0) return 16;
  // A byte in lo..hi: x + (0x80 - lo) as a signed byte below hi - lo - 127.
  const auto in = [&x, &mask](int lo, int hi) {
    const __m128i shifted =
        _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - lo)));
    return mask(_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(hi - lo - 127)),
                               shifted));
  };
  const uint32_t leads = in(0xC2, 0xDF);
  const uint32_t continuations = in(0x80, 0xBF);
  // Every byte from 0x80 up is one of the two; each lead is followed by a
  // continuation byte and each continuation byte by a lead.
  if ((leads | continuations) != high ||
      ((leads << 1) & 0xFFFF) != continuations) {
    return 0;
  }
  const size_t taken = (leads & 0x8000) != 0 ? 15 : 16;
  if ((leads & 0x7FFF) != 0) multi_byte = true;
  return taken;
}

#endif

}  // namespace

bool LooksLikeUtf8(std::string_view bytes, bool cut) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  bool multi_byte = false;
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    // Sixteen or eight bytes at once, when each is below 0x80 or belongs to
    // a character of two bytes whole in them.
#if defined(__SSE2__) && !defined(SEEKER_PORTABLE_SCAN)
    if (n - i >= 16) {
      if (const size_t taken =
              AsciiOrTwoByteChars(bytes.data() + i, multi_byte)) {
        i += taken;
        continue;
      }
    }
#endif
    if (n - i >= 8) {
      uint64_t eight = 0;
      std::memcpy(&eight, bytes.data() + i, 8);
      if (const size_t taken = AsciiOrTwoByteChars(eight, multi_byte)) {
        i += taken;
        continue;
      }
    }
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // A character of two bytes whole in the bytes, the common case.
    if (b >= 0xC2 && b <= 0xDF && n - i >= 2 &&
        (static_cast<uint8_t>(bytes[i + 1]) & 0xC0) == 0x80) {
      multi_byte = true;
      i += 2;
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

TextEncoding ChooseEncoding(TextEncoding setting, std::string_view head,
                            bool cut) {
  if (setting != TextEncoding::Auto) return setting;
  return LooksLikeUtf8(head, cut) ? TextEncoding::Utf8
                                  : TextEncoding::Windows1250;
}

Utf8Char DecodeUtf8(const uint8_t* p, int64_t n) {
  const uint8_t b = p[0];
  if (b < 0x80) return {b, 1};
  const Lead lead = LeadOf(b);
  if (lead.length == 0) return {kInvalidChar, 1};
  int32_t code = b & (0x7F >> lead.length);
  for (int k = 1; k < lead.length; ++k) {
    if (k >= n) return {kCutChar, lead.length};
    const uint8_t c = p[k];
    const uint8_t low = k == 1 ? lead.low : 0x80;
    const uint8_t high = k == 1 ? lead.high : 0xBF;
    if (c < low || c > high) return {kInvalidChar, 1};
    code = (code << 6) | (c & 0x3F);
  }
  return {code, lead.length};
}

uint8_t UnitOf(int32_t code, uint8_t other_letter) {
  if (code < 0) return kSeparatorUnit;
  if (code < 0x800) return WithOther(Small().Unit[code], other_letter);
  return WithOther(UpperUnitOf(code), other_letter);
}

int32_t SampleUnitAt(const uint8_t* p, int64_t n, int32_t& length,
                     const LetterUnits& letters) {
  const uint8_t b = p[0];
  // ASCII is its own unit: no unit below 0x80 is ever lent.
  if (b < 0x80) {
    length = 1;
    return b;
  }
  // The two-byte characters, which hold every Hungarian letter, next.
  if (b >= 0xC2 && b <= 0xDF && n >= 2 && (p[1] & 0xC0) == 0x80) {
    length = 2;
    const int32_t code = ((b & 0x1F) << 6) | (p[1] & 0x3F);
    const uint8_t unit = WithOther(Small().Unit[code], kOtherLetter);
    return letters.Empty() ? unit : letters.SampleUnit(code, unit);
  }
  const Utf8Char c = DecodeUtf8(p, n);
  length = c.Length;
  if (c.Code == kCutChar) return -1;
  if (c.Code < 0) return kSeparatorUnit;
  return letters.SampleUnit(c.Code, UnitOf(c.Code, kOtherLetter));
}

namespace {

// A UTF-8 text as units, one per character (unit_of its code point) or
// invalid byte (a separator).
template <typename UnitOfCode>
std::string UnitsOfText(std::string_view text, UnitOfCode unit_of) {
  std::string units;
  units.reserve(text.size());
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto n = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < n;) {
    const Utf8Char c = DecodeUtf8(p + i, n - i);
    if (c.Code < 0) {  // invalid, or cut by the end of the text
      units.push_back(static_cast<char>(kSeparatorUnit));
      ++i;
      continue;
    }
    units.push_back(static_cast<char>(unit_of(c.Code)));
    i += c.Length;
  }
  return units;
}

}  // namespace

std::string KeyUnitsOfUtf8(std::string_view text, LetterUnits& letters) {
  return UnitsOfText(text, [&letters](int32_t code) {
    // Separators are never lent a unit.
    const uint8_t unit = UnitOf(code, kOtherKeyLetter);
    return unit == kSeparatorUnit ? unit : letters.KeyUnit(code);
  });
}

std::string UnitsOfUtf8(std::string_view text, uint8_t other_letter) {
  return UnitsOfText(text, [other_letter](int32_t code) {
    return UnitOf(code, other_letter);
  });
}

void AppendUtf8OfUnits(std::string& out, std::string_view units,
                       const LetterUnits* letters) {
  for (char ch : units) {
    const auto b = static_cast<uint8_t>(ch);
    const int32_t lent = letters != nullptr ? letters->CodeOf(b) : -1;
    if (b < 0x80 && lent < 0) {
      out.push_back(ch);
      continue;
    }
    char32_t code = Defined(b) ? Cp1250ToUnicode(b) : char32_t{0xFFFD};
    if (lent >= 0) code = static_cast<char32_t>(lent);
    if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Utf8OfUnits(std::string_view units, const LetterUnits* letters) {
  std::string out;
  AppendUtf8OfUnits(out, units, letters);
  return out;
}

}  // namespace seeker
