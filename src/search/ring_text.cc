#include "search/ring_text.h"

#include <algorithm>
#include <string_view>

namespace seeker {

namespace {

bool InRing(const SampleRing& ring, int32_t k) {
  return k >= 0 && k < ring.Capacity;
}

// Calls piece(bytes, n) for the one or two stretches of the span.
template <typename Piece>
void ForEachPiece(const SampleRing& ring, int32_t start, int32_t stop,
                  Piece piece) {
  if (!ring.Held() || !InRing(ring, start) || !InRing(ring, stop)) return;
  const uint8_t* bytes = ring.Bytes();
  if (start <= stop) {
    piece(bytes + start, stop - start + 1);
    return;
  }
  if (start <= ring.Last) piece(bytes + start, ring.Last - start + 1);
  piece(bytes, stop + 1);
}

}  // namespace

void WriteRingSpan(File& out, const SampleRing& ring, int32_t start,
                   int32_t stop) {
  ForEachPiece(ring, start, stop, [&out](const uint8_t* p, int32_t n) {
    out.Write(p, static_cast<size_t>(n));
  });
}

void AppendRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                    int32_t stop) {
  ForEachPiece(ring, start, stop, [&text](const uint8_t* p, int32_t n) {
    text.Append(std::string_view(reinterpret_cast<const char*>(p),
                                 static_cast<size_t>(n)));
  });
}

void CopyRingSpan(ShortText& text, const SampleRing& ring, int32_t start,
                  int32_t stop, const std::array<uint8_t, 256>& convert) {
  // Copies and converts in one pass.
  uint8_t* out = text.data();
  int32_t n = 0;
  ForEachPiece(ring, start, stop,
               [out, &n, &convert](const uint8_t* p, int32_t count) {
                 int32_t take = std::min(count, ShortText::kMax - n);
                 for (int32_t j = 0; j < take; ++j) out[n + j] = convert[p[j]];
                 n += take;
               });
  text.Resize(n);
}

char* PutPadded(char* out, int64_t value, int width) {
  uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value)
                            : static_cast<uint64_t>(value);
  int n = value < 0 ? 2 : 1;
  for (uint64_t v = rest; v >= 10; v /= 10) ++n;
  for (int blanks = std::min(width, kMaxPadded) - n; blanks > 0; --blanks) {
    *out++ = ' ';
  }
  if (value < 0) *out++ = '-';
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
