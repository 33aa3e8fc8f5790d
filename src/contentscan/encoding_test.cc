/*
 * Checks the encoding helpers against tables and round trips: ChooseEncoding's verdict on a file's
 * first block, DecodeChar's code point and byte length, EncodeText writing characters back,
 * CountChars, and CompareForm, the form in which characters are compared. A byte that is no
 * character decodes to kByteCode plus the byte and is written back as that same byte, so such
 * bytes pass through either encoding unchanged. The table tests run each row under SCOPED_TRACE so
 * a failure names its row, and the round-trip tests cover all 256 bytes and a seeded sample of
 * code points.
 */
#include "encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "upper_case.h"

namespace contentscan {
namespace {

// One row for ChooseEncoding: head is the first block of a file, cut tells whether that block
// filled the buffer so the file may go on past it, and chosen is the verdict expected.
struct ChoiceCase {
  const char* name;
  std::string head;
  bool cut;
  Encoding chosen;
};

// The rows show the rules the verdict keeps: a byte-order mark decides for UTF-8 whatever follows;
// valid UTF-8 with a multi-byte sequence is UTF-8; pure ASCII and an empty head fall to
// Windows-1250; any invalid sequence gives Windows-1250; a sequence broken off at the end passes
// only when the block was cut, and a cut sequence with no complete multi-byte character before it
// is no evidence at all.
const ChoiceCase kChoiceCases[] = {
    {"byte-order mark alone", "\xEF\xBB\xBF", false, Encoding::kUtf8},
    {"byte-order mark before Windows-1250",
     "\xEF\xBB\xBF"
     "\xE1"
     "lma",
     false, Encoding::kUtf8},
    {"valid with a two-byte letter", "\xC3\xA1lma", false, Encoding::kUtf8},
    {"valid with a three-byte character", "a \xE2\x82\xAC b", false,
     Encoding::kUtf8},
    {"valid with a four-byte character", "\xF0\x9F\x98\x80", false,
     Encoding::kUtf8},
    {"pure ASCII", "plain text\r\n", false, Encoding::kWindows1250},
    {"empty", "", false, Encoding::kWindows1250},
    {"Hungarian Windows-1250", "\xE1lma k\xF6rte", false,
     Encoding::kWindows1250},
    {"Windows-1250 that happens to be valid UTF-8 (\xC2\xA9 pair)", "\xC3\xA9",
     false, Encoding::kUtf8},
    {"stray continuation byte", "\xC3\xA1 \xA1", false, Encoding::kWindows1250},
    {"overlong form", "\xC0\xAF", false, Encoding::kWindows1250},
    {"surrogate", "\xC3\xA1 \xED\xA0\x80", false, Encoding::kWindows1250},
    {"past U+10FFFF", "\xC3\xA1 \xF4\x90\x80\x80", false,
     Encoding::kWindows1250},
    {"cut at the end of the block", "\xC3\xA1 \xE2\x82", true, Encoding::kUtf8},
    {"cut at the end of the file", "\xC3\xA1 \xE2\x82", false,
     Encoding::kWindows1250},
    {"only a cut sequence", "ab \xE2\x82", true, Encoding::kWindows1250},
};

TEST(ChooseEncoding, Table) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.chosen, ChooseEncoding(c.head, c.cut));
  }
}

// One row for DecodeChar: code is the character expected from the front of bytes and length the
// number of bytes it takes, so the bytes after it (the "x" and "(" rows) must be left alone.
struct DecodeCase {
  Encoding encoding;
  std::string bytes;
  char32_t code;
  size_t length;
};

