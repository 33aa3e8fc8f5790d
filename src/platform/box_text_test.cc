/*
 * Checks the box text against tables of input and expected output, each case traced by its name:
 * first the line-end rule alone, then the whole box with its caption, its button and the
 * Windows-1250 to UTF-8 conversion of both caption and text.
 */
#include "platform/box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace seeker {
namespace {

TEST(BoxLinesTest, OnlyCrLfPairsBecomeLineBreaks) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view want;
  };
  // The CR CR LF case traces the rule: the first CR is followed by another CR, so it stays, and
  // only the second, which is followed by LF, is dropped.
  static constexpr Case kCases[] = {
      {"empty", "", ""},
      {"no line end", "abc", "abc"},
      {"CR LF in the middle", "a\r\nb", "a\nb"},
      {"CR LF at the end", "a\r\n", "a\n"},
      {"two empty lines", "\r\n\r\n", "\n\n"},
      {"plain LF stays", "a\nb", "a\nb"},
      {"lone CR stays", "a\rb", "a\rb"},
      {"CR at the very end stays", "a\r", "a\r"},
      {"CR CR LF keeps the first CR", "a\r\r\nb", "a\r\nb"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxLines(c.text), c.want);
  }
}

TEST(BoxTextTest, CaptionTextAndButtonInUtf8) {
  struct Case {
    const char* name;
    std::string_view caption;
    std::string_view text;
    std::string_view want;
  };
  // An empty text still leaves an empty line between caption and button, and a text ending in CR
  // LF gives two line breaks before the button.
  static constexpr Case kCases[] = {
      {"empty text", "Error Message", "", "[Error Message]\n\n[OK]\n"},
      {"two lines", "Information", "one\r\ntwo",
       "[Information]\none\ntwo\n[OK]\n"},
      // 0xE9 is e with acute (U+00E9), 0xF5 o with double acute (U+0151).
      {"Hungarian letters", "Error Message",
       ">> Nem megfelel\xF5"
       " a param\xE9"
       "terek sz\xE1"
       "ma...",
       "[Error Message]\n>> Nem megfelel\xC5\x91"
       " a param\xC3\xA9"
       "terek "
       "sz\xC3\xA1"
       "ma...\n[OK]\n"},
      // 0x80 is the euro sign, three bytes in UTF-8; 0x8A is S with caron.
      {"caption converted too", "\x80\x8A", "x",
       "[\xE2\x82\xAC\xC5\xA0]\nx\n[OK]\n"},
      {"text ending in a line end keeps an empty last line", "Error Message",
       "a\r\n", "[Error Message]\na\n\n[OK]\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxText(c.caption, c.text), c.want);
  }
}

}  // namespace
}  // namespace seeker
