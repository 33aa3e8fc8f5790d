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

namespace {

// Where a key's search stands.
enum class KeyStatus : uint8_t {
  kSeeking,      // examines the words
  kLinePending,  // AllHits: its hit line is reported when the line ends
  kDone,         // its search has ended
};

// The hit that a pending line is reported with. Its copy is kept: a line
// longer than the ring may lose the word's bytes before it ends.
struct PendingHit {
  int32_t Key = 0;
  Span SWord;
  Span Frame;
  int32_t Similarity = 0;
  int32_t Offset = 0;
  ShortText SampleWord;
  FoundWord Found;  // for another program's sink
};

// Hands the result file's writes for one key to the record queue. A long
// piece of the ring that holds the sample's own bytes (a hit line) is held
// by its place in the sample; anything else as its bytes.
class HeldWrites : public WriteSink {
 public:
  HeldWrites(RecordQueue& queue, const SampleRing& ring, size_t sample_from)
      : queue_(queue), ring_(ring), sample_from_(sample_from) {}
  void Put(const void* bytes, size_t n) override {
    const auto at = reinterpret_cast<uintptr_t>(bytes);
    const auto ring = reinterpret_cast<uintptr_t>(ring_.Bytes());
    if (n >= sample_from_ && at >= ring &&
        at - ring + n <= static_cast<size_t>(ring_.Capacity)) {
      const int64_t offset = ring_.SampleOffsetOf(
          static_cast<int32_t>(at - ring), static_cast<int32_t>(n));
      if (offset >= 0) {
        queue_.HoldSample(key, offset, n);
        return;
      }
    }
    queue_.Hold(key, bytes, n);
  }
  int32_t key = 0;

 private:
  RecordQueue& queue_;
  const SampleRing& ring_;
  const size_t sample_from_;
};

class SharedPass {
 public:
  SharedPass(SearchContext& run, const KeySet& keys, const HoldLimits& hold)
      : params_(run.Params),
        compare_params_(run.Params),
        ctx_{run.Host,    params_,        run.WordCharSet,  key_,
             run.LongKey, run.SampleSize, run.FolderPrefix, run.Messages,
             run.FBuffer, run.Sample,     run.Scan,         run.Writer,
             run.Work,    run.Result,     run.Note,         run.Inputs},
        p_(params_),
        keys_(keys),
        n_(keys.size()),
        index_(params_, keys),
        queue_(run.Result, keys.size(), run.Result.Path(), hold,
               run.Sample.Data.Stream() ? nullptr : &run.Sample.Data,
               run.Host.Faults()),
        // A stream cannot be read again: every piece is held as its bytes.
        held_(queue_, run.FBuffer,
              run.Sample.Data.Stream() ? SIZE_MAX : hold.SampleFrom),
        utf8_(run.Sample.Utf8()),
        tables_(utf8_ ? BuildUtf8ByteTables(run.WordCharSet, run.Sample.Letters)
                      : BuildByteTables(run.WordCharSet)),
        unit_classes_(BuildByteTables(run.WordCharSet).Classes),
        classes_(tables_.Classes),
        convert_(ConversionTable(params_.Conversion)),
        status_(static_cast<size_t>(n_), KeyStatus::kSeeking),
        hit_found_(static_cast<size_t>(n_), anti()),
        entry_held_(static_cast<size_t>(n_), false),
        position_(static_cast<size_t>(n_), -1),
        memos_once_(!MemosShowTheSampleWord(params_)),
        memo_at_(memos_once_ ? static_cast<size_t>(n_) : 0, kNoMemos),
        file_(ctx_),
        sink_(run.Hits) {}

  void Run();

 private:
  bool anti() const { return p_.CollectionState == ValueWord::AntiKeyState; }
  bool line_mode() const { return p_.CollectionMode == ValueWord::LineMode; }
  bool all_hits() const { return p_.SeekingMethod == ValueWord::AllHits; }
  int32_t ByteBefore(int32_t i) const {
    return seeker::ByteBefore(ctx_.FBuffer, i);
  }

