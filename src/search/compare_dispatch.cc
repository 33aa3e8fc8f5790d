#include "search/compare_dispatch.h"

#include <optional>

#include "assoc/compare.h"
#include "assoc/compare_trace.h"
#include "search/ring_text.h"
#include "search/simple_methods.h"

namespace seeker {

namespace {

// The comparisons trace only above TestLevel 0: the trace sink exists
// then, and the comparisons get a null one otherwise.
std::optional<TraceOutput> MakeTrace(SearchContext& ctx) {
  if (ctx.Params.TestLevel <= 0) return std::nullopt;
  TraceOutput trace(ctx.Params.TestLevel, ctx.Messages, ctx.Host, &ctx.Note);
  if (ctx.Sample.Utf8()) trace.NoteInUtf8(ctx.Sample.Letters);
  return trace;
}

void CompareAssociative(SearchContext& ctx, const KeyRecord& key) {
  ScanState& scan = ctx.Scan;
  std::optional<TraceOutput> trace = MakeTrace(ctx);
  ShortInput in{ctx.Params, key.KeyWord, scan.SampleWord, key.Plan,
                scan.Line.Num};
  CompareResult r =
      CompareAssociativeShort(in, ctx.Work.Short, trace ? &*trace : nullptr);
  scan.Similarity = r.Similarity;
  if (key.Plan.FrameUsage) {
    // The frame's word positions, counted along the ring from the word's
    // first byte.
    scan.Offset = r.Offset;
    scan.Frame = FrameInRing(ctx, r.FrameFirst, r.FrameLast);
  }
}

// The ring the long comparisons read and the word's span in it: the
// sample's ring, or for a UTF-8 sample the units of the word, decoded into
// a ring of their own from index 0.
struct LongSpan {
  const SampleRing& Ring;
  Span Word;
};

LongSpan LongSpanOf(SearchContext& ctx) {
  const Span word = ctx.Scan.SWord;
  if (!ctx.Sample.Utf8()) return {ctx.FBuffer, word};
  SampleRing& units = ctx.Work.Units;  // obtained by SearchForward
  const int32_t n = DecodeRingSpan(units.Bytes(), ctx.FBuffer, word.Start,
                                   word.Stop, ctx.Sample.Letters);
  return {units, Span{0, n - 1}};
}

void CompareAssociativeLong(SearchContext& ctx) {
  ScanState& scan = ctx.Scan;
  int32_t* sample_funct = ctx.Work.SampleFunct.get();
  if (sample_funct == nullptr) return;  // no work array: nothing compared
  std::optional<TraceOutput> trace = MakeTrace(ctx);
  const LongSpan span = LongSpanOf(ctx);
  LongInput in{ctx.Params, ctx.LongKey, span.Ring, ctx.ActiveKey.Plan,
               scan.Line.Num};
  TraceOutput* sink = trace ? &*trace : nullptr;
  if (in.Plan.FrameUsage) {
    CompareResult r =
        SeekFrameLong(in, span.Word.Start, span.Word.Stop, sample_funct, sink);
    scan.Similarity = r.Similarity;
    scan.Offset = r.Offset;
    if (ctx.Sample.Utf8()) {
      // Places of the decoded word, from 0.
      scan.Frame = FrameInRing(ctx, r.FrameFirst + 1, r.FrameLast + 1);
      return;
    }
    scan.Frame.Start = r.FrameFirst;
    scan.Frame.Stop = r.FrameLast;
  } else {
    scan.Similarity =
        CompareSpan(in, span.Word.Start, span.Word.Stop, sample_funct, sink)
            .Similarity;
  }
}

// The Similarity and Offset of a substring search.
void TakeResult(const CompareResult& r, ScanState& scan) {
  scan.Similarity = r.Similarity;
  scan.Offset = r.Offset;
}

}  // namespace

Span FrameInRing(const SearchContext& ctx, int32_t first, int32_t last) {
  const SampleRing& ring = ctx.FBuffer;
  const int32_t word = ctx.Scan.SWord.Start;
  if (ctx.Sample.Utf8()) {
    // Characters of the word, taken to bytes of the ring.
    return Span{RingIndexAfterUnits(ring, word, first - 1),
                RingLastByteOfUnit(ring, word, last - 1)};
  }
  return Span{ring.Advance(word, first - 1), ring.Advance(word, last - 1)};
}

void CompareShort(SearchContext& ctx, const KeyRecord& key) {
  ctx.Scan.Similarity = 0;
  switch (ctx.Params.CompareMethod) {
    case ValueWord::NoCompare:
      ctx.Scan.Similarity = 100;
      break;
    case ValueWord::SubString:
      TakeResult(SubStringShort(key, ctx.Scan.SampleWord), ctx.Scan);
      break;
    case ValueWord::Quantitative:
      ctx.Scan.Similarity =
          QuantitativeMeasure(ctx.Params, key.KeyWord, ctx.Scan.SampleWord)
              .Similarity;
      break;
    case ValueWord::Associative:
    case ValueWord::Associative2:
      CompareAssociative(ctx, key);
      break;
    default:
      break;
  }
}

void CompareLong(SearchContext& ctx) {
  ctx.Scan.Similarity = 0;
  switch (ctx.Params.CompareMethod) {
    case ValueWord::NoCompare:
      ctx.Scan.Similarity = 100;
      break;
    case ValueWord::SubString: {
      const LongSpan span = LongSpanOf(ctx);
      TakeResult(SubStringLong(ctx.Params, ctx.ActiveKey.Plan, ctx.LongKey,
                               span.Ring, span.Word),
                 ctx.Scan);
    } break;
    case ValueWord::Associative:
      CompareAssociativeLong(ctx);
      break;
    default:  // Quantitative and Associative2 compare no long words
      break;
  }
}

}  // namespace seeker
