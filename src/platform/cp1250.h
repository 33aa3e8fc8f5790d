// Windows-1250 text shown on a system that speaks Unicode: the code point
// of every byte, and the conversions of a whole text to UTF-8 and UTF-16.
#ifndef SEEKER_PLATFORM_CP1250_H_
#define SEEKER_PLATFORM_CP1250_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace seeker {

// The Unicode code point of a Windows-1250 byte. The five bytes the code
// page leaves undefined map to the C1 control of the same value.
char32_t Cp1250ToUnicode(uint8_t byte);

std::string Cp1250ToUtf8(std::string_view text);
std::u16string Cp1250ToUtf16(std::string_view text);

}  // namespace seeker

#endif  // SEEKER_PLATFORM_CP1250_H_
