#include "search/record_queue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace seeker {

namespace {

// A chunk of the spill file: the offset of the key's chunk before it (-1
// for none), its length, then its bytes.
constexpr size_t kChunkHead = sizeof(int64_t) + sizeof(uint32_t);

bool Exists(const std::string& path) {
  File probe;
  return probe.OpenRead(path);
}

}  // namespace

RecordQueue::RecordQueue(File& out, int32_t streams, std::string spill_base,
                         size_t memory_cap)
    : out_(out),
      streams_(static_cast<size_t>(streams)),
      spill_base_(std::move(spill_base)),
      memory_cap_(memory_cap) {}

RecordQueue::~RecordQueue() {
  if (spill_path_.empty()) return;
  spill_.reset();  // closes without a word: the run is ending anyway
  std::remove(spill_path_.c_str());
}

void RecordQueue::Close() {
  if (spill_path_.empty()) return;
  spill_->Close();
  spill_.reset();
  std::remove(spill_path_.c_str());
  spill_path_.clear();
}

bool RecordQueue::Holds(int32_t k) const {
  const Stream& s = streams_[k];
  return !s.memory.empty() || s.last_chunk >= 0;
}

void RecordQueue::Hold(int32_t k, const void* bytes, size_t n) {
  streams_[k].memory.append(static_cast<const char*>(bytes), n);
  in_memory_ += n;
  if (in_memory_ > memory_cap_) SpillAll();
}

void RecordQueue::OpenSpill() {
  // A name beside the result file that no file has yet.
  for (int n = 0; n < 1000; ++n) {
    std::string path = spill_base_ + ".held";
    if (n > 0) path += std::to_string(n);
    if (Exists(path)) continue;
    auto file = std::make_unique<File>();
    if (!file->CreateForUpdate(path)) return;
    spill_ = std::move(file);
    spill_path_ = path;
    return;
  }
}

void RecordQueue::SpillAll() {
  if (spill_path_.empty()) OpenSpill();
  // Without a spill file the records stay in memory: none is lost.
  if (spill_path_.empty()) return;
  spill_->Seek(spill_end_);
  for (Stream& s : streams_) {
    if (s.memory.empty()) continue;
    // A chunk is at most 4 GB; memory_cap_ keeps it far below.
    const uint32_t length = static_cast<uint32_t>(s.memory.size());
    char head[kChunkHead];
    std::memcpy(head, &s.last_chunk, sizeof(int64_t));
    std::memcpy(head + sizeof(int64_t), &length, sizeof(uint32_t));
    spill_->Write(head, kChunkHead);
    spill_->Write(s.memory);
    s.last_chunk = spill_end_;
    spill_end_ += static_cast<int64_t>(kChunkHead + length);
    std::string().swap(s.memory);
  }
  in_memory_ = 0;
}

void RecordQueue::ReadSpill(void* bytes, size_t n) {
  if (spill_->Read(bytes, n) != n) {
    FailIoReason("read", spill_path_, "the file of held records ended early");
  }
}

void RecordQueue::Release(int32_t k) {
  Stream& s = streams_[k];
  if (s.last_chunk >= 0) {
    // The chunks are linked from the last to the first.
    std::vector<int64_t> chunks;
    for (int64_t at = s.last_chunk; at >= 0;) {
      chunks.push_back(at);
      char head[kChunkHead];
      spill_->Seek(at);
      ReadSpill(head, kChunkHead);
      std::memcpy(&at, head, sizeof(int64_t));
    }
    std::vector<char> buffer(size_t{64} << 10);
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
      char head[kChunkHead];
      spill_->Seek(*it);
      ReadSpill(head, kChunkHead);
      uint32_t left = 0;
      std::memcpy(&left, head + sizeof(int64_t), sizeof(uint32_t));
      while (left > 0) {
        const size_t n = std::min<size_t>(left, buffer.size());
        ReadSpill(buffer.data(), n);
        out_.Write(buffer.data(), n);
        left -= static_cast<uint32_t>(n);
      }
    }
    s.last_chunk = -1;
  }
  out_.Write(s.memory);
  in_memory_ -= s.memory.size();
  std::string().swap(s.memory);
}

}  // namespace seeker
