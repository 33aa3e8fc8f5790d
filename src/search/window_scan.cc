// The fast path of the forward search: 64 bytes classified at once, word
// starts and ends taken from the masks of their word bytes, and only the
// words that may pass checked one by one.
#include <algorithm>
#include <bit>

#include "search/scanner.h"

#ifdef SEEKER_BLOCK_SCAN
#include <emmintrin.h>
#endif

namespace seeker {

namespace {

// Gathers bit 0 of each of the eight bytes of m into the bits 0..7.
constexpr uint64_t kByteLows = 0x0101010101010101;
constexpr uint64_t kGather = 0x0102040810204080;

uint64_t GatherBits(uint64_t m) { return ((m & kByteLows) * kGather) >> 56; }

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

// In a UTF-8 sample, the window p's characters of two bytes (U+0080 to
// U+07FF, whole in the window) whose class is a word character or another
// one: their two bytes are taken as bytes of that class, as the byte rules
// would take the character. `pairs` marks the lead bytes (0xC2..0xDF)
// followed by a continuation byte; every other byte from 0x80 up stays
// special, for the byte rules. A continuation byte is never a lead byte,
// so the characters found are those the decoder reads from any byte the
// scan stops at.
void TakeTwoByteChars(const ByteTables& tables, const uint8_t* p,
                      uint64_t pairs, Window& w) {
  uint64_t words = 0;
  uint64_t others = 0;
  for (uint64_t next = pairs; next != 0; next &= next - 1) {
    const int32_t j = std::countr_zero(next);
    const uint8_t cls = tables.TwoByte[(p[j] & 0x1F) << 6 | (p[j + 1] & 0x3F)];
    const uint64_t bit = uint64_t{1} << j;
    if (cls == kWordByte) words |= bit;
    if (cls == kOtherByte) others |= bit;
  }
  const uint64_t taken = words | others;
  const uint64_t both = taken | taken << 1;
  w.Special &= ~both;
  w.Wide = both;
  w.Follow = taken << 1;
  w.Word |= words | words << 1;
}

}  // namespace

WindowPart TakeWindowPart(const Window& w, int32_t i, bool in_word) {
  WindowPart part;
  const int32_t offset = i - w.Base;
  const uint64_t special = w.Special >> offset;
  part.n = special == 0 ? 64 - offset : std::countr_zero(special);
  if (part.n == 0) return part;
  const uint64_t taken =
      part.n == 64 ? ~uint64_t{0} : (uint64_t{1} << part.n) - 1;
  part.word = (w.Word >> offset) & taken;
  const uint64_t before = (part.word << 1) | (in_word ? 1 : 0);
  part.starts = part.word & ~before;
  part.ends = ~part.word & before & taken;
  part.follow = (w.Follow >> offset) & taken;
  return part;
}

void ClassifyWindowByTable(const ByteTables& tables, const uint8_t* bytes,
                           int32_t base, Window& w) {
  const uint8_t* p = bytes + base;
  uint64_t word = 0;
  uint64_t special = 0;
  for (int g = 0; g < 8; ++g) {
    uint64_t m = 0;
    for (int k = 0; k < 8; ++k) {
      m |= uint64_t{tables.Flags[p[8 * g + k]]} << (8 * k);
    }
    word |= GatherBits(m) << (8 * g);
    special |= GatherBits(m >> 1) << (8 * g);
  }
  w.Base = base;
  w.Word = word;
  w.Special = special;
  w.Wide = 0;
  w.Follow = 0;
  if (tables.Utf8) {
    uint64_t pairs = 0;
    for (int j = 0; j < 63; ++j) {
      const bool lead = p[j] >= 0xC2 && p[j] <= 0xDF;
      const bool continued = (p[j + 1] & 0xC0) == 0x80;
      pairs |= uint64_t{lead && continued} << j;
    }
    TakeTwoByteChars(tables, p, pairs, w);
  }
}

#ifdef SEEKER_BLOCK_SCAN

namespace {

// Four blocks of 16 bytes: a window.
struct Blocks {
  __m128i a;
  __m128i b;
  __m128i c;
  __m128i d;
};

__m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// Per byte of x, all ones where it lies in one of the ranges r.
Blocks InRanges(const Blocks& x, const FlagRanges& r) {
  Blocks m{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
           _mm_setzero_si128()};
  for (int32_t k = 0; k < r.Count; ++k) {
    const __m128i shift = Load(r.Shift[k].data());
    const __m128i bound = Load(r.Bound[k].data());
    m.a = _mm_or_si128(m.a, _mm_cmpgt_epi8(bound, _mm_add_epi8(x.a, shift)));
    m.b = _mm_or_si128(m.b, _mm_cmpgt_epi8(bound, _mm_add_epi8(x.b, shift)));
    m.c = _mm_or_si128(m.c, _mm_cmpgt_epi8(bound, _mm_add_epi8(x.c, shift)));
    m.d = _mm_or_si128(m.d, _mm_cmpgt_epi8(bound, _mm_add_epi8(x.d, shift)));
  }
  return m;
}

// Per byte of x, all ones where it lies in lo..hi.
Blocks InRange(const Blocks& x, int lo, int hi) {
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - lo));
  const __m128i bound = _mm_set1_epi8(static_cast<char>(hi - lo - 127));
  return {_mm_cmpgt_epi8(bound, _mm_add_epi8(x.a, shift)),
          _mm_cmpgt_epi8(bound, _mm_add_epi8(x.b, shift)),
          _mm_cmpgt_epi8(bound, _mm_add_epi8(x.c, shift)),
          _mm_cmpgt_epi8(bound, _mm_add_epi8(x.d, shift))};
}

