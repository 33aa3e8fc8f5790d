// The two encodings text files are read in, Windows-1250 and UTF-8, and
// how a UTF-8 text is read: each character becomes one 8-bit unit, the
// byte Windows-1250 has for it, so that the alphabets, the conversions and
// every comparison treat a UTF-8 text exactly as its Windows-1250
// transcode. Positions stay in bytes of the file: only words are decoded.
//
// The units of characters Windows-1250 lacks:
//   o and u with tilde or circumflex (õ, û, Õ, Û), the usual mis-encodings
//     of Hungarian text: the double-acute letters ő, ű, Ő, Ű;
//   a Latin letter with a diacritic (à, ñ, ş ...): its base letter (a, n,
//     s), whatever the conversion;
//   any other letter (Cyrillic, Greek, ø, æ ...): kOtherLetter in a sample,
//     kOtherKeyLetter in a key. Both are word characters under every
//     alphabet and never equal each other, so such a letter counts towards
//     its word's length but matches no letter of a key;
//   anything else, and a byte that is not valid UTF-8: kSeparatorUnit,
//     which no alphabet holds.
#ifndef SEEKER_TEXT_TEXT_ENCODING_H_
#define SEEKER_TEXT_TEXT_ENCODING_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace seeker {

// The setting TextEncoding (Auto chooses per file), and the encoding a
// file is read in (Windows1250 or Utf8).
enum class TextEncoding : uint8_t { Auto, Windows1250, Utf8 };

inline constexpr uint8_t kOtherLetter = 0x81;
inline constexpr uint8_t kOtherKeyLetter = 0x83;
inline constexpr uint8_t kSeparatorUnit = 0x00;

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

// The encoding a file is read in, by the setting and the file's first
// block (`cut` as for LooksLikeUtf8): the setting when it names one, else
// UTF-8 when the block looks like UTF-8, else Windows-1250.
TextEncoding ChooseEncoding(TextEncoding setting, std::string_view head,
                            bool cut);

// One character decoded from the n bytes at p (n >= 1): its code point and
// the number of bytes it takes. A byte that does not begin a valid
// sequence is kInvalidChar of length 1; a sequence valid so far but cut by the
// end of the n bytes is kCutChar, with the length it needs.
struct Utf8Char {
  int32_t Code;
  int32_t Length;
};
inline constexpr int32_t kInvalidChar = -1;
inline constexpr int32_t kCutChar = -2;
Utf8Char DecodeUtf8(const uint8_t* p, int64_t n);

// The unit of a code point (other_letter: kOtherLetter or kOtherKeyLetter).
uint8_t UnitOf(int32_t code, uint8_t other_letter);

// The unit of the character that begins with byte p[0] when it is
// complete in the n bytes; length gets the bytes it takes (1 for an
// invalid byte, which is kSeparatorUnit). Returns -1 for a character cut
// by the end of the n bytes (length then is what it needs). The units of
// a sample (other letters kOtherLetter).
int32_t SampleUnitAt(const uint8_t* p, int64_t n, int32_t& length);

// A whole UTF-8 text as units, one per character or invalid byte.
std::string UnitsOfUtf8(std::string_view text, uint8_t other_letter);

// Units written as UTF-8: the character Windows-1250 has for each, U+FFFD
// for the bytes it leaves undefined (where the other letters stand).
std::string Utf8OfUnits(std::string_view units);
void AppendUtf8OfUnits(std::string& out, std::string_view units);

}  // namespace seeker

#endif  // SEEKER_TEXT_TEXT_ENCODING_H_
