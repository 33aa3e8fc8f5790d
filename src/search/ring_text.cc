/*
 * Reads spans of the sample ring in reading order and turns them into other forms: a sample
 * offset, written or appended bytes, converted text, decoded UTF-8 units, character counts and
 * positions. Nearly every function walks the span through ForEachRingPiece, which hands over the
 * stretch up to the ring's last data byte and then the one from index 0. A character split by the
 * wrap is stitched back where that matters. Texts stop at ShortText::kMax units, and the padding
 * functions share PutPadded.
 */
#include "search/ring_text.h"

#include <algorithm>
#include <string_view>

#include "text/text_encoding.h"

namespace seeker {

int64_t SampleOffsetOfSpan(const SampleRing& ring, int32_t start,
                           int32_t stop) {
  // A contiguous span is placed by the ring in one call; a wrapped one needs both of its stretches
  // placed.
  if (!IsRingSpan(ring, start, stop)) return -1;
  if (start <= stop) return ring.SampleOffsetOf(start, stop - start + 1);
  if (start > ring.Last) return -1;  // behind the data
  // Across the ring's end: the two stretches, the second right behind the
  // first in the sample.
  const int32_t first = ring.Last - start + 1;
  const int64_t offset = ring.SampleOffsetOf(start, first);
  const int64_t rest = ring.SampleOffsetOf(0, stop + 1);
  // The wrapped span is one run of the sample only if the stretch at index 0 starts where the tail
  // ends: with the ring holding IJKLMFGH, Last 7, start 5 and stop 2, FGH is at offset 5 and IJK
  // is at 8 = 5 + 3, so the result is 5.
  return offset >= 0 && rest == offset + first ? offset : -1;
}

void WriteRingSpan(File& out, const SampleRing& ring, int32_t start,
                   int32_t stop) {
  ForEachRingPiece(ring, start, stop, [&out](const uint8_t* p, int32_t n) {
    out.Write(p, static_cast<size_t>(n));
  });
}

void AppendRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                    int32_t stop) {
  ForEachRingPiece(ring, start, stop, [&text](const uint8_t* p, int32_t n) {
    text.Append(std::string_view(reinterpret_cast<const char*>(p),
                                 static_cast<size_t>(n)));
  });
}

void CopyRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                  int32_t stop, const std::array<uint8_t, 256>& convert) {
  // Copies and converts in one pass.
  uint8_t* out = text.data();
  int32_t n = 0;
  ForEachRingPiece(ring, start, stop,
                   [out, &n, &convert](const uint8_t* p, int32_t count) {
                     // Once kMax bytes are in, take is 0, so the rest of the span, even a whole
                     // second stretch, is skipped.
                     int32_t take = std::min(count, ShortText::kMax - n);
                     for (int32_t j = 0; j < take; ++j)
                       out[n + j] = convert[p[j]];
                     n += take;
                   });
  text.Resize(n);
}

int32_t DecodeRingWord(uint8_t* units, const SampleRing& ring, int32_t start,
                       int32_t stop, const LetterUnits& letters) {
  // The bytes of at most 255 characters of four bytes each: straight from
  // the ring, or gathered from both ends of it.
  constexpr int32_t kMaxBytes = 4 * ShortText::kMax;
  std::array<uint8_t, kMaxBytes> gathered;
  const uint8_t* bytes = nullptr;
  int32_t have = 0;
  // A contiguous span is decoded in place, capped at kMaxBytes like a gathered one; a span that is
  // not one of the ring yields no pieces and 0 units.
  if (IsRingSpan(ring, start, stop) && start <= stop) {
    bytes = ring.Bytes() + start;
    have = std::min(stop - start + 1, kMaxBytes);
  } else {
    bytes = gathered.data();
    ForEachRingPiece(ring, start, stop, [&](const uint8_t* p, int32_t count) {
      const int32_t take = std::min(count, kMaxBytes - have);
      std::copy(p, p + take, gathered.data() + have);
      have += take;
    });
  }
  int32_t n = 0;
  for (int32_t j = 0; j < have && n < ShortText::kMax;) {
    if (bytes[j] < 0x80) {  // a character of one byte is its unit
      units[n++] = bytes[j++];
      continue;
    }
    int32_t length = 1;
    int32_t unit = SampleUnitAt(bytes + j, have - j, length, letters);
    if (unit < 0) {  // cut by the 255 characters' end
      unit = kSeparatorUnit;
      length = 1;
    }
    units[n++] = static_cast<uint8_t>(unit);
    j += length;
  }
  return n;
}

