// The long form: the long key against a span of the ring, and the frame
// search that slides a window of FrameLength bytes along a long sample word.
#include <algorithm>
#include <array>
#include <cassert>

#include "assoc/compare.h"
#include "assoc/compare_detail.h"
#include "assoc/matcher.h"
#include "assoc/trace_blocks.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

// Callers suspended without allocating; deeper nesting grows a heap block.
constexpr int32_t kLongPending = 256;

// A section over the ring: section position i is ring index
// (first + i - 1) mod Capacity, and its work-array entry is the entry of
// that index. Pattern positions are positions of the long key's block.
class RingSection {
 public:
  RingSection(const LongInput& in, int32_t first, int32_t n,
              int32_t* sample_funct)
      : key_(in.Key.Block.get()),
        key_last_(in.Key.Last),
        bytes_(in.Ring.Bytes()),
        convert_(ConversionTable(in.Params.Conversion)),
        first_(first),
        split_(in.Ring.Capacity - first),
        n_(n),
        funct_(sample_funct) {}

  int32_t Length() const { return n_; }
  // The sample byte goes through the conversion (identity under None); the
  // key is converted already.
  // A position past the key, which a nested call could name when the run
  // it places again had been cut into, matches nothing.
  bool Equal(int32_t k, int32_t i) const {
    return k <= key_last_ && key_[k - 1] == convert_[bytes_[Index(i)]];
  }
  int32_t& F(int32_t i) { return funct_[Index(i)]; }

 private:
  // The ring index without a division: past the end of the ring it goes on
  // at index 0.
  int32_t Index(int32_t i) const {
    const int32_t j = i - 1;
    return j < split_ ? first_ + j : j - split_;
  }

  const uint8_t* key_;
  int32_t key_last_;
  const uint8_t* bytes_;
  const std::array<uint8_t, 256>& convert_;
  int32_t first_;
  int32_t split_;  // section positions before the end of the ring
  int32_t n_;
  int32_t* funct_;
};

}  // namespace

CompareTerms CompareSpan(const LongInput& in, int32_t first, int32_t last,
                         int32_t* sample_funct, TraceOutput* trace,
                         MatcherProbe* probe) {
  const int32_t n = in.Ring.RingSpan(first, last);
  const int32_t key_length = in.Key.Length();
  TraceRecord record;
  if (trace != nullptr) {
    record.Id = AcmId::kAPBF;
    record.Params = &in.Params;
    record.Sources.LongKey = &in.Key;
    record.Sources.FBuffer = &in.Ring;
    record.KeyFirst = in.Key.First;
    record.KeyLast = in.Key.Last;
    record.SectionFirst = first;
    record.SectionLast = last;
    record.Wrapped = last < first;
    record.KeyLength = key_length;
    record.SampleLength = n;
    record.Plan = in.Plan;
    record.LineNumber = in.LineNum + 1;
    record.Work = sample_funct;
    WriteHeaderBlock(*trace, record);
  }
  RingSection sec(in, first, n, sample_funct);
  for (int32_t i = 1; i <= n; ++i) sec.F(i) = 0;

  PendingCalls<kLongPending> pending;
  CheckSection(sec, in.Key.First, in.Key.Last, 1, pending,
               [probe, trace, &record](int32_t f, int32_t t, int32_t st) {
                 if (probe != nullptr) {
                   ++probe->CallCount;
                   if (probe->RecordCalls) probe->Calls.push_back({f, t, st});
                 }
                 if (trace != nullptr) WriteStepBlock(*trace, record, f, t, st);
               });
  if (probe != nullptr) {
    probe->MaxPending = std::max(probe->MaxPending, pending.MaxDepth());
  }

  CompareTerms terms;
  if (in.Plan.Joker) {
    terms.BaseLength = key_length;
  } else {
    // In a frame search the divisor is the nominal frame length, also for
    // a word shorter than it.
    terms.BaseLength =
        std::max(key_length, in.Plan.FrameUsage ? in.Plan.FrameLength : n);
  }
  PlacementCount count = CountPlacement(sec);
  terms.CommonPartLgt = count.CommonPartLgt;
  terms.DefectNumber = count.DefectNumber;
  terms.Similarity =
      SimilarityOf(count.CommonPartLgt, count.DefectNumber, terms.BaseLength);
  if (trace != nullptr) WriteResultBlock(*trace, record, terms);
  return terms;
}

CompareTerms CompareSpan(const LongInput& in, int32_t first, int32_t last,
                         int32_t* sample_funct, TraceOutput* trace) {
  return CompareSpan(in, first, last, sample_funct, trace, nullptr);
}

bool AdvanceFrame(const LongInput& in, int32_t best, int32_t similarity,
                  LongFrame& frame) {
  const ParameterSet& p = in.Params;
  const int32_t target =
      p.FrameSeeking == ValueWord::MaxFrame ? best : p.AssociationLimit;
  int64_t step = int64_t{target - similarity} * in.Plan.FrameLength;
  step = step > 100 ? step / 100 : 1;
  const int64_t stop_offset =
      frame.Offset + in.Ring.RingSpan(frame.Start, frame.Stop) - 1;
  if (stop_offset + step > frame.SampleLength - 1) return false;
  const int32_t by = static_cast<int32_t>(step);
  frame.Start = in.Ring.Advance(frame.Start, by);
  frame.Stop = in.Ring.Advance(frame.Stop, by);
  frame.Offset += by;
  return true;
}

// Slides the frame along the word and keeps the best. A FrameLength of 0
// (a key shorter than 100 / FrameFactor) would make the first frame empty;
// the frames are then one byte long.
CompareResult SeekFrameLong(const LongInput& in, int32_t sword_start,
                            int32_t sword_stop, int32_t* sample_funct,
                            TraceOutput* trace) {
  const ParameterSet& p = in.Params;
  const bool max_frame = p.FrameSeeking == ValueWord::MaxFrame;
  const int32_t frame_length = std::max(in.Plan.FrameLength, 1);
  LongFrame frame;
  frame.WordStart = sword_start;
  frame.WordStop = sword_stop;
  frame.SampleLength = in.Ring.RingSpan(sword_start, sword_stop);
  frame.Start = sword_start;
  frame.Stop = frame_length < frame.SampleLength
                   ? in.Ring.Advance(sword_start, frame_length - 1)
                   : sword_stop;
  CompareResult r;
  int32_t best = 0;
  LongFrame best_frame = frame;
  for (;;) {
    const int32_t similarity =
        CompareSpan(in, frame.Start, frame.Stop, sample_funct, trace)
            .Similarity;
    if (best < similarity) {
      best = similarity;
      r.Offset = frame.Offset;
      best_frame = frame;
    }
    const bool stop_at_full = p.FrameSeeking != ValueWord::NextFrame;
    const bool stop_at_limit = !max_frame;
    if ((stop_at_full && similarity == 100) ||
        (stop_at_limit && similarity >= p.AssociationLimit)) {
      r.Similarity = similarity;
      r.FrameFirst = frame.Start;
      r.FrameLast = frame.Stop;
      return r;
    }
    if (!AdvanceFrame(in, best, similarity, frame)) break;
  }
  r.Similarity = best;
  const LongFrame& result = max_frame ? best_frame : frame;
  r.FrameFirst = result.Start;
  r.FrameLast = result.Stop;
  return r;
}

}  // namespace seeker
