// Pieces of the comparisons below their entries: the frame step of the
// long form, and a test hook on the matcher (the calls one comparison makes,
// in order, and how deep they nested), which the comparisons take as an
// optional pointer; when it is null, nothing is recorded.
#ifndef SEEKER_ASSOC_COMPARE_DETAIL_H_
#define SEEKER_ASSOC_COMPARE_DETAIL_H_

#include <cstdint>
#include <vector>

#include "assoc/compare.h"

namespace seeker {

struct SectionCall {
  int32_t From = 0;
  int32_t To = 0;
  int32_t Start = 0;
  friend bool operator==(const SectionCall&, const SectionCall&) = default;
};

struct MatcherProbe {
  bool RecordCalls = true;         // false: count only
  std::vector<SectionCall> Calls;  // (from, to, start) of every call
  int64_t CallCount = 0;           // calls, the first one included
  int32_t MaxPending = 0;          // deepest stack of suspended callers
};

// The comparisons of compare.h, with the probe told of every call.
CompareTerms CompareWord(const ShortInput& in, int32_t from, int32_t to,
                         ShortWork& work, TraceOutput* trace,
                         MatcherProbe* probe);
CompareTerms CompareWordReversed(const ShortInput& in, int32_t from, int32_t to,
                                 ShortWork& work, TraceOutput* trace,
                                 MatcherProbe* probe);
CompareTerms CompareSpan(const LongInput& in, int32_t first, int32_t last,
                         int32_t* sample_funct, TraceOutput* trace,
                         MatcherProbe* probe);

// A frame of the long form's frame search over the word WordStart..WordStop
// of the ring (SampleLength bytes). Offset: bytes from WordStart to Start.
struct LongFrame {
  int32_t WordStart = 0;
  int32_t WordStop = 0;
  int32_t SampleLength = 0;
  int32_t Start = 0;  // Frame.Start
  int32_t Stop = 0;   // Frame.Stop
  int32_t Offset = 0;
};

// Moves the frame on after a frame of `similarity`: the further it fell
// short of its target (AssociationLimit, or `best` with MaxFrame), the
// further it jumps, (target - similarity) * FrameLength div 100 bytes and
// at least 1. False, and the frame stays, when it would end beyond the word.
bool AdvanceFrame(const LongInput& in, int32_t best, int32_t similarity,
                  LongFrame& frame);

}  // namespace seeker

#endif  // SEEKER_ASSOC_COMPARE_DETAIL_H_
