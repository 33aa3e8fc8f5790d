#include "text/sample_ring.h"

#include <new>

namespace seeker {

bool SampleRing::Allocate(int32_t capacity) {
  // Zeroed, so a span taken from a part never read holds no stray bytes.
  bytes_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]());
  if (bytes_ == nullptr) return false;
  Capacity = capacity;
  Reset();
  return true;
}

void SampleRing::Free() { bytes_.reset(); }

void SampleRing::Reset() {
  Last = Capacity - 1;
  FillEnd = Capacity;
  Mode = ReadMode::Wrapping;
  POSinSF = 0;
  ScanFrom = 0;
  ScanTo = Capacity - 1;
  FillEndBefore = 0;
  ReadFrom = -1;
  ReadEnd = -1;
}

int32_t SampleRing::Refill(File& sample, bool first_read, int32_t& line_start,
                           int32_t& line_stop) {
  bool wrapping = FillEnd == Capacity;
  int32_t at = wrapping ? 0 : FillEnd;
  int32_t want;
  if (wrapping) {
    // The new block goes in front of the unfinished line, which keeps its
    // bytes from line_start to the end of the ring.
    want = (first_read || line_start == 0) ? Capacity : line_start;
  } else {
    want = Capacity - FillEnd;
  }
  int32_t got = static_cast<int32_t>(sample.Read(bytes_.get() + at, want));
  ReadEnd = sample.Tell();
  POSinSF = ReadEnd - got;
  if (ReadFrom < 0) ReadFrom = POSinSF;
  if (wrapping) {
    Mode = ReadMode::Wrapping;
    ScanFrom = 0;
    ScanTo = got - 1;
    FillEnd = got;
  } else {
    Mode = ReadMode::Appending;
    FillEndBefore = FillEnd;
    Last = FillEnd + got - 1;
    ScanFrom = FillEnd;
    ScanTo = Last;
    FillEnd = FillEnd + got;
  }
  // The previous line ended exactly at the end of the ring: the next line
  // starts at index 0. This holds also when the read reached the end of
  // the file, so the line start is always an index of the ring.
  if (wrapping && line_start > Last) {
    line_start = 0;
    line_stop = 0;
  }
  return got;
}

int64_t SampleRing::OffsetOf(int32_t k) const {
  if (Mode == ReadMode::Appending) return POSinSF - FillEndBefore + k;
  if (k < FillEnd) return POSinSF + k;
  return POSinSF - (Capacity - k);
}

int64_t SampleRing::SampleOffsetOf(int32_t k, int32_t n) const {
  if (n <= 0 || k < 0 || int64_t{k} + n > Capacity) return -1;
  const int32_t last = k + n - 1;
  int64_t offset;
  if (Mode == ReadMode::Appending) {
    // Indices 0..Last hold consecutive bytes: the wrapping read at 0 and
    // the appending reads behind it.
    if (last > Last) return -1;
    offset = POSinSF - FillEndBefore + k;
  } else if (last < FillEnd) {
    // The wrapping read at 0.
    offset = POSinSF + k;
  } else if (k >= FillEnd) {
    // The block read before it, still held behind it, which ended where
    // the wrapping read began.
    offset = POSinSF - (Capacity - k);
  } else {
    return -1;  // across the end of the last read: not consecutive
  }
  if (offset < ReadFrom || offset + n > ReadEnd) return -1;
  return offset;
}

}  // namespace seeker