// Bit j of the result for the top bit of byte j of the window m.
uint64_t MaskOf(const Blocks& m) {
  auto bits = [](__m128i v) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(v))};
  };
  return bits(m.a) | bits(m.b) << 16 | bits(m.c) << 32 | bits(m.d) << 48;
}

}  // namespace

void ClassifyWindowInBlocks(const ByteTables& tables, const uint8_t* bytes,
                            int32_t base, Window& w) {
  const uint8_t* p = bytes + base;
  const Blocks x{Load(p), Load(p + 16), Load(p + 32), Load(p + 48)};
  w.Base = base;
  w.Word = MaskOf(InRanges(x, tables.WordRanges));
  w.Special = MaskOf(InRanges(x, tables.SpecialRanges));
  w.Wide = 0;
  w.Follow = 0;
  if (tables.Utf8 && MaskOf(x) != 0) {
    const uint64_t leads = MaskOf(InRange(x, 0xC2, 0xDF));
    const uint64_t continuations = MaskOf(InRange(x, 0x80, 0xBF));
    TakeTwoByteChars(tables, p, leads & continuations >> 1, w);
  }
}

#else

void ClassifyWindowInBlocks(const ByteTables& tables, const uint8_t* bytes,
                            int32_t base, Window& w) {
  ClassifyWindowByTable(tables, bytes, base, w);
}

#endif

void ClassifyWindow(const ByteTables& tables, const uint8_t* bytes,
                    int32_t base, Window& w) {
  if (tables.Blocks) {
    ClassifyWindowInBlocks(tables, bytes, base, w);
  } else {
    ClassifyWindowByTable(tables, bytes, base, w);
  }
}

// Completes the word that a window found ending before index end. True
// when the window must stop there: then i is end, and `ended` says whether
// the search ended (otherwise a line hit is now pending).
bool Scanner::CompleteWindowWord(int32_t end, int32_t& i, bool& ended,
                                 int32_t length) {
  ctx_.Scan.InWord = true;
  window_length_ = length;
  ended = CompleteWord(end);
  window_length_ = -1;
  if (!ended && !ctx_.Scan.LineHitPending) return false;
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
bool Scanner::ScanWindow(const Window& w, int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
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
    if (key_.UseLengths && TurnedAwayByLength()) continue;
    bool ended = false;
    if (CompleteWindowWord(end, i, ended)) return ended;
  }
  scan.InWord = in_word;
  i += n;
  return false;
}

