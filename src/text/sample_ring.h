// The sample ring FBuffer: the sample is read block by block into one
// buffer used as a ring, so that the line being scanned stays whole, also
// when it wraps from the end of the buffer to its start. Indices are 32-bit;
// file offsets are 64-bit so samples beyond 4 GiB work.
#ifndef SEEKER_TEXT_SAMPLE_RING_H_
#define SEEKER_TEXT_SAMPLE_RING_H_

#include <cstdint>
#include <memory>

#include "platform/file.h"

namespace seeker {

inline constexpr int32_t kRingSize = 5'000'000;

enum class ReadMode { Wrapping, Appending };

class SampleRing {
 public:
  // Obtains the bytes (false when the memory cannot be had) and puts the
  // ring into its initial state. Tests pass a small capacity.
  [[nodiscard]] bool Allocate(int32_t capacity = kRingSize);
  // Gives the bytes back.
  void Free();
  bool Held() const { return bytes_ != nullptr; }

  // The initial state: Last = Capacity - 1, FillEnd = Capacity, Wrapping,
  // POSinSF = 0, ScanFrom = 0, ScanTo = Capacity - 1, nothing read.
  void Reset();

  // Reads the next block from the sample's current position: a wrapping
  // read in front of the unfinished line (which starts at line_start), or
  // an appending read behind the data. May set line_start and line_stop
  // to 0 when the previous line ended exactly at the end of the ring.
  // Returns the number of bytes delivered.
  int32_t Refill(File& sample, bool first_read, int32_t& line_start,
                 int32_t& line_stop);

  // Bytes from a to b inclusive along the ring.
  int32_t RingSpan(int32_t a, int32_t b) const {
    return a <= b ? b - a + 1 : Capacity - a + b + 1;
  }
  // 1-based column of index k in the line that starts at index s.
  int32_t Column(int32_t k, int32_t s) const { return RingSpan(s, k); }
  // File offset of the byte held at index k.
  int64_t OffsetOf(int32_t k) const;
  // The file offset of the n bytes at indices k..k+n-1 when the ring holds
  // them as the sample has them at consecutive offsets; -1 when it does not
  // (part of them was read over by a later block, or never read).
  int64_t SampleOffsetOf(int32_t k, int32_t n) const;
  // The index n bytes after k along the ring; a negative n goes back (a
  // frame position before the word's start).
  int32_t Advance(int32_t k, int32_t n) const {
    const int64_t i = (int64_t{k} + n) % Capacity;
    return static_cast<int32_t>(i < 0 ? i + Capacity : i);
  }

  // Counting the line feeds of the sample, as grep counts lines (every LF
  // ends one), for the programs that report such line numbers. Off unless
  // asked for; Reset starts the count afresh at the first byte read.
  void CountLineFeeds(bool on) { feeds_.On = on; }
  bool CountsLineFeeds() const { return feeds_.On; }
  // The grep line of the byte at index k: the LF bytes read before it and
  // the file offset of the first byte after the last of them (of the first
  // byte read when there is none). k's offset is at or after the start of
  // the line being scanned when the last block was read (the scanner's
  // Line.Start): the ring still holds every byte from there on.
  struct GrepLine {
    int64_t Feeds = 0;
    int64_t Start = 0;
  };
  GrepLine GrepLineOf(int32_t k);

  uint8_t* Bytes() { return bytes_.get(); }
  const uint8_t* Bytes() const { return bytes_.get(); }

  int32_t Capacity = 0;
  int32_t Last = 0;     // index of the last byte of the ring
  int32_t FillEnd = 0;  // Capacity means the next read wraps
  ReadMode Mode = ReadMode::Wrapping;
  int64_t POSinSF = 0;   // file offset of the first byte of the last read
  int32_t ScanFrom = 0;  // index range the last read delivered
  int32_t ScanTo = 0;
  int32_t FillEndBefore = 0;  // FillEnd before the last appending read
  // The file offsets read since Reset: from the first byte of the first
  // read to behind the last byte of the last; -1 while nothing was read.
  int64_t ReadFrom = -1;
  int64_t ReadEnd = -1;

 private:
  // The ring index that holds file offset `offset` (which it holds).
  int32_t IndexOf(int64_t offset) const;
  // Counts the line feeds of the n bytes from index k on (along the ring).
  void CountFeeds(int32_t k, int64_t n);
  // Before a read: what the new block may overwrite is counted, up to the
  // line being scanned (line_start).
  void CountBeforeRead(int32_t line_start);

  // The line feeds counted, up to the file offset At.
  struct FeedCount {
    bool On = false;
    int64_t At = -1;  // -1: nothing read since Reset
    int64_t Feeds = 0;
    int64_t LineStart = 0;
  };

  // Taken from calloc: the memory comes zeroed without a pass over it, and
  // a large ring fresh from the system is zeroed page by page as it is
  // first touched (a short sample touches only what it fills).
  struct FreeBytes {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], FreeBytes> bytes_;
  FeedCount feeds_;
};

}  // namespace seeker

#endif  // SEEKER_TEXT_SAMPLE_RING_H_
