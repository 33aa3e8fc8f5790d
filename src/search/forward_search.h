// SearchForward: seeks the active key in the sample from Sample.WorkPos to
// the end of the file, through the ring, cutting the sample into lines and
// words and recording the hits the parameters ask for.
#ifndef SEEKER_SEARCH_FORWARD_SEARCH_H_
#define SEEKER_SEARCH_FORWARD_SEARCH_H_

#include "params/error_code.h"
#include "search/search_context.h"

namespace seeker {

// How the bytes are scanned. All give the same state and output: the fast
// path takes runs of plain bytes 64 at a time and turns away words of a
// length the key cannot accept before any call; the byte path applies the
// byte rules one byte at a time. The fast path classifies its 64 bytes in
// blocks of 16 where the build has SSE2; kFastByTable is the same path with
// one table lookup per byte, as on other processors. Tests force the other
// paths to compare them.
enum class ScanPath { kFast, kFastByTable, kByteByByte };

// Returns 0, 8 (no memory for the long comparison's work array) or 16
// (NextHit with a work position beyond the end of the sample).
[[nodiscard]] ErrorCode SearchForward(SearchContext& ctx,
                                      ScanPath path = ScanPath::kFast);

// Makes SampleSize known for a sample that is a stream, reading past what
// is left of it; nothing for a file whose size is known.
void KnowSampleSize(SearchContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_FORWARD_SEARCH_H_
