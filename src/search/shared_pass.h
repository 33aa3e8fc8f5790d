// The pass of SearchForwardShared over the sample: one scan of its bytes
// for all keys, with each key's state, the judgement of each word for the
// keys that may take it, and each key's records. Its parts: the byte rules
// (shared_scan.cc), the judgement of a word (shared_judge.cc), and each
// key's hits and records (shared_search.cc).
#ifndef SEEKER_SEARCH_SHARED_PASS_H_
#define SEEKER_SEARCH_SHARED_PASS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assoc/order_bound.h"
#include "search/hit.h"
#include "search/hit_writer.h"
#include "search/key_index.h"
#include "search/record_queue.h"
#include "search/record_sink.h"
#include "search/sample_chars.h"
#include "search/scanner.h"
#include "search/search_context.h"
#include "search/word_verdicts.h"
#include "text/alphabet.h"

namespace seeker {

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

class SharedPass {
 public:
  SharedPass(SearchContext& run, const KeySet& keys, const HoldLimits& hold)
      : ctx_{run.Host,    run.Params,     run.WordCharSet,  key_,
             run.LongKey, run.SampleSize, run.FolderPrefix, run.Messages,
             run.FBuffer, run.Sample,     run.Scan,         run.Writer,
             run.Work,    run.Result,     run.Note,         run.Inputs},
        p_(run.Params),
        keys_(keys),
        n_(keys.size()),
        index_(run.Params, keys),
        queue_(run.Result, keys.size(), run.Result.Path(), hold,
               run.Sample.Data.Stream() ? nullptr : &run.Sample.Data,
               run.Host.Faults()),
        // A stream cannot be read again: every piece is held as its bytes.
        held_(queue_, run.Sample.Data.Stream() ? SIZE_MAX : hold.SampleFrom),
        utf8_(run.Sample.Utf8()),
        tables_(utf8_ ? BuildUtf8ByteTables(run.WordCharSet, run.Sample.Letters)
                      : BuildByteTables(run.WordCharSet)),
        unit_classes_(BuildByteTables(run.WordCharSet).Classes),
        classes_(tables_.Classes),
        convert_(ConversionTable(run.Params.Conversion)),
        status_(static_cast<size_t>(n_), KeyStatus::kSeeking),
        hit_found_(static_cast<size_t>(n_), anti()),
        entry_held_(static_cast<size_t>(n_), false),
        position_(static_cast<size_t>(n_), -1),
        ordered_(run.Params.CompareMethod == ValueWord::Associative ||
                 run.Params.CompareMethod == ValueWord::Associative2),
        memos_once_(!MemosShowTheSampleWord(run.Params)),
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

  // The key that each key's writers see (of key loaded_).
  KeyRecord key_;
  int32_t loaded_ = -1;
  ShortText key_word_;  // the word of the key being compared
  SearchContext ctx_;
  const ParameterSet& p_;  // the run's settings, as read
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
  // The order bounds of the associative comparisons of whole words, which
  // hold the word being judged.
  const bool ordered_;
  OrderBound order_;
  // Keys waiting for the line's end are compared with a new word when at
  // most one candidate in this many is one of them (Judge).
  static constexpr int32_t kPendingShare = 8;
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

}  // namespace seeker

#endif  // SEEKER_SEARCH_SHARED_PASS_H_
