// The records of keys that must wait for earlier keys. One pass over the
// sample finds the hits of all keys at once, but the result file lists them
// key by key: a key's records are held here until every earlier key is
// finished, then released to the result file in the order they came.
//
// Held records stay in memory up to a cap; beyond it they go to a spill
// file beside the result file, created on first need under a name that no
// existing file has, and removed when the queue is closed or destroyed (also
// when the run ends early). Nothing is ever written over an existing file.
#ifndef SEEKER_SEARCH_RECORD_QUEUE_H_
#define SEEKER_SEARCH_RECORD_QUEUE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"

namespace seeker {

class RecordQueue {
 public:
  // Memory held for all keys together before the spill file is used.
  static constexpr size_t kMemoryCap = size_t{16} << 20;

  // streams: the number of keys; spill_base: the name the spill file is
  // made from (the result file's).
  RecordQueue(File& out, int32_t streams, std::string spill_base,
              size_t memory_cap = kMemoryCap);
  ~RecordQueue();
  RecordQueue(const RecordQueue&) = delete;
  RecordQueue& operator=(const RecordQueue&) = delete;

  // Holds n bytes more for key k.
  void Hold(int32_t k, const void* bytes, size_t n);
  // Whether anything is held for key k.
  bool Holds(int32_t k) const;
  // Writes everything held for key k to the output, in the order it was
  // held, and forgets it.
  void Release(int32_t k);
  // Removes the spill file (when there is one).
  void Close();

  // For the tests: bytes in memory, and the spill file's name ("" while
  // there is none).
  size_t HeldInMemory() const { return in_memory_; }
  const std::string& SpillPath() const { return spill_path_; }

 private:
  struct Stream {
    std::string memory;       // the bytes held after the last spilled chunk
    int64_t last_chunk = -1;  // offset of its last chunk in the spill file
  };
  void SpillAll();
  void OpenSpill();
  void ReadSpill(void* bytes, size_t n);

  File& out_;
  std::vector<Stream> streams_;
  std::string spill_base_;
  std::string spill_path_;
  std::unique_ptr<File> spill_;
  int64_t spill_end_ = 0;
  size_t in_memory_ = 0;
  size_t memory_cap_;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_RECORD_QUEUE_H_
