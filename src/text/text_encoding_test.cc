#include "text/text_encoding.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "gtest/gtest.h"
#include "text/alphabet.h"
#include "text/short_text.h"

namespace seeker {
namespace {

TEST(LooksLikeUtf8, Table) {
  struct Case {
    const char* what;
    std::string bytes;
    bool cut;
    bool utf8;
  };
  const Case kCases[] = {
      {"byte-order mark alone", "\xEF\xBB\xBF", false, true},
      {"byte-order mark before Windows-1250",
       "\xEF\xBB\xBF"
       "K\xD6NYVT\xC1R",
       false, true},
      {"KÖNYVTÁR in UTF-8", "K\xC3\x96NYVT\xC3\x81R\r\n", false, true},
      {"a 4-byte sequence", "a \xF0\x9F\x98\x80 b", false, true},
      {"KÖNYVTÁR in Windows-1250", "K\xD6NYVT\xC1R\r\n", false, false},
      {"plain ASCII", "konyvtar\r\n", false, false},
      {"empty", "", true, false},
      {"stray continuation byte",
       "a\x80"
       "b",
       false, false},
      {"lead byte before a letter",
       "\xC3"
       "a",
       false, false},
      {"overlong 2 bytes", "\xC0\x80", false, false},
      {"overlong 3 bytes", "\xE0\x80\x80", false, false},
      {"surrogate", "\xED\xA0\x80", false, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, false},
      {"valid, then invalid", "\xC3\x96 \xD6", false, false},
      {"sequence cut at the end of a first block", "\xC3\x96 \xE2\x80", true,
       true},
      {"sequence cut at the end of the whole file", "\xC3\x96 \xE2\x80", false,
       false},
      {"only a cut sequence", "abc \xC3", true, false},
      {"only a cut sequence, at the eighth byte", "abcdefg\xC3", true, false},
      {"only a cut sequence, at the sixteenth byte", "abcdefghijklmno\xC3",
       true, false},
      {"a stray continuation byte at the sixteenth byte",
       "\xC3\xA1"
       "bcdefghijklmn\x80"
       "a\xC3\xA1",
       false, false},
      {"a character, then a sequence cut at the sixteenth byte",
       "abcdefgh\xC3\xA1"
       "bcdef\xC3",
       true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.utf8, LooksLikeUtf8(c.bytes, c.cut));
  }
}

// The verdict character by character, as the decoder reads the bytes.
bool LooksLikeUtf8ByDecoder(const std::string& bytes, bool cut) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto n = static_cast<int64_t>(bytes.size());
  bool multi_byte = false;
  for (int64_t i = 0; i < n;) {
    const Utf8Char c = DecodeUtf8(p + i, n - i);
    if (c.Code == kInvalidChar) return false;
    if (c.Code == kCutChar) return cut && multi_byte;
    multi_byte = multi_byte || c.Length > 1;
    i += c.Length;
  }
  return multi_byte;
}

// Texts mostly of ASCII and characters of two bytes, as Hungarian UTF-8
// is, with now and then a longer character, a stray or overlong byte or a
// cut sequence, at every offset against the eight bytes the test takes at
// once: the same verdict as the decoder's.
TEST(LooksLikeUtf8, SameVerdictAsTheDecoderOnRandomTexts) {
  const char* const kPieces[] = {
      "a",
      "Z",
      " ",
      "\r\n",
      "\xC3\xA1",
      "\xC5\x91",
      "\xC2\x80",
      "\xDF\xBF",
      "\xD0\x96",
      "\xE2\x80\x9E",
      "\xF0\x9F\x98\x80",
      "\x80",
      "\xC3",
      "\xC0\x80",
      "\xC1\xBF",
      "\xE0\x80\x80",
      "\xED\xA0\x80",
      "\xFF",
      "\xC3\x41",
  };
  std::mt19937 rng(2026);
  int utf8 = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 60);
    // Most texts stay valid: only the first eight pieces, which are.
    const size_t kinds = round % 4 == 0 ? std::size(kPieces) : 8;
    for (int k = 0; k < length; ++k) text += kPieces[rng() % kinds];
    if (rng() % 3 == 0 && !text.empty()) text.pop_back();  // may cut one
    for (bool cut : {false, true}) {
      ASSERT_EQ(LooksLikeUtf8ByDecoder(text, cut), LooksLikeUtf8(text, cut))
          << testing::PrintToString(text) << " cut " << cut;
      utf8 += LooksLikeUtf8(text, cut) ? 1 : 0;
    }
  }
  EXPECT_GT(utf8, 1000);  // both verdicts were met often
  EXPECT_LT(utf8, 7000);
}

