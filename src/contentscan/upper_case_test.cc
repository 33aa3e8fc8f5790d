#include "upper_case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace contentscan {
namespace {

struct CharCase {
  uint8_t in;
  uint8_t out;
};

// Every lower-case letter of Windows-1250 with its capital, written out from
// the code page chart.
constexpr CharCase kLetters[] = {
    {'a', 'A'},   {'m', 'M'},   {'z', 'Z'},   {0x9A, 0x8A}, {0x9C, 0x8C},
    {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0xB3, 0xA3}, {0xB9, 0xA5},
    {0xBA, 0xAA}, {0xBE, 0xBC}, {0xBF, 0xAF}, {0xE0, 0xC0}, {0xE1, 0xC1},
    {0xE2, 0xC2}, {0xE3, 0xC3}, {0xE4, 0xC4}, {0xE5, 0xC5}, {0xE6, 0xC6},
    {0xE7, 0xC7}, {0xE8, 0xC8}, {0xE9, 0xC9}, {0xEA, 0xCA}, {0xEB, 0xCB},
    {0xEC, 0xCC}, {0xED, 0xCD}, {0xEE, 0xCE}, {0xEF, 0xCF}, {0xF0, 0xD0},
    {0xF1, 0xD1}, {0xF2, 0xD2}, {0xF3, 0xD3}, {0xF4, 0xD4}, {0xF5, 0xD5},
    {0xF6, 0xD6}, {0xF8, 0xD8}, {0xF9, 0xD9}, {0xFA, 0xDA}, {0xFB, 0xDB},
    {0xFC, 0xDC}, {0xFD, 0xDD}, {0xFE, 0xDE},
};

// Bytes that look close to letters or sit at the edges of the letter ranges
// but have no capital.
constexpr uint8_t kUnchanged[] = {
    '@',  '[',  '`',  '{',  '0',  'A',  'Z',  0x00, 0x7F, 0x8A, 0x8C,
    0xA3, 0xA5, 0xB5, 0xC1, 0xD7, 0xDE, 0xDF, 0xF7, 0xFF, 0x9B, 0xBD,
};

TEST(UpperChar, LowerCaseLettersBecomeCapitals) {
  for (const CharCase& c : kLetters) {
    SCOPED_TRACE(static_cast<int>(c.in));
    EXPECT_EQ(c.out, UpperChar(c.in));
  }
}

TEST(UpperChar, OtherBytesStay) {
  for (uint8_t c : kUnchanged) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(c, UpperChar(c));
  }
}

TEST(UpperChar, ChangesExactlyTheLettersOfTheChart) {
  // 26 ASCII letters, 10 scattered ones and 30 in 0xE0..0xFE.
  int changed = 0;
  for (int c = 0; c < 256; ++c) {
    const uint8_t up = UpperChar(static_cast<uint8_t>(c));
    if (up != c) ++changed;
    EXPECT_EQ(up, UpperChar(up)) << "capital of " << c << " is not stable";
  }
  EXPECT_EQ(66, changed);
}

TEST(UpperCaseInPlace, MapsEveryByte) {
  std::string text =
      "K\xF6"
      "nyv \x9A"
      "a\x9F"
      "o 1-2";
  UpperCaseInPlace(text);
  EXPECT_EQ(
      "K\xD6"
      "NYV \x8A"
      "A\x8F"
      "O 1-2",
      text);
}

}  // namespace
}  // namespace contentscan
