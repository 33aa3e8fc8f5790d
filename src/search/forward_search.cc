#include "search/forward_search.h"

#include <new>

#include "search/hit_writer.h"
#include "search/scanner.h"
#include "search/search_trace.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

void ResetScan(SearchContext& ctx) {
  ResetScanPositions(ctx.Scan);
  ctx.Scan.HitFound = ctx.Params.CollectionState == ValueWord::AntiKeyState;
}

bool UsesSampleFunct(const ParameterSet& p) {
  return p.WordType == ValueWord::LongWords &&
         p.CompareMethod == ValueWord::Associative;
}

void FinishSearch(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ScanState& scan = ctx.Scan;
  bool anti = p.CollectionState == ValueWord::AntiKeyState;
  if (p.WordType == ValueWord::Normal && anti && scan.HitFound) {
    WriteWordRecord(ctx);
  }
  if (UsesSampleFunct(p)) ctx.Work.SampleFunct.reset();
  // Another program's sink takes the hits and nothing else.
  if (ctx.Hits != nullptr) return;
  if (p.CompareMethod == ValueWord::NoCompare) return;
  bool matched = anti ? !scan.HitFound : scan.HitFound;
  if ((p.SeekingMethod == ValueWord::FirstHit ||
       p.SeekingMethod == ValueWord::NextHit) &&
      !matched) {
    KnowSampleSize(ctx);
    ctx.Sample.WorkPos = ctx.SampleSize;
    WritePosition(ctx, ctx.Sample.WorkPos);
    scan.SWord = Span{0, 0};
  }
  if (p.TestLevel > 0 && p.TestLevel < 99) ShowSearchTrace(ctx);
}

}  // namespace

Scanner::Scanner(SearchContext& ctx, ScanPath path)
    : ctx_(ctx),
      convert_(ConversionTable(ctx.Params.Conversion)),
      line_mode_(ctx.Params.CollectionMode == ValueWord::LineMode),
      // A line reported to another program's sink carries the whole line:
      // with FirstHit too it waits for the line's end (Report then stops).
      all_hits_(ctx.Params.SeekingMethod == ValueWord::AllHits ||
                (ctx.Hits != nullptr && line_mode_)),
      utf8_(ctx.Sample.Utf8()),
      fast_(path != ScanPath::kByteByByte),
      tables_(utf8_ ? BuildUtf8ByteTables(ctx.WordCharSet, ctx.Sample.Letters)
                    : BuildByteTables(ctx.WordCharSet)),
      file_(ctx),
      sink_(ctx.Hits != nullptr ? *ctx.Hits : file_) {
  if (path == ScanPath::kFastByTable) tables_.Blocks = false;
  BuildKeyFilters(ctx.Params, ctx.ActiveKey, fast_, key_);
  if (utf8_) {
    unit_classes_ = BuildByteTables(ctx.WordCharSet).Classes;
    // The windows stop at every byte from 0x80 up but those of the
    // characters of two bytes they take. The search for the key straight
    // in the ring reads units only in a Windows-1250 sample; the
    // character-set measure reads the characters of up to two bytes.
    key_.SubStringFromRing = false;
  }
}

ErrorCode SearchForward(SearchContext& ctx, ScanPath path) {
  const ParameterSet& p = ctx.Params;
  ResetScan(ctx);
  if (UsesSampleFunct(p)) {
    ctx.Work.SampleFunct.reset(
        new (std::nothrow) int32_t[static_cast<size_t>(ctx.FBuffer.Capacity)]);
    if (ctx.Work.SampleFunct == nullptr) return kNoMemoryForAssociative;
  }
  // The decoded word takes at most the ring's bytes: the units' ring is as
  // large as the sample's (made again when a search has a larger ring).
  if (p.WordType == ValueWord::LongWords && ctx.Sample.Utf8() &&
      (!ctx.Work.Units.Held() ||
       ctx.Work.Units.Capacity < ctx.FBuffer.Capacity) &&
      !ctx.Work.Units.Allocate(ctx.FBuffer.Capacity)) {
    ctx.Work.SampleFunct.reset();
    return kNoMemoryForAssociative;
  }
  ErrorCode result = kOk;
  bool scan = true;
  if (p.SeekingMethod == ValueWord::NextHit && ctx.Sample.WorkPos > 0) {
    if (ctx.Sample.Data.Stream()) {
      // A stream passes the bytes before the work position; one that ends
      // before it tells its size.
      ctx.Sample.Data.Seek(ctx.Sample.WorkPos);
      if (ctx.Sample.Data.Tell() < ctx.Sample.WorkPos) KnowSampleSize(ctx);
    }
    if (ctx.Sample.WorkPos > ctx.SampleSize) {
      result = kPositionTooLarge;
      ctx.Scan.SWord = Span{0, 0};
      scan = false;
    } else {
      ctx.Sample.Data.Seek(ctx.Sample.WorkPos);
    }
  }
  if (scan) {
    Scanner scanner(ctx, path);
    scanner.ScanSample();
  }
  FinishSearch(ctx);
  return result;
}

void KnowSampleSize(SearchContext& ctx) {
  if (ctx.SampleSize != kSizeNotKnown || !ctx.Sample.Data.Stream()) return;
  ctx.Sample.Data.Seek(kSizeNotKnown);  // stops at the end
  ctx.SampleSize = ctx.Sample.Data.Tell();
}

}  // namespace seeker
