// SeekBackward: the last hit (LastHit) or the hit before the previous one
// (PredHit), found by reading the sample from an end point towards its
// start in blocks of the ring's size.
#ifndef SEEKER_BACKWARD_SEEK_BACKWARD_H_
#define SEEKER_BACKWARD_SEEK_BACKWARD_H_

#include "params/error_code.h"
#include "search/search_context.h"

namespace seeker {

// Always returns 0; leaves HitFound, Sample.WorkPos, the result file and
// the position file.
[[nodiscard]] ErrorCode SeekBackward(SearchContext& ctx);

}  // namespace seeker

#endif  // SEEKER_BACKWARD_SEEK_BACKWARD_H_
