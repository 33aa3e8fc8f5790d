#include "backward/seek_backward.h"

namespace seeker {

ErrorCode SeekBackward(RunContext&) { return kOk; }

}  // namespace seeker
