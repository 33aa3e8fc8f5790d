// The scanner of the forward search: the byte rules that cut the sample
// into lines and words (byte_rules.cc), the path that takes 64 bytes at a
// time where the rules allow (window_scan.cc), and the test of each word
// completed (word_check.cc). What belongs to the sample and its bytes is
// kept apart from what belongs to the key (KeyFilters), and every
// position and result goes to the search's ScanState.
#ifndef SEEKER_SEARCH_SCANNER_H_
#define SEEKER_SEARCH_SCANNER_H_

#include <array>
#include <cstdint>

#include "search/forward_search.h"
#include "search/hit_writer.h"
#include "search/key_filters.h"
#include "search/sample_chars.h"
#include "search/search_context.h"

namespace seeker {

// What a byte is to the scan. A word character counts as such first, as
// the rules test it first. In a UTF-8 sample every byte from 0x80 up is a
// kMultiByte: the character it begins is decoded and takes the class of
// its unit (text_encoding.h).
enum ByteClass : uint8_t {
  kOtherByte,
  kWordByte,
  kLineEndByte,
  kEndByte,
  kMultiByte
};

// The fast path's view of a byte: bit 0 a word byte, bit 1 a byte with a
// rule of its own (CR, LF, 0x1A), neither for any other byte.
inline constexpr uint8_t kWordFlag = 1;
inline constexpr uint8_t kSpecialFlag = 2;

// The number of bits set in m, without the popcount instruction, which
// the 32-bit target lacks (the library call would cost more).
inline int32_t CountBits(uint64_t m) {
  m -= (m >> 1) & 0x5555555555555555;
  m = (m & 0x3333333333333333) + ((m >> 2) & 0x3333333333333333);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int32_t>((m * 0x0101010101010101) >> 56);
}

// The ring index of the byte before index i.
inline int32_t ByteBefore(const SampleRing& ring, int32_t i) {
  return i > 0 ? i - 1 : ring.Last;
}

// Whether this build classifies a window 16 bytes at a time with SSE2
// (every x86 processor the programs are built for has it); without SSE2,
// or with SEEKER_PORTABLE_SCAN defined, one table lookup per byte.
#if defined(__SSE2__) && !defined(SEEKER_PORTABLE_SCAN)
#define SEEKER_BLOCK_SCAN 1
inline constexpr bool kBlockScan = true;
#else
inline constexpr bool kBlockScan = false;
#endif

// The byte values of one flag as ranges lo..hi, for the classification of
// 16 bytes at once: a byte x lies in a range when x + Shift, as a signed
// byte, is below Bound (Shift = 0x80 - lo, Bound = hi - lo - 127). Eight
// ranges hold every alphabet (Conventional has seven) and the special
// bytes (CR, LF, 0x1A, and in a UTF-8 sample 0x80 to 0xFF); a set of more
// ranges is classified by the table.
struct FlagRanges {
  static constexpr int32_t kMax = 8;
  int32_t Count = 0;  // -1: more than kMax ranges
  // Each value 16 times, as a vector of 16 bytes is loaded.
  std::array<std::array<uint8_t, 16>, kMax> Shift{};
  std::array<std::array<int8_t, 16>, kMax> Bound{};
};

// The classes of the 256 byte values under the alphabet in force.
struct ByteTables {
  std::array<uint8_t, 256> Classes{};  // ByteClass
  std::array<uint8_t, 256> Flags{};    // kWordFlag, kSpecialFlag
  // A UTF-8 sample: the class of each character of two bytes (U+0080 to
  // U+07FF, which hold every Hungarian letter) by its code point, the
  // class of its unit.
  std::array<uint8_t, 0x800> TwoByte{};
  // The same characters' units, as the sample reads them.
  std::array<uint8_t, 0x800> TwoByteUnit{};
  // The Flags as ranges; Blocks: the windows are classified from them.
  FlagRanges WordRanges;
  FlagRanges SpecialRanges;
  bool Blocks = false;
  // A UTF-8 sample: a window takes the characters of two bytes that are
  // word characters or separators as it takes bytes of the same class.
  bool Utf8 = false;
};

ByteTables BuildByteTables(const CharSet256& word_chars);
// The same for a UTF-8 sample, whose letters of other scripts `letters`
// reads: the bytes from 0x80 up are kMultiByte.
ByteTables BuildUtf8ByteTables(const CharSet256& word_chars,
                               const LetterUnits& letters);

// In a UTF-8 sample, from index i of the block that ends at `to`: the
// index of the first byte that does not belong to a word character of one
// byte or of two bytes whole in the block. A character of more bytes, or
// one the block cuts, is left to the byte rules.
inline int32_t SkipWordChars(const ByteTables& tables, const uint8_t* bytes,
                             int32_t i, int32_t to) {
  for (;;) {
    while (i <= to && tables.Classes[bytes[i]] == kWordByte) ++i;
    if (i >= to) return i;  // past the block, or at its last byte
    const uint8_t lead = bytes[i];
    const uint8_t next = bytes[i + 1];
    if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80 ||
        tables.TwoByte[(lead & 0x1F) << 6 | (next & 0x3F)] != kWordByte) {
      return i;
    }
    i += 2;
  }
}

