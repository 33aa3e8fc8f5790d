// Searches many files on several threads and prints their output in the
// order of the files, byte for byte as one thread would print it.
//
// Each file has a slot. The output of the file whose turn it is goes
// straight to standard output (so the first file streams as it is
// searched); the others' output waits in their slots until their turn
// comes: when a file is done, the slots after it that are done too are
// printed, and the next one not done streams from then on. Standard error
// is kept in the same order, apart from standard output.
#ifndef SEEKER_TERPIX_ORDERED_RUN_H_
#define SEEKER_TERPIX_ORDERED_RUN_H_

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "terpix/printer.h"

namespace seeker::terpix {

class OrderedOutput {
 public:
  OrderedOutput(std::FILE* out, std::FILE* err, size_t files)
      : out_(out), err_(err), slots_(files) {}
  // Bytes of file `index` for standard output, or for standard error.
  void Write(size_t index, bool error, std::string_view bytes);
  // File `index` has no more to write.
  void Finish(size_t index);

 private:
  struct Slot {
    std::string Out;
    std::string Err;
    bool Done = false;
  };
  void Put(bool error, std::string_view bytes);

  std::FILE* out_;
  std::FILE* err_;
  std::mutex lock_;
  std::vector<Slot> slots_;
  size_t head_ = 0;  // the file whose output streams
};

// What the search of one file gives.
struct FileOutcome {
  int64_t Hits = 0;
  bool Failed = false;
};

// Searches file `index`, writing what it prints to out and err.
using SearchOneFile =
    std::function<FileOutcome(size_t index, TextOut& out, TextOut& err)>;

struct RunOutcome {
  int64_t Hits = 0;
  bool Failed = false;
};

// Searches the files 0..files-1 on `jobs` threads (1: on this thread
// alone). Once `stop` is set, the files not yet begun are skipped.
RunOutcome SearchInOrder(size_t files, int32_t jobs,
                         const SearchOneFile& search, std::FILE* out,
                         std::FILE* err,
                         const std::atomic<bool>* stop = nullptr);

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_ORDERED_RUN_H_
