// The classification of a 64-byte window: by the table, one byte at a
// time, and in blocks of 16 bytes by the ranges of the flags. Both must
// give the masks the byte rules imply, under every alphabet, in
// Windows-1250 and in UTF-8.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/scanner.h"
#include "text/alphabet.h"
#include "text/text_encoding.h"

namespace seeker {
namespace {

using std::string;

// The masks a window of the 64 bytes `s` must have: each byte by its
// flags; in UTF-8, every byte from 0x80 up is special but the two bytes of
// a character of U+0080..U+07FF whole in the window whose class is a word
// character or another one, which take that class (the characters as the
// decoder reads them from the window's first byte).
Window Expected(const ByteTables& tables, const string& s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  Window w;
  w.Base = 0;
  for (int32_t j = 0; j < 64;) {
    const uint64_t bit = uint64_t{1} << j;
    if (!tables.Utf8 || p[j] < 0x80) {
      if (tables.Flags[p[j]] & kWordFlag) w.Word |= bit;
      if (tables.Flags[p[j]] & kSpecialFlag) w.Special |= bit;
      ++j;
      continue;
    }
    const Utf8Char c = DecodeUtf8(p + j, 64 - j);
    const uint8_t cls = c.Code >= 0x80 && c.Code < 0x800
                            ? tables.TwoByte[c.Code]
                            : uint8_t{kEndByte};
    if (cls == kWordByte || cls == kOtherByte) {
      w.Wide |= bit | bit << 1;
      w.Follow |= bit << 1;
      if (cls == kWordByte) w.Word |= bit | bit << 1;
      j += 2;
    } else {
      w.Special |= bit;
      ++j;  // the rest of a longer character is special in its turn
    }
  }
  return w;
}

void ExpectMasks(const Window& got, const Window& want, const char* how) {
  EXPECT_EQ(got.Base, want.Base) << how;
  EXPECT_EQ(got.Word, want.Word) << how;
  EXPECT_EQ(got.Special, want.Special) << how;
  EXPECT_EQ(got.Wide, want.Wide) << how;
  EXPECT_EQ(got.Follow, want.Follow) << how;
}

// Both ways, from a base inside a larger block (unaligned loads) whose
// byte after the window could continue a character the window cuts.
void CheckBothWays(const ByteTables& tables, const string& window) {
  const string block = "xyz" + window +
                       "\xA1"
                       "bc";
  const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
  Window want = Expected(tables, window);
  want.Base = 3;
  Window by_table;
  ClassifyWindowByTable(tables, bytes, 3, by_table);
  ExpectMasks(by_table, want, "by table");
  Window chosen;
  ClassifyWindow(tables, bytes, 3, chosen);
  ExpectMasks(chosen, want, "as the scan chooses");
  if (tables.WordRanges.Count >= 0 && tables.SpecialRanges.Count >= 0) {
    Window in_blocks;
    ClassifyWindowInBlocks(tables, bytes, 3, in_blocks);
    ExpectMasks(in_blocks, want, "in blocks");
  }
}

ByteTables Utf8Tables() {
  LetterUnits letters;
  letters.Start(true);
  return BuildUtf8ByteTables(AlphabetSet(ValueWord::Conventional), letters);
}

uint64_t Bits(std::initializer_list<int> at) {
  uint64_t m = 0;
  for (int j : at) m |= uint64_t{1} << j;
  return m;
}

// Windows whose masks can be checked by hand.
TEST(WindowScanTest, MasksOfHandMadeWindows) {
  struct Case {
    const char* name;
    bool utf8;
    string head;  // padded with blanks to 64 bytes
    uint64_t word;
    uint64_t special;
    uint64_t wide;
  };
  const Case kCases[] = {
      {"words, CR LF, 0x1A", false, "alma\r\nk\xF6rte 12\x1A",
       Bits({0, 1, 2, 3, 6, 7, 8, 9, 10, 12, 13}), Bits({4, 5, 14}), 0},
      // 0x8C, 0xA6 and 0xF7 separate words; 0x7F and 0x9C do not.
      {"Conventional's edges", false,
       "a\x8C"
       "b\xA6"
       "c\xF7\x7F\x9C\xFF",
       Bits({0, 2, 4, 6, 7}), 0, 0},
      // á, a division sign (no letter), an en dash of three bytes, an
      // invalid byte, a lead byte without its continuation, ő.
      {"UTF-8 characters", true,
       "\xC3\xA1lma \xC3\xB7x \xE2\x80\x93 \xFF\xC3 \xC5\x91",
       Bits({0, 1, 2, 3, 4, 8, 17, 18}), Bits({10, 11, 12, 14, 15}),
       Bits({0, 1, 6, 7, 17, 18})},
      // A character whose second byte is past the window stays special.
      {"UTF-8 character cut by the window", true, string(63, 'a') + "\xC3",
       ~uint64_t{0} >> 1, uint64_t{1} << 63, 0},
  };
  const ByteTables cp1250 =
      BuildByteTables(AlphabetSet(ValueWord::Conventional));
  const ByteTables utf8 = Utf8Tables();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    string window = c.head;
    window.resize(64, ' ');
    const ByteTables& tables = c.utf8 ? utf8 : cp1250;
    const Window want = Expected(tables, window);
    EXPECT_EQ(want.Word, c.word);
    EXPECT_EQ(want.Special, c.special);
    EXPECT_EQ(want.Wide, c.wide);
    CheckBothWays(tables, window);
  }
}

// The ranges of each alphabet fit the block classification, so that a
// build with SSE2 takes it; a set of more ranges falls back on the table.
TEST(WindowScanTest, AlphabetsAreClassifiedInBlocks) {
  for (ValueWord alphabet :
       {ValueWord::Conventional, ValueWord::Extended, ValueWord::Extreme}) {
    const ByteTables tables = BuildByteTables(AlphabetSet(alphabet));
    EXPECT_EQ(tables.Blocks, kBlockScan);
    EXPECT_GE(tables.WordRanges.Count, 1);
    EXPECT_EQ(tables.SpecialRanges.Count, 3);  // LF, CR, 0x1A
  }
  const ByteTables utf8 = Utf8Tables();
  EXPECT_EQ(utf8.Blocks, kBlockScan);
  EXPECT_EQ(utf8.SpecialRanges.Count, 4);  // and 0x80..0xFF
  CharSet256 comb;
  for (int c = 0x41; c < 0x80; c += 2) comb.AddRange(c, c);
  const ByteTables many = BuildByteTables(comb);
  EXPECT_EQ(many.WordRanges.Count, -1);
  EXPECT_FALSE(many.Blocks);
}

// Random windows of every byte value, of text with line ends and of UTF-8
// characters of one to four bytes, under every alphabet and a set of many
// ranges: both ways give the masks of the byte rules.
TEST(WindowScanTest, BothWaysMatchTheByteRulesOnRandomWindows) {
  std::mt19937 rng(20261217);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  CharSet256 comb;
  for (int c = 0x41; c < 0xC0; c += 3) comb.AddRange(c, c + 1);
  std::vector<ByteTables> all;
  for (ValueWord alphabet :
       {ValueWord::Conventional, ValueWord::Extended, ValueWord::Extreme}) {
    all.push_back(BuildByteTables(AlphabetSet(alphabet)));
  }
  all.push_back(BuildByteTables(comb));
  all.push_back(Utf8Tables());
  static constexpr const char* kPieces[] = {"a",
                                            "Z",
                                            "7",
                                            " ",
                                            ",",
                                            "\r",
                                            "\n",
                                            "\x1A",
                                            "\xE1",
                                            "\x8C",
                                            "\xC3\xA1",
                                            "\xC5\x91",
                                            "\xC3\xB7",
                                            "\xD0\xB6",
                                            "\xC3",
                                            "\xC2\xA0",
                                            "\xC2\x85",
                                            "\x80",
                                            "\xBF",
                                            "\xE2\x80\x93",
                                            "\xF0\x9F\x98\x80",
                                            "\xFF"};
  for (int round = 0; round < 3000; ++round) {
    string window;
    const int kind = round % 3;
    while (window.size() < 64) {
      if (kind == 0) {
        window += static_cast<char>(pick(256));
      } else {
        window += kPieces[pick(kind == 1 ? 10 : std::size(kPieces))];
      }
    }
    window.resize(64);
    for (const ByteTables& tables : all) {
      SCOPED_TRACE(testing::PrintToString(window) +
                   (tables.Utf8 ? " UTF-8" : " Windows-1250"));
      CheckBothWays(tables, window);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace seeker
