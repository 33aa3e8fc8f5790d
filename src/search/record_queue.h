// The records of keys that must wait for earlier keys. One pass over the
// sample finds the hits of all keys at once, but the result file lists them
// key by key: a key's records are held here until every earlier key is
// finished, then released to the result file in the order they came.
//
// A record's bytes are held as they are, or, for a long piece of the
// sample (a hit line), as its place in the sample, which is read again on
// release: a line of a megabyte that many keys report is held as a few
// bytes per key, not copied once per key.
//
// Held records stay in memory up to a cap; beyond it they go to a spill
// file beside the result file (<result>.held, or .held1 ... when that name
// is taken), created on first need exclusively, never through a link, and
// holding its name no longer than its creation on POSIX (on Windows it is
// deleted when closed): nothing is left of it however the run ends, not
// even when it is killed. Nothing is ever written over an existing file.
// When no spill file can be made the records stay in memory, and after a
// few spills that found none no more is tried.
#ifndef SEEKER_SEARCH_RECORD_QUEUE_H_
#define SEEKER_SEARCH_RECORD_QUEUE_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file.h"

namespace seeker {

// How the records of waiting keys are held.
struct HoldLimits {
  // Memory held for all keys together before the spill file is used.
  size_t Memory = size_t{16} << 20;
  // A piece of the sample at least this long is held by its place in the
  // sample; a shorter one as its bytes.
  size_t SampleFrom = 4096;
  // Pieces read back from the sample are kept for the keys released after,
  // up to this much memory: a long line that many keys report is read once
  // and written from memory.
  size_t Pieces = size_t{16} << 20;
  // A piece is kept once it has been asked for this many times, while
  // twice as many keys are still to come: reading it into fresh memory
  // costs about as much as the system copying it eight times.
  uint8_t KeepAfter = 8;
};

class RecordQueue {
 public:
  // streams: the number of keys; spill_base: the name the spill file is
  // made from (the result file's); limits: the memory for records and for
  // pieces kept; sample: the file that pieces held by place are read back
  // from; faults: the plan of failures the spill file is made under.
  RecordQueue(File& out, int32_t streams, std::string spill_base,
              const HoldLimits& limits = {}, File* sample = nullptr,
              IoFaults* faults = nullptr);
  ~RecordQueue();
  RecordQueue(const RecordQueue&) = delete;
  RecordQueue& operator=(const RecordQueue&) = delete;

  // Holds n bytes more for key k.
  void Hold(int32_t k, const void* bytes, size_t n);
  // Holds for key k the n bytes of the sample from offset on, by their
  // place: they are read from the sample again when released.
  void HoldSample(int32_t k, int64_t offset, size_t n);
  // Whether anything is held for key k.
  bool Holds(int32_t k) const;
  // Writes everything held for key k to the output, in the order it was
  // held, and forgets it.
  void Release(int32_t k);
  // Removes the spill file (when there is one).
  void Close();

  // For the tests: memory taken by what is held, and the name the spill
  // file was made under ("" while there is none).
  size_t HeldInMemory() const { return in_memory_; }
  const std::string& SpillPath() const { return spill_path_; }

 private:
  struct Stream {
    std::string memory;  // the entries held after the last spilled chunk
    size_t last_entry = std::string::npos;  // where the last one starts
    // The last entry while it is open: its kind, its length (written into
    // its head when it is sealed) and, for a piece, its offset.
    char last_kind = 0;
    uint32_t last_length = 0;
    int64_t last_offset = 0;
    int64_t last_chunk = -1;  // offset of its last chunk in the spill file
  };
  class MemorySource;
  class SpillSource;

  // Opens an entry of the kind for key k, or extends its last one; the
  // bytes of a bytes entry are appended.
  void Extend(Stream& s, char kind, int64_t offset, const char* bytes,
              size_t n);
  // Writes the open entry's length into its head.
  void Seal(Stream& s);
  void Account(size_t before, const Stream& s);
  void SpillAll();
  void OpenSpill();
  template <typename Source>
  void WriteEntries(Source& source, uint64_t length);
  void CopySample(int64_t offset, uint32_t n);
  // The n bytes from offset when a kept piece holds them, or nullptr.
  const char* KeptBytes(int64_t offset, uint32_t n) const;
  std::vector<char>& Buffer();

  File& out_;
  std::vector<Stream> streams_;
  std::string spill_base_;
  std::string spill_path_;
  std::unique_ptr<File> spill_;
  int spill_attempts_ = 0;  // spills that tried to make the file
  int64_t spill_end_ = 0;
  size_t in_memory_ = 0;
  size_t memory_cap_;
  // The memory a stream keeps for itself: twice its part of the cap, as
  // streams rarely fill their part evenly.
  size_t share_;
  File* sample_;
  IoFaults* faults_;
  std::vector<char> buffer_;         // spilled records read back
  std::vector<char> sample_buffer_;  // pieces of the sample read back
  // Pieces of the sample read back, by their offset: those asked for
  // keep_after_ times are kept, up to pieces_cap_ bytes (keys are released
  // one after the other, each in sample order: the pieces kept first are
  // met again). seen_ counts how often the pieces not kept were asked for,
  // by where they start, for up to kMaxSeen of them.
  struct Piece {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  static constexpr size_t kMaxSeen = size_t{1} << 16;
  std::map<int64_t, Piece> pieces_;
  std::unordered_map<int64_t, uint8_t> seen_;
  size_t releasing_ = 0;  // the key being released
  size_t pieces_cap_;
  uint8_t keep_after_;
  size_t pieces_held_ = 0;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_RECORD_QUEUE_H_
