// Input/output failures on purpose, for tests: a plan that makes the Nth
// write or the Nth read of the analyser's files fail as a system fails
// them (a full disk, a device error, a read that delivers nothing early).
// The plain program runs without one.
#ifndef CONTENTSCAN_IO_FAULTS_H_
#define CONTENTSCAN_IO_FAULTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace contentscan {

enum class IoFault {
  kNone,
  kNoSpace,    // the write fails with ENOSPC
  kIoError,    // the write or read fails with EIO
  kShortRead,  // the read delivers nothing, without an error
};

// Writes and reads are counted over all files of the run, in the order they
// happen: a write is one block written or one flush of a file being
// written, a read one block read. Every step is noted, so a test can tell
// what a file held before the step that failed.
struct IoFaults {
  struct Step {
    bool Write = false;
    std::string File;  // the name the failure message gives
    size_t Bytes = 0;  // written (0 for a flush), or delivered by a read
  };

  IoFault OnWrite = IoFault::kNone;
  int64_t WriteNumber = 0;  // 1-based number of the write that fails
  IoFault OnRead = IoFault::kNone;
  int64_t ReadNumber = 0;  // 1-based number of the read that fails
  int64_t Writes = 0;      // counted so far
  int64_t Reads = 0;
  std::vector<Step> Steps;

  // Counts a write; the fault it must show, or kNone.
  IoFault CountWrite(const std::string& file, size_t bytes) {
    Steps.push_back({true, file, bytes});
    return ++Writes == WriteNumber ? OnWrite : IoFault::kNone;
  }
  // Counts a read; the fault it must show, or kNone.
  IoFault CountRead(const std::string& file) {
    Steps.push_back({false, file, 0});
    return ++Reads == ReadNumber ? OnRead : IoFault::kNone;
  }
};

}  // namespace contentscan

#endif  // CONTENTSCAN_IO_FAULTS_H_