namespace {

// The characters of the word bytes from..to-1 (to at most 63) of a window
// part whose word bytes `word` marks and the second bytes of its
// characters of two bytes `follow`.
int32_t CharsBetween(uint64_t word, uint64_t follow, int32_t from, int32_t to) {
  if (follow == 0) return to - from;
  return CountBits(word & ~follow & ((uint64_t{1} << to) - 1) &
                   ~((uint64_t{1} << from) - 1));
}

// x << n, 0 for a shift past the mask.
uint64_t ShiftUp(uint64_t x, int32_t n) { return n < 64 ? x << n : 0; }

// The ends among `ends` (bit j: the word ends before byte j) of the words
// whose length in characters lies in lo..hi. `word` marks the word bytes,
// `starts` the first byte of each word (of all but one begun before the
// window, whose end is not among `ends`), `follow` the second bytes of
// characters of two bytes, which add nothing to a length.
uint64_t PassingEnds(uint64_t word, uint64_t starts, uint64_t ends,
                     uint64_t follow, int32_t lo, int32_t hi) {
  // Bits p that end a run of at least lo + k (and hi + 1 + k) word bytes.
  uint64_t at_least = RunsOf(word, lo);
  uint64_t too_long = RunsOf(word, hi + 1);
  if (follow == 0) return ends & ((at_least & ~too_long) << 1);
  // The words with exactly k second bytes, k = 0, 1, ..: a word of b bytes
  // among them has b - k characters. Adding a word's start bit to its
  // bytes without the second bytes still to count carries up to the first
  // of them, or past the word's last byte when there is none.
  constexpr int32_t kLevels = 4;
  uint64_t passing = 0;
  uint64_t left = ends;
  uint64_t uncounted = follow;
  for (int32_t k = 0; k < kLevels && left != 0; ++k) {
    const uint64_t carried = (word & ~uncounted) + starts;
    const uint64_t exact = left & carried;
    passing |= exact & ((at_least & ~too_long) << 1);
    left &= ~exact;
    uncounted &= ~carried;  // the first of each word is counted
    at_least &= ShiftUp(word, lo + k);
    too_long &= ShiftUp(word, hi + 1 + k);
  }
  // Words of more characters of two bytes, one by one.
  for (; left != 0; left &= left - 1) {
    const int32_t j = std::countr_zero(left);
    const int32_t start = HighestBit(starts & ((uint64_t{1} << j) - 1));
    const int32_t length = CharsBetween(word, follow, start, j);
    if (length >= lo && length <= hi) passing |= uint64_t{1} << j;
  }
  return passing;
}

}  // namespace