  void ScanSample();
  bool ScanBytes(int32_t& i, int32_t to);
  bool ScanWindow(const Window& w, int32_t& i);
  void FinishAtEndOfData(int32_t i);
  void StartLineAt(int32_t at);
  bool ScanMultiByte(const uint8_t* bytes, int32_t& i, int32_t to);
  bool ScanCarriedChar(int32_t& i);
  bool ApplyCharRules(int32_t at, uint8_t cls, int32_t next, int32_t& i);
  void CheckWord(bool data_end);
  bool CopyWord(int32_t s);
  void Candidates(int32_t s);
  bool Judge();
  bool Compare(int32_t k, const KeyCounts* counted, KeyVerdict& v);
  void UseKey(int32_t k);
  void Apply(const KeyVerdict& v, bool data_end);
  void Report(int32_t k, bool line, const FoundWord* found = nullptr);
  void Stop();
  void ReleaseLines();
  void FinishKey(int32_t k);
  void BeginWrite(int32_t k);
  std::string_view KeyMemos(int32_t k);
  void EndWrite(int32_t k);
  void MarkDone(int32_t k);
  void Promote(int32_t k);

  // The settings and the key that each key's writers see (of key loaded_),
  // and the settings of the associative comparisons.
  ParameterSet params_;
  ParameterSet compare_params_;
  KeyRecord key_;
  int32_t loaded_ = -1;
  ShortText key_word_;  // the word of the key being compared
  SearchContext ctx_;
  const ParameterSet& p_;
  const KeySet& keys_;
  const int32_t n_;
  KeyIndex index_;
  RecordQueue queue_;
  HeldWrites held_;
  // A UTF-8 sample: the bytes from 0x80 up begin characters, which take
  // the classes of their units; the character cut by the end of the last
  // block.
  const bool utf8_;
  const ByteTables tables_;
  const std::array<uint8_t, 256> unit_classes_;
  CarriedBytes carry_;
  const std::array<uint8_t, 256>& classes_;
  const std::array<uint8_t, 256>& convert_;
  WordVerdicts known_;

