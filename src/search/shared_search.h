// SearchForwardShared: the forward search of many keys in one pass over the
// sample. It writes what SearchForward, called once per key in key order,
// would write: the same result file byte for byte (the records of a key
// after those of every earlier key, in sample order within a key), and the
// same position file.
//
// For runs of Normal keys with SeekingMethod FirstHit or AllHits, a
// CollectionState of KeyState (or AntiKeyState with FirstHit), and TestLevel
// 0: no search of theirs ends in an error code or shows a box.
#ifndef SEEKER_SEARCH_SHARED_SEARCH_H_
#define SEEKER_SEARCH_SHARED_SEARCH_H_

#include <cstddef>

#include "search/key_index.h"
#include "search/record_queue.h"
#include "search/search_context.h"

namespace seeker {

// Whether the run's keys may be sought together by SearchForwardShared.
bool SharesOnePass(const ParameterSet& params);

// Seeks every key of `keys` from the start of the sample; each key's
// search sees the settings of ctx and the key's own plan. hold: how the
// records of keys that wait for earlier keys are held.
void SearchForwardShared(SearchContext& ctx, const KeySet& keys,
                         const HoldLimits& hold = {});

}  // namespace seeker

#endif  // SEEKER_SEARCH_SHARED_SEARCH_H_