// ScanWindow for a key whose passing word lengths form one range
// PassLo..PassHi: the words that begin in the window are tested against
// the range all at once, from the masks; only those that pass are checked
// one by one. A word turned away leaves its values in the scan state only
// when nothing is checked after it: so only the last word of the window
// that is turned away leaves them, as the byte rules would have left them.
// In a UTF-8 sample the lengths count characters: the second byte of a
// character of two bytes counts for nothing.
bool Scanner::ScanWindowByLength(const Window& w, int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  const WindowPart part = TakeWindowPart(w, i, scan.InWord);
  const int32_t n = part.n;
  if (n == 0) return false;
  const uint64_t starts = part.starts;
  uint64_t ends = part.ends;
  // The characters from bit `from` to the end of the part, all of them
  // word bytes.
  const auto chars_from = [&part](int32_t from) {
    const int32_t bytes = part.n - from;
    if (part.follow == 0) return bytes;
    return bytes - CountBits(part.follow & ~((uint64_t{1} << from) - 1));
  };
  const bool open_known = open_at_ == i;
  open_at_ = -1;
  if (scan.InWord) {
    // The word begun before the part, whose characters before it the last
    // part counted when it left the word open here.
    if (ends == 0) {
      if (open_known) {  // the part is all word bytes
        open_at_ = i + n;
        open_chars_ += chars_from(0);
      }
      i += n;
      return false;
    }
    const int32_t j = std::countr_zero(ends);
    const int32_t end = i + j;
    ends &= ends - 1;
    const int32_t length =
        open_known ? open_chars_ + CharsBetween(part.word, part.follow, 0, j)
                   : -1;
    scan.SWord.Stop = ByteBefore(ring, end);
    if (!TurnedAwayByLength(length)) {
      bool ended = false;
      if (CompleteWindowWord(end, i, ended, length)) return ended;
    }
    scan.InWord = false;
  }
  // The words of the window whose length passes, once for the window: a
  // word that ends in this part lies whole in it and is the same word in
  // the window's masks.
  if (passing_base_ != w.Base) {
    passing_base_ = w.Base;
    passing_ =
        PassingEnds(w.Word, w.Word & ~(w.Word << 1), ~w.Word & (w.Word << 1),
                    w.Follow, key_.PassLo, key_.PassHi);
  }
  const uint64_t passing = (passing_ >> (i - w.Base)) & ends;
  uint64_t checked = passing;  // less those the character set turns away
  for (uint64_t next = passing; next != 0; next &= next - 1) {
    const int32_t j = std::countr_zero(next);  // >= 1: a word ends before
    const int32_t start = HighestBit(starts & ((uint64_t{1} << j) - 1));
    const int32_t length = CharsBetween(part.word, part.follow, start, j);
    if ((key_.CharsetFromRing || key_.SubStringFromRing) &&
        TurnedAwayInWindow(part, i, start, j, length)) {
      checked &= ~(uint64_t{1} << j);
      continue;
    }
    scan.SWord.Start = i + start;
    bool ended = false;
    if (CompleteWindowWord(i + j, i, ended, length)) return ended;
  }
  int32_t last_end = -1;
  if (ends != 0) {
    last_end = HighestBit(ends);
    if ((checked >> last_end & 1) == 0) {
      // The last word ended was turned away (by its length, or by the
      // character set, whose copy is then pending).
      const int32_t start =
          HighestBit(starts & ((uint64_t{1} << last_end) - 1));
      const int32_t length =
          CharsBetween(part.word, part.follow, start, last_end);
      scan.SWord.Start = i + start;
      scan.SWord.Stop = i + last_end - 1;
      scan.Similarity = 0;
      scan.SampleLength = length;
      scan.LengthScore = key_.Lengths.Score[length];
    }
  }
  // A word begun after the last end goes on past the window.
  const uint64_t open =
      last_end < 0 ? starts : starts & ~((uint64_t{2} << last_end) - 1);
  scan.InWord = open != 0;
  if (open != 0) {
    const int32_t start = std::countr_zero(open);
    scan.SWord.Start = i + start;
    open_at_ = i + n;
    open_chars_ = chars_from(start);
  }
  i += n;
  return false;
}

// The shortcut of the word of a window part from bit start to before bit
// end (of `length` characters), straight from the window's bytes: the
// search for the key under SubString, else the character-set measure.
// True when it turns the word away, whose copy is then pending. A word
// that passes the measure is not measured again when it is checked.
bool Scanner::TurnedAwayInWindow(const WindowPart& part, int32_t i,
                                 int32_t start, int32_t end, int32_t length) {
  const int32_t from = i + start;
  const int32_t bytes = end - start;
  if (key_.SubStringFromRing) {
    return TurnedAwayBySubString(from, from + bytes - 1);
  }
  if (!utf8_) return TurnedAwayByCharset(from, from + bytes - 1, length);
  // The second bytes of the word's characters of two bytes follow their
  // first: never at the word's first byte.
  const uint64_t leads =
      (part.follow >> (start + 1)) & ((uint64_t{1} << (bytes - 1)) - 1);
  return TurnedAwayInUtf8Window(
      from, bytes, bytes > 16 ? 0 : static_cast<uint32_t>(leads), length);
}

}  // namespace seeker