  std::vector<KeyStatus> status_;
  std::vector<bool> hit_found_;      // HitFound of each key's search
  std::vector<bool> entry_held_;     // a word-mode entry waits in the queue
  std::vector<int64_t> position_;    // what the key wrote last to the
                                     // position file (-1: nothing)
  std::vector<PendingHit> pending_;  // the keys whose line waits for its end
  int32_t done_ = 0;
  int32_t head_ = 0;  // the first key not done: its records go straight out
  bool first_entry_ = true;  // the run's FirstEntry, kept while diverted
  std::vector<KeyCounts> counted_;
  std::vector<KeyVerdict> verdicts_;
  // The memos of each key that wrote a record, made once when they do not
  // show the sample word: where in memo_bytes_ (kNoMemos: not yet), there
  // a byte of length and the memos.
  static constexpr uint32_t kNoMemos = UINT32_MAX;
  const bool memos_once_;
  std::vector<uint32_t> memo_at_;
  std::string memo_bytes_;
  // Where the hits go: the result file (through the queue), or the sink of
  // the run, which takes them in the order they are found.
  ResultFileWriter file_;
  HitSink* sink_;
  HitScratch scratch_;
};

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

void SharedPass::ScanSample() {
  ScanState& scan = ctx_.Scan;
  SampleRing& ring = ctx_.FBuffer;
  bool first_read = true;
  int32_t i = 0;
  while (done_ < n_ && !ctx_.Sample.Data.AtEnd()) {
    ring.Refill(ctx_.Sample.Data, first_read, scan.Line.Start, scan.Line.Stop);
    if (first_read) {
      scan.SWord.Start = ring.ScanFrom;
      first_read = false;
    }
    i = ring.ScanFrom;
    if (carry_.Held() && ScanCarriedChar(i)) return;
    if (ScanBytes(i, ring.ScanTo)) return;
  }
  if (done_ < n_) {
    KnowSampleSize(ctx_);
    FinishAtEndOfData(i);
  }
}

// The byte rules, once for all keys: the lines and words are the same for
// every key; a key whose line holds a hit only waits for the line's end
// (it examines no further word of it), which the line-end events release.
bool SharedPass::ScanBytes(int32_t& i, int32_t to) {
  ScanState& scan = ctx_.Scan;
  const uint8_t* bytes = ctx_.FBuffer.Bytes();
  // Where no line end is near, 64 bytes at a time; the window is taken
  // again after the line end that stopped it.
  Window w;
  while (i <= to) {
    if (!scan.AfterLineEnd) {
      if (WindowHolds(tables_, bytes, i, to, w)) {
        const int32_t from = i;
        if (ScanWindow(w, i)) return true;
        if (i != from) continue;
      }
    }
    if (scan.InWord) {
      if (utf8_) {
        i = SkipWordChars(tables_, bytes, i, to);
      } else {
        while (i <= to && classes_[bytes[i]] == kWordByte) ++i;
      }
      if (i > to) return false;  // the word goes on in the next block
      if (classes_[bytes[i]] == kMultiByte) {
        if (ScanMultiByte(bytes, i, to)) return true;
        continue;
      }
      scan.InWord = false;
      scan.SWord.Stop = ByteBefore(i);
      CheckWord(false);
      if (done_ == n_) return true;
      continue;  // the byte that ended the word is examined next
    }
    switch (classes_[bytes[i]]) {
      case kLineEndByte:
        scan.Line.Stop = i;
        if (scan.AfterLineEnd) {
          scan.AfterLineEnd = false;
          scan.Line.Num += 1;
          ReleaseLines();
          scan.Line.Start = scan.Line.Stop = i + 1;
        } else {
          scan.AfterLineEnd = true;
        }
        ++i;
        break;
      case kEndByte:
        scan.Line.Stop = i;
        scan.Line.Num += 1;
        ReleaseLines();
        return true;
      case kMultiByte:
        if (ScanMultiByte(bytes, i, to)) return true;
        break;
      default:
        StartLineAt(i);
        if (classes_[bytes[i]] == kWordByte) {
          scan.InWord = true;
          scan.SWord.Start = i;
          ++i;
        } else {
          do {
            ++i;
          } while (i <= to && classes_[bytes[i]] == kOtherByte);
        }
        break;
    }
  }
  return false;
}

// The bytes from i to the end of the window w, which holds i, after no
// single line end: up to the first CR, LF or 0x1A there are only word bytes
// and other bytes, whose rules start and end words. Leaves i on the first
// byte not taken, or on the byte that ended the word after which every
// key's search had ended (then true).
bool SharedPass::ScanWindow(const Window& w, int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const WindowPart part = TakeWindowPart(w, i, scan.InWord);
  if (part.n == 0) return false;
  uint64_t starts = part.starts;
  uint64_t ends = part.ends;
  for (;;) {
    if (!scan.InWord) {
      if (starts == 0) break;
      scan.SWord.Start = i + std::countr_zero(starts);
      starts &= starts - 1;
      scan.InWord = true;
    }
    if (ends == 0) break;
    const int32_t end = i + std::countr_zero(ends);
    ends &= ends - 1;
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(end);
    CheckWord(false);
    if (done_ == n_) {
      i = end;
      return true;
    }
  }
  i += part.n;
  return false;
}

void SharedPass::FinishAtEndOfData(int32_t i) {
  ScanState& scan = ctx_.Scan;
  if (scan.InWord) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(i);
    scan.Line.Num += 1;
    scan.Line.Stop = scan.SWord.Stop;
    scan.DataEndedInWord = true;
    CheckWord(true);
    ReleaseLines();
  } else if (!pending_.empty()) {
    scan.Line.Num += 1;
    scan.Line.Stop = ByteBefore(i);
    ReleaseLines();
  }
}

// After a line end, the character at `at` begins the next line, whatever
// its class (the line ended with a single CR or LF): the keys that wait
// for the line's end report it.
void SharedPass::StartLineAt(int32_t at) {
  ScanState& scan = ctx_.Scan;
  if (!scan.AfterLineEnd) return;
  scan.AfterLineEnd = false;
  scan.Line.Num += 1;
  if (!pending_.empty()) {
    scan.Line.Stop = ByteBefore(at);
    ReleaseLines();
  }
  scan.Line.Start = scan.Line.Stop = at;
}

// The character of a UTF-8 sample that begins with the byte at i, 0x80 or
// more. One that the end of the block cuts waits for the next block,
// unless the file ends there (its bytes are then separators).
bool SharedPass::ScanMultiByte(const uint8_t* bytes, int32_t& i, int32_t to) {
  const SampleChar c = TakeSampleChar(bytes, i, to, ctx_.Sample.Data,
                                      ctx_.Sample.Letters, carry_);
  if (c.Unit == kCutUnit) {
    // A line it begins starts here, so that the next read keeps it.
    if (!ctx_.Scan.InWord) StartLineAt(i);
    i = c.Next;
    return false;
  }
  return ApplyCharRules(c.At, unit_classes_[c.Unit], c.Next, i);
}