// The masks of 64 bytes of the block from Base on: bit j stands for the
// byte at Base + j.
struct Window {
  int32_t Base = -64;    // none yet
  uint64_t Word = 0;     // word bytes
  uint64_t Special = 0;  // CR, LF and 0x1A; in UTF-8 the bytes from 0x80 up
                         // but those of the characters of two bytes taken
  uint64_t Wide = 0;     // UTF-8: the bytes of the characters of two bytes
                         // taken as word or other bytes
  uint64_t Follow = 0;   // UTF-8: the second bytes of those characters
};

// Classifies the 64 bytes of the block from base on by `tables`: in blocks
// of 16 bytes by its ranges where tables.Blocks says so, else byte by byte
// by its Flags. Both give the same masks.
void ClassifyWindow(const ByteTables& tables, const uint8_t* bytes,
                    int32_t base, Window& w);
// The two ways, for the tests that compare them. Without SSE2 (kBlockScan
// false) the first is the second.
void ClassifyWindowInBlocks(const ByteTables& tables, const uint8_t* bytes,
                            int32_t base, Window& w);
void ClassifyWindowByTable(const ByteTables& tables, const uint8_t* bytes,
                           int32_t base, Window& w);

// Whether window w holds index i of the block that ends at `to`: when it
// does not, the 64 bytes from i are classified into it if the block holds
// them.
inline bool WindowHolds(const ByteTables& tables, const uint8_t* bytes,
                        int32_t i, int32_t to, Window& w) {
  if (i - w.Base < 64) return true;
  if (to - i < 63) return false;
  ClassifyWindow(tables, bytes, i, w);
  return true;
}

// The part of window w from i on that the fast path may take: the bytes
// before the first CR, LF or 0x1A (all of them when there is none), with
// the masks of their word bytes, word starts and word ends (bit j for the
// byte at i + j; a word begun before i counts as started).
struct WindowPart {
  int32_t n = 0;  // bytes taken
  uint64_t word = 0;
  uint64_t starts = 0;
  uint64_t ends = 0;    // the non-word byte right after a word
  uint64_t follow = 0;  // UTF-8: the second bytes of characters of two bytes
};

WindowPart TakeWindowPart(const Window& w, int32_t i, bool in_word);

// A word turned away by the character-set measure (or, under SubString,
// for want of the key) whose copy into SampleWord and CharsetScore are
// still to be set: before the ring changes or anybody reads them, unless a
// later word is copied and measured first.
struct PendingCopy {
  bool Pending = false;
  bool Utf8 = false;  // the word's bytes are UTF-8, decoded by the copy
  Span Word;
  // CharsetScore = Count * 100 div Length, the measure's base (the
  // division waits for the
  // copy, which most words turned away never need).
  int32_t Count = 0;
  int32_t Length = 1;
};

class Scanner {
 public:
  Scanner(SearchContext& ctx, ScanPath path);
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Reads the sample block by block from where its file stands and scans
  // it to the end of the data or to the hit that ends the search.
  void ScanSample();

