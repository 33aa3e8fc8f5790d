#include "search/forward_search.h"

#include <array>
#include <bit>
#include <new>

#include "assoc/compare.h"
#include "search/compare_dispatch.h"
#include "search/hit_writer.h"
#include "search/prefilter.h"
#include "search/ring_text.h"
#include "search/search_trace.h"
#include "search/similarity_cache.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfData = 0x1A;

// What a byte is to the scan. A word character counts as such first, as
// the rules test it first.
enum ByteClass : uint8_t { kOtherByte, kWordByte, kLineEndByte, kEndByte };

using ByteClasses = std::array<uint8_t, 256>;

ByteClasses BuildClasses(const CharSet256& word_chars) {
  ByteClasses classes{};
  for (int c = 0; c < 256; ++c) {
    uint8_t b = static_cast<uint8_t>(c);
    if (IsWordChar(word_chars, b)) {
      classes[c] = kWordByte;
    } else if (b == kCr || b == kLf) {
      classes[c] = kLineEndByte;
    } else if (b == kEndOfData) {
      classes[c] = kEndByte;
    } else {
      classes[c] = kOtherByte;
    }
  }
  return classes;
}

bool IsLineEnd(uint8_t c) { return c == kCr || c == kLf; }
bool IsPlain(uint8_t c) { return c != kCr && c != kLf && c != kEndOfData; }

// The fast path's view of a byte: bit 0 a word byte, bit 1 a byte with a
// rule of its own (CR, LF, 0x1A), neither for any other byte.
constexpr uint8_t kWordFlag = 1;
constexpr uint8_t kSpecialFlag = 2;

using ByteFlags = std::array<uint8_t, 256>;

ByteFlags BuildFlags(const ByteClasses& classes) {
  ByteFlags flags{};
  for (int c = 0; c < 256; ++c) {
    if (classes[c] == kWordByte) {
      flags[c] = kWordFlag;
    } else if (classes[c] == kLineEndByte || classes[c] == kEndByte) {
      flags[c] = kSpecialFlag;
    }
  }
  return flags;
}

// Word lengths up to this one have their length verdict in a table.
constexpr int32_t kLengthTableMax = 1024;

// The length filter's verdict and score for every word length up to
// kLengthTableMax, worked out once per key by the filter itself.
struct LengthTable {
  std::array<bool, kLengthTableMax + 1> pass{};
  std::array<int32_t, kLengthTableMax + 1> score{};
};

void BuildLengthTable(RunContext& ctx, LengthTable& table) {
  ScanState& scan = ctx.Scan;
  const int32_t sample_length = scan.SampleLength;
  const int32_t length_score = scan.LengthScore;
  for (int32_t s = 0; s <= kLengthTableMax; ++s) {
    scan.SampleLength = s;
    table.pass[s] = PassLengthFilter(ctx);
    table.score[s] = scan.LengthScore;
  }
  scan.SampleLength = sample_length;
  scan.LengthScore = length_score;
}

// Per key: whether each sample byte, converted as the word copy converts
// it and measured as the character-set measure measures it, is one of the
// key's characters.
using KeyBytes = std::array<uint8_t, 256>;

KeyBytes BuildKeyBytes(const RunContext& ctx) {
  const std::array<uint8_t, 256>& convert =
      ConversionTable(ctx.Params.Conversion);
  // The copy converts once, the measure once more (the identity for None).
  KeyBytes in_key{};
  for (int c = 0; c < 256; ++c) {
    in_key[c] = ctx.ActiveKey.KeyCharSet.Contains(convert[convert[c]]) ? 1 : 0;
  }
  return in_key;
}

// Whether the lengths 1..kLengthTableMax that pass form one range lo..hi
// (none pass: lo = kLengthTableMax + 1, hi = kLengthTableMax).
bool PassingRange(const LengthTable& table, int32_t& lo, int32_t& hi) {
  lo = kLengthTableMax + 1;
  hi = kLengthTableMax;
  bool seen = false;
  for (int32_t s = 1; s <= kLengthTableMax; ++s) {
    if (!table.pass[s]) continue;
    if (!seen) {
      lo = s;
    } else if (hi != s - 1) {
      return false;
    }
    seen = true;
    hi = s;
  }
  return true;
}