// The character cut by the end of the last block, now that the next block
// (from i on) holds its rest. Moves i past it; true when every key's search
// has ended.
bool SharedPass::ScanCarriedChar(int32_t& i) {
  const SampleChar c =
      TakeCarriedChar(ctx_.FBuffer, ctx_.Sample.Letters, carry_);
  return ApplyCharRules(c.At, unit_classes_[c.Unit], c.Next, i);
}

// The byte rules for one character of the class cls (no character of more
// than one byte ends a line or the data) that begins at ring index `at`;
// `next` is the index after it, where i is left. True when every key's
// search has ended.
bool SharedPass::ApplyCharRules(int32_t at, uint8_t cls, int32_t next,
                                int32_t& i) {
  ScanState& scan = ctx_.Scan;
  const bool word = cls == kWordByte;
  if (scan.InWord && !word) {
    scan.InWord = false;
    scan.SWord.Stop = ByteBefore(at);
    CheckWord(false);
    if (done_ == n_) return true;
  }
  if (!scan.InWord) {
    StartLineAt(at);
    if (word) {
      scan.InWord = true;
      scan.SWord.Start = at;
    }
  }
  i = next;
  return false;
}

// The word SWord has ended: every key that takes it as a hit gets it.
void SharedPass::CheckWord(bool data_end) {
  // Every key not done waits for the end of its hit's line: no verdict on
  // this word can change what is written.
  if (done_ + static_cast<int32_t>(pending_.size()) >= n_) return;
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  // Its length: bytes, or in a UTF-8 sample characters (a word holds only
  // whole, valid ones).
  const int32_t s =
      utf8_ ? CountRingUnits(ring, scan.SWord.Start, scan.SWord.Stop)
            : ring.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  if (!anti() && !index_.AnyAccepts(s)) return;
  if (!CopyWord(s)) return;
  std::span<const KeyVerdict> verdicts;
  // A longer word is cut in its copy, and its length measure reads the
  // whole length: it is judged anew.
  if (s > ShortText::kMax || !known_.Find(scan.SampleWord, verdicts)) {
    if (!anti()) Candidates(s);
    const bool whole = Judge();
    verdicts = verdicts_;
    if (whole && s <= ShortText::kMax) known_.Keep(scan.SampleWord, verdicts_);
  }
  for (const KeyVerdict& v : verdicts) Apply(v, data_end);
}

// Copies the word SWord, s bytes or characters long, into SampleWord, but
// only when some key's measures may let it pass (the index tells from the
// word's bytes or units, before they are converted): false when none may.
bool SharedPass::CopyWord(int32_t s) {
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  if (!utf8_) {
    if (!anti() && !index_.MayPass(ring, scan.SWord.Start, s)) return false;
    CopyRingSpan(scan.SampleWord, ring, scan.SWord.Start, scan.SWord.Stop,
                 convert_);
    return true;
  }
  // Decoded as the key-by-key search decodes it (cut to its first 255
  // characters), then converted. A span whose characters do not count s
  // (a word longer than the ring, read over) is not judged by the index.
  uint8_t* out = scan.SampleWord.data();
  const int32_t n = DecodeRingWord(out, ring, scan.SWord.Start, scan.SWord.Stop,
                                   ctx_.Sample.Letters);
  if (!anti() && n == s && !index_.MayPass(out, s)) return false;
  for (int32_t j = 0; j < n; ++j) out[j] = convert_[out[j]];
  scan.SampleWord.Resize(n);
  return true;
}

// The keys that may take the word in SampleWord, s bytes long in the ring:
// those whose length measure and character-set measure let it pass (and
// whose comparison can reach the limit), from the index for all at once.
void SharedPass::Candidates(int32_t s) {
  counted_.clear();
  index_.Candidates(ctx_.Scan.SampleWord, s, counted_);
}

