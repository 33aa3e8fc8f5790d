// The byte rules of the forward search and its block loop: each byte of
// the sample registers a line end, starts or ends a word, or ends the data.
#include <bit>

#include "search/forward_search.h"
#include "search/sample_chars.h"
#include "search/scanner.h"
#include "text/alphabet.h"
#include "text/text_encoding.h"

namespace seeker {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfData = 0x1A;

bool IsLineEnd(uint8_t c) { return c == kCr || c == kLf; }
bool IsPlain(uint8_t c) { return c != kCr && c != kLf && c != kEndOfData; }

// The values with `flag` among `flags` as ranges; Count -1 when they take
// more than FlagRanges::kMax, or one range of all 256 values.
FlagRanges RangesOf(const std::array<uint8_t, 256>& flags, uint8_t flag) {
  FlagRanges r;
  int c = 0;
  while (c < 256) {
    if ((flags[c] & flag) == 0) {
      ++c;
      continue;
    }
    const int lo = c;
    while (c < 256 && (flags[c] & flag) != 0) ++c;
    const int hi = c - 1;
    if (r.Count == FlagRanges::kMax || hi - lo == 255) {
      r.Count = -1;
      return r;
    }
    r.Shift[r.Count].fill(static_cast<uint8_t>(0x80 - lo));
    r.Bound[r.Count].fill(static_cast<int8_t>(hi - lo - 127));
    ++r.Count;
  }
  return r;
}

// The ranges of the Flags, and whether the windows are classified by them.
void AddRanges(ByteTables& tables) {
  tables.WordRanges = RangesOf(tables.Flags, kWordFlag);
  tables.SpecialRanges = RangesOf(tables.Flags, kSpecialFlag);
  tables.Blocks = kBlockScan && tables.WordRanges.Count >= 0 &&
                  tables.SpecialRanges.Count >= 0;
}

}  // namespace

ByteTables BuildByteTables(const CharSet256& word_chars) {
  ByteTables tables;
  for (int c = 0; c < 256; ++c) {
    uint8_t b = static_cast<uint8_t>(c);
    if (IsWordChar(word_chars, b)) {
      tables.Classes[c] = kWordByte;
      tables.Flags[c] = kWordFlag;
    } else if (IsLineEnd(b)) {
      tables.Classes[c] = kLineEndByte;
      tables.Flags[c] = kSpecialFlag;
    } else if (b == kEndOfData) {
      tables.Classes[c] = kEndByte;
      tables.Flags[c] = kSpecialFlag;
    } else {
      tables.Classes[c] = kOtherByte;
      tables.Flags[c] = 0;
    }
  }
  AddRanges(tables);
  return tables;
}

ByteTables BuildUtf8ByteTables(const CharSet256& word_chars,
                               const LetterUnits& letters) {
  ByteTables tables = BuildByteTables(word_chars);
  for (int32_t code = 0x80; code < 0x800; ++code) {
    const uint8_t unit = letters.SampleUnit(code, UnitOf(code, kOtherLetter));
    tables.TwoByteUnit[code] = unit;
    tables.TwoByte[code] = tables.Classes[unit];
  }
  for (int c = 0x80; c < 256; ++c) {
    tables.Classes[c] = kMultiByte;
    tables.Flags[c] = kSpecialFlag;
  }
  tables.Utf8 = true;
  AddRanges(tables);
  return tables;
}

void Scanner::ScanSample() {
  ScanState& scan = ctx_.Scan;
  SampleRing& ring = ctx_.FBuffer;
  bool first_read = true;
  int32_t i = 0;
  while (!ctx_.Sample.Data.AtEnd()) {
    ring.Refill(ctx_.Sample.Data, first_read, scan.Line.Start, scan.Line.Stop);
    if (first_read) {
      scan.SWord.Start = ring.ScanFrom;
      first_read = false;
    }
    i = ring.ScanFrom;
    if (carry_.Held() && ScanCarriedChar(i)) {
      MakePendingCopy();
      return;
    }
    bool ended = ScanBytes(i, ring.ScanTo);
    MakePendingCopy();  // the next read may overwrite the word
    if (ended || stopped_) return;
  }
  KnowSampleSize(ctx_);
  FinishAtEndOfData(i);
  MakePendingCopy();
}

// Examines the bytes from i to `to` by the byte rules; leaves i on the
// next byte to examine. True when a rule ended the search.
bool Scanner::ScanBytes(int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  const uint8_t* bytes = ctx_.FBuffer.Bytes();
  // The window is taken again after the line end that stopped it.
  Window w;
  passing_base_ = -1;
  while (i <= to) {
    if (fast_ && !scan.AfterLineEnd) {
      if (WindowHolds(tables_, bytes, i, to, w)) {
        const int32_t from = i;
        if (scan.LineHitPending) {
          // The rest of a line with a hit: up to its end, nothing happens.
          const uint64_t special = w.Special >> (i - w.Base);
          i += special == 0 ? 64 - (i - w.Base) : std::countr_zero(special);
        } else {
          const bool ended =
              key_.LengthRange ? ScanWindowByLength(w, i) : ScanWindow(w, i);
          if (ended) return true;
        }
        if (i != from) continue;
      }
    }
    if (ScanStep(bytes, i, to)) return true;
  }
  return false;
}

