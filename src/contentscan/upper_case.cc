/*
 * Gives the character each code point is compared as. It runs a binary search over the sorted
 * ranges of the generated table, and code points below 0x800 are answered from a table built on
 * first use. ComparedText decodes bytes and folds each character. UpperChar and UpperCaseInPlace
 * send a Windows-1250 byte through decoding, CompareForm and re-encoding.
 */
#include "upper_case.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace contentscan {
namespace {

// The code points first, first + step, ... last are compared as themselves
// plus distance.
struct CapitalRange {
  char32_t First;
  char32_t Last;
  // Signed, since the capital may lie below or above the code; with First 10, Last 16, Step 2,
  // Distance -1, code 14 gives 13 while 15 stays.
  int32_t Distance;
  int32_t Step;
};
// Must be sorted by First with ranges that do not overlap, or upper_bound finds the wrong
// candidate.
constexpr CapitalRange kCapitals[] = {
#include "capitals.inc"
};

char32_t SearchCapital(char32_t code) {
  // Finds the first range starting after code, so the range before it is the only one that can
  // hold code.
  const auto* it = std::upper_bound(
      std::begin(kCapitals), std::end(kCapitals), code,
      [](char32_t c, const CapitalRange& r) { return c < r.First; });
  if (it == std::begin(kCapitals)) return code;
  --it;
  // Past Last or off the step: no capital, and code is its own form.
  if (code > it->Last || (code - it->First) % it->Step != 0) return code;
  return static_cast<char32_t>(static_cast<int32_t>(code) + it->Distance);
}

// The code points below 0x800, which hold the Latin, Greek and Cyrillic
// letters, looked up at once.
constexpr size_t kSmall = 0x800;

std::array<char32_t, kSmall> BuildSmall() {
  std::array<char32_t, kSmall> table{};
  for (char32_t c = 0; c < kSmall; ++c) table[c] = SearchCapital(c);
  return table;
}

}  // namespace

char32_t CompareForm(char32_t code) {
  // Built once, on the first call; C++ makes this static's initialisation happen only once even
  // across threads.
  static const std::array<char32_t, kSmall> small = BuildSmall();
  return code < kSmall ? small[code] : SearchCapital(code);
}

std::u32string ComparedText(Encoding encoding, std::string_view bytes,
                            size_t max_chars) {
  std::u32string text;
  // Stops at the end of bytes or after max_chars characters; max_chars 0 gives an empty text.
  for (size_t i = 0; i < bytes.size() && text.size() < max_chars;) {
    const Decoded c = DecodeChar(encoding, bytes.substr(i));
    text.push_back(CompareForm(c.Code));
    i += c.Length;
  }
  return text;
}

uint8_t UpperChar(uint8_t c) {
  const char c_char = static_cast<char>(c);
  const char32_t code =
      DecodeChar(Encoding::kWindows1250, std::string_view(&c_char, 1)).Code;
  std::string out;
  AppendChar(Encoding::kWindows1250, CompareForm(code), out);
  // The byte that is returned is the first one of the re-encoded capital.
  return static_cast<uint8_t>(out[0]);
}

void UpperCaseInPlace(std::string& text) {
  for (char& c : text)
    c = static_cast<char>(UpperChar(static_cast<uint8_t>(c)));
}

}  // namespace contentscan
