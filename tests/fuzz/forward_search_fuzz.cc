// The forward search of one key over a sample through a small ring, with
// the settings, the key, the sample and the start taken from the fuzzer's
// bytes: the fast scan path and the byte-by-byte one must leave the same
// result file, position file, boxes, scan state and position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "fuzz_files.h"
#include "fuzz_input.h"
#include "fuzz_settings.h"
#include "params/consistency.h"
#include "search/forward_search.h"
#include "support/scan_outcome.h"
#include "support/test_keys.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

using V = ValueWord;

// Settings as a parameter file could give them; false when the run would
// refuse them.
bool PickSettings(FuzzInput& in, ParameterSet& p) {
  in.PickInto(p.CompareMethod, {V::NoCompare, V::SubString, V::Quantitative,
                                V::Associative, V::Associative2});
  in.PickInto(p.SeekingMethod, {V::FirstHit, V::NextHit, V::AllHits});
  in.PickInto(p.CollectionMode, {V::LineMode, V::WordMode});
  in.PickInto(p.CollectionState, {V::KeyState, V::KeyState, V::AntiKeyState});
  in.PickInto(p.WordType, {V::Normal, V::Normal, V::LongWords});
  in.PickInto(p.WordChecking, {V::FullWord, V::FullWord, V::FrameUsage});
  in.PickInto(p.FrameSeeking, {V::FirstFrame, V::NextFrame, V::MaxFrame});
  p.FrameFactor = in.Range(1, 300);
  PickWordAndRecordSettings(in, p);
  in.PickInto(p.KeyMemo, {V::KeyWord, V::KeyFileName});
  in.PickInto(p.SampleMemo, {V::SampleFileName, V::SampleWord});
  in.PickInto(p.HitPart, {V::SampleHit, V::NoHit, V::KeyHit});
  in.PickInto(p.DistinctHits, {V::Off, V::On});
  p.TestLevel = in.Pick({0, 0, 0, 0, 0, 1, 2, 3, -2});
  return FirstViolatedRule(p) == 0;
}

// The key as the key loop would hand it over: for Normal the word
// characters of the text (at most 255), for LongWords the text as the
// key file. False when there is no key to seek.
bool PrepareKey(SearchRecords& ctx, const std::string& text, bool star) {
  ParameterSet& p = ctx.Params;
  if (p.WordType == V::LongWords) {
    SetLongKey(ctx, text, star);
    return ctx.LongKey.Length() > 0;
  }
  std::string key;
  for (char c : text) {
    if (IsWordChar(ctx.WordCharSet, static_cast<uint8_t>(c))) key += c;
  }
  if (key.empty()) return false;
  if (key.size() > ShortText::kMax) key.resize(ShortText::kMax);
  if (star) p.WordChecking = V::FullWord;
  SetKey(ctx, key, star || p.JokerState == V::On);
  return true;
}

ScanOutcome Run(SearchRecords& ctx, FakePlatform& host, SearchContext& search,
                int64_t work_pos, ScanPath path) {
  PrepareScan(ctx, host.boxes);
  ctx.FBuffer.Reset();
  ctx.Sample.Data.Seek(0);
  ctx.Sample.WorkPos = work_pos;
  const ErrorCode code = SearchForward(search, path);
  return OutcomeOf(ctx, host.boxes, code);
}

}  // namespace
}  // namespace seeker

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seeker;
  FuzzInput in(data, size);
  FakePlatform host;
  SearchRecords ctx(host);
  ctx.FolderPrefix = FuzzFolder();
  if (!PickSettings(in, ctx.Params)) return 0;
  ctx.WordCharSet = AlphabetSet(ctx.Params.Alphabet);
  const int32_t capacity = in.Pick({64, 65, 100, 127, 128, 200, 256, 1024});
  const int32_t start_pick = in.Range(0, 65535);
  const bool star = in.Flag();
  const std::string key = in.Text();
  const std::string sample = in.Rest();
  if (!PrepareKey(ctx, key, star)) return 0;

  WriteFile(ctx.PathOf("sample"), sample);
  if (!ctx.Sample.Data.OpenRead(ctx.PathOf("sample"))) Broken("no sample");
  ctx.State.SampleSize = static_cast<int64_t>(sample.size());
  if (!ctx.FBuffer.Allocate(capacity)) Broken("no ring");
  // NextHit from anywhere in the sample, now and then beyond its end.
  const int64_t work_pos =
      ctx.Params.SeekingMethod == V::NextHit
          ? start_pick % (static_cast<int64_t>(sample.size()) + 3)
          : 0;
  SearchContext search = ctx.Search();
  const ScanOutcome bytes =
      Run(ctx, host, search, work_pos, ScanPath::kByteByByte);
  const ScanOutcome fast = Run(ctx, host, search, work_pos, ScanPath::kFast);
  if (!(fast == bytes)) {
    std::cerr << "byte by byte:\n" << bytes << "\nfast:\n" << fast << "\n";
    Broken("the scan paths differ");
  }
  const bool beyond = ctx.Params.SeekingMethod == V::NextHit &&
                      work_pos > static_cast<int64_t>(sample.size());
  if (fast.code != (beyond ? kPositionTooLarge : kOk)) {
    Broken("unexpected error code");
  }
  ctx.Files.Result.Close();
  return 0;
}