// What one search of a key works with besides the run's records.
struct Scanner {
  RunContext& ctx;
  ByteClasses classes;
  const std::array<uint8_t, 256>& convert;
  bool line_mode;
  bool all_hits;
  bool fast;          // windows of 64 bytes where the state allows
  bool length_table;  // words of KeyState tested against `lengths` first
  ByteFlags flags;
  LengthTable lengths;
  // The lengths up to kLengthTableMax that pass form the range
  // pass_lo..pass_hi (empty: pass_lo > pass_hi).
  bool length_range = false;
  int32_t pass_lo = 0;
  int32_t pass_hi = 0;
  // Normal words of KeyState whose character-set measure decides: counted
  // straight from the ring, without the copy, which is left for later.
  bool charset_table;
  KeyBytes in_key;
  // Normal words of KeyState under SubString: sought for the key straight
  // in the ring, without the copy, which is left for later.
  bool substring_direct;
  // A word turned away by the character-set measure (or, under SubString,
  // for want of the key) whose copy into SampleWord and CharsetScore are
  // still to be set (before the ring changes or anybody reads them, and
  // unless a later word is copied and measured first).
  mutable bool copy_pending = false;
  mutable Span pending_word;
  // Its CharsetScore, set with the copy: pending_count * 100 div
  // pending_length (the division waits for the copy, which most words
  // turned away never need).
  mutable int32_t pending_count = 0;
  mutable int32_t pending_length = 1;
  // Associative and Associative2 on whole words without a trace: only a
  // hit's Similarity is ever shown, so a direction that cannot reach the
  // limit is left out.
  bool assoc_bounded = false;
  // With TestLevel 0 the words met again take their Similarity from here
  // (a negative TestLevel, which repeats the comparisons for timing, does
  // without it).
  mutable SimilarityCache known = {};
  // The CharsetScore of the word about to be checked, when the measure from
  // the ring has already given it (it is not measured again on the copy).
  mutable bool charset_measured = false;
  mutable int32_t measured_charset = 0;
};

// Whether the key, converted, stands anywhere in the s bytes from p, each
// taken through the conversion: the search of the substring comparison.
bool HoldsKey(const uint8_t* p, int32_t s, const ShortText& key,
              const std::array<uint8_t, 256>& convert) {
  const int32_t k = key.size();
  for (int32_t q = 0; q + k <= s; ++q) {
    int32_t j = 0;
    while (j < k && convert[p[q + j]] == key[j]) ++j;
    if (j == k) return true;
  }
  return false;
}

void MakePendingCopy(const Scanner& sc) {
  if (!sc.copy_pending) return;
  sc.copy_pending = false;
  CopyRingSpan(sc.ctx.Scan.SampleWord, sc.ctx.FBuffer, sc.pending_word.Start,
               sc.pending_word.Stop, sc.convert);
  sc.ctx.Scan.CharsetScore = sc.pending_count * 100 / sc.pending_length;
}

int32_t ByteBefore(const SampleRing& ring, int32_t i) {
  return i > 0 ? i - 1 : ring.Last;
}

void CopySampleWord(const Scanner& sc) {
  ScanState& scan = sc.ctx.Scan;
  sc.copy_pending = false;  // this copy is the later one
  CopyRingSpan(scan.SampleWord, sc.ctx.FBuffer, scan.SWord.Start,
               scan.SWord.Stop, sc.convert);
}

// The test of one completed word for KeyState: pre-filters, comparison,
// and in word mode the word record. True for a hit.
bool CheckLongEnoughWord(const Scanner& sc);

bool CheckWord(const Scanner& sc) {
  RunContext& ctx = sc.ctx;
  ScanState& scan = ctx.Scan;
  scan.Similarity = 0;
  scan.SampleLength = ctx.FBuffer.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  if (!PassLengthFilter(ctx)) return false;
  return CheckLongEnoughWord(sc);
}

