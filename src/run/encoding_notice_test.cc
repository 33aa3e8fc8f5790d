#include "run/encoding_notice.h"

#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "run/run_driver.h"
#include "testutil.h"

namespace seeker {
namespace {

TEST(Utf8NoticeText, NamesTheFileAndTheConversion) {
  EXPECT_EQ(
      ">> A file UTF-8 k\xF3"
      "dol\xE1"
      "s\xFA"
      "nak l\xE1"
      "tszik:\r\n"
      "      \"/work/keys.txt\"\r\n"
      "   A program Windows-1250 (k\xF6"
      "z\xE9"
      "p-eur\xF3"
      "pai) k\xF3"
      "dol\xE1"
      "s\xFA"
      " sz\xF6"
      "veget olvas:\r\n"
      "   az \xE9"
      "kezetes bet\xFB"
      "k hib\xE1"
      "sak lesznek, tal\xE1"
      "latok maradhatnak el.\r\n"
      "   \xC1"
      "talak\xED"
      "t\xE1"
      "s:\r\n"
      "      iconv -f UTF-8 -t WINDOWS-1250 \"keys.txt\" > "
      "\"keys.txt.1250\"\r\n"
      "   A fut\xE1"
      "s folytat\xF3"
      "dik.",
      Utf8NoticeText("/work/keys.txt", "keys.txt"));
}

// "körte" in UTF-8 and in Windows-1250.
const std::string kKorteUtf8 = "k\xC3\xB6rte";
const std::string kKorte1250 = "k\xF6rte";

constexpr char kLongKey[] =
    "WordType=LongWords\r\nCompareMethod=Associative\r\n"
    "KeyMemo=KeyFileName\r\n";

// One notice per file that looks like UTF-8, the key file first; the run
// goes on and finds what it can.
TEST(NoticeUtf8File, OneBoxPerUtf8FileAndTheRunGoesOn) {
  struct Case {
    const char* what;
    std::string keys;
    std::string sample;
    const char* settings;            // lines added to the parameter file
    std::vector<std::string> named;  // the files the notices name, in order
  };
  const Case kCases[] = {
      {"both Windows-1250",
       "alma " + kKorte1250 + "\r\n",
       "alma " + kKorte1250 + "\r\n",
       "",
       {}},
      {"keys in UTF-8",
       "alma " + kKorteUtf8 + "\r\n",
       "alma " + kKorte1250 + "\r\n",
       "",
       {"keys.txt"}},
      {"keys with a byte-order mark",
       "\xEF\xBB\xBF"
       "x alma\r\n",
       "alma\r\n",
       "",
       {"keys.txt"}},
      {"sample in UTF-8",
       "alma\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       "",
       {"text.txt"}},
      {"both in UTF-8",
       kKorteUtf8 + " alma\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       "",
       {"keys.txt", "text.txt"}},
      {"long key in UTF-8",
       kKorteUtf8 + "\r\n",
       "egy " + kKorteUtf8 + " alma\r\n",
       kLongKey,
       {"keys.txt", "text.txt"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    WriteFile("TERPIX4.INI",
              std::string("KeyFile=keys.txt\r\nSampleFile=text.txt\r\n") +
                  c.settings);
    WriteFile("keys.txt", c.keys);
    WriteFile("text.txt", c.sample);
    char name[] = "TERPIX4X";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(0, RunProgram(host, 1, argv));
    ASSERT_EQ(c.named.size(), host.boxes.size());
    for (size_t i = 0; i < c.named.size(); ++i) {
      EXPECT_EQ("Information", host.boxes[i].caption);
      EXPECT_EQ(Utf8NoticeText(dir.path() + "/" + c.named[i], c.named[i]),
                host.boxes[i].text);
    }
    // The keys were read from their start: the first one is found.
    EXPECT_NE(std::string::npos, ReadFile("$TERPIX4.RES").find("alma"));
  }
}

}  // namespace
}  // namespace seeker
