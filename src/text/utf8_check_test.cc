#include "text/utf8_check.h"

#include <cstdint>
#include <string>

#include "gtest/gtest.h"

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
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.utf8, LooksLikeUtf8(c.bytes, c.cut));
  }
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

}  // namespace
}  // namespace seeker
