#include "run/encoding_notice.h"

#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "run/run_driver.h"
#include "testutil.h"

namespace seeker {
namespace {

TEST(ForcedWindows1250NoticeText, NamesTheFileAndTheSetting) {
  EXPECT_EQ(
      ">> A file UTF-8 k\xF3"
      "dol\xE1"
      "s\xFA"
      "nak l\xE1"
      "tszik:\r\n"
      "      \"/work/keys.txt\"\r\n"
      "   de a TERPIX4.INI TextEncoding=Windows1250 be\xE1"
      "ll\xED"
      "t\xE1"
      "sa miatt\r\n"
      "   Windows-1250 k\xF3"
      "dol\xE1"
      "s\xFA"
      "k\xE9"
      "nt olvassuk:\r\n"
      "   az \xE9"
      "kezetes bet\xFB"
      "k hib\xE1"
      "sak lesznek, tal\xE1"
      "latok maradhatnak el.\r\n"
      "   UTF-8 olvas\xE1"
      "s\xE1"
      "hoz: TextEncoding=Auto vagy TextEncoding=UTF8.\r\n"
      "   A fut\xE1"
      "s folytat\xF3"
      "dik.",
      ForcedWindows1250NoticeText("/work/keys.txt"));
}

// "körte" in UTF-8 and in Windows-1250.
const std::string kKorteUtf8 = "k\xC3\xB6rte";
const std::string kKorte1250 = "k\xF6rte";

constexpr char kLongKey[] =
    "WordType=LongWords\r\nCompareMethod=Associative\r\n"
    "KeyMemo=KeyFileName\r\n";

constexpr char kForced1250[] = "TextEncoding=Windows1250\r\n";

// A file read as UTF-8 gets no box; Windows-1250 forced on a file that
// looks like UTF-8 gets one box naming it, the key file first, and the run
// goes on. The key "körte" is found in a sample of either encoding, from a
// key file of either encoding, and the hit is written as the sample has it.
TEST(ChooseFileEncoding, BoxOnlyWhereWindows1250IsForcedOnUtf8) {
  struct Case {
    const char* what;
    std::string keys;
    std::string sample;
    const char* settings;            // lines added to the parameter file
    std::vector<std::string> named;  // the files the notices name, in order
    std::string found;               // in the result file
  };
  const Case kCases[] = {
      {"both Windows-1250",
       "alma " + kKorte1250 + "\r\n",
       "alma " + kKorte1250 + "\r\n",
       "",
       {},
       kKorte1250},
      {"keys in UTF-8",
       "alma " + kKorteUtf8 + "\r\n",
       "alma " + kKorte1250 + "\r\n",
       "",
       {},
       kKorte1250},
      {"keys with a byte-order mark",
       "\xEF\xBB\xBF"
       "x alma\r\n",
       "alma\r\n",
       "",
       {},
       "alma"},
      {"sample in UTF-8",
       kKorte1250 + "\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       "",
       {},
       kKorteUtf8},
      {"both in UTF-8",
       kKorteUtf8 + " alma\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       "",
       {},
       kKorteUtf8},
      {"both in UTF-8, forced",
       kKorteUtf8 + " alma\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       "TextEncoding=UTF8\r\n",
       {},
       kKorteUtf8},
      {"long key in UTF-8",
       kKorteUtf8 + "\r\n",
       "egy " + kKorteUtf8 + " alma\r\n",
       kLongKey,
       {},
       "keys.txt"},
      {"Windows-1250 forced on both",
       kKorteUtf8 + " alma\r\n",
       "alma " + kKorteUtf8 + "\r\n",
       kForced1250,
       {"keys.txt", "text.txt"},
       "alma"},
      {"Windows-1250 forced on Windows-1250 files",
       "alma " + kKorte1250 + "\r\n",
       "alma " + kKorte1250 + "\r\n",
       kForced1250,
       {},
       kKorte1250},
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
      EXPECT_EQ(ForcedWindows1250NoticeText(dir.path() + "/" + c.named[i]),
                host.boxes[i].text);
    }
    EXPECT_NE(std::string::npos, ReadFile("$TERPIX4.RES").find(c.found))
        << ReadFile("$TERPIX4.RES");
  }
}

}  // namespace
}  // namespace seeker
