// The three alphabets that decide which bytes form words, and the four
// character conversions applied before comparing (Windows-1250 text).
#ifndef SEEKER_TEXT_ALPHABET_H_
#define SEEKER_TEXT_ALPHABET_H_

#include <array>
#include <cstdint>

#include "text/charset256.h"
#include "text/short_text.h"
#include "text/value_word.h"

namespace seeker {

// The constant set of an Alphabet value (Conventional, Extended, Extreme).
CharSet256 AlphabetSet(ValueWord alphabet);

// Makes the set of the alphabet the content of word_chars.
inline void SelectAlphabet(ValueWord alphabet, CharSet256& word_chars) {
  word_chars = AlphabetSet(alphabet);
}

inline bool IsWordChar(const CharSet256& word_chars, uint8_t c) {
  return word_chars.Contains(c);
}

// A byte table of the conversion: ConversionTable(v)[c] is ConvertChar(v, c).
const std::array<uint8_t, 256>& ConversionTable(ValueWord conversion);

// The conversion of one byte under a Conversion value (None,
// ConvertEnglish, CentralEurope, AccentFree). Idempotent.
inline uint8_t ConvertChar(ValueWord conversion, uint8_t c) {
  return ConversionTable(conversion)[c];
}

// The Windows-1250 upper-case mapping: every small letter of the code page,
// accented ones included, becomes its capital.
uint8_t UpperCp1250(uint8_t c);

// Converts a sample word of the backward search in place: under
// ConvertEnglish the whole Windows-1250 upper-case mapping, under
// CentralEurope and AccentFree ConvertChar, under None nothing.
void ConvertSampleWord(ValueWord conversion, ShortText& word);

}  // namespace seeker

#endif  // SEEKER_TEXT_ALPHABET_H_
