#include "search/record_queue.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/platform.h"

namespace seeker {

namespace {

// An entry: its kind, its length (uint32), then for bytes the bytes, for
// a piece of the sample its offset there (int64).
constexpr char kBytesEntry = 'b';
constexpr char kSampleEntry = 's';
constexpr size_t kEntryHead = 1 + sizeof(uint32_t);
constexpr size_t kSampleEntrySize = kEntryHead + sizeof(int64_t);
constexpr uint32_t kMaxEntry = std::numeric_limits<uint32_t>::max();

constexpr std::string_view kSpillEnded = "the file of held records ended early";

// Held records are read back through this much memory.
constexpr size_t kCopyBuffer = size_t{256} << 10;

// A chunk of the spill file: the offset of the key's chunk before it (-1
// for none), the length of its entries, then the entries.
constexpr size_t kChunkHead = sizeof(int64_t) + sizeof(uint64_t);

// The spill file's names tried, one after the other: <result>.held,
// <result>.held1, ... Its name is given up as soon as it is made, so only a
// file of someone else's holds one; a few are enough.
constexpr int kSpillNames = 16;
// Spills that find no file to go to before the records stay in memory for
// good: a folder that takes no new file rarely starts to take one.
constexpr int kSpillAttempts = 3;

}  // namespace

// The entries of a stream still in memory.
class RecordQueue::MemorySource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
  void Read(void* bytes, size_t n) {
    std::memcpy(bytes, rest_.data(), n);
    rest_.remove_prefix(n);
  }
  void CopyTo(File& out, size_t n) {
    out.Write(rest_.data(), n);
    rest_.remove_prefix(n);
  }

 private:
  std::string_view rest_;
};

// The entries of a chunk in the spill file, read through a buffer of their
// own from the place where the chunk's entries start to its end.
class RecordQueue::SpillSource {
 public:
  SpillSource(RecordQueue& queue, int64_t from, uint64_t length)
      : queue_(queue), next_(from), left_(length) {}
  void Read(void* bytes, size_t n) {
    char* to = static_cast<char*>(bytes);
    while (n > 0) {
      const size_t m = Take(n);
      std::memcpy(to, queue_.buffer_.data() + at_, m);
      Drop(m);
      to += m;
      n -= m;
    }
  }
  void CopyTo(File& out, size_t n) {
    while (n > 0) {
      const size_t m = Take(n);
      out.Write(queue_.buffer_.data() + at_, m);
      Drop(m);
      n -= m;
    }
  }

 private:
  // Makes bytes ready in the buffer; how many of the n wanted.
  size_t Take(size_t n) {
    if (at_ == end_) {
      std::vector<char>& buffer = queue_.Buffer();
      const size_t m =
          static_cast<size_t>(std::min<uint64_t>(left_, buffer.size()));
      if (m == 0) {
        FailIoReason("read", queue_.spill_path_, kSpillEnded);
      }
      queue_.spill_->ReadAt(next_, buffer.data(), m, kSpillEnded);
      next_ += static_cast<int64_t>(m);
      left_ -= m;
      at_ = 0;
      end_ = m;
    }
    return std::min(n, end_ - at_);
  }
  void Drop(size_t m) { at_ += m; }

  RecordQueue& queue_;
  int64_t next_;   // where the bytes not yet in the buffer start
  uint64_t left_;  // how many of them belong to the chunk
  size_t at_ = 0;  // the buffer's bytes at_..end_ are still to be taken
  size_t end_ = 0;
};

RecordQueue::RecordQueue(File& out, int32_t streams, std::string spill_base,
                         const HoldLimits& limits, File* sample,
                         IoFaults* faults)
    : out_(out),
      streams_(static_cast<size_t>(streams)),
      spill_base_(std::move(spill_base)),
      memory_cap_(limits.Memory),
      share_(2 * limits.Memory /
             std::max<size_t>(1, static_cast<size_t>(streams))),
      sample_(sample),
      faults_(faults),
      pieces_cap_(limits.Pieces),
      keep_after_(limits.KeepAfter) {}

// The spill file goes with its File, without a word: the run is ending.
RecordQueue::~RecordQueue() = default;