 private:
  // The byte rules and the block loop (byte_rules.cc).
  bool ScanBytes(int32_t& i, int32_t to);
  bool ScanStep(const uint8_t* bytes, int32_t& i, int32_t to);
  bool ScanPendingByte(const uint8_t* bytes, int32_t& i, int32_t to);
  bool ScanFreeByte(const uint8_t* bytes, int32_t& i, int32_t to);
  void FinishAtEndOfData(int32_t i);

  // The rules for the characters of a UTF-8 sample that take more than
  // one byte (byte_rules.cc).
  bool ScanMultiByte(const uint8_t* bytes, int32_t& i, int32_t to);
  bool ScanCarriedChar(int32_t& i);
  bool ApplyCharRules(int32_t at, uint8_t cls, int32_t next, int32_t& i);
  void StartLineAt(int32_t at);
  int32_t WordLength() const;

  // The 64-byte window path (window_scan.cc).
  bool ScanWindow(const Window& w, int32_t& i);
  bool ScanWindowByLength(const Window& w, int32_t& i);
  bool CompleteWindowWord(int32_t end, int32_t& i, bool& ended,
                          int32_t length = -1);

  // The test of a completed word (word_check.cc).
  bool CompleteWord(int32_t i);
  bool CheckWord();
  bool CheckKeyWord();
  bool CheckAbsentKeyWord();
  bool PassLength(int32_t length);
  bool TurnedAwayByLength(int32_t length = -1);
  bool TurnedAwayInRing(int32_t length);
  bool TurnedAwayBySubString(int32_t start, int32_t stop);
  bool TurnedAwayByCharset(int32_t start, int32_t stop, int32_t length);
  bool TurnedAwayInUtf8Ring(int32_t start, int32_t stop, int32_t length);
  bool TurnedAwayInUtf8Window(int32_t start, int32_t bytes, uint32_t leads,
                              int32_t length);
  bool TurnedAwayInWindow(const WindowPart& part, int32_t i, int32_t start,
                          int32_t end, int32_t length);
  int32_t TwoByteInKey(const uint8_t* p) const;
  bool JudgeCharset(Span word, int32_t n, int32_t length, bool utf8);
  bool CompareWord();
  int32_t CompareBounded();
  void CopySampleWord();
  void MakePendingCopy();
  void WriteLineHit();
  // Hands the hit the scan holds to the sink: a word, or with `line` the
  // line that holds it. A sink that wants no more stops the scan.
  void Report(bool line);

  SearchContext& ctx_;
  const std::array<uint8_t, 256>& convert_;  // the Conversion in force
  const bool line_mode_;
  const bool all_hits_;
  const bool utf8_;  // the sample is read as UTF-8
  const bool fast_;  // windows of 64 bytes where the state allows
  ByteTables tables_;
  // UTF-8: the classes of the units, and the character cut by the end of
  // the last block.
  std::array<uint8_t, 256> unit_classes_{};
  CarriedBytes carry_;
  KeyFilters key_;
  PendingCopy pending_;
  // The CharsetScore of the word about to be compared, when the measure
  // from the ring has already given it (it is not measured again on the
  // copy).
  bool charset_measured_ = false;
  int32_t measured_charset_ = 0;
  // The length of the word about to be checked when a window has measured
  // it; -1 when it has not.
  int32_t window_length_ = -1;
  // The word a window part left open: the index where the next part must
  // begin for it to go on there, and its characters up to that index
  // (open_at_ -1: none, or the scan went on another way).
  int32_t open_at_ = -1;
  int32_t open_chars_ = 0;
  // The ends of the words of the window from passing_base_ on whose length
  // passes (passing_base_ -1: none measured in this block yet).
  int32_t passing_base_ = -1;
  uint64_t passing_ = 0;
  // Where the hits go: the run's sink, or the result file.
  ResultFileWriter file_;
  HitSink& sink_;
  HitScratch scratch_;
  FoundWord found_;       // the word of a line with a hit pending
  bool stopped_ = false;  // the sink wants no more hits
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SCANNER_H_