// Windows-1250 Hungarian text, made from words that hold every accented
// letter in both cases and the punctuation of Hungarian text, never looks
// like UTF-8: not as a whole, and not in any first block of it.
TEST(LooksLikeUtf8, NeverAWindows1250HungarianText) {
  const char* const kWords[] = {
      "\xC1rv\xEDzt\xFBr\xF5",        // Árvíztűrő
      "t\xFCk\xF6rf\xFAr\xF3g\xE9p",  // tükörfúrógép
      "\xC1RV\xCDZT\xDBR\xD5",        // ÁRVÍZTŰRŐ
      "T\xDCK\xD6RF\xDAR\xD3G\xC9P",  // TÜKÖRFÚRÓGÉP
      "gy\xFCm\xF6lcs\xF6skertben",   // gyümölcsöskertben
      "\xE9s",                        // és
      "\xC9s",                        // És
      "\x84id\xE9zet\x94",            // „idézet”
      "\x96",                         // –
      "v\xE9g\x85",                   // vég…
      "k\xF6nyvt\xE1r,",              // könyvtár,
      "\xD6r\xF6m\xF3"
      "d.",            // Örömód.
      "sz\xF3\xE9rt",  // szóért
      "f\xFB\xE1g",    // fűág
  };
  std::string text;
  uint32_t state = 12345;
  while (text.size() < 20000) {
    state = state * 1103515245u + 12345u;  // a fixed pseudo-random walk
    text += kWords[(state >> 16) % std::size(kWords)];
    text += (state >> 8) % 7 == 0 ? "\r\n" : " ";
  }
  EXPECT_FALSE(LooksLikeUtf8(text, false));
  for (size_t n = 1; n <= 600; ++n) {
    ASSERT_FALSE(LooksLikeUtf8(text.substr(0, n), true)) << n;
  }
}

// The encoding a file is read in, by the setting and its first block.
TEST(ChooseEncoding, Table) {
  using E = TextEncoding;
  struct Case {
    const char* what;
    E setting;
    std::string head;
    bool cut;
    E chosen;
  };
  const Case kCases[] = {
      {"byte-order mark", E::Auto, "\xEF\xBB\xBFkorte", false, E::Utf8},
      {"valid, with a multi-byte sequence", E::Auto, "k\xC3\xB6rte", false,
       E::Utf8},
      {"pure ASCII", E::Auto, "korte alma\r\n", false, E::Windows1250},
      {"empty", E::Auto, "", false, E::Windows1250},
      {"Windows-1250 that is valid UTF-8 (\xC2\xA7 read as §)", E::Auto,
       "\xC2\xA7 1", false, E::Utf8},
      {"Windows-1250 Hungarian", E::Auto, "k\xF6rte \xE1lma", false,
       E::Windows1250},
      {"a first block cut inside a sequence", E::Auto, "k\xC3\xB6rte \xC5",
       true, E::Utf8},
      {"UTF-8 forced on Windows-1250", E::Utf8, "k\xF6rte", false, E::Utf8},
      {"UTF-8 forced on ASCII", E::Utf8, "korte", false, E::Utf8},
      {"Windows-1250 forced on UTF-8", E::Windows1250, "k\xC3\xB6rte", false,
       E::Windows1250},
      {"Windows-1250 forced on a byte-order mark", E::Windows1250,
       "\xEF\xBB\xBFkorte", false, E::Windows1250},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.chosen, ChooseEncoding(c.setting, c.head, c.cut));
  }
}

