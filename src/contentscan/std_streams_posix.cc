// POSIX streams have no text mode: their bytes pass unchanged already.
#include "std_streams.h"

namespace contentscan {

void KeepStreamBytes() {}

}  // namespace contentscan
