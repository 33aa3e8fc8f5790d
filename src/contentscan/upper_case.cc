#include "upper_case.h"

#include <array>

namespace contentscan {
namespace {

struct CasePair {
  uint8_t lower;
  uint8_t upper;
};

// The letters of Windows-1250 outside the two regular ranges.
constexpr CasePair kScatteredLetters[] = {
    {0x9A, 0x8A},  // s caron
    {0x9C, 0x8C},  // s acute
    {0x9D, 0x8D},  // t caron
    {0x9E, 0x8E},  // z caron
    {0x9F, 0x8F},  // z acute
    {0xB3, 0xA3},  // l stroke
    {0xB9, 0xA5},  // a ogonek
    {0xBA, 0xAA},  // s cedilla
    {0xBE, 0xBC},  // l caron
    {0xBF, 0xAF},  // z dot above
};

constexpr std::array<uint8_t, 256> BuildUpperTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<uint8_t>(c - 0x20);
  // 0xE0..0xFE mirror 0xC0..0xDE, but for the division sign 0xF7 (the
  // multiplication sign 0xD7 is no letter either); sharp s 0xDF and the dot
  // above 0xFF have no capital.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) table[c] = static_cast<uint8_t>(c - 0x20);
  }
  for (const CasePair& p : kScatteredLetters) table[p.lower] = p.upper;
  return table;
}

constexpr std::array<uint8_t, 256> kUpperTable = BuildUpperTable();

}  // namespace

uint8_t UpperChar(uint8_t c) { return kUpperTable[c]; }

void UpperCaseInPlace(std::string& text) {
  for (char& c : text) {
    c = static_cast<char>(kUpperTable[static_cast<uint8_t>(c)]);
  }
}

}  // namespace contentscan
