// The comparison entries: CompareShort for the words of a Normal key file,
// CompareLong for the long key. Each sets Scan.Similarity (first to 0) and,
// where the method does, Scan.Offset and Scan.Frame.
#ifndef SEEKER_SEARCH_COMPARE_DISPATCH_H_
#define SEEKER_SEARCH_COMPARE_DISPATCH_H_

#include "search/search_context.h"

namespace seeker {

// Compares Scan.SampleWord (converted) with the key word: the active key,
// or for the backward search its reversed copy.
void CompareShort(SearchContext& ctx, const KeyRecord& key);
// Compares the ring span Scan.SWord with the long key.
void CompareLong(SearchContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_COMPARE_DISPATCH_H_