// The unit each character is read as: the letters of Windows-1250 as
// themselves, õ and û as ő and ű, other Latin letters as their base
// letter, letters of other kinds as the other-letter unit, anything else
// and invalid bytes as a separator.
TEST(UnitsOfUtf8, Table) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string units;
  };
  const Case kCases[] = {
      {"ASCII", "Alma 1.", "Alma 1."},
      {"Hungarian letters", "\xC3\xA1\xC3\x89\xC5\x91\xC5\xB0",
       "\xE1\xC9\xF5\xDB"},
      {"other letters of Windows-1250", "\xC4\x8D\xC5\x99\xC5\x81\xC3\x9F",
       "\xE8\xF8\xA3\xDF"},
      {"punctuation of Windows-1250",
       "\xE2\x80\x9E\xE2\x80\x9D\xE2\x80\x93\xE2\x82\xAC\xC2\xA0\xC3\xB7",
       "\x84\x94\x96\x80\xA0\xF7"},
      {"o and u with tilde and circumflex", "\xC3\xB5\xC3\xBB\xC3\x95\xC3\x9B",
       "\xF5\xFB\xD5\xDB"},
      {"Latin letters with diacritics", "\xC3\xB1\xC3\x80\xC3\xA8\xE1\xBA\xBD",
       "nAee"},
      {"letters of other kinds", "\xD0\xB6\xCE\xB1\xC3\xB8\xE4\xB8\xAD",
       "\x81\x81\x81\x81"},
      {"no letters", "\xE2\x99\xA5\xF0\x9F\x98\x80\xC2\x85\xEF\xBB\xBF",
       std::string(4, '\0')},
      {"invalid bytes", "a\xFF\x80\xC3z\xE2\x82",
       std::string("a\0\0\0z\0\0", 7)},
      {"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", std::string(5, '\0')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.units, UnitsOfUtf8(c.utf8, kOtherLetter));
  }
  EXPECT_EQ("\x83", UnitsOfUtf8("\xD0\xB6", kOtherKeyLetter));
}

// Units back to UTF-8: Windows-1250 as its characters, the undefined bytes
// (where other letters stand) as U+FFFD; read again, every unit of a
// Windows-1250 character comes back.
TEST(Utf8OfUnits, RoundTripOfWindows1250) {
  EXPECT_EQ("k\xC5\x91rte \xE2\x80\x9E\xEF\xBF\xBD",
            Utf8OfUnits("k\xF5rte \x84\x81"));
  for (int b = 1; b < 256; ++b) {
    if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) {
      continue;
    }
    const std::string unit(1, static_cast<char>(b));
    EXPECT_EQ(unit, UnitsOfUtf8(Utf8OfUnits(unit), kOtherLetter)) << b;
  }
}

// The units lent to letters of other scripts are word characters of every
// alphabet that no conversion changes and that are no letter or digit of
// Windows-1250: a lent unit never meets a letter or a separator.
TEST(LetterUnits, LendableUnitsAreInertWordCharacters) {
  std::set<uint8_t> seen;
  for (uint8_t unit : kLendableUnits) {
    SCOPED_TRACE(static_cast<int>(unit));
    EXPECT_TRUE(seen.insert(unit).second);  // each once
    EXPECT_NE(kOtherLetter, unit);
    EXPECT_NE(kOtherKeyLetter, unit);
    EXPECT_GE(unit, 0x80);  // no byte the scan reads as itself
    for (ValueWord alphabet :
         {ValueWord::Conventional, ValueWord::Extended, ValueWord::Extreme}) {
      EXPECT_TRUE(IsWordChar(AlphabetSet(alphabet), unit));
    }
    for (ValueWord conversion :
         {ValueWord::None, ValueWord::ConvertEnglish, ValueWord::CentralEurope,
          ValueWord::AccentFree}) {
      EXPECT_EQ(unit, ConvertChar(conversion, unit));
      ShortText word(std::string(1, static_cast<char>(unit)));
      ConvertSampleWord(conversion, word);
      EXPECT_EQ(std::string(1, static_cast<char>(unit)), word.view());
    }
    // No letter converts to it either.
    for (int b = 0; b < 256; ++b) {
      if (b == unit) continue;
      for (ValueWord conversion :
           {ValueWord::ConvertEnglish, ValueWord::CentralEurope,
            ValueWord::AccentFree}) {
        EXPECT_NE(unit, ConvertChar(conversion, static_cast<uint8_t>(b)));
      }
    }
  }
}

