// The writers of the result file and the position file: hit records with
// their labels and memos, hit texts, word-mode and line-mode entries, and
// the work position carried from one run to the next.
#ifndef SEEKER_SEARCH_HIT_WRITER_H_
#define SEEKER_SEARCH_HIT_WRITER_H_

#include <cstdint>
#include <string>

#include "search/hit.h"
#include "search/search_context.h"

namespace seeker {

// The bytes a hit's views point into when its word or its line wraps
// around the ring's end.
struct HitScratch {
  std::string Word;
  std::string Line;
};

// The hit the scan holds (SWord, Similarity, Offset, Frame and the line)
// as a value of key ctx.KeyNumber; with `line`, a line report that carries
// the line's bytes without its line end. Hit.Line and Hit.LineStart are
// counted as grep counts when the ring counts line feeds, else 0.
Hit HitOf(SearchContext& ctx, bool line, HitScratch& scratch);

// The word of a hit found before its line has ended, kept while the line
// goes on: the ring may read over the word before the line ends.
struct FoundWord {
  Hit At;
  std::string Word;
};
FoundWord FoundWordOf(SearchContext& ctx, HitScratch& scratch);
// The line report of the word found before: the line's parts from the
// scan, the word's from `found` (whose Word the hit's view points into).
Hit LineHitOf(SearchContext& ctx, const FoundWord& found, HitScratch& scratch);

// The result file of TERPIX4X as a sink. The record of a hit shows more
// than the value carries (the columns in the scan's line, the memos, the
// labels of the seeking method), so it is written from the search's state
// at the moment the hit is handed over: a word-mode entry in WordMode, a
// line-mode entry in LineMode. It never asks the search to stop.
class ResultFileWriter final : public HitSink {
 public:
  explicit ResultFileWriter(SearchContext& ctx) : ctx_(ctx) {}
  bool Take(const Hit& hit) override;

 private:
  SearchContext& ctx_;
};

// Builds Writer.RecordHead and writes it to the result file when it is not
// empty. The sample memo shows Scan.SampleWord as it stands; the memos are
// Writer.KeyMemos when that is set.
void WriteHitRecord(SearchContext& ctx);
// Appends the memos of the record (key memo, then sample memo) for the key
// in use.
void AppendMemos(const SearchContext& ctx, ShortText& head);
// Whether the memos show the sample word, and so differ from hit to hit.
bool MemosShowTheSampleWord(const ParameterSet& p);
// The hit text of a word-mode entry, by HitPart.
void WriteHitText(SearchContext& ctx);
// One word-mode entry: separator, hit record, hit text.
void WriteWordRecord(SearchContext& ctx);
// One line-mode entry; for FirstHit and NextHit also AdvanceWorkPos.
void WriteHit(SearchContext& ctx);
// The one hit of the backward search (LastHit, PredHit), its word in
// Scan.SampleWord converted and in reading order: the record head and,
// unless the record is a label alone, the word and CR LF.
void WriteBackwardHit(SearchContext& ctx);
// The next Sample.WorkPos after a FirstHit or NextHit hit, written with
// WritePosition.
void AdvanceWorkPos(SearchContext& ctx);
// Sets the position the next key's search (and, once saved, the next run)
// starts from; the file is not touched until SavePosition.
void WritePosition(SearchContext& ctx, int64_t position);
// When a search set a position: flushes the result file, then replaces the
// position file by one holding the number and CR LF. Empty when that is
// done or nothing was set; else why the file could not be written (the
// old one then stays as it was).
[[nodiscard]] std::string SavePosition(SearchContext& ctx);

}  // namespace seeker

#endif  // SEEKER_SEARCH_HIT_WRITER_H_