// In Windows-1250 each byte is one character, and a byte the code page leaves undefined becomes
// kByteCode plus the byte; in UTF-8 a byte that begins no complete valid sequence (a lone lead or
// continuation byte, a cut or broken sequence, a surrogate) takes one byte and becomes kByteCode
// plus that byte, so decoding resumes at the next byte.
const DecodeCase kDecodeCases[] = {
    {Encoding::kWindows1250, "a", U'a', 1},
    {Encoding::kWindows1250, "\x8A", U'\u0160', 1},         // Š
    {Encoding::kWindows1250, "\xF5", U'\u0151', 1},         // ő
    {Encoding::kWindows1250, "\xFB", U'\u0171', 1},         // ű
    {Encoding::kWindows1250, "\x80", U'\u20AC', 1},         // €
    {Encoding::kWindows1250, "\xFF", U'\u02D9', 1},         // dot above
    {Encoding::kWindows1250, "\x81", kByteCode + 0x81, 1},  // undefined
    {Encoding::kWindows1250, "\x98", kByteCode + 0x98, 1},
    {Encoding::kUtf8, "\xC5\x91x", U'\u0151', 2},
    {Encoding::kUtf8, "\xD0\xB6", U'\u0436', 2},  // Cyrillic zhe
    {Encoding::kUtf8, "\xE2\x82\xAC", U'\u20AC', 3},
    {Encoding::kUtf8, "\xF0\x9F\x98\x80", U'\U0001F600', 4},
    {Encoding::kUtf8, "\xF5", kByteCode + 0xF5, 1},  // Windows-1250 ő
    {Encoding::kUtf8, "\x80", kByteCode + 0x80, 1},
    {Encoding::kUtf8, "\xE2\x82", kByteCode + 0xE2, 1},  // cut
    {Encoding::kUtf8, "\xC3(", kByteCode + 0xC3, 1},
    {Encoding::kUtf8, "\xED\xA0\x80", kByteCode + 0xED, 1},  // surrogate
};

TEST(DecodeChar, Table) {
  for (const DecodeCase& c : kDecodeCases) {
    // PrintToString shows the bytes escaped, which identifies a row that has no name.
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const Decoded d = DecodeChar(c.encoding, c.bytes);
    // Compared as uint32_t so that a failure prints the code point as a number.
    EXPECT_EQ(static_cast<uint32_t>(c.code), static_cast<uint32_t>(d.Code));
    EXPECT_EQ(c.length, d.Length);
  }
}

// Each undefined byte too decodes to kByteCode plus the byte and must encode back to itself;
// writing that same value in UTF-8 and decoding it must give it back with the whole encoded length
// consumed, so kByteCode values survive a UTF-8 round trip.
TEST(AppendChar, EveryWindows1250ByteComesBackAsItself) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const char32_t code = DecodeChar(Encoding::kWindows1250, byte).Code;
    EXPECT_EQ(byte, EncodeText(Encoding::kWindows1250, {&code, 1})) << b;
    // The same character written in UTF-8 reads back as it.
    const std::string utf8 = EncodeText(Encoding::kUtf8, {&code, 1});
    const Decoded back = DecodeChar(Encoding::kUtf8, utf8);
    EXPECT_EQ(static_cast<uint32_t>(code), static_cast<uint32_t>(back.Code));
    EXPECT_EQ(utf8.size(), back.Length);
  }
}

// The fixed seed makes every run draw the same 20000 code points; surrogates are skipped because
// UTF-8 has no form for them.
TEST(AppendChar, RandomCodePointsComeBackFromUtf8) {
  std::mt19937 random(20261217);
  std::uniform_int_distribution<uint32_t> pick(0, 0x10FFFF);
  for (int i = 0; i < 20000; ++i) {
    const auto code = static_cast<char32_t>(pick(random));
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string utf8 = EncodeText(Encoding::kUtf8, {&code, 1});
    // A lone ASCII character is excused, since text with no multi-byte sequence need not look like
    // UTF-8 (the "pure ASCII" row above).
    ASSERT_TRUE(LooksLikeUtf8(utf8, false) || code < 0x80)
        << static_cast<uint32_t>(code);
    const Decoded back = DecodeChar(Encoding::kUtf8, utf8);
    // ASSERT rather than EXPECT, so the first wrong code point stops the loop instead of repeating
    // thousands of failures.
    ASSERT_EQ(static_cast<uint32_t>(code), static_cast<uint32_t>(back.Code));
    ASSERT_EQ(utf8.size(), back.Length);
  }
}

