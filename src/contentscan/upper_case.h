// The case-blind comparison of the analyser: every character is compared
// as its capital (Unicode's simple upper-case mapping, one character to
// one), which for the letters of Windows-1250 is the capital of the code
// page: Hungarian, other Latin, Cyrillic and Greek letters alike. The
// letters o and u with tilde or circumflex (õ, û, Õ, Û), the usual
// mis-encodings of Hungarian text, are compared as Ő and Ű. Accents are
// never dropped: á and a stay different letters. The table comes from
// scripts/gen_letter_table.py --capitals.
#ifndef CONTENTSCAN_UPPER_CASE_H_
#define CONTENTSCAN_UPPER_CASE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "encoding.h"

namespace contentscan {

// The character a code point is compared as; the code point itself when it
// has no capital (a byte read as kByteCode + byte included).
[[nodiscard]] char32_t CompareForm(char32_t code);

// The first max_chars characters of bytes read in the encoding, each as
// it is compared.
[[nodiscard]] std::u32string ComparedText(Encoding encoding,
                                          std::string_view bytes,
                                          size_t max_chars);

// The capital of one Windows-1250 byte, or the byte itself: CompareForm
// seen through the code page.
[[nodiscard]] uint8_t UpperChar(uint8_t c);

// Upper-cases Windows-1250 text where it stands.
void UpperCaseInPlace(std::string& text);

}  // namespace contentscan

#endif  // CONTENTSCAN_UPPER_CASE_H_
