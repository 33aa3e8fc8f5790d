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

// The frame of a hit in the ring: from the first byte of the word's
// character `first` to the last byte of its character `last` (1-based
// places of the word that begins at Scan.SWord.Start; bytes in a
// Windows-1250 sample, characters in a UTF-8 one).
Span FrameInRing(const SearchContext& ctx, int32_t first, int32_t last);

}  // namespace seeker

#endif  // SEEKER_SEARCH_COMPARE_DISPATCH_H_
