// Upper-casing of 8-bit text by the Windows-1250 code page: every lower-case
// letter, accented ones included, becomes its capital; all other bytes stay.
#ifndef CONTENTSCAN_UPPER_CASE_H_
#define CONTENTSCAN_UPPER_CASE_H_

#include <cstdint>
#include <string>

namespace contentscan {

// The capital of one Windows-1250 byte, or the byte itself.
[[nodiscard]] uint8_t UpperChar(uint8_t c);

// Upper-cases text where it stands.
void UpperCaseInPlace(std::string& text);

}  // namespace contentscan

#endif  // CONTENTSCAN_UPPER_CASE_H_
