/*
 * Workers take file indices one at a time from a shared counter. Each worker searches a file
 * through two SlotOut writers into OrderedOutput, then calls Finish for that index. OrderedOutput
 * writes the head file's bytes at once and buffers the other files' bytes, all under one mutex.
 * Totals are merged under a second lock.
 */
#include "terpix/ordered_run.h"

#include <algorithm>
#include <thread>

namespace seeker::terpix {
namespace {

// The writes of one file's search, into its slot.
class SlotOut : public TextOut {
 public:
  SlotOut(OrderedOutput& output, size_t index, bool error)
      : output_(output), index_(index), error_(error) {}
  void Write(std::string_view bytes) override {
    output_.Write(index_, error_, bytes);
  }

 private:
  OrderedOutput& output_;
  size_t index_;
  bool error_;
};

}  // namespace

void OrderedOutput::Put(bool error, std::string_view bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), error ? err_ : out_);
}

void OrderedOutput::Write(size_t index, bool error, std::string_view bytes) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (index == head_) {
    // Flushing standard output first keeps this file's earlier output ahead of its error text when
    // both streams reach one place.
    if (error) std::fflush(out_);
    Put(error, bytes);
    return;
  }
  (error ? slots_[index].Err : slots_[index].Out).append(bytes);
}

void OrderedOutput::Finish(size_t index) {
  const std::lock_guard<std::mutex> hold(lock_);
  slots_[index].Done = true;
  // Moves the head past each finished slot. For example, slots 1 and 2 are finished and buffered;
  // finishing 0 prints 1's buffers, then 2's, and leaves the head at 3, which streams directly
  // from then on.
  while (head_ < slots_.size() && slots_[head_].Done) {
    ++head_;
    if (head_ == slots_.size()) break;
    Slot& next = slots_[head_];
    Put(false, next.Out);
    if (!next.Err.empty()) std::fflush(out_);
    Put(true, next.Err);
    // Swapping with an empty string frees the buffers' memory, which clear would keep.
    std::string().swap(next.Out);
    std::string().swap(next.Err);
  }
}

RunOutcome SearchInOrder(size_t files, int32_t jobs,
                         const SearchOneFile& search, std::FILE* out,
                         std::FILE* err, const std::atomic<bool>* stop) {
  OrderedOutput output(out, err, files);
  std::mutex totals_lock;
  RunOutcome totals;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t index = next++; index < files; index = next++) {
      FileOutcome outcome;
      // A skipped file still reaches Finish, so the head moves past it and later output is not
      // held back.
      if (stop == nullptr || !stop->load()) {
        SlotOut file_out(output, index, false);
        SlotOut file_err(output, index, true);
        outcome = search(index, file_out, file_err);
      }
      output.Finish(index);
      const std::lock_guard<std::mutex> hold(totals_lock);
      totals.Hits += outcome.Hits;
      totals.Failed = totals.Failed || outcome.Failed;
    }
  };
  // A jobs value below 1 counts as one thread, and there are never more threads than files.
  const size_t threads =
      std::min(files, static_cast<size_t>(std::max<int32_t>(jobs, 1)));
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& thread : pool) thread.join();
  }
  std::fflush(out);
  return totals;
}

}  // namespace seeker::terpix