// The test of a word that passed the length filter.
bool CheckLongEnoughWord(const Scanner& sc) {
  RunContext& ctx = sc.ctx;
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  bool normal = p.WordType == ValueWord::Normal;
  // A negative TestLevel repeats the identical work, for timing.
  int64_t repeats = p.TestLevel < 0 ? -int64_t{p.TestLevel} : 1;
  for (int64_t r = 0; r < repeats; ++r) {
    if (normal) {
      CopySampleWord(sc);
      if (sc.charset_measured) {
        scan.CharsetScore = sc.measured_charset;
      } else {
        MeasureCharset(ctx);
      }
      if (scan.CharsetScore >= p.AssociationLimit) {
        if (sc.assoc_bounded) {
          int32_t similarity = sc.known.Find(scan.SampleWord);
          if (similarity < 0) {
            ShortInput in{p, ctx.ActiveKey.KeyWord, scan.SampleWord,
                          ctx.FrameLength, scan.Line.Num};
            similarity = CompareAssociativeBounded(in, ctx.Work.Short);
            sc.known.Keep(scan.SampleWord, similarity);
          }
          scan.Similarity = similarity;
        } else {
          CompareShort(ctx);
        }
      }
    } else {
      CompareLong(ctx);
    }
  }
  sc.charset_measured = false;
  if (scan.Similarity < p.AssociationLimit) return false;
  bool hit = p.CompareMethod != ValueWord::NoCompare;
  scan.HitFound = hit;
  if (p.CollectionMode == ValueWord::WordMode && normal &&
      p.WordChecking == ValueWord::FullWord) {
    WriteWordRecord(ctx);
    if (sc.all_hits) {
      // The record is written; the scan goes on word by word.
      hit = false;
      scan.HitFound = false;
    }
  }
  return hit;
}

// The test of one completed word for AntiKeyState: a match ends the
// search and clears HitFound, so that no record is written at the end.
bool CheckAbsentWord(const Scanner& sc) {
  RunContext& ctx = sc.ctx;
  ScanState& scan = ctx.Scan;
  scan.Similarity = 0;
  scan.SampleLength = ctx.FBuffer.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  CopySampleWord(sc);
  CompareShort(ctx);
  if (scan.Similarity < ctx.Params.AssociationLimit) return false;
  scan.HitFound = false;
  return true;
}

bool CheckTheWord(const Scanner& sc) {
  return sc.ctx.Params.CollectionState == ValueWord::AntiKeyState
             ? CheckAbsentWord(sc)
             : CheckWord(sc);
}

void WriteHitInLineMode(const Scanner& sc) {
  if (!sc.line_mode) return;
  MakePendingCopy(sc);
  WriteHit(sc.ctx);
}

// With the length table: the first steps of CheckWord for the word that
// ends at SWord.Stop, from the table. True when the table turns the word
// away; then the word leaves what CheckWord leaves for such a word.
bool TurnedAwayByLength(const Scanner& sc) {
  ScanState& scan = sc.ctx.Scan;
  int32_t s = sc.ctx.FBuffer.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  if (s > kLengthTableMax || sc.lengths.pass[s]) return false;
  scan.Similarity = 0;
  scan.SampleLength = s;
  scan.LengthScore = sc.lengths.score[s];
  return true;
}

