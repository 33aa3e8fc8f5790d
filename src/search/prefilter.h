// The cheap measures that may turn a sample word away before it is
// compared, and the simple comparison methods (substring, quantitative).
#ifndef SEEKER_SEARCH_PREFILTER_H_
#define SEEKER_SEARCH_PREFILTER_H_

#include "run/run_context.h"

namespace seeker {

// The length measure of the forward search: sets Scan.LengthScore and says
// whether the word (Scan.SampleLength long) passes.
bool PassLengthFilter(RunContext& ctx);
// The length measure of the backward search: sets Scan.LengthScore from
// Scan.SampleWord; the caller goes on only when it reaches the limit.
void MeasureLength(RunContext& ctx);
// Sets Scan.CharsetScore from Scan.SampleWord and the key's character set.
void MeasureCharset(RunContext& ctx);

// The comparison methods; each sets Scan.Similarity (and Scan.Offset).
void SubStringShort(RunContext& ctx);
void SubStringLong(RunContext& ctx);
void QuantitativeMeasure(RunContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_PREFILTER_H_
