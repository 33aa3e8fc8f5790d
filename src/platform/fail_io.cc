#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file.h"
#include "platform/platform.h"

namespace seeker {

namespace {

// Set once before any thread starts, read only when the program ends.
IoFailureStyle failure_style;

}  // namespace

void SetIoFailureStyle(const IoFailureStyle& style) { failure_style = style; }

[[noreturn]] void FailIoReason(std::string_view operation,
                               std::string_view file, std::string_view reason) {
  std::fprintf(stderr, "%s: %.*s failed on %.*s: %.*s\n", failure_style.Program,
               static_cast<int>(operation.size()), operation.data(),
               static_cast<int>(file.size()), file.data(),
               static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
  // The files of the run are left as they are; only the temporary ones,
  // which no one would ever look at, go.
  RemoveTemporaryFiles();
  std::_Exit(failure_style.Status);
}

[[noreturn]] void FailIo(std::string_view operation, std::string_view file,
                         int errno_value) {
  FailIoReason(operation, file, std::strerror(errno_value));
}

}  // namespace seeker
