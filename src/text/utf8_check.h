// Whether a text that should be Windows-1250 looks like UTF-8 instead: the
// program reads 8-bit text, and a UTF-8 file gives garbled letters and
// missed hits without a word of warning.
#ifndef SEEKER_TEXT_UTF8_CHECK_H_
#define SEEKER_TEXT_UTF8_CHECK_H_

#include <string_view>

namespace seeker {

// True when the bytes begin with the UTF-8 byte-order mark, or decode as
// UTF-8 with at least one multi-byte sequence and no invalid one (no stray
// continuation byte, no overlong form, no surrogate, nothing beyond
// U+10FFFF). `cut`: the bytes are the first part of a longer file, so a
// sequence cut off at their end is not held against them.
//
// Windows-1250 Hungarian text never passes: its accented letters are bytes
// 0xC1..0xFC, which UTF-8 uses only as lead bytes, and a lead byte must be
// followed by bytes 0x80..0xBF, which in Windows-1250 are punctuation and
// letters of other languages, never a letter or a blank.
bool LooksLikeUtf8(std::string_view bytes, bool cut);

}  // namespace seeker

#endif  // SEEKER_TEXT_UTF8_CHECK_H_