// One step of the byte rules at i (a whole word, or a run of other bytes,
// where the rules only advance). True when a rule ended the search.
bool Scanner::ScanStep(const uint8_t* bytes, int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  open_at_ = -1;  // a word goes on here unmeasured by the windows
  if (scan.InWord) {
    if (utf8_) {
      i = SkipWordChars(tables_, bytes, i, to);
    } else {
      while (i <= to && tables_.Classes[bytes[i]] == kWordByte) ++i;
    }
    if (i > to) return false;  // the word goes on in the next block
    if (tables_.Classes[bytes[i]] == kMultiByte) {
      return ScanMultiByte(bytes, i, to);
    }
    // The byte that ended the word is examined again in the next step.
    return CompleteWord(i);
  }
  if (scan.LineHitPending) return ScanPendingByte(bytes, i, to);
  if (tables_.Classes[bytes[i]] == kMultiByte) {
    return ScanMultiByte(bytes, i, to);
  }
  return ScanFreeByte(bytes, i, to);
}

// The character of a UTF-8 sample that begins with the byte at i, 0x80 or
// more, outside a line with a hit pending. One that the end of the block
// cuts waits for the next block, unless the file ends there: its bytes are
// then invalid, separators.
bool Scanner::ScanMultiByte(const uint8_t* bytes, int32_t& i, int32_t to) {
  const SampleChar c = TakeSampleChar(bytes, i, to, ctx_.Sample.Data,
                                      ctx_.Sample.Letters, carry_);
  if (c.Unit == kCutUnit) {
    // A line it begins starts here, so that the next read keeps it.
    if (!ctx_.Scan.InWord) StartLineAt(i);
    i = c.Next;
    return false;
  }
  return ApplyCharRules(c.At, unit_classes_[c.Unit], c.Next, i);
}

// The character cut by the end of the last block, now that the next block
// (from i on) holds its rest. Moves i past it; true when the search ends.
bool Scanner::ScanCarriedChar(int32_t& i) {
  open_at_ = -1;
  const SampleChar c =
      TakeCarriedChar(ctx_.FBuffer, ctx_.Sample.Letters, carry_);
  return ApplyCharRules(c.At, unit_classes_[c.Unit], c.Next, i);
}

// The byte rules for one character of the class cls (a word character or
// another one: no character of more than one byte ends a line or the
// data) that begins at ring index `at`; `next` is the index after it, where
// i is left unless the search ends (true then).
bool Scanner::ApplyCharRules(int32_t at, uint8_t cls, int32_t next,
                             int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const bool word = cls == kWordByte;
  if (scan.InWord) {
    if (!word && CompleteWord(at)) return true;
  }
  if (!scan.InWord) {
    StartLineAt(at);
    if (word && !scan.LineHitPending) {
      scan.InWord = true;
      scan.SWord.Start = at;
    }
  }
  i = next;
  return false;
}

// After a line end, the character at `at` begins the next line, whatever
// its class: a pending line is written and the line starts there.
void Scanner::StartLineAt(int32_t at) {
  ScanState& scan = ctx_.Scan;
  if (!scan.AfterLineEnd) return;
  scan.AfterLineEnd = false;
  if (scan.LineHitPending) {
    scan.Line.Stop = ByteBefore(ctx_.FBuffer, at);
    scan.Line.Num += 1;
    scan.LineHitPending = false;
    WriteLineHit();
  } else {
    scan.Line.Num += 1;
  }
  scan.Line.Start = scan.Line.Stop = at;
}

// One byte while a line with a hit waits for its end. Moves i on where
// the rules advance; true when the search ends here.
bool Scanner::ScanPendingByte(const uint8_t* bytes, int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  uint8_t c = bytes[i];
  if (IsLineEnd(c)) {
    scan.Line.Stop = i;
    if (scan.AfterLineEnd) {
      scan.AfterLineEnd = false;
      scan.Line.Num += 1;
      scan.LineHitPending = false;
      WriteLineHit();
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
    WriteLineHit();
    return true;
  }
  if (scan.AfterLineEnd) {
    // The line ended with a single CR or LF; this byte begins the next.
    scan.Line.Stop = ByteBefore(ctx_.FBuffer, i);
    scan.Line.Num += 1;
    scan.LineHitPending = false;
    WriteLineHit();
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
bool Scanner::ScanFreeByte(const uint8_t* bytes, int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  switch (tables_.Classes[bytes[i]]) {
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
      } while (i <= to && tables_.Classes[bytes[i]] == kOtherByte);
      return false;
  }
}

// The end of the file: a last word or a pending line is completed. i is
// the index after the last byte read.
void Scanner::FinishAtEndOfData(int32_t i) {
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  if (scan.InWord) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(ring, i);
    scan.Line.Num += 1;
    scan.Line.Stop = scan.SWord.Stop;
    scan.DataEndedInWord = true;
    if (CheckWord()) WriteLineHit();
  } else if (scan.LineHitPending) {
    scan.Line.Num += 1;
    scan.Line.Stop = ByteBefore(ring, i);
    WriteLineHit();
  }
}

}  // namespace seeker