// CheckTheWord, through the length table when there is one.
bool CheckCompletedWord(const Scanner& sc) {
  if (!sc.length_table) return CheckTheWord(sc);
  ScanState& scan = sc.ctx.Scan;
  int32_t s = sc.ctx.FBuffer.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  if (s > kLengthTableMax) return CheckWord(sc);
  scan.Similarity = 0;
  scan.SampleLength = s;
  scan.LengthScore = sc.lengths.score[s];
  if (!sc.lengths.pass[s]) return false;
  if (sc.substring_direct && s <= ShortText::kMax &&
      scan.SWord.Start <= scan.SWord.Stop &&
      !HoldsKey(sc.ctx.FBuffer.Bytes() + scan.SWord.Start, s,
                sc.ctx.ActiveKey.KeyWord, sc.convert)) {
    // What the copy, the measure (100 for SubString, always enough) and
    // the comparison leave for a word without the key.
    scan.CharsetScore = 100;
    scan.Offset = 0;
    sc.copy_pending = true;
    sc.pending_word = scan.SWord;
    sc.pending_count = 1;  // 100
    sc.pending_length = 1;
    return false;
  }
  if (sc.charset_table && s <= ShortText::kMax &&
      scan.SWord.Start <= scan.SWord.Stop) {
    // MeasureCharset on the word as the copy would hold it.
    const uint8_t* p = sc.ctx.FBuffer.Bytes() + scan.SWord.Start;
    int32_t n = 0;
    constexpr int32_t kFixedCount = 16;
    if (s <= kFixedCount &&
        scan.SWord.Start + kFixedCount <= sc.ctx.FBuffer.Capacity) {
      // A fixed number of bytes, those past the word masked out: no loop
      // whose end hangs on the word's length, which branches unpredictably.
      for (int32_t j = 0; j < kFixedCount; ++j) {
        n += sc.in_key[p[j]] & (j < s ? 1 : 0);
      }
    } else {
      for (int32_t j = 0; j < s; ++j) n += sc.in_key[p[j]];
    }
    // n * 100 div s < limit, without the division.
    if (n * 100 < sc.ctx.Params.AssociationLimit * s) {
      sc.copy_pending = true;
      sc.pending_word = scan.SWord;
      sc.pending_count = n;
      sc.pending_length = s;
      return false;
    }
    sc.charset_measured = true;
    sc.measured_charset = n * 100 / s;
  }
  return CheckLongEnoughWord(sc);
}

// The word ended before index i. True when the search ends here.
bool CompleteWord(const Scanner& sc, int32_t i) {
  ScanState& scan = sc.ctx.Scan;
  scan.InWord = false;
  scan.SWord.Stop = ByteBefore(sc.ctx.FBuffer, i);
  if (!CheckCompletedWord(sc)) return false;
  if (sc.all_hits) {
    scan.LineHitPending = true;
    return false;
  }
  WriteHitInLineMode(sc);
  return true;
}

// One byte while a line with a hit waits for its end. Moves i on where
// the rules advance; true when the search ends here.
bool ScanPendingByte(const Scanner& sc, const uint8_t* bytes, int32_t& i,
                     int32_t to) {
  ScanState& scan = sc.ctx.Scan;
  uint8_t c = bytes[i];
  if (IsLineEnd(c)) {
    scan.Line.Stop = i;
    if (scan.AfterLineEnd) {
      scan.AfterLineEnd = false;
      scan.Line.Num += 1;
      scan.LineHitPending = false;
      WriteHitInLineMode(sc);
      scan.Line.Start = scan.Line.Stop = i + 1;
    } else {
      scan.AfterLineEnd = true;
    }
    ++i;
    return false;
  }
  if (c == kEndOfData) {
    scan.Line.Stop = i;
    scan.Line.Num += 1;
    WriteHitInLineMode(sc);
    return true;
  }
  if (scan.AfterLineEnd) {
    // The line ended with a single CR or LF; this byte begins the next.
    scan.Line.Stop = ByteBefore(sc.ctx.FBuffer, i);
    scan.Line.Num += 1;
    scan.LineHitPending = false;
    WriteHitInLineMode(sc);
    scan.AfterLineEnd = false;
    scan.Line.Start = scan.Line.Stop = i;
    return false;
  }
  // No further word of the line is examined.
  do {
    ++i;
  } while (i <= to && IsPlain(bytes[i]));
  return false;
}

// One byte outside a word with no hit pending. True when the search ends.
bool ScanFreeByte(const Scanner& sc, const uint8_t* bytes, int32_t& i,
                  int32_t to) {
  ScanState& scan = sc.ctx.Scan;
  switch (sc.classes[bytes[i]]) {
    case kWordByte:
      if (scan.AfterLineEnd) {
        scan.AfterLineEnd = false;
        scan.Line.Start = scan.Line.Stop = i;
        scan.Line.Num += 1;
      }
      scan.InWord = true;
      scan.SWord.Start = i;
      ++i;
      return false;
    case kLineEndByte:
      scan.Line.Stop = i;
      if (scan.AfterLineEnd) {
        scan.Line.Num += 1;
        scan.AfterLineEnd = false;
        scan.Line.Start = scan.Line.Stop = i + 1;
      } else {
        scan.AfterLineEnd = true;
      }
      ++i;
      return false;
    case kEndByte:
      scan.Line.Stop = i;
      scan.Line.Num += 1;
      return true;
    default:
      if (scan.AfterLineEnd) {
        scan.Line.Num += 1;
        scan.AfterLineEnd = false;
        scan.Line.Start = scan.Line.Stop = i;
      }
      do {
        ++i;
      } while (i <= to && sc.classes[bytes[i]] == kOtherByte);
      return false;
  }
}