void RecordQueue::Close() {
  pieces_.clear();
  seen_.clear();
  pieces_held_ = 0;
  if (spill_ == nullptr) return;
  spill_->Close();
  spill_.reset();
  spill_path_.clear();
}

bool RecordQueue::Holds(int32_t k) const {
  const Stream& s = streams_[k];
  return !s.memory.empty() || s.last_chunk >= 0;
}

void RecordQueue::Extend(Stream& s, char kind, int64_t offset,
                         const char* bytes, size_t n) {
  const size_t payload = kind == kBytesEntry ? n : 0;
  // The open entry is known from the stream, not read from its head.
  if (s.last_entry != std::string::npos && s.last_kind == kind) {
    // A piece of the sample joins the last one when it follows it there.
    const bool follows =
        kind == kBytesEntry || s.last_offset + s.last_length == offset;
    if (follows && n <= kMaxEntry - s.last_length) {
      s.last_length += static_cast<uint32_t>(n);
      s.memory.append(bytes, payload);
      return;
    }
  }
  Seal(s);
  s.last_entry = s.memory.size();
  s.last_kind = kind;
  s.last_length = static_cast<uint32_t>(n);
  s.last_offset = offset;
  char head[kSampleEntrySize];
  head[0] = kind;
  std::memcpy(head + kEntryHead, &offset, sizeof offset);
  s.memory.append(head, kind == kBytesEntry ? kEntryHead : kSampleEntrySize);
  s.memory.append(bytes, payload);
}

void RecordQueue::Seal(Stream& s) {
  if (s.last_entry == std::string::npos) return;
  std::memcpy(s.memory.data() + s.last_entry + 1, &s.last_length,
              sizeof s.last_length);
}

void RecordQueue::Account(size_t before, const Stream& s) {
  in_memory_ += s.memory.size() - before;
  if (in_memory_ > memory_cap_) SpillAll();
}

void RecordQueue::Hold(int32_t k, const void* bytes, size_t n) {
  Stream& s = streams_[k];
  // A stream takes its share at once rather than growing into it.
  if (s.memory.capacity() < share_) s.memory.reserve(share_);
  const size_t before = s.memory.size();
  // An entry holds at most 4 GB; a longer hold takes several.
  for (const char* from = static_cast<const char*>(bytes); n > 0;) {
    const size_t m = std::min<size_t>(n, kMaxEntry);
    Extend(s, kBytesEntry, 0, from, m);
    from += m;
    n -= m;
  }
  Account(before, s);
}

void RecordQueue::HoldSample(int32_t k, int64_t offset, size_t n) {
  Stream& s = streams_[k];
  const size_t before = s.memory.size();
  while (n > 0) {
    const size_t m = std::min<size_t>(n, kMaxEntry);
    Extend(s, kSampleEntry, offset, nullptr, m);
    offset += static_cast<int64_t>(m);
    n -= m;
  }
  Account(before, s);
}

void RecordQueue::OpenSpill() {
  if (spill_attempts_ == kSpillAttempts) return;
  ++spill_attempts_;
  // Created exclusively under a name beside the result file that no file
  // has, never through a link, and held by no name once made.
  for (int n = 0; n < kSpillNames; ++n) {
    std::string path = spill_base_ + ".held";
    if (n > 0) path += std::to_string(n);
    auto file = std::make_unique<File>(faults_);
    if (!file->CreateTemporary(path)) continue;
    spill_ = std::move(file);
    spill_path_ = path;
    return;
  }
}

void RecordQueue::SpillAll() {
  if (spill_ == nullptr) OpenSpill();
  // Without a spill file the records stay in memory: none is lost.
  if (spill_ == nullptr) return;
  spill_->Seek(spill_end_);
  size_t kept_beyond = 0;
  for (Stream& s : streams_) {
    if (s.memory.empty()) continue;
    Seal(s);
    const uint64_t length = s.memory.size();
    char head[kChunkHead];
    std::memcpy(head, &s.last_chunk, sizeof(int64_t));
    std::memcpy(head + sizeof(int64_t), &length, sizeof(uint64_t));
    spill_->Write(head, kChunkHead);
    spill_->Write(s.memory);
    s.last_chunk = spill_end_;
    spill_end_ += static_cast<int64_t>(kChunkHead + length);
    // A stream keeps its memory for what comes next, up to its share, and
    // beyond it while all kept beyond the shares stays within half the
    // cap: giving memory back and taking it again costs more than holding
    // it, and a key with many hits has many again.
    const size_t capacity = s.memory.capacity();
    const size_t beyond = capacity > share_ ? capacity - share_ : 0;
    if (kept_beyond + beyond <= memory_cap_ / 2) {
      kept_beyond += beyond;
      s.memory.clear();
    } else {
      std::string().swap(s.memory);
    }
    s.last_entry = std::string::npos;
  }
  in_memory_ = 0;
}

