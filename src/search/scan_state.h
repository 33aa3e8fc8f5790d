// The scan positions of the forward search and the values the comparisons
// leave for the hit writer and the traces. Start and Stop are ring indices,
// as the traces print them.
#ifndef SEEKER_SEARCH_SCAN_STATE_H_
#define SEEKER_SEARCH_SCAN_STATE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/short_text.h"

namespace seeker {

inline constexpr int32_t kNoWord = 2147483647;  // SWord while none was seen

struct Span {
  int32_t Start = 0;
  int32_t Stop = 0;
};

struct LineMark {
  int64_t Num = 0;    // line ends passed since the search started
  int32_t Start = 0;  // ring index of the first byte of the current line
  int32_t Stop = 0;   // last byte, line-end bytes included once ended
};

struct ScanState {
  LineMark Line;
  Span SWord{kNoWord, kNoWord};
  Span Frame;
  int32_t SampleLength = 0;  // RingSpan(SWord.Start, SWord.Stop)
  bool InWord = false;
  bool AfterLineEnd = false;
  bool LineHitPending = false;
  bool HitFound = false;
  // The data ended inside the word under test: its line end was counted
  // before the word was checked, so Line.Num already names the word's line.
  bool DataEndedInWord = false;
  int32_t Similarity = 0;    // percent, of the last comparison
  int32_t Offset = 0;        // 0-based place of the key or frame in the word
  int32_t LengthScore = 0;   // percent
  int32_t CharsetScore = 0;  // percent
  ShortText SampleWord;      // converted copy of the word under test
};

// The positions and results a search starts from: no line, no word, no
// comparison (none of an earlier key may show as this key's result).
// HitFound is the caller's, as it depends on the collection state.
inline void ResetScanPositions(ScanState& scan) {
  scan.Line = LineMark{};
  scan.SWord = Span{kNoWord, kNoWord};
  scan.InWord = false;
  scan.AfterLineEnd = false;
  scan.LineHitPending = false;
  scan.DataEndedInWord = false;
  scan.Similarity = 0;
  scan.Offset = 0;
}

// The result-file writer's state.
struct WriterState {
  ShortText RecordHead;
  bool FirstEntry = true;  // no word-mode entry written yet in this run
  ShortText EntrySeparator{"\r\n"};
  int64_t HitPos = 0;  // the position printed in FirstHit/NextHit labels
  // The memos of the key in use, built beforehand by a search of many keys
  // where they are the same for every hit of the key; none: built for
  // each record.
  std::optional<std::string_view> KeyMemos;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SCAN_STATE_H_