// One step of the byte rules at i (a whole word, or a run of other bytes,
// where the rules only advance). True when a rule ended the search.
bool ScanStep(const Scanner& sc, const uint8_t* bytes, int32_t& i, int32_t to) {
  ScanState& scan = sc.ctx.Scan;
  if (scan.InWord) {
    while (i <= to && sc.classes[bytes[i]] == kWordByte) ++i;
    if (i > to) return false;  // the word goes on in the next block
    // The byte that ended the word is examined again in the next step.
    return CompleteWord(sc, i);
  }
  return scan.LineHitPending ? ScanPendingByte(sc, bytes, i, to)
                             : ScanFreeByte(sc, bytes, i, to);
}

// Gathers bit 0 of each of the eight bytes of m into the bits 0..7.
constexpr uint64_t kByteLows = 0x0101010101010101;
constexpr uint64_t kGather = 0x0102040810204080;

uint64_t GatherBits(uint64_t m) { return ((m & kByteLows) * kGather) >> 56; }

// The masks of 64 bytes of the block from `base` on: bit j stands for
// the byte at base + j.
struct Window {
  int32_t base = -64;    // none yet
  uint64_t word = 0;     // word bytes
  uint64_t special = 0;  // CR, LF and 0x1A
};

void ClassifyWindow(const Scanner& sc, const uint8_t* bytes, int32_t base,
                    Window& w) {
  const uint8_t* p = bytes + base;
  uint64_t word = 0;
  uint64_t special = 0;
  for (int g = 0; g < 8; ++g) {
    uint64_t m = 0;
    for (int k = 0; k < 8; ++k) {
      m |= uint64_t{sc.flags[p[8 * g + k]]} << (8 * k);
    }
    word |= GatherBits(m) << (8 * g);
    special |= GatherBits(m >> 1) << (8 * g);
  }
  w.base = base;
  w.word = word;
  w.special = special;
}

// The part of window w from i on that the fast path may take: the bytes
// before the first CR, LF or 0x1A (all of them when there is none), with
// the masks of their word bytes, word starts and word ends (bit j for the
// byte at i + j; a word begun before i counts as started).
struct WindowPart {
  int32_t n = 0;  // bytes taken
  uint64_t word = 0;
  uint64_t starts = 0;
  uint64_t ends = 0;  // the non-word byte right after a word
};

WindowPart TakeWindowPart(const Window& w, int32_t i, bool in_word) {
  WindowPart part;
  const int32_t offset = i - w.base;
  const uint64_t special = w.special >> offset;
  part.n = special == 0 ? 64 - offset : std::countr_zero(special);
  if (part.n == 0) return part;
  const uint64_t taken =
      part.n == 64 ? ~uint64_t{0} : (uint64_t{1} << part.n) - 1;
  part.word = (w.word >> offset) & taken;
  const uint64_t before = (part.word << 1) | (in_word ? 1 : 0);
  part.starts = part.word & ~before;
  part.ends = ~part.word & before & taken;
  return part;
}

// Checks the word that a window found ending before index end. True when
// the window must stop there: then i is end, and `ended` says whether the
// search ended (otherwise a line hit is now pending).
bool CheckWindowWord(const Scanner& sc, int32_t end, int32_t& i, bool& ended) {
  sc.ctx.Scan.InWord = true;
  ended = CompleteWord(sc, end);
  if (!ended && !sc.ctx.Scan.LineHitPending) return false;
  i = end;
  return true;
}

