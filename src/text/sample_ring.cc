#include "text/sample_ring.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace seeker {

bool SampleRing::Allocate(int32_t capacity) {
  // Zeroed, so a span taken from a part never read holds no stray bytes.
  bytes_.reset(
      static_cast<uint8_t*>(std::calloc(static_cast<size_t>(capacity), 1)));
  if (bytes_ == nullptr) return false;
  Capacity = capacity;
  Reset();
  return true;
}

void SampleRing::Free() { bytes_.reset(); }

void SampleRing::FreeBytes::operator()(uint8_t* p) const { std::free(p); }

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
  feeds_ = FeedCount{feeds_.On};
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
  if (feeds_.On) CountBeforeRead(first_read ? 0 : line_start);
  int32_t got = static_cast<int32_t>(sample.Read(bytes_.get() + at, want));
  ReadEnd = sample.Tell();
  POSinSF = ReadEnd - got;
  if (ReadFrom < 0) ReadFrom = POSinSF;
  if (feeds_.On && feeds_.At < 0) feeds_.At = feeds_.LineStart = POSinSF;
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

int32_t SampleRing::IndexOf(int64_t offset) const {
  if (Mode == ReadMode::Appending) {
    return static_cast<int32_t>(offset - POSinSF + FillEndBefore);
  }
  if (offset >= POSinSF) return static_cast<int32_t>(offset - POSinSF);
  return static_cast<int32_t>(Capacity - (POSinSF - offset));
}

void SampleRing::CountFeeds(int32_t k, int64_t n) {
  const uint8_t* bytes = bytes_.get();
  while (n > 0) {
    // The bytes up to the end of the ring, then on from its start.
    const int64_t piece = std::min<int64_t>(n, Capacity - k);
    const uint8_t* p = bytes + k;
    const uint8_t* end = p + piece;
    while ((p = static_cast<const uint8_t*>(std::memchr(
                p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
      ++feeds_.Feeds;
      ++p;
      feeds_.LineStart = feeds_.At + (p - (bytes + k));
    }
    feeds_.At += piece;
    n -= piece;
    k = 0;
  }
}

void SampleRing::CountBeforeRead(int32_t line_start) {
  if (feeds_.At < 0 || ReadEnd < 0) return;
  // The line being scanned stays in the ring: the count stops at its
  // start when the last block holds it, else (it began in an earlier
  // block) where it stands. A read that takes the whole ring keeps nothing:
  // everything read is counted.
  int64_t to = feeds_.At;
  const bool whole = FillEnd == Capacity && line_start == 0;
  if (whole || line_start == ScanTo + 1) {
    to = ReadEnd;
  } else if (line_start >= ScanFrom && line_start <= ScanTo) {
    to = OffsetOf(line_start);
  }
  if (to > feeds_.At) CountFeeds(IndexOf(feeds_.At), to - feeds_.At);
}

SampleRing::GrepLine SampleRing::GrepLineOf(int32_t k) {
  const int64_t offset = OffsetOf(k);
  if (feeds_.At < 0) return GrepLine{0, offset};
  if (offset >= feeds_.At) {
    CountFeeds(IndexOf(feeds_.At), offset - feeds_.At);
    return GrepLine{feeds_.Feeds, feeds_.LineStart};
  }
  // Behind the count (a word met again): the feeds between are taken off,
  // and the line start sought back from the word.
  int64_t behind = 0;
  for (int64_t o = offset; o < feeds_.At; ++o) {
    behind += bytes_[IndexOf(o)] == '\n' ? 1 : 0;
  }
  if (behind == 0) return GrepLine{feeds_.Feeds, feeds_.LineStart};
  int64_t start = offset;
  while (start > ReadFrom && bytes_[IndexOf(start - 1)] != '\n') --start;
  return GrepLine{feeds_.Feeds - behind, start};
}

}  // namespace seeker
