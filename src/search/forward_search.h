// SearchForward: seeks the active key in the sample from Sample.WorkPos to
// the end of the file, through the ring, cutting the sample into lines and
// words and recording the hits the parameters ask for.
#ifndef SEEKER_SEARCH_FORWARD_SEARCH_H_
#define SEEKER_SEARCH_FORWARD_SEARCH_H_

#include "params/error_code.h"
#include "run/run_context.h"

namespace seeker {

// Returns 0, 8 (no memory for the long comparison's work array) or 16
// (NextHit with a work position beyond the end of the sample).
[[nodiscard]] ErrorCode SearchForward(RunContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_FORWARD_SEARCH_H_
