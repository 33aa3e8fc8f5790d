// Where the records meant for the result file go while they cannot go
// there yet. The record writers say what they write: bytes of the record's
// own making (labels, memos, separators, a key), or a piece of the sample
// as the ring holds it (a hit line, a word, a frame). A sink that holds
// records may then keep a long piece by its place in the sample, which is
// read again later, instead of its bytes; nothing is guessed from where
// the bytes lie in memory.
#ifndef SEEKER_SEARCH_RECORD_SINK_H_
#define SEEKER_SEARCH_RECORD_SINK_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/record_queue.h"
#include "text/sample_ring.h"

namespace seeker {

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Bytes of the record's own making.
  virtual void Put(std::string_view bytes) = 0;
  // The bytes start..stop of the ring in reading order (across its end
  // when start > stop): the sample's own bytes.
  virtual void PutSample(const SampleRing& ring, int32_t start,
                         int32_t stop) = 0;
};

// Hands the records of one key to the record queue. A piece of the
// sample at least sample_from bytes long that the ring holds as the sample
// has it is held by its place in the sample; anything else as its bytes.
// SIZE_MAX as sample_from holds every piece as its bytes (a sample that
// cannot be read again).
class HeldWrites final : public RecordSink {
 public:
  HeldWrites(RecordQueue& queue, size_t sample_from)
      : queue_(queue), sample_from_(sample_from) {}
  void Put(std::string_view bytes) override;
  void PutSample(const SampleRing& ring, int32_t start, int32_t stop) override;
  // The key whose records come next.
  void UseKey(int32_t k) { key_ = k; }

 private:
  RecordQueue& queue_;
  int32_t key_ = 0;
  const size_t sample_from_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_RECORD_SINK_H_
