// The backward search of one key over a sample, with the settings, the key,
// the sample and a start taken from the fuzzer's bytes. The size of the
// blocks it reads must not change what it finds: a small ring (words and
// runs across block ends) against one that holds the whole sample, for
// LastHit, for a PredHit from a random position and for the PredHit walk
// from the last hit to the first. A hit is the start of a word before the
// end point; a walk goes strictly towards the start; PredHit from the end
// of the sample or beyond finds what LastHit finds.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

#include "backward/seek_backward.h"
#include "fuzz_files.h"
#include "fuzz_input.h"
#include "fuzz_settings.h"
#include "params/consistency.h"
#include "support/scan_outcome.h"
#include "support/test_keys.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

using V = ValueWord;

constexpr int32_t kWholeSample = 8192;  // above the fuzzers' longest input

bool PickSettings(FuzzInput& in, ParameterSet& p) {
  p.SeekingMethod = V::LastHit;
  in.PickInto(p.CompareMethod, {V::Associative2, V::SubString, V::Quantitative,
                                V::Associative, V::NoCompare});
  PickWordAndRecordSettings(in, p);
  in.PickInto(p.HitPart, {V::SampleHit, V::NoHit, V::KeyHit});
  p.TestLevel = in.Pick({0, 0, 0, 0, 1, 3, -2});
  return FirstViolatedRule(p) == 0;
}

class Searches {
 public:
  explicit Searches(FuzzInput& in) {
    ctx_.FolderPrefix = FuzzFolder();
    valid_ = PickSettings(in, ctx_.Params);
    small_ = in.Pick({2, 3, 5, 7, 16, 64, 100, 255, 256, 1000});
    const bool joker = in.Flag() || ctx_.Params.JokerState == V::On;
    ctx_.WordCharSet = AlphabetSet(ctx_.Params.Alphabet);
    std::string word;
    for (char c : in.Text()) {
      if (IsWordChar(ctx_.WordCharSet, static_cast<uint8_t>(c))) word += c;
    }
    if (word.size() > ShortText::kMax) word.resize(ShortText::kMax);
    valid_ = valid_ && !word.empty();
    SetKey(ctx_, word, joker);
    sample_ = in.Rest();
    WriteFile(ctx_.PathOf("sample"), sample_);
    if (!ctx_.Sample.Data.OpenRead(ctx_.PathOf("sample"))) Broken("no sample");
    ctx_.State.SampleSize = Size();
  }
  ~Searches() { ctx_.Files.Result.Close(); }

  bool Valid() const { return valid_; }
  bool NoCompare() const { return ctx_.Params.CompareMethod == V::NoCompare; }
  int64_t Size() const { return static_cast<int64_t>(sample_.size()); }
  bool Found() const { return ctx_.Scan.HitFound; }
  int64_t Hit() const { return ctx_.Sample.WorkPos; }

  // The search from work_pos (LastHit when work_pos < 0) with blocks of
  // the small ring and with the whole sample in one block: both must leave
  // the same. Returns the outcome.
  ScanOutcome Both(int64_t work_pos) {
    const ScanOutcome small = Run(work_pos, small_);
    const ScanOutcome whole = Run(work_pos, kWholeSample);
    if (!(small == whole)) {
      std::cerr << "blocks of " << small_ << ":\n"
                << small << "\none block:\n"
                << whole << "\n";
      Broken("the block size changed the result");
    }
    if (small.code != kOk) Broken("the backward search returned a code");
    if (ctx_.Scan.HitFound) CheckHit(work_pos);
    return small;
  }

 private:
  ScanOutcome Run(int64_t work_pos, int32_t capacity) {
    ctx_.Params.SeekingMethod =
        Either<ValueWord::LastHit, ValueWord::PredHit>(work_pos < 0);
    PrepareScan(ctx_, host_.boxes);
    if (!ctx_.FBuffer.Allocate(capacity)) Broken("no ring");
    ctx_.Sample.Data.Seek(0);
    ctx_.Sample.WorkPos = work_pos < 0 ? 0 : work_pos;
    SearchContext search = ctx_.Search();
    const ErrorCode code = SeekBackward(search);
    return OutcomeOf(ctx_, host_.boxes, code);
  }

  // The hit starts a word that begins before the end point.
  void CheckHit(int64_t work_pos) {
    const int64_t end = work_pos < 0 ? Size() : std::min(work_pos, Size());
    const int64_t hit = ctx_.Sample.WorkPos;
    auto word = [this](int64_t i) {
      return IsWordChar(ctx_.WordCharSet, static_cast<uint8_t>(sample_[i]));
    };
    if (hit < 0 || hit >= end || !word(hit) || (hit > 0 && word(hit - 1))) {
      Broken("the hit is not the start of a word before the end point");
    }
  }

  FakePlatform host_;
  SearchRecords ctx_{host_};
  std::string sample_;
  int32_t small_ = 0;
  bool valid_ = false;
};

}  // namespace
}  // namespace seeker

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seeker;
  FuzzInput in(data, size);
  const int32_t start_pick = in.Range(0, 65535);
  Searches searches(in);
  if (!searches.Valid()) return 0;
  const ScanOutcome last = searches.Both(-1);
  ScanOutcome from_end = searches.Both(searches.Size() + start_pick % 3);
  if (!searches.Found()) from_end.work_pos = last.work_pos;  // as it was set
  if (!(from_end == last)) {
    Broken("PredHit from the end found other than LastHit");
  }
  searches.Both(start_pick % (searches.Size() + 1));
  // The walk from the last hit towards the start, one hit per step.
  searches.Both(-1);
  for (int step = 0; step < 8 && searches.Found(); ++step) {
    const int64_t previous = searches.Hit();
    const ScanOutcome o = searches.Both(previous);
    if (searches.Found() ? searches.Hit() >= previous : o.position != "1\r\n") {
      Broken("the PredHit walk did not go towards the start");
    }
  }
  return 0;
}
