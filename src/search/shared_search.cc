// The shared pass's keys: where each key's search stands, its hits and
// their records, held for the keys that wait for earlier ones.
#include "search/shared_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assoc/compare.h"
#include "search/compare_dispatch.h"
#include "search/forward_search.h"
#include "search/hit_writer.h"
#include "search/percent.h"
#include "search/record_queue.h"
#include "search/ring_text.h"
#include "search/sample_chars.h"
#include "search/scanner.h"
#include "search/shared_pass.h"
#include "search/word_verdicts.h"
#include "text/alphabet.h"

namespace seeker {

bool SharesOnePass(const ParameterSet& p) {
  const bool key_state = p.CollectionState == ValueWord::KeyState;
  return p.WordType == ValueWord::Normal && p.TestLevel == 0 &&
         (p.SeekingMethod == ValueWord::AllHits ||
          p.SeekingMethod == ValueWord::FirstHit) &&
         (key_state || p.SeekingMethod == ValueWord::FirstHit);
}

void SharedPass::Run() {
  first_entry_ = ctx_.Writer.FirstEntry;
  ResetScanPositions(ctx_.Scan);
  ScanSample();
  for (int32_t k = 0; k < n_; ++k) FinishKey(k);
  queue_.Close();
  ctx_.Writer.FirstEntry = first_entry_;
  // The position file as the last key that wrote it left it.
  for (int32_t k = n_ - 1; k >= 0; --k) {
    if (position_[k] < 0) continue;
    ctx_.Sample.WorkPos = position_[k];
    WritePosition(ctx_, position_[k]);
    break;
  }
}

// Key k's search meets the word SWord, which it takes as a hit.
void SharedPass::Apply(const KeyVerdict& v, bool data_end) {
  const int32_t k = v.Key;
  if (status_[k] != KeyStatus::kSeeking) return;
  ScanState& scan = ctx_.Scan;
  scan.Similarity = v.Similarity;
  scan.Offset = v.Offset;
  if (keys_.FrameUsage(k)) {
    scan.Frame = FrameInRing(ctx_, v.FrameFirst, v.FrameLast);
  }
  bool hit = anti() || p_.CompareMethod != ValueWord::NoCompare;
  hit_found_[k] = anti() ? false : hit;
  if (!anti() && p_.CollectionMode == ValueWord::WordMode &&
      !keys_.FrameUsage(k)) {
    Report(k, false);
    if (status_[k] == KeyStatus::kDone) return;  // stopped
    if (all_hits()) {
      // The record is written; the search goes on word by word.
      hit = false;
      hit_found_[k] = false;
    }
  }
  if (!hit) return;
  // A line reported to another program's sink carries the whole line, and
  // comes in text order: it waits for the line's end also at the end of
  // the data and with FirstHit.
  const bool waits =
      sink_ != nullptr && line_mode() ? true : all_hits() && !data_end;
  if (waits) {
    status_[k] = KeyStatus::kLinePending;
    pending_.push_back(PendingHit{k,
                                  scan.SWord,
                                  scan.Frame,
                                  scan.Similarity,
                                  scan.Offset,
                                  scan.SampleWord,
                                  {}});
    if (sink_ != nullptr) {
      UseKey(k);
      pending_.back().Found = FoundWordOf(ctx_, scratch_);
    }
    return;
  }
  if (line_mode()) {
    Report(k, true);
    if (status_[k] == KeyStatus::kDone) return;  // stopped
    if (!all_hits()) position_[k] = ctx_.Sample.WorkPos;
  }
  if (!all_hits()) MarkDone(k);
}

// The line has ended (Line as the rules leave it for its report): the keys
// that wait for it report it and examine words again.
void SharedPass::ReleaseLines() {
  if (pending_.empty()) return;
  ScanState& scan = ctx_.Scan;
  const Span sword = scan.SWord;
  const ShortText sample_word = scan.SampleWord;
  for (const PendingHit& hit : pending_) {
    if (done_ == n_) break;  // the sink wants no more hits
    status_[hit.Key] = KeyStatus::kSeeking;
    if (!line_mode()) continue;
    scan.SWord = hit.SWord;
    scan.Frame = hit.Frame;
    scan.Similarity = hit.Similarity;
    scan.Offset = hit.Offset;
    scan.SampleWord = hit.SampleWord;
    Report(hit.Key, true, &hit.Found);
    if (sink_ != nullptr && !all_hits()) MarkDone(hit.Key);
  }
  pending_.clear();
  scan.SWord = sword;
  scan.SampleWord = sample_word;
}

// Key k's hit, which the scan holds, to the result file or the sink.
void SharedPass::Report(int32_t k, bool line, const FoundWord* found) {
  if (sink_ == nullptr) {
    BeginWrite(k);
    ctx_.KeyNumber = k;
    file_.Take(HitOf(ctx_, line, scratch_));
    EndWrite(k);
    return;
  }
  UseKey(k);
  ctx_.KeyNumber = k;
  const Hit hit = found != nullptr ? LineHitOf(ctx_, *found, scratch_)
                                   : HitOf(ctx_, line, scratch_);
  if (!sink_->Take(hit)) Stop();
}

// The sink wants no more hits: every search ends here.
void SharedPass::Stop() {
  for (int32_t k = 0; k < n_; ++k) status_[k] = KeyStatus::kDone;
  done_ = n_;
}

// The end of key k's search, at the end of the sample or of the scan.
void SharedPass::FinishKey(int32_t k) {
  if (status_[k] == KeyStatus::kDone) return;
  if (sink_ != nullptr) {
    MarkDone(k);
    return;
  }
  if (anti() && hit_found_[k]) {
    // No word matched the key: it is reported as absent.
    BeginWrite(k);
    WriteWordRecord(ctx_);
    EndWrite(k);
  }
  const bool matched = anti() ? !hit_found_[k] : hit_found_[k];
  if (p_.CompareMethod != ValueWord::NoCompare &&
      p_.SeekingMethod == ValueWord::FirstHit && !matched) {
    KnowSampleSize(ctx_);
    position_[k] = ctx_.SampleSize;
  }
  MarkDone(k);
}

// Puts key k into the run for its writers, and its records where they go:
// straight into the result file for the first key not done, into the queue
// for the others. A held key's first word-mode entry is written without
// its separator, which Promote adds when the entry follows another.
void SharedPass::BeginWrite(int32_t k) {
  UseKey(k);
  ctx_.Sample.WorkPos = 0;
  if (memos_once_) ctx_.Writer.KeyMemos = KeyMemos(k);
  if (k == head_) {
    ctx_.Writer.FirstEntry = first_entry_;
    return;
  }
  ctx_.Writer.FirstEntry = !entry_held_[k];
  held_.UseKey(k);
  ctx_.Diverted = &held_;
}

void SharedPass::EndWrite(int32_t k) {
  ctx_.Writer.KeyMemos.reset();
  if (k == head_) {
    first_entry_ = ctx_.Writer.FirstEntry;
    return;
  }
  ctx_.Diverted = nullptr;
  if (!ctx_.Writer.FirstEntry) entry_held_[k] = true;
}

// Key k's memos, built on its first record (key k is in use).
std::string_view SharedPass::KeyMemos(int32_t k) {
  uint32_t& at = memo_at_[k];
  if (at == kNoMemos) {
    ShortText memos;
    AppendMemos(ctx_, memos);
    at = static_cast<uint32_t>(memo_bytes_.size());
    memo_bytes_.push_back(static_cast<char>(memos.size()));
    memo_bytes_.append(memos.view());
  }
  const auto length = static_cast<uint8_t>(memo_bytes_[at]);
  return std::string_view(memo_bytes_).substr(at + 1, length);
}

void SharedPass::MarkDone(int32_t k) {
  if (status_[k] == KeyStatus::kDone) return;
  status_[k] = KeyStatus::kDone;
  ++done_;
  while (head_ < n_ && status_[head_] == KeyStatus::kDone) {
    ++head_;
    if (head_ < n_) Promote(head_);
  }
}

// Key k is now the first key not done: what it holds goes out.
void SharedPass::Promote(int32_t k) {
  if (entry_held_[k]) {
    if (!first_entry_ && p_.LabelPart != ValueWord::OnlyLabel) {
      ctx_.Result.Write(ctx_.Writer.EntrySeparator.view());
    }
    first_entry_ = false;
  }
  if (queue_.Holds(k)) queue_.Release(k);
}

void SearchForwardShared(SearchContext& ctx, const KeySet& keys,
                         const HoldLimits& hold) {
  ctx.Sample.WorkPos = 0;
  ctx.Sample.Data.Seek(0);
  ctx.FBuffer.Reset();
  SharedPass pass(ctx, keys, hold);
  pass.Run();
}

}  // namespace seeker
