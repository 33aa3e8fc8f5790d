#include "search/ring_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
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

namespace {

// Longest result of a width of up to 32: 32 places, or 20 characters for
// the widest 64-bit number.
constexpr int kMaxPadded = 32;

// Writes the padded number into out (kMaxPadded bytes); returns its length.
int FormatPadded(char* out, int64_t value, int width) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  const int n = static_cast<int>(end - digits);
  const int blanks = std::clamp(width, 0, kMaxPadded) - n;
  int at = 0;
  for (; at < blanks; ++at) out[at] = ' ';
  std::memcpy(out + at, digits, static_cast<size_t>(n));
  return at + n;
}

}  // namespace

std::string PadNumber(int64_t value, int width) {
  char out[kMaxPadded];
  return std::string(out, static_cast<size_t>(FormatPadded(out, value, width)));
}

void AppendPadded(ShortText& text, int64_t value, int width) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  const int n = static_cast<int>(end - digits);
  int at = text.size();
  const int blanks =
      std::min(std::clamp(width, 0, kMaxPadded) - n, ShortText::kMax - at);
  uint8_t* out = text.data();
  for (int i = 0; i < blanks; ++i) out[at++] = ' ';
  const int take = std::min(n, ShortText::kMax - at);
  std::memcpy(out + at, digits, static_cast<size_t>(std::max(take, 0)));
  text.Resize(at + std::max(take, 0));
}

}  // namespace seeker
