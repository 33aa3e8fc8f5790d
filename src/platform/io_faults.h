// Input/output failures on purpose, for tests: a plan that makes the Nth
// write or the Nth read of the files opened under it fail the way a system
// fails them (a full disk, a device error, a file that ends early).
#ifndef SEEKER_PLATFORM_IO_FAULTS_H_
#define SEEKER_PLATFORM_IO_FAULTS_H_

#include <cstdint>

namespace seeker {

enum class IoFault {
  kNone,
  kNoSpace,    // the write fails with ENOSPC
  kIoError,    // the write or read fails with EIO
  kShortRead,  // the read delivers less than it could, without an error
};

// Writes and reads are counted over all files that share the plan, in the
// order they happen; a write is one Write, Flush or Close of a file being
// written, a read one block, line or end-of-file test of a file being read.
struct IoFaults {
  IoFault OnWrite = IoFault::kNone;
  int64_t WriteNumber = 0;  // 1-based number of the write that fails
  IoFault OnRead = IoFault::kNone;
  int64_t ReadNumber = 0;  // 1-based number of the read that fails
  int64_t Writes = 0;      // counted so far
  int64_t Reads = 0;
  int64_t Syncs = 0;  // flushes to the device done

  // Counts a write; the fault it must show, or kNone.
  IoFault NextWrite() {
    return ++Writes == WriteNumber ? OnWrite : IoFault::kNone;
  }
  // Counts a read; the fault it must show, or kNone.
  IoFault NextRead() { return ++Reads == ReadNumber ? OnRead : IoFault::kNone; }
};

}  // namespace seeker

#endif  // SEEKER_PLATFORM_IO_FAULTS_H_
