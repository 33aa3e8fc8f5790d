// The two encodings the analyser reads its text and its key collection in,
// Windows-1250 and UTF-8, and the characters it compares.
//
// Each file is read as UTF-8 when it begins with the UTF-8 byte-order mark,
// or when its first block is valid UTF-8 holding at least one multi-byte
// character; otherwise as Windows-1250. The two files are judged each on
// its own, so a UTF-8 collection serves a Windows-1250 text and the other
// way round.
//
// A file's bytes are read as characters (code points). A byte that is no
// character, one Windows-1250 leaves undefined or one that is not valid
// UTF-8, is read as kByteCode plus the byte: it matches only the same byte
// read the same way, and is written back as that byte.
#ifndef CONTENTSCAN_ENCODING_H_
#define CONTENTSCAN_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace contentscan {

enum class Encoding : uint8_t { kWindows1250, kUtf8 };

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes that are no character are read as kByteCode + byte (0x80..0xFF):
// lone surrogates, which no valid UTF-8 decodes to.
inline constexpr char32_t kByteCode = 0xDC00;

// True when bytes begin with the byte-order mark, or are valid UTF-8 with
// at least one multi-byte character and no invalid sequence (no stray
// continuation byte, overlong form, surrogate, nor anything past U+10FFFF).
// cut: bytes are the first part of a longer file, so a sequence cut off at
// their end is not held against them.
//
// Windows-1250 Hungarian text never passes: its accented letters are bytes
// 0xC1..0xFC, which UTF-8 uses only as lead bytes, and the byte after a
// lead byte would have to be 0x80..0xBF, punctuation and letters of other
// languages in Windows-1250, never a letter or a blank.
[[nodiscard]] bool LooksLikeUtf8(std::string_view bytes, bool cut);

// The encoding of a file whose first block is head (cut as above).
[[nodiscard]] Encoding ChooseEncoding(std::string_view head, bool cut);

// One character read from the front of bytes (not empty): its code point
// and the number of bytes it takes. Never fails: a byte that is no
// character is kByteCode + byte, of length 1; so is the lead byte of a
// UTF-8 sequence cut by the end of bytes.
struct Decoded {
  char32_t Code;
  size_t Length;
};
[[nodiscard]] Decoded DecodeChar(Encoding encoding, std::string_view bytes);

// The number of characters in bytes, counted up to limit at most.
[[nodiscard]] size_t CountChars(Encoding encoding, std::string_view bytes,
                                size_t limit);

// Appends the character in the encoding. A code of kByteCode + byte is that
// byte; a character Windows-1250 lacks is written there as '?'.
void AppendChar(Encoding encoding, char32_t code, std::string& out);

// The characters of text written in the encoding.
[[nodiscard]] std::string EncodeText(Encoding encoding,
                                     std::u32string_view text);

}  // namespace contentscan

#endif  // CONTENTSCAN_ENCODING_H_