// kByteCode values come out as their raw byte in both encodings; a character with no Windows-1250
// byte, the Cyrillic letter here, becomes a question mark there, while UTF-8 writes its multi-byte
// form.
TEST(AppendChar, BytesThatAreNoCharacterAndMissingLetters) {
  const std::u32string text = {kByteCode + 0xFF, U'a', U'\u0436',
                               kByteCode + 0x81};
  EXPECT_EQ(
      "\xFF"
      "a\xD0\xB6\x81",
      EncodeText(Encoding::kUtf8, text));
  EXPECT_EQ(
      "\xFF"
      "a?\x81",
      EncodeText(Encoding::kWindows1250, text));
}

// The limit counts characters, not bytes: with 2 the count stops at 2 after a two-byte and a
// three-byte character, where a byte limit would have given 1. Cut bytes and Windows-1250 bytes
// count one each.
TEST(CountChars, CountsCharactersUpToTheLimit) {
  EXPECT_EQ(3u, CountChars(Encoding::kUtf8,
                           "\xC5\x91\xE2\x82\xAC"
                           "a",
                           9));
  EXPECT_EQ(2u, CountChars(Encoding::kUtf8,
                           "\xC5\x91\xE2\x82\xAC"
                           "a",
                           2));
  EXPECT_EQ(2u, CountChars(Encoding::kUtf8, "\xE2\x82", 9));  // cut: 2 bytes
  EXPECT_EQ(5u, CountChars(Encoding::kWindows1250, "\xC5\x91\xE2\x82\xAC", 9));
  EXPECT_EQ(0u, CountChars(Encoding::kUtf8, "", 9));
}

// A character and the form CompareForm must give it; two characters match when their forms are
// equal.
struct FormCase {
  char32_t code;
  char32_t compared_as;
};

// The form is the capital with its accent kept, except that õ and û and their capitals join ő and
// ű; a character with no single capital, including any kByteCode value, is its own form.
const FormCase kFormCases[] = {
    {U'a', U'A'},
    {U'A', U'A'},
    {U'\u00E1', U'\u00C1'},  // á
    {U'\u0151', U'\u0150'},  // ő
    {U'\u0171', U'\u0170'},  // ű
    {U'\u00F5', U'\u0150'},  // õ is read as ő
    {U'\u00D5', U'\u0150'},  // Õ
    {U'\u00FB', U'\u0170'},  // û is read as ű
    {U'\u00DB', U'\u0170'},  // Û
    {U'\u00E0', U'\u00C0'},  // à keeps its accent
    {U'\u0107', U'\u0106'},  // ć
    {U'\u0436', U'\u0416'},  // Cyrillic zhe
    {U'\u0451', U'\u0401'},  // Cyrillic io
    {U'\u03C9', U'\u03A9'},  // Greek omega
    {U'\u03C2', U'\u03A3'},  // Greek final sigma
    {U'\u00B5', U'\u00B5'},  // micro sign: no capital in the code page
    {U'\u00DF', U'\u00DF'},  // sharp s: no one-letter capital
    {U'7', U'7'},
    {U'\u20AC', U'\u20AC'},
    {kByteCode + 0x81, kByteCode + 0x81},
    {U'\U00010428', U'\U00010400'},  // Deseret: beyond the small table
};

TEST(CompareForm, Table) {
  for (const FormCase& c : kFormCases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.code));
    EXPECT_EQ(static_cast<uint32_t>(c.compared_as),
              static_cast<uint32_t>(CompareForm(c.code)));
  }
}

// Folding an already folded character changes nothing for any code below 0x30000, so a key and a
// text folded once compare alike whichever of them was folded again.
TEST(CompareForm, IsStable) {
  for (char32_t c = 0; c < 0x30000; ++c) {
    const char32_t form = CompareForm(c);
    ASSERT_EQ(static_cast<uint32_t>(form),
              static_cast<uint32_t>(CompareForm(form)))
        << static_cast<uint32_t>(c);
  }
}

}  // namespace
}  // namespace contentscan
