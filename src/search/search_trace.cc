/*
 * Assembles the trace box of one key's search in ctx.Messages and then shows it. The box holds a
 * key line, then one labelled line per parameter or scan position with each value right-aligned in
 * kWidth places, then the found text when the last similarity reached the limit. The Line lines
 * appear only for AllHits, and the frame lines only when the key's plan uses frames. Only
 * ShowSearchTrace is visible outside; the helpers in the anonymous namespace append to the same
 * buffer in the order it calls them.
 */
#include "search/search_trace.h"

#include <string>
#include <string_view>

#include "search/ring_text.h"

namespace seeker {

namespace {

constexpr int kWidth = 9;  // places of every value

// A name of kWidth places or more stands unpadded: SubString fills nine exactly, FrameUsage runs
// to ten, and Normal gets three leading spaces.
std::string PadName(ValueWord value) {
  std::string_view name = ValueWordName(value);
  if (static_cast<int>(name.size()) >= kWidth) return std::string(name);
  return std::string(kWidth - name.size(), ' ') + std::string(name);
}

void NumberLine(MessageBuffer& m, std::string_view label, int64_t value) {
  m.AppendLine(std::string(label) + PadNumber(value, kWidth));
}

void NameLine(MessageBuffer& m, std::string_view label, ValueWord value) {
  m.AppendLine(std::string(label) + PadName(value));
}

void AppendKeyLine(SearchContext& ctx) {
  MessageBuffer& m = ctx.Messages;
  m.AppendText(std::string(23, ' ') +
               "A keresett kulcssz\xF3"
               ": ==");
  if (ctx.Params.WordType == ValueWord::LongWords) {
    const LongKeyRecord& key = ctx.LongKey;
    // With no key block or an empty key, nothing stands between the two markers.
    if (key.Block != nullptr && key.Length() > 0) {
      m.AppendText(std::string_view(reinterpret_cast<const char*>(key.Text()),
                                    static_cast<size_t>(key.Length())));
    }
  } else {
    m.AppendText(ctx.ActiveKey.KeyWord.view());
  }
  m.AppendLine("==");
}

void AppendFoundText(SearchContext& ctx) {
  MessageBuffer& m = ctx.Messages;
  bool frames = ctx.ActiveKey.Plan.FrameUsage;
  // Frame and SWord hold inclusive ring positions that may wrap past the ring's end;
  // AppendRingSpan reads them into a ShortText.
  const Span& found = frames ? ctx.Scan.Frame : ctx.Scan.SWord;
  ShortText text;
  AppendRingSpan(text, ctx.FBuffer, found.Start, found.Stop);
  m.AppendText(std::string(22, ' ') + (frames ? "A megtal\xE1"
                                                "lt keretsz\xF3"
                                                ": =="
                                              : "A megtal\xE1"
                                                "lt mintasz\xF3"
                                                ": =="));
  m.AppendText(text.view());
  m.AppendLine("==");
}

}  // namespace

void ShowSearchTrace(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  const ScanState& scan = ctx.Scan;
  MessageBuffer& m = ctx.Messages;
  AppendKeyLine(ctx);
  NameLine(m, "CompareMethod      = ", p.CompareMethod);
  NumberLine(m, "AssociationLimit   = ", p.AssociationLimit);
  NameLine(m, "Conversion         = ", p.Conversion);
  NameLine(m, "WordType           = ", p.WordType);
  if (p.SeekingMethod == ValueWord::AllHits) {
    NumberLine(m, "Line.Num           = ", scan.Line.Num);
    NumberLine(m, "Line.Start         = ", scan.Line.Start);
    NumberLine(m, "Line.Stop          = ", scan.Line.Stop);
  }
  NumberLine(m, "SWord.Start        = ", scan.SWord.Start);
  NumberLine(m, "SWord.Stop         = ", scan.SWord.Stop);
  NumberLine(m, "Offset             = ", scan.Offset);
  NumberLine(m, "Similarity         = ", scan.Similarity);
  NameLine(m, "SeekingMethod      = ", p.SeekingMethod);
  // The WordChecking the key was sought with: after a joker key the run
  // compares whole words, and the box has always said so.
  const bool frames = ctx.ActiveKey.Plan.FrameUsage;
  NameLine(m, "WordChecking       = ",
           frames ? ValueWord::FrameUsage : ValueWord::FullWord);
  if (frames) {
    NumberLine(m, "FrameFactor        = ", p.FrameFactor);
    NameLine(m, "FrameSeeking       = ", p.FrameSeeking);
    NumberLine(m, "Frame.Start        = ", scan.Frame.Start);
    NumberLine(m, "Frame.Stop         = ", scan.Frame.Stop);
  }
  NumberLine(m, "FBuffer.POSinSF    = ", ctx.FBuffer.POSinSF);
  NumberLine(m, "Sample.WorkPos     = ", ctx.Sample.WorkPos);
  // Only a comparison that reached AssociationLimit has a found text: Similarity 75 against a
  // limit of 70 shows it, and 0 after no hit does not.
  if (scan.Similarity >= p.AssociationLimit) AppendFoundText(ctx);
  m.ShowMessageBox(ctx.Host, "Information");
}

}  // namespace seeker
