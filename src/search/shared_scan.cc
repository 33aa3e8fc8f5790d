// The byte rules of the shared pass, once for all keys: lines, words, and
// in a UTF-8 sample the characters of more than one byte.
#include <bit>

#include "search/forward_search.h"
#include "search/shared_pass.h"

namespace seeker {

void SharedPass::ScanSample() {
  ScanState& scan = ctx_.Scan;
  SampleRing& ring = ctx_.FBuffer;
  bool first_read = true;
  int32_t i = 0;
  while (done_ < n_ && !ctx_.Sample.Data.AtEnd()) {
    ring.Refill(ctx_.Sample.Data, first_read, scan.Line.Start, scan.Line.Stop);
    if (first_read) {
      scan.SWord.Start = ring.ScanFrom;
      first_read = false;
    }
    i = ring.ScanFrom;
    if (carry_.Held() && ScanCarriedChar(i)) return;
    if (ScanBytes(i, ring.ScanTo)) return;
  }
  if (done_ < n_) {
    KnowSampleSize(ctx_);
    FinishAtEndOfData(i);
  }
}

// The byte rules, once for all keys: the lines and words are the same for
// every key; a key whose line holds a hit only waits for the line's end
// (it examines no further word of it), which the line-end events release.
bool SharedPass::ScanBytes(int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  const uint8_t* bytes = ctx_.FBuffer.Bytes();
  // Where no line end is near, 64 bytes at a time; the window is taken
  // again after the line end that stopped it.
  Window w;
  while (i <= to) {
    if (!scan.AfterLineEnd) {
      if (WindowHolds(tables_, bytes, i, to, w)) {
        const int32_t from = i;
        if (ScanWindow(w, i)) return true;
        if (i != from) continue;
      }
    }
    if (scan.InWord) {
      if (utf8_) {
        i = SkipWordChars(tables_, bytes, i, to);
      } else {
        while (i <= to && classes_[bytes[i]] == kWordByte) ++i;
      }
      if (i > to) return false;  // the word goes on in the next block
      if (classes_[bytes[i]] == kMultiByte) {
        if (ScanMultiByte(bytes, i, to)) return true;
        continue;
      }
      scan.InWord = false;
      scan.SWord.Stop = ByteBefore(i);
      CheckWord(false);
      if (done_ == n_) return true;
      continue;  // the byte that ended the word is examined next
    }
    switch (classes_[bytes[i]]) {
      case kLineEndByte:
        scan.Line.Stop = i;
        if (scan.AfterLineEnd) {
          scan.AfterLineEnd = false;
          scan.Line.Num += 1;
          ReleaseLines();
          scan.Line.Start = scan.Line.Stop = i + 1;
        } else {
          scan.AfterLineEnd = true;
        }
        ++i;
        break;
      case kEndByte:
        scan.Line.Stop = i;
        scan.Line.Num += 1;
        ReleaseLines();
        return true;
      case kMultiByte:
        if (ScanMultiByte(bytes, i, to)) return true;
        break;
      default:
        StartLineAt(i);
        if (classes_[bytes[i]] == kWordByte) {
          scan.InWord = true;
          scan.SWord.Start = i;
          ++i;
        } else {
          do {
            ++i;
          } while (i <= to && classes_[bytes[i]] == kOtherByte);
        }
        break;
    }
  }
  return false;
}

// The bytes from i to the end of the window w, which holds i, after no
// single line end: up to the first CR, LF or 0x1A there are only word bytes
// and other bytes, whose rules start and end words. Leaves i on the first
// byte not taken, or on the byte that ended the word after which every
// key's search had ended (then true).
bool SharedPass::ScanWindow(const Window& w, int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const WindowPart part = TakeWindowPart(w, i, scan.InWord);
  if (part.n == 0) return false;
  uint64_t starts = part.starts;
  uint64_t ends = part.ends;
  for (;;) {
    if (!scan.InWord) {
      if (starts == 0) break;
      scan.SWord.Start = i + std::countr_zero(starts);
      starts &= starts - 1;
      scan.InWord = true;
    }
    if (ends == 0) break;
    const int32_t end = i + std::countr_zero(ends);
    ends &= ends - 1;
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(end);
    CheckWord(false);
    if (done_ == n_) {
      i = end;
      return true;
    }
  }
  i += part.n;
  return false;
}

void SharedPass::FinishAtEndOfData(int32_t i) {
  ScanState& scan = ctx_.Scan;
  if (scan.InWord) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(i);
    scan.Line.Num += 1;
    scan.Line.Stop = scan.SWord.Stop;
    scan.DataEndedInWord = true;
    CheckWord(true);
    ReleaseLines();
  } else if (!pending_.empty()) {
    scan.Line.Num += 1;
    scan.Line.Stop = ByteBefore(i);
    ReleaseLines();
  }
}

// After a line end, the character at `at` begins the next line, whatever
// its class (the line ended with a single CR or LF): the keys that wait
// for the line's end report it.
void SharedPass::StartLineAt(int32_t at) {
  ScanState& scan = ctx_.Scan;
  if (!scan.AfterLineEnd) return;
  scan.AfterLineEnd = false;
  scan.Line.Num += 1;
  if (!pending_.empty()) {
    scan.Line.Stop = ByteBefore(at);
    ReleaseLines();
  }
  scan.Line.Start = scan.Line.Stop = at;
}

// The character of a UTF-8 sample that begins with the byte at i, 0x80 or
// more. One that the end of the block cuts waits for the next block,
// unless the file ends there (its bytes are then separators).
bool SharedPass::ScanMultiByte(const uint8_t* bytes, int32_t& i, int32_t to) {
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
// (from i on) holds its rest. Moves i past it; true when every key's search
// has ended.
bool SharedPass::ScanCarriedChar(int32_t& i) {
  const SampleChar c =
      TakeCarriedChar(ctx_.FBuffer, ctx_.Sample.Letters, carry_);
  return ApplyCharRules(c.At, unit_classes_[c.Unit], c.Next, i);
}

// The byte rules for one character of the class cls (no character of more
// than one byte ends a line or the data) that begins at ring index `at`;
// `next` is the index after it, where i is left. True when every key's
// search has ended.
bool SharedPass::ApplyCharRules(int32_t at, uint8_t cls, int32_t next,
                                int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const bool word = cls == kWordByte;
  if (scan.InWord && !word) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(at);
    CheckWord(false);
    if (done_ == n_) return true;
  }
  if (!scan.InWord) {
    StartLineAt(at);
    if (word) {
      scan.InWord = true;
      scan.SWord.Start = at;
    }
  }
  i = next;
  return false;
}

}  // namespace seeker