// Lending, step by step: keys first, then what the sample reads.
TEST(LetterUnits, LendsInKeyOrderAndReadsTheSample) {
  LetterUnits letters;
  letters.Start(true);
  EXPECT_TRUE(letters.Empty());
  // No letter of another script: nothing is lent, the sample reads as
  // before.
  EXPECT_EQ("\xE1lma", KeyUnitsOfUtf8("\xC3\xA1lma", letters));
  EXPECT_TRUE(letters.Empty());
  // A key holding the section sign keeps 0xA7 for it.
  EXPECT_EQ("\xA7\x88\x90",
            KeyUnitsOfUtf8("\xC2\xA7\xD0\xB6\xCE\xB1", letters));
  // The capital shares the small letter's unit; a new letter the next.
  EXPECT_EQ("\x88\x98", KeyUnitsOfUtf8("\xD0\x96\xD0\xB8", letters));
  EXPECT_EQ(0x416, letters.CodeOf(0x88));  // the capital stands for both
  // The fourth letter takes the currency sign's unit, 0xA4 ...
  EXPECT_EQ("\xA4", KeyUnitsOfUtf8("\xD0\xB7", letters));
  // ... so a currency sign seen later is lent a unit of its own.
  EXPECT_EQ("\xA2", KeyUnitsOfUtf8("\xC2\xA4", letters));
  EXPECT_EQ(0xA4, letters.CodeOf(0xA2));
  struct Case {
    const char* what;
    std::string utf8;
    std::string units;
  };
  const Case kCases[] = {
      {"letters the keys hold, either case", "\xD0\xB6\xD0\x96\xCE\x91\xD0\x98",
       "\x88\x88\x90\x98"},
      {"a letter no key holds", "\xD0\xBA", "\x81"},
      {"a sign whose unit is lent (breve, 0xA2)", "\xCB\x98 ", "\x81 "},
      {"the sign that was lent a unit", "\xC2\xA4", "\xA2"},
      {"a sign the keys hold as itself", "\xC2\xA7", "\xA7"},
      {"Hungarian letters", "\xC5\x91\xC3\xA1", "\xF5\xE1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string units;
    for (size_t i = 0; i < c.utf8.size();) {
      int32_t length = 1;
      const int32_t unit = SampleUnitAt(
          reinterpret_cast<const uint8_t*>(c.utf8.data()) + i,
          static_cast<int64_t>(c.utf8.size() - i), length, letters);
      units.push_back(static_cast<char>(unit));
      i += static_cast<size_t>(length);
    }
    EXPECT_EQ(c.units, units);
  }
  // Written back, a lent unit is its character.
  EXPECT_EQ("\xD0\x96\xC2\xA4\xC2\xA7\xC3\xA1",
            Utf8OfUnits("\x88\xA2\xA7\xE1", &letters));
}

TEST(LetterUnits, CaseKeptUnderNoneAndUnitsRunOut) {
  LetterUnits letters;
  letters.Start(false);
  EXPECT_EQ("\x88\x90", KeyUnitsOfUtf8("\xD0\xB6\xD0\x96", letters));
  // 64 Cyrillic letters, small and capital: the units run out, and the
  // letters after them match nothing, as over a Windows-1250 sample.
  std::string key;
  for (int32_t c = 0x410; c < 0x450; ++c) {
    key.push_back(static_cast<char>(0xC0 | (c >> 6)));
    key.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  const std::string units = KeyUnitsOfUtf8(key, letters);
  ASSERT_EQ(64u, units.size());
  std::set<uint8_t> lent;
  for (char u : units) {
    if (static_cast<uint8_t>(u) != kOtherKeyLetter) {
      lent.insert(static_cast<uint8_t>(u));
    }
  }
  EXPECT_EQ(kLendableUnits.size(), lent.size());  // zhe's two among them
  EXPECT_EQ(kOtherKeyLetter, static_cast<uint8_t>(units.back()));
  // Started again, the table is empty.
  letters.Start(true);
  EXPECT_TRUE(letters.Empty());
  EXPECT_EQ(-1, letters.CodeOf(0x88));
}

}  // namespace
}  // namespace seeker
