// Taking a span of the ring in reading order: from its start to the end of
// the data in the ring, then from index 0 to its stop when it wraps. A span
// whose ends are not indices of the ring (no word seen yet) yields nothing.
#ifndef SEEKER_SEARCH_RING_TEXT_H_
#define SEEKER_SEARCH_RING_TEXT_H_

#include <array>
#include <cstdint>
#include <string>

#include "platform/file.h"
#include "text/sample_ring.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

// Whether start and stop are indices of the ring's bytes.
inline bool IsRingSpan(const SampleRing& ring, int32_t start, int32_t stop) {
  return ring.Held() && start >= 0 && start < ring.Capacity && stop >= 0 &&
         stop < ring.Capacity;
}

// Calls piece(bytes, n) for the one or two stretches of the span.
template <typename Piece>
void ForEachRingPiece(const SampleRing& ring, int32_t start, int32_t stop,
                      Piece piece) {
  if (!IsRingSpan(ring, start, stop)) return;
  const uint8_t* bytes = ring.Bytes();
  if (start <= stop) {
    piece(bytes + start, stop - start + 1);
    return;
  }
  if (start <= ring.Last) piece(bytes + start, ring.Last - start + 1);
  piece(bytes, stop + 1);
}

// The offset in the sample of the bytes start..stop when the ring holds
// them all as the sample has them, one after the other; -1 when it does
// not (part of them was read over by a later block, or never read).
int64_t SampleOffsetOfSpan(const SampleRing& ring, int32_t start, int32_t stop);

// Writes the bytes start..stop of the ring to the file, as they stand.
void WriteRingSpan(File& out, const SampleRing& ring, int32_t start,
                   int32_t stop);
// Appends the bytes start..stop of the ring to the text (at most 255 kept).
void AppendRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                    int32_t stop);

// Makes the text the bytes start..stop of the ring, each through the
// conversion table; a span longer than 255 bytes is cut to its first 255.
void CopyRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                  int32_t stop, const std::array<uint8_t, 256>& convert);

// The same for a span of a UTF-8 sample: each character decoded into its
// unit (text_encoding.h, letters of other scripts as `letters` reads
// them), then through the conversion; at most 255 units.
void CopyRingSpanUtf8(ShortText& text, const SampleRing& ring, int32_t start,
                      int32_t stop, const std::array<uint8_t, 256>& convert,
                      const LetterUnits& letters);
// What CopyRingSpanUtf8 copies, unconverted: the units of at most 255
// characters at `units` (room for ShortText::kMax); returns their number.
int32_t DecodeRingWord(uint8_t* units, const SampleRing& ring, int32_t start,
                       int32_t stop, const LetterUnits& letters);
// Decodes the span of a UTF-8 sample into units at out (which has room
// for the span's bytes), unconverted; returns their number.
int32_t DecodeRingSpan(uint8_t* out, const SampleRing& ring, int32_t start,
                       int32_t stop, const LetterUnits& letters);
// The characters of a span of a UTF-8 sample that holds only whole, valid
// ones: its bytes that are not continuation bytes.
int32_t CountRingUnits(const SampleRing& ring, int32_t start, int32_t stop);
// The ring index of the byte that begins the character `units` characters
// after the one at `start`, in a UTF-8 sample.
int32_t RingIndexAfterUnits(const SampleRing& ring, int32_t start,
                            int32_t units);
// The ring index of the last byte of that character (by its first byte:
// the bytes behind the data are never looked at).
int32_t RingLastByteOfUnit(const SampleRing& ring, int32_t start,
                           int32_t units);

// The number in decimal, right-aligned in width places with blanks on the
// left; a wider number is written whole, a negative one with "-".
std::string PadNumber(int64_t value, int width);
// The same, appended to the text (as much as still fits).
void AppendPadded(ShortText& text, int64_t value, int width);
// The same, written at out, which has room for kMaxPadded characters;
// returns the end of what was written. Widths beyond kMaxPadded count as
// kMaxPadded.
constexpr int kMaxPadded = 32;
char* PutPadded(char* out, int64_t value, int width);

}  // namespace seeker

#endif  // SEEKER_SEARCH_RING_TEXT_H_
