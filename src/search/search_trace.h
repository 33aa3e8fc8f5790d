// The search trace: after the forward search of a key, a box with the key,
// the main parameters, the positions the scan ended with and, when the
// last comparison reached the limit, the sample text that was found.
#ifndef SEEKER_SEARCH_SEARCH_TRACE_H_
#define SEEKER_SEARCH_SEARCH_TRACE_H_

#include "search/search_context.h"

namespace seeker {

// Builds the box text in ctx.Messages and shows it ("Information"). The
// key line shows the long key, or for a Normal key file the current key
// word; the found text is cut to 255 characters.
void ShowSearchTrace(SearchContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_SEARCH_TRACE_H_
