// The three blocks of the comparison trace: the header when a comparison
// starts, a step block at every entry of the matcher, the result block when
// it ends. The caller holds the comparison record and calls them only with
// a trace to write to; each block checks its own TestLevel.
#ifndef SEEKER_ASSOC_TRACE_BLOCKS_H_
#define SEEKER_ASSOC_TRACE_BLOCKS_H_

#include <cstdint>

#include "assoc/compare.h"
#include "assoc/compare_trace.h"
#include "params/parameter_set.h"

namespace seeker {

enum class AcmId { kAPBF, kAPSF, kAPSFR };

// The comparison record as the trace reads it.
//   aPBF:   key positions KeyFirst..KeyLast of the long key's block against
//           the ring indices SectionFirst..SectionLast (Wrapped when the
//           span passes the end of the ring); Work is SampleFunct.
//   aPSF:   key positions 1..KeyLength against the sample-word positions
//           SectionFirst..SectionLast; Work is indexed by word position.
//   aPSF_R: the sample-word positions SectionFirst..SectionLast against key
//           positions 1..KeyLength; Work (KeyFunction) is indexed by key
//           position.
struct TraceRecord {
  AcmId Id = AcmId::kAPSF;
  const ParameterSet* Params = nullptr;
  TraceSources Sources;
  int32_t KeyFirst = 1;
  int32_t KeyLast = 0;
  int32_t SectionFirst = 1;
  int32_t SectionLast = 0;
  bool Wrapped = false;
  int32_t KeyLength = 0;
  int32_t SampleLength = 0;  // positions of the section (aPSF_R: compared)
  KeyPlan Plan;              // the key's: joker, frames and their length
  int64_t LineNumber = 0;    // Line.Num + 1
  int32_t RekursionNum = 0;
  const int32_t* Work = nullptr;
};

void WriteHeaderBlock(TraceOutput& out, TraceRecord& record);
void WriteStepBlock(TraceOutput& out, TraceRecord& record, int32_t from,
                    int32_t to, int32_t start);
void WriteResultBlock(TraceOutput& out, const TraceRecord& record,
                      const CompareTerms& terms);

}  // namespace seeker

#endif  // SEEKER_ASSOC_TRACE_BLOCKS_H_
