#include "search/forward_search.h"

namespace seeker {

ErrorCode SearchForward(RunContext&) { return kOk; }

}  // namespace seeker