// The verdicts of the word in SampleWord for every key that examines words
// (its search has not ended, and no hit of its waits for the line's end):
// the comparison of the candidates, or of every key for an absent key's
// search, whose words are compared without either measure. False when a
// key waiting for the line's end was left out: the verdicts are then not
// those of every key not done, which the word cache keeps.
bool SharedPass::Judge() {
  verdicts_.clear();
  KeyVerdict v;
  if (anti()) {
    for (int32_t k = 0; k < n_; ++k) {
      if (status_[k] != KeyStatus::kDone && Compare(k, nullptr, v)) {
        verdicts_.push_back(v);
      }
    }
    return true;
  }
  bool whole = true;
  for (const KeyCounts& counts : counted_) {
    const KeyStatus status = status_[counts.Key];
    if (status == KeyStatus::kDone) continue;
    if (status == KeyStatus::kLinePending) {
      whole = false;
      continue;
    }
    if (Compare(counts.Key, &counts, v)) verdicts_.push_back(v);
  }
  // Another program's sink takes the hits of one word in key order.
  if (sink_ != nullptr) {
    std::sort(
        verdicts_.begin(), verdicts_.end(),
        [](const KeyVerdict& a, const KeyVerdict& b) { return a.Key < b.Key; });
  }
  return whole;
}

// The comparison of key k with SampleWord, with what the index counted for
// them if it did; true for a hit.
bool SharedPass::Compare(int32_t k, const KeyCounts* counted, KeyVerdict& v) {
  ScanState& scan = ctx_.Scan;
  v = KeyVerdict{};
  v.Key = k;
  const bool associative = p_.CompareMethod == ValueWord::Associative ||
                           p_.CompareMethod == ValueWord::Associative2;
  int32_t similarity = 0;
  if (counted != nullptr && p_.CompareMethod == ValueWord::Quantitative) {
    // The quantitative comparison counts the characters in common.
    similarity = Percent(counted->Common,
                         std::max(keys_.Length(k), scan.SampleWord.size()));
  } else if (associative) {
    // The key from what the index named, or from the key set.
    const bool joker = counted != nullptr ? counted->Joker : keys_.Joker(k);
    const bool frame_usage =
        counted != nullptr ? counted->FrameUsage : keys_.FrameUsage(k);
    compare_params_.JokerFlag = joker ? ValueWord::Yes : ValueWord::No;
    compare_params_.WordChecking =
        frame_usage ? ValueWord::FrameUsage : ValueWord::FullWord;
    key_word_.Assign(counted != nullptr ? counted->Word : keys_.Bytes(k));
    ShortInput in{
        compare_params_, key_word_, scan.SampleWord,
        counted != nullptr ? counted->FrameLength : keys_.FrameLength(k),
        scan.Line.Num};
    if (frame_usage) {
      const CompareResult r =
          CompareAssociativeShort(in, ctx_.Work.Short, nullptr);
      similarity = r.Similarity;
      v.Offset = static_cast<uint8_t>(r.Offset);
      v.FrameFirst = static_cast<uint8_t>(r.FrameFirst);
      v.FrameLast = static_cast<uint8_t>(r.FrameLast);
    } else if (counted != nullptr) {
      // Only a hit's Similarity is ever written (no trace in this pass).
      similarity = CompareAssociativeWithin(
          in, ctx_.Work.Short, counted->WordInKey, counted->KeyInWord);
    } else {
      similarity = CompareAssociativeBounded(in, ctx_.Work.Short);
    }
  } else {
    UseKey(k);
    scan.Offset = 0;
    CompareShort(ctx_, ctx_.ActiveKey);
    similarity = scan.Similarity;
    v.Offset = static_cast<uint8_t>(scan.Offset);
  }
  v.Similarity = static_cast<uint8_t>(similarity);
  return similarity >= p_.AssociationLimit;
}

// Puts key k into the run for its writers and comparisons (JokerFlag,
// WordChecking and the key record).
void SharedPass::UseKey(int32_t k) {
  if (loaded_ == k) return;
  keys_.Load(k, params_, key_);
  loaded_ = k;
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
  held_.key = k;
  ctx_.Result.DivertWrites(&held_);
}

void SharedPass::EndWrite(int32_t k) {
  ctx_.Writer.KeyMemos.reset();
  if (k == head_) {
    first_entry_ = ctx_.Writer.FirstEntry;
    return;
  }
  ctx_.Result.DivertWrites(nullptr);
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

}  // namespace

void SearchForwardShared(SearchContext& ctx, const KeySet& keys,
                         const HoldLimits& hold) {
  ctx.Sample.WorkPos = 0;
  ctx.Sample.Data.Seek(0);
  ctx.FBuffer.Reset();
  SharedPass pass(ctx, keys, hold);
  pass.Run();
}

}  // namespace seeker
