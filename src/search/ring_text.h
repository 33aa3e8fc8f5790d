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

namespace seeker {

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
