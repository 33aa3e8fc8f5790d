// What a forward search leaves that someone can see, gathered after the
// search so that two runs of it (the fast and the byte-by-byte scan path)
// can be compared whole.
#ifndef SEEKER_TESTS_SUPPORT_SCAN_OUTCOME_H_
#define SEEKER_TESTS_SUPPORT_SCAN_OUTCOME_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "search/hit_writer.h"
#include "search/search_records.h"
#include "testutil.h"

namespace seeker {

struct ScanOutcome {
  ErrorCode code = kOk;
  std::string result;
  std::string position;  // "-" when no position file was written
  std::string boxes;
  std::string scan;
  int64_t work_pos = 0;
  friend bool operator==(const ScanOutcome&, const ScanOutcome&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScanOutcome& o) {
  return out << "code " << o.code << "\nresult " << o.result << "\nposition "
             << o.position << "\nboxes " << o.boxes << "\nscan " << o.scan
             << "\nwork_pos " << o.work_pos;
}

inline std::string DescribeScan(const ScanState& s) {
  std::string out;
  for (int64_t v :
       {int64_t{s.Line.Num}, int64_t{s.Line.Start}, int64_t{s.Line.Stop},
        int64_t{s.SWord.Start}, int64_t{s.SWord.Stop}, int64_t{s.Frame.Start},
        int64_t{s.Frame.Stop}, int64_t{s.SampleLength}, int64_t{s.InWord},
        int64_t{s.AfterLineEnd}, int64_t{s.LineHitPending}, int64_t{s.HitFound},
        int64_t{s.DataEndedInWord}, int64_t{s.Similarity}, int64_t{s.Offset},
        int64_t{s.LengthScore}, int64_t{s.CharsetScore}}) {
    out += std::to_string(v) + " ";
  }
  return out + std::string(s.SampleWord.view());
}

// Associative and Associative2 on whole words of a key without a trace:
// the fast path leaves out a direction that cannot reach the limit, so the
// Similarity of a word below the limit, which nothing shows then, may
// differ; only whether it is below the limit must agree.
inline bool SimilarityBelowLimitUnseen(const ParameterSet& p) {
  return p.TestLevel <= 0 && p.WordType == ValueWord::Normal &&
         p.WordChecking == ValueWord::FullWord &&
         p.CollectionState == ValueWord::KeyState &&
         (p.CompareMethod == ValueWord::Associative ||
          p.CompareMethod == ValueWord::Associative2);
}

// Before a search: a new result file, no position file, no boxes, and the
// records a search starts from.
inline void PrepareScan(SearchRecords& ctx, std::vector<Box>& boxes) {
  ctx.Files.Result.Close();
  // A new file rather than the old one emptied: see WriteNewFile.
  std::remove(ctx.PathOf("result").c_str());
  if (!ctx.Files.Result.Create(ctx.PathOf("result"))) std::abort();
  std::remove(ctx.PathOf(ctx.Params.PositionFile.view()).c_str());
  ctx.Sample.Position = PositionRecord{};
  boxes.clear();
  ctx.Messages = MessageBuffer{};
  ctx.Writer = WriterState{};
  ctx.Scan = ScanState{};
}

// After a search that returned code.
inline ScanOutcome OutcomeOf(SearchRecords& ctx, const std::vector<Box>& boxes,
                             ErrorCode code) {
  // The position the search holds goes to the file, as the run saves it
  // (a file that cannot be written keeps its old content, and so shows).
  SearchContext search = ctx.Search();
  static_cast<void>(SavePosition(search));
  ctx.Files.Result.Flush();
  ScanOutcome o;
  o.code = code;
  o.result = ReadFile(ctx.PathOf("result"));
  const std::string position = ctx.PathOf(ctx.Params.PositionFile.view());
  o.position = FileExists(position) ? ReadFile(position) : "-";
  for (const Box& b : boxes) o.boxes += b.caption + "|" + b.text + "\n";
  ScanState final_scan = ctx.Scan;
  if (SimilarityBelowLimitUnseen(ctx.Params) &&
      final_scan.Similarity < ctx.Params.AssociationLimit) {
    final_scan.Similarity = -1;  // "below the limit", whatever it was
  }
  o.scan = DescribeScan(final_scan);
  o.work_pos = ctx.Sample.WorkPos;
  return o;
}

}  // namespace seeker

#endif  // SEEKER_TESTS_SUPPORT_SCAN_OUTCOME_H_
