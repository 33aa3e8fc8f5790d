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
//   any other letter (Cyrillic, Greek, ø, æ ...): over a UTF-8 sample, the
//     unit LetterUnits lends it for the run (below), so that it matches
//     itself and only itself; else kOtherLetter in a sample and
//     kOtherKeyLetter in a key. Both are word characters under every
//     alphabet and never equal each other, so such a letter counts towards
//     its word's length but matches no letter of a key;
//   anything else, and a byte that is not valid UTF-8: kSeparatorUnit,
//     which no alphabet holds.
#ifndef SEEKER_TEXT_TEXT_ENCODING_H_
#define SEEKER_TEXT_TEXT_ENCODING_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The units lent, for one run over a UTF-8 sample, to the letters of other
// scripts that its keys hold, so that each such letter matches itself.
//
// The units lent are the kLendableUnits: bytes that every alphabet holds
// as word characters and that are no letter or digit of Windows-1250, so
// every conversion leaves them as they are (the three bytes Windows-1250
// leaves undefined first, then signs such as ¤, §, ©, «). Each letter gets
// the first one free when a key first holds it, in the key file's order;
// upper and lower case share one unless the conversion is None. A unit is
// free while no key has held its own character (a key with "§" keeps
// 0xA7 for it); a character whose unit is lent (a "§" seen only after
// 0xA7 went to a letter) is lent a unit of its own in the keys, as a
// letter is. In the sample, a character reads as the unit lent to it,
// else as its own unit, else, when that unit is lent to another character
// or it is an other letter no key holds, as kOtherLetter: a word
// character that no key holds, just as the character itself would be.
// When every unit is lent, further letters stay kOtherKeyLetter, as over
// a Windows-1250 sample, where no letter of another script can stand and
// nothing is lent.
class LetterUnits {
 public:
  // Empties the table; fold: upper and lower case share a unit.
  void Start(bool fold);
  bool Empty() const { return lent_.empty(); }

  // The unit of a key's character, code point `code` (>= 0).
  uint8_t KeyUnit(int32_t code);
  // The unit of a sample's character, code point `code` (>= 0), whose
  // reading (UnitOf with kOtherLetter) is `unit`.
  uint8_t SampleUnit(int32_t code, uint8_t unit) const;
  // The code point a unit is lent to, or -1.
  int32_t CodeOf(uint8_t unit) const { return code_of_[unit]; }

 private:
  int32_t Folded(int32_t code) const;
  int32_t Find(int32_t code) const;  // the unit lent to code, or -1

  bool fold_ = true;
  std::vector<std::pair<int32_t, uint8_t>> lent_;  // code point, unit
  std::array<int32_t, 256> code_of_ = Unlent();
  std::array<bool, 256> taken_{};  // a key held the unit's own character

  static std::array<int32_t, 256> Unlent() {
    std::array<int32_t, 256> a;
    a.fill(-1);
    return a;
  }
};

// The units LetterUnits lends, in the order it lends them.
extern const std::array<uint8_t, 40> kLendableUnits;

// The capital of a code point by Unicode's simple upper-case mapping, or
// the code point itself.
int32_t CapitalOf(int32_t code);

// The unit of the character that begins with byte p[0] when it is
// complete in the n bytes; length gets the bytes it takes (1 for an
// invalid byte, which is kSeparatorUnit). Returns -1 for a character cut
// by the end of the n bytes (length then is what it needs). The units of
// a sample: letters of other scripts as `letters` reads them.
int32_t SampleUnitAt(const uint8_t* p, int64_t n, int32_t& length,
                     const LetterUnits& letters);

// A UTF-8 key as units, one per character or invalid byte, letters of
// other scripts lent their units by `letters`.
std::string KeyUnitsOfUtf8(std::string_view text, LetterUnits& letters);

// A whole UTF-8 text as units, one per character or invalid byte.
std::string UnitsOfUtf8(std::string_view text, uint8_t other_letter);

// Units written as UTF-8: the letter a unit is lent to (letters may be
// nullptr: none), else the character Windows-1250 has for it, U+FFFD for
// the bytes it leaves undefined (where the other letters stand).
std::string Utf8OfUnits(std::string_view units,
                        const LetterUnits* letters = nullptr);
void AppendUtf8OfUnits(std::string& out, std::string_view units,
                       const LetterUnits* letters = nullptr);

}  // namespace seeker

#endif  // SEEKER_TEXT_TEXT_ENCODING_H_