// The bytes from i to the end of the window w, which holds i, with neither
// a pending line hit nor a begun line end: the bytes before the first CR,
// LF or 0x1A from i on (all of them when there is none) are word bytes
// and other bytes only, whose rules start and end words and otherwise
// only advance. Word starts and ends are taken from the mask of the word
// bytes. Leaves i on the first byte not taken (i itself when it is a CR,
// LF or 0x1A), or on the byte that ended a word when the word's check
// ended the search or left a line hit pending. True when the search ended.
bool ScanWindow(const Scanner& sc, const Window& w, int32_t& i) {
  ScanState& scan = sc.ctx.Scan;
  const SampleRing& ring = sc.ctx.FBuffer;
  const WindowPart part = TakeWindowPart(w, i, scan.InWord);
  const int32_t n = part.n;
  if (n == 0) return false;
  uint64_t starts = part.starts;
  uint64_t ends = part.ends;
  bool in_word = scan.InWord;
  for (;;) {
    if (!in_word) {
      if (starts == 0) break;
      scan.SWord.Start = i + std::countr_zero(starts);
      starts &= starts - 1;
      in_word = true;
    }
    if (ends == 0) break;
    const int32_t end = i + std::countr_zero(ends);
    ends &= ends - 1;
    in_word = false;
    scan.SWord.Stop = ByteBefore(ring, end);
    if (sc.length_table && TurnedAwayByLength(sc)) continue;
    bool ended = false;
    if (CheckWindowWord(sc, end, i, ended)) return ended;
  }
  scan.InWord = in_word;
  i += n;
  return false;
}

// The bits p of w that end (downwards) a run of at least `length` set
// bits: p, p - 1, .., p - length + 1 all set.
uint64_t RunsOf(uint64_t w, int32_t length) {
  if (length <= 0) return ~uint64_t{0};
  if (length > 64) return 0;
  uint64_t r = w;
  int32_t have = 1;
  while (have < length) {
    const int32_t step = std::min(have, length - have);
    r &= r << step;
    have += step;
  }
  return r;
}

// The highest set bit of a non-zero mask.
int32_t HighestBit(uint64_t m) { return 63 - std::countl_zero(m); }

// ScanWindow for a key whose passing word lengths form one range
// lo..hi: the words that begin in the window are tested against the range
// all at once, from the masks; only those that pass are checked one by
// one. A word turned away leaves its values in the scan state only when
// nothing is checked after it: so only the last word of the window that
// is turned away leaves them, as the byte rules would have left them.
bool ScanWindowByLength(const Scanner& sc, const Window& w, int32_t& i) {
  ScanState& scan = sc.ctx.Scan;
  const SampleRing& ring = sc.ctx.FBuffer;
  const WindowPart part = TakeWindowPart(w, i, scan.InWord);
  const int32_t n = part.n;
  if (n == 0) return false;
  const uint64_t word = part.word;
  const uint64_t starts = part.starts;
  uint64_t ends = part.ends;
  if (scan.InWord) {
    // The word begun before the window, which the masks do not measure.
    if (ends == 0) {
      i += n;  // the window is all word bytes
      return false;
    }
    const int32_t end = i + std::countr_zero(ends);
    ends &= ends - 1;
    scan.SWord.Stop = ByteBefore(ring, end);
    if (!TurnedAwayByLength(sc)) {
      bool ended = false;
      if (CheckWindowWord(sc, end, i, ended)) return ended;
    }
    scan.InWord = false;
  }
  // Ends after a run of word bytes of lo..hi.
  const uint64_t passing =
      ends & ((RunsOf(word, sc.pass_lo) & ~RunsOf(word, sc.pass_hi + 1)) << 1);
  for (uint64_t next = passing; next != 0; next &= next - 1) {
    const int32_t j = std::countr_zero(next);  // >= 1: a word ends before
    scan.SWord.Start = i + HighestBit(starts & ((uint64_t{1} << j) - 1));
    bool ended = false;
    if (CheckWindowWord(sc, i + j, i, ended)) return ended;
  }
  int32_t last_end = -1;
  if (ends != 0) {
    last_end = HighestBit(ends);
    if ((passing >> last_end & 1) == 0) {
      // The last word ended was turned away.
      const int32_t start =
          HighestBit(starts & ((uint64_t{1} << last_end) - 1));
      const int32_t length = last_end - start;
      scan.SWord.Start = i + start;
      scan.SWord.Stop = i + last_end - 1;
      scan.Similarity = 0;
      scan.SampleLength = length;
      scan.LengthScore = sc.lengths.score[length];
    }
  }
  // A word begun after the last end goes on past the window.
  const uint64_t open =
      last_end < 0 ? starts : starts & ~((uint64_t{2} << last_end) - 1);
  scan.InWord = open != 0;
  if (open != 0) scan.SWord.Start = i + std::countr_zero(open);
  i += n;
  return false;
}

