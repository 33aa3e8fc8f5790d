#include "terpix/output_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seeker::terpix {
namespace {

TEST(AppendJsonString, EscapesWhatJsonMustAndReplacesInvalidBytes) {
  struct Case {
    std::string Text;
    std::string Want;
  };
  const std::vector<Case> cases = {
      {"alma", "\"alma\""},
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::string("\x01\x1f", 2) + std::string(1, '\0'),
       "\"\\u0001\\u001f\\u0000\""},
      {"\x7f/", "\"\x7f/\""},  // DEL and the slash need no escape
      // Valid UTF-8 stays as it is: two-, three- and four-byte characters.
      {"k\xc3\xb6rte \xe2\x82\xac \xf0\x9f\x8d\x8e",
       "\"k\xc3\xb6rte \xe2\x82\xac \xf0\x9f\x8d\x8e\""},
      // Invalid bytes: a Windows-1250 letter, a stray continuation byte, an
      // overlong form, a surrogate, a sequence cut by the end.
      {"k\xf6rte", "\"k\\ufffdrte\""},
      {"\x80x", "\"\\ufffdx\""},
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"a\xe2\x82", "\"a\\ufffd\\ufffd\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonString(out, c.Text);
    EXPECT_EQ(out, c.Want) << c.Text;
  }
}

TEST(OutputText, ConvertsBetweenTheEncodingsAsAsked) {
  // "őrült" in Windows-1250 and in UTF-8.
  const std::string cp = "\xf5r\xfclt";
  const std::string utf = "\xc5\x91r\xc3\xbclt";
  struct Case {
    std::string Bytes;
    TextEncoding Encoding;
    OutputEncoding Output;
    std::string Want;
  };
  const std::vector<Case> cases = {
      {cp, TextEncoding::Windows1250, OutputEncoding::kUtf8, utf},
      {cp, TextEncoding::Windows1250, OutputEncoding::kWindows1250, cp},
      {cp, TextEncoding::Windows1250, OutputEncoding::kInput, cp},
      {utf, TextEncoding::Utf8, OutputEncoding::kUtf8, utf},
      {utf, TextEncoding::Utf8, OutputEncoding::kWindows1250, cp},
      {utf, TextEncoding::Utf8, OutputEncoding::kInput, utf},
      // A UTF-8 file's bytes are never re-encoded for UTF-8 output, not even
      // an invalid one; for Windows-1250 what the code page lacks is "?".
      {"a\xffz", TextEncoding::Utf8, OutputEncoding::kUtf8, "a\xffz"},
      {"a\xffz", TextEncoding::Utf8, OutputEncoding::kWindows1250, "a?z"},
      {"\xc3\xb5 \xd0\x96 \xe2\x82\xac", TextEncoding::Utf8,
       OutputEncoding::kWindows1250, "? ? \x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileTextFor(c.Bytes, c.Encoding, c.Output), c.Want) << c.Bytes;
  }
  // Keys are UTF-8: converted only for Windows-1250 output.
  EXPECT_EQ(KeyTextFor(utf, TextEncoding::Windows1250, OutputEncoding::kUtf8),
            utf);
  EXPECT_EQ(KeyTextFor(utf, TextEncoding::Utf8, OutputEncoding::kWindows1250),
            cp);
  EXPECT_EQ(KeyTextFor(utf, TextEncoding::Windows1250, OutputEncoding::kInput),
            cp);
  EXPECT_EQ(KeyTextFor(utf, TextEncoding::Utf8, OutputEncoding::kInput), utf);
}

}  // namespace
}  // namespace seeker::terpix
