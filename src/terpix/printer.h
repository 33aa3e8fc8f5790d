// The printers of terpix: each takes the hits of one file from the search
// and writes them as the options ask, one line per hit
// (FILE:LINE:COLUMN:SIMILARITY:KEY:WORD, or FILE:LINE:SIMILARITY:KEY:LINE
// with --lines, or a JSON object), a count per file (-c), the file's name
// (-l), or nothing (-q). It says when it wants no more hits of the file,
// so the search stops reading it.
//
// With --best only the hit of the highest similarity in each line is
// reported (the first of equals, in text order): the hits of a line come
// one after another, as the search hands them over in text order, so the
// printer holds back one hit at a time. --max-count counts reported hits.
#ifndef SEEKER_TERPIX_PRINTER_H_
#define SEEKER_TERPIX_PRINTER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/hit.h"
#include "terpix/options.h"

namespace seeker::terpix {

// What the printers write to: standard output in the end.
class TextOut {
 public:
  virtual ~TextOut() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// How hits are printed: the options, resolved.
struct PrintStyle {
  bool Lines = false;  // CollectionMode LineMode: report the hit's line
  bool Json = false;
  bool Count = false;
  bool FilesWithHits = false;
  bool Quiet = false;
  bool Best = false;
  bool ShowName = false;
  bool Color = false;
  int64_t MaxCount = -1;  // -1: no limit
  OutputEncoding Output = OutputEncoding::kUtf8;
};

// The name terpix gives standard input in its output.
inline constexpr std::string_view kStandardInputName = "(standard input)";

class HitPrinter : public HitSink {
 public:
  // `name`: the file as the output names it; `keys`: the key texts (UTF-8)
  // by key index. Both must outlive the printer.
  HitPrinter(const PrintStyle& style, std::string_view name,
             const std::vector<std::string>& keys, TextOut& out)
      : style_(style), name_(name), keys_(keys), out_(out) {}

  bool Take(const Hit& hit) override;
  // After the search of the file: the hit held back, the count (-c), the
  // name (-l). The file's encoding is needed for nothing here.
  void Finish();
  // The hits reported (or, with -q and -l, found): 0 means none.
  int64_t Reported() const { return reported_; }

 private:
  // A hit that outlives the call that handed it over.
  struct HeldHit {
    Hit Value;
    std::string Word;
    std::string LineText;
  };
  void Hold(const Hit& hit);
  // Reports one hit; false when --max-count is reached.
  bool Report(const Hit& hit);
  void PrintLine(const Hit& hit);
  void PrintJson(const Hit& hit);
  bool Full() const {
    return style_.MaxCount >= 0 && reported_ >= style_.MaxCount;
  }

  const PrintStyle& style_;
  std::string_view name_;
  const std::vector<std::string>& keys_;
  TextOut& out_;
  int64_t reported_ = 0;
  bool holding_ = false;
  HeldHit held_;
  std::string line_;  // the output line being built
};

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_PRINTER_H_