std::vector<char>& RecordQueue::Buffer() {
  if (buffer_.empty()) buffer_.resize(kCopyBuffer);
  return buffer_;
}

const char* RecordQueue::KeptBytes(int64_t offset, uint32_t n) const {
  auto it = pieces_.upper_bound(offset);
  if (it == pieces_.begin()) return nullptr;
  --it;
  const uint64_t from = static_cast<uint64_t>(offset - it->first);
  if (from + n > it->second.size) return nullptr;
  return it->second.bytes.get() + from;
}

void RecordQueue::CopySample(int64_t offset, uint32_t n) {
  if (const char* kept = KeptBytes(offset, n)) {
    out_.Write(kept, n);
    return;
  }
  // A piece is kept when it has been asked for often and many keys are
  // still to come: reading it into fresh memory costs about as much as the
  // system copying it eight times.
  if (n <= pieces_cap_ - pieces_held_ && !pieces_.contains(offset)) {
    auto seen = seen_.find(offset);
    const bool worth = releasing_ + 2 * size_t{keep_after_} < streams_.size();
    if (seen != seen_.end() && ++seen->second >= keep_after_ && worth) {
      seen_.erase(seen);
      Piece& piece = pieces_[offset];
      piece.bytes = std::make_unique_for_overwrite<char[]>(n);
      piece.size = n;
      sample_->ReadAt(offset, piece.bytes.get(), n);
      pieces_held_ += n;
      out_.Write(piece.bytes.get(), n);
      return;
    }
    if (seen == seen_.end() && seen_.size() < kMaxSeen) seen_[offset] = 1;
  }
  // Not through buffer_: that may hold the rest of a spilled chunk.
  out_.WriteFrom(*sample_, offset, n, sample_buffer_);
}

template <typename Source>
void RecordQueue::WriteEntries(Source& source, uint64_t length) {
  while (length > 0) {
    char head[kSampleEntrySize];
    source.Read(head, kEntryHead);
    uint32_t n = 0;
    std::memcpy(&n, head + 1, sizeof n);
    if (head[0] == kSampleEntry) {
      int64_t offset = 0;
      source.Read(&offset, sizeof offset);
      CopySample(offset, n);
      length -= kSampleEntrySize;
    } else {
      source.CopyTo(out_, n);
      length -= kEntryHead + n;
    }
  }
}

void RecordQueue::Release(int32_t k) {
  Stream& s = streams_[k];
  releasing_ = static_cast<size_t>(k);
  if (s.last_chunk >= 0) {
    // The chunks are linked from the last to the first: where each one's
    // entries start, and their length.
    std::vector<std::pair<int64_t, uint64_t>> chunks;
    for (int64_t at = s.last_chunk; at >= 0;) {
      char head[kChunkHead];
      spill_->ReadAt(at, head, kChunkHead, kSpillEnded);
      uint64_t length = 0;
      std::memcpy(&length, head + sizeof(int64_t), sizeof length);
      chunks.emplace_back(at + static_cast<int64_t>(kChunkHead), length);
      std::memcpy(&at, head, sizeof at);
    }
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
      SpillSource spilled(*this, it->first, it->second);
      WriteEntries(spilled, it->second);
    }
    s.last_chunk = -1;
  }
  Seal(s);
  MemorySource held(s.memory);
  WriteEntries(held, s.memory.size());
  in_memory_ -= s.memory.size();
  std::string().swap(s.memory);
  s.last_entry = std::string::npos;
}

}  // namespace seeker