// Examines the bytes from i to `to` by the byte rules; leaves i on the
// next byte to examine. True when a rule ended the search.
bool ScanBytes(const Scanner& sc, int32_t& i, int32_t to) {
  ScanState& scan = sc.ctx.Scan;
  const uint8_t* bytes = sc.ctx.FBuffer.Bytes();
  // The window is taken again after the line end that stopped it.
  Window w;
  while (i <= to) {
    if (sc.fast && !scan.AfterLineEnd) {
      bool in_window = i - w.base < 64;
      if (!in_window && to - i >= 63) {
        ClassifyWindow(sc, bytes, i, w);
        in_window = true;
      }
      if (in_window) {
        const int32_t from = i;
        if (scan.LineHitPending) {
          // The rest of a line with a hit: up to its end, nothing happens.
          const uint64_t special = w.special >> (i - w.base);
          i += special == 0 ? 64 - (i - w.base) : std::countr_zero(special);
        } else {
          const bool ended = sc.length_range ? ScanWindowByLength(sc, w, i)
                                             : ScanWindow(sc, w, i);
          if (ended) return true;
        }
        if (i != from) continue;
      }
    }
    if (ScanStep(sc, bytes, i, to)) return true;
  }
  return false;
}

// The end of the file: a last word or a pending line is completed. i is
// the index after the last byte read.
void FinishAtEndOfData(const Scanner& sc, int32_t i) {
  ScanState& scan = sc.ctx.Scan;
  const SampleRing& ring = sc.ctx.FBuffer;
  if (scan.InWord) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(ring, i);
    scan.Line.Num += 1;
    scan.Line.Stop = scan.SWord.Stop;
    scan.DataEndedInWord = true;
    if (CheckTheWord(sc)) WriteHitInLineMode(sc);
  } else if (scan.LineHitPending) {
    scan.Line.Num += 1;
    scan.Line.Stop = ByteBefore(ring, i);
    WriteHitInLineMode(sc);
  }
}

// Reads the sample block by block and scans it.
void ScanSample(const Scanner& sc) {
  RunContext& ctx = sc.ctx;
  ScanState& scan = ctx.Scan;
  SampleRing& ring = ctx.FBuffer;
  bool first_read = true;
  int32_t i = 0;
  while (!ctx.Sample.Data.AtEnd()) {
    ring.Refill(ctx.Sample.Data, first_read, scan.Line.Start, scan.Line.Stop);
    if (first_read) {
      scan.SWord.Start = ring.ScanFrom;
      first_read = false;
    }
    i = ring.ScanFrom;
    bool ended = ScanBytes(sc, i, ring.ScanTo);
    MakePendingCopy(sc);  // the next read may overwrite the word
    if (ended) return;
  }
  FinishAtEndOfData(sc, i);
}

void ResetScan(RunContext& ctx) {
  ScanState& scan = ctx.Scan;
  scan.Line = LineMark{};
  scan.SWord = Span{kNoWord, kNoWord};
  scan.InWord = false;
  scan.AfterLineEnd = false;
  scan.LineHitPending = false;
  scan.DataEndedInWord = false;
  scan.HitFound = ctx.Params.CollectionState == ValueWord::AntiKeyState;
  // No comparison of an earlier key may show as this key's result.
  scan.Similarity = 0;
  scan.Offset = 0;
}

bool UsesSampleFunct(const ParameterSet& p) {
  return p.WordType == ValueWord::LongWords &&
         p.CompareMethod == ValueWord::Associative;
}

