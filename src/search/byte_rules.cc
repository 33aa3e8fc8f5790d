// The byte rules of the forward search and its block loop: each byte of
// the sample registers a line end, starts or ends a word, or ends the data.
#include <bit>

#include "search/scanner.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfData = 0x1A;

bool IsLineEnd(uint8_t c) { return c == kCr || c == kLf; }
bool IsPlain(uint8_t c) { return c != kCr && c != kLf && c != kEndOfData; }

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
    bool ended = ScanBytes(i, ring.ScanTo);
    MakePendingCopy();  // the next read may overwrite the word
    if (ended) return;
  }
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
  if (scan.InWord) {
    while (i <= to && tables_.Classes[bytes[i]] == kWordByte) ++i;
    if (i > to) return false;  // the word goes on in the next block
    // The byte that ended the word is examined again in the next step.
    return CompleteWord(i);
  }
  return scan.LineHitPending ? ScanPendingByte(bytes, i, to)
                             : ScanFreeByte(bytes, i, to);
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