void CopyRingSpanUtf8(ShortText& text, const SampleRing& ring, int32_t start,
                      int32_t stop, const std::array<uint8_t, 256>& convert,
                      const LetterUnits& letters) {
  uint8_t* out = text.data();
  const int32_t n = DecodeRingWord(out, ring, start, stop, letters);
  for (int32_t j = 0; j < n; ++j) out[j] = convert[out[j]];
  text.Resize(n);
}

int32_t DecodeRingSpan(uint8_t* out, const SampleRing& ring, int32_t start,
                       int32_t stop, const LetterUnits& letters) {
  int32_t n = 0;
  // A character across the ring's end is taken whole from its pieces.
  uint8_t held[4] = {};
  int32_t have = 0;
  ForEachRingPiece(ring, start, stop, [&](const uint8_t* p, int32_t count) {
    int32_t j = 0;
    if (have > 0) {
      const int32_t old = have;
      for (int32_t k = 0; have < 4 && k < count; ++k) held[have++] = p[k];
      int32_t length = 1;
      const int32_t unit = SampleUnitAt(held, have, length, letters);
      // The held bytes and this piece's first bytes make one character only if it covers every
      // held byte; otherwise j stays 0 and this piece is decoded from its start.
      if (unit < 0 || length < old) {
        // Invalid: the held lead and continuation bytes are separators.
        for (int32_t k = 0; k < old; ++k) out[n++] = kSeparatorUnit;
      } else {
        out[n++] = static_cast<uint8_t>(unit);
        j = length - old;  // the bytes of p the character took
      }
      have = 0;
    }
    while (j < count) {
      int32_t length = 1;
      const int32_t unit = SampleUnitAt(p + j, count - j, length, letters);
      if (unit < 0) {  // the rest is in the next piece
        for (int32_t k = j; k < count; ++k) held[have++] = p[k];
        break;
      }
      out[n++] = static_cast<uint8_t>(unit);
      j += length;
    }
  });
  // Bytes still held when the span ends never completed a character, so each becomes a separator.
  for (int32_t k = 0; k < have; ++k) out[n++] = kSeparatorUnit;
  return n;
}

int32_t CountRingUnits(const SampleRing& ring, int32_t start, int32_t stop) {
  int32_t n = 0;
  ForEachRingPiece(ring, start, stop, [&n](const uint8_t* p, int32_t count) {
    // Continuation bytes have 10 as their top two bits; every other byte starts a character.
    for (int32_t j = 0; j < count; ++j) n += (p[j] & 0xC0) != 0x80;
  });
  return n;
}

int32_t RingIndexAfterUnits(const SampleRing& ring, int32_t start,
                            int32_t units) {
  int32_t k = start;
  const uint8_t* bytes = ring.Bytes();
  for (int32_t u = 0; u < units; ++u) {
    // A character has at most three continuation bytes.
    int32_t steps = 0;
    // Index Last wraps to 0. The step cap stops after four moves over a run of stray continuation
    // bytes.
    do {
      k = k >= ring.Last ? 0 : k + 1;
    } while ((bytes[k] & 0xC0) == 0x80 && ++steps < 4);
  }
  return k;
}

int32_t RingLastByteOfUnit(const SampleRing& ring, int32_t start,
                           int32_t units) {
  const int32_t k = RingIndexAfterUnits(ring, start, units);
  const uint8_t b = ring.Bytes()[k];
  // The lead byte gives the number of continuation bytes (0xF0 and up three, 0xE0 two, 0xC0 one,
  // else none), so no byte past the character is read.
  const int32_t more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  return ring.Advance(k, more);
}

char* PutPadded(char* out, int64_t value, int width) {
  // The magnitude is taken in unsigned arithmetic, so the most negative value also gets one.
  uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value)
                            : static_cast<uint64_t>(value);
  int n = value < 0 ? 2 : 1;
  for (uint64_t v = rest; v >= 10; v /= 10) ++n;
  // n counts the digits plus the sign; a number as wide as the width or wider gets no blanks.
  for (int blanks = std::min(width, kMaxPadded) - n; blanks > 0; --blanks) {
    *out++ = ' ';
  }
  if (value < 0) *out++ = '-';
  // Digits are written backwards from end: for -42 in width 5 this gives two blanks, '-', then '4'
  // and '2', which is "  -42".
  char* digit = out + (value < 0 ? n - 1 : n);
  char* const end = digit;
  do {
    *--digit = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  return end;
}

std::string PadNumber(int64_t value, int width) {
  char out[kMaxPadded];
  return std::string(out, PutPadded(out, value, width));
}

void AppendPadded(ShortText& text, int64_t value, int width) {
  char out[kMaxPadded];
  text.Append(std::string_view(
      out, static_cast<size_t>(PutPadded(out, value, width) - out)));
}

}  // namespace seeker