void FinishSearch(RunContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  bool anti = p.CollectionState == ValueWord::AntiKeyState;
  if (p.WordType == ValueWord::Normal && anti && scan.HitFound) {
    WriteWordRecord(ctx);
  }
  if (UsesSampleFunct(p)) ctx.Work.SampleFunct.reset();
  if (p.CompareMethod == ValueWord::NoCompare) return;
  bool matched = anti ? !scan.HitFound : scan.HitFound;
  if ((p.SeekingMethod == ValueWord::FirstHit ||
       p.SeekingMethod == ValueWord::NextHit) &&
      !matched) {
    ctx.Sample.WorkPos = ctx.State.SampleSize;
    WritePosition(ctx, ctx.Sample.WorkPos);
    scan.SWord = Span{0, 0};
  }
  if (p.TestLevel > 0 && p.TestLevel < 99) ShowSearchTrace(ctx);
}

}  // namespace

ErrorCode SearchForward(RunContext& ctx, ScanPath path) {
  const ParameterSet& p = ctx.Params;
  ResetScan(ctx);
  if (UsesSampleFunct(p)) {
    ctx.Work.SampleFunct.reset(
        new (std::nothrow) int32_t[static_cast<size_t>(ctx.FBuffer.Capacity)]);
    if (ctx.Work.SampleFunct == nullptr) return kNoMemoryForAssociative;
  }
  ErrorCode result = kOk;
  bool scan = true;
  if (p.SeekingMethod == ValueWord::NextHit && ctx.Sample.WorkPos > 0) {
    if (ctx.Sample.WorkPos > ctx.State.SampleSize) {
      result = kPositionTooLarge;
      ctx.Scan.SWord = Span{0, 0};
      scan = false;
    } else {
      ctx.Sample.Data.Seek(ctx.Sample.WorkPos);
    }
  }
  if (scan) {
    Scanner sc{ctx,
               BuildClasses(ctx.WordCharSet),
               ConversionTable(p.Conversion),
               p.CollectionMode == ValueWord::LineMode,
               p.SeekingMethod == ValueWord::AllHits,
               path == ScanPath::kFast,
               false,
               ByteFlags{},
               LengthTable{},
               false,
               0,
               0,
               false,
               KeyBytes{},
               false,
               false,
               Span{}};
    if (sc.fast) {
      sc.flags = BuildFlags(sc.classes);
      // Only CheckWord begins with the length filter.
      sc.length_table = p.CollectionState != ValueWord::AntiKeyState;
      if (sc.length_table) {
        BuildLengthTable(ctx, sc.lengths);
        sc.length_range = PassingRange(sc.lengths, sc.pass_lo, sc.pass_hi);
      }
      // The character-set measure of normal words, where it counts.
      sc.charset_table = sc.length_table && p.WordType == ValueWord::Normal &&
                         (p.PreFilter == ValueWord::Strong ||
                          p.PreFilter == ValueWord::byCharSet) &&
                         p.CompareMethod != ValueWord::NoCompare &&
                         p.CompareMethod != ValueWord::SubString;
      if (sc.charset_table) sc.in_key = BuildKeyBytes(ctx);
      // Under a limit of 0 a word without the key is a hit as well.
      sc.substring_direct =
          sc.length_table && p.WordType == ValueWord::Normal &&
          p.CompareMethod == ValueWord::SubString && p.AssociationLimit > 0;
      // Nothing shows the Similarity of a word below the limit when no
      // trace is written (the search trace shows the last word's), and
      // the word record of an absent key is written by CheckAbsentWord's
      // comparisons, which stay whole.
      sc.assoc_bounded = sc.length_table && p.TestLevel <= 0 &&
                         p.WordType == ValueWord::Normal &&
                         p.WordChecking == ValueWord::FullWord &&
                         (p.CompareMethod == ValueWord::Associative ||
                          p.CompareMethod == ValueWord::Associative2);
      if (sc.assoc_bounded && p.TestLevel == 0) sc.known.Allocate();
    }
    ScanSample(sc);
  }
  FinishSearch(ctx);
  return result;
}

}  // namespace seeker
