/*
 * Hands one key's records to the queue: long sample pieces are held by their place in the sample,
 * and everything else is held as bytes.
 */
#include "search/record_sink.h"

#include "search/ring_text.h"

namespace seeker {

void HeldWrites::Put(std::string_view bytes) {
  queue_.Hold(key_, bytes.data(), bytes.size());
}

void HeldWrites::PutSample(const SampleRing& ring, int32_t start,
                           int32_t stop) {
  size_t n = 0;
  ForEachRingPiece(ring, start, stop, [&n](const uint8_t*, int32_t m) {
    n += static_cast<size_t>(m);
  });
  // A shorter piece, or one the ring cannot place in the sample (offset -1), is held stretch by
  // stretch as its bytes.
  if (n >= sample_from_) {
    const int64_t offset = SampleOffsetOfSpan(ring, start, stop);
    if (offset >= 0) {
      queue_.HoldSample(key_, offset, n);
      return;
    }
  }
  ForEachRingPiece(ring, start, stop, [this](const uint8_t* p, int32_t m) {
    queue_.Hold(key_, p, static_cast<size_t>(m));
  });
}

}  // namespace seeker
