#include "search/hit_writer.h"

#include <algorithm>
#include <string>

#include "search/record_sink.h"
#include "search/ring_text.h"
#include "text/text_encoding.h"

namespace seeker {

namespace {

bool IsFirstOrNext(ValueWord method) {
  return method == ValueWord::FirstHit || method == ValueWord::NextHit;
}

// The 1-based number of the hit's line: in line mode the line has just
// ended; in word mode it is still open, unless the data ended in the word.
int64_t LabelLine(const SearchContext& ctx) {
  const ScanState& scan = ctx.Scan;
  if (ctx.Params.CollectionMode == ValueWord::LineMode) return scan.Line.Num;
  return scan.DataEndedInWord ? scan.Line.Num : scan.Line.Num + 1;
}

// The bytes of a UTF-8 sample from the character `from` of the word SWord
// (0-based) to the character `to`; characters past the word's end (a key
// longer than what it was compared with) count one byte each.
int32_t WordBytes(const SearchContext& ctx, int32_t from, int32_t to) {
  if (to <= from) return 0;
  const SampleRing& ring = ctx.FBuffer;
  const Span& word = ctx.Scan.SWord;
  const int32_t units = CountRingUnits(ring, word.Start, word.Stop);
  const int32_t past = to - std::max(from, units);
  if (from >= units) return past;
  const int32_t a =
      from > 0 ? RingIndexAfterUnits(ring, word.Start, from) : word.Start;
  const int32_t b =
      RingLastByteOfUnit(ring, word.Start, std::min(to, units) - 1);
  return ring.RingSpan(a, b) + std::max(past, 0);
}

// Offset, which the comparisons count in characters of the word, in bytes
// of the file.
int32_t LabelOffset(const SearchContext& ctx) {
  const int32_t offset = ctx.Scan.Offset;
  return ctx.Sample.Utf8() ? WordBytes(ctx, 0, offset) : offset;
}

int32_t HitLength(const SearchContext& ctx) {
  const ScanState& scan = ctx.Scan;
  if (ctx.Params.CompareMethod == ValueWord::SubString) {
    if (ctx.Sample.Utf8()) {
      return WordBytes(ctx, scan.Offset, scan.Offset + ctx.ActiveKey.KeyLength);
    }
    return ctx.ActiveKey.KeyLength;
  }
  if (ctx.ActiveKey.Plan.FrameUsage) {
    return ctx.FBuffer.RingSpan(scan.Frame.Start, scan.Frame.Stop);
  }
  return ctx.FBuffer.RingSpan(scan.SWord.Start, scan.SWord.Stop);
}

// The hit's position, appended to the record's head.
void AppendPositionLabel(SearchContext& ctx, ShortText& head) {
  const ScanState& scan = ctx.Scan;
  const SampleRing& ring = ctx.FBuffer;
  ValueWord method = ctx.Params.SeekingMethod;
  if (method == ValueWord::AllHits) {
    // Written whole, then taken into the head at once.
    char label[5 * kMaxPadded + 4];
    char* at = PutPadded(label, LabelLine(ctx), 7);
    *at++ = ' ';
    at = PutPadded(at, ring.Column(scan.SWord.Start, scan.Line.Start), 5);
    *at++ = ' ';
    at = PutPadded(at, ring.Column(scan.SWord.Stop, scan.Line.Start), 5);
    *at++ = ' ';
    at = PutPadded(at, LabelOffset(ctx), 5);
    *at++ = ' ';
    at = PutPadded(at, scan.Similarity, 3);
    head.Append(std::string_view(label, static_cast<size_t>(at - label)));
    return;
  }
  // The backward search's word: its characters, or in a UTF-8 sample the
  // bytes it takes there.
  int64_t length = ctx.Sample.Utf8()
                       ? scan.SampleLength
                       : static_cast<int64_t>(scan.SampleWord.size());
  int64_t hit_pos = 0;
  if (IsFirstOrNext(method)) {
    ctx.Writer.HitPos =
        ring.OffsetOf(scan.SWord.Start) - ctx.Sample.WorkPos + LabelOffset(ctx);
    length = HitLength(ctx);
    hit_pos = ctx.Writer.HitPos;
  }
  AppendPadded(head, ctx.Sample.WorkPos, 10);
  head.Push(' ');
  AppendPadded(head, length, 4);
  head.Push(' ');
  AppendPadded(head, hit_pos, 9);
  head.Push(' ');
  AppendPadded(head, scan.Similarity, 3);
}

// The bytes of the character that follows index k of a UTF-8 sample, by
// its first byte (1 for a byte that begins none).
int64_t SeparatorBytes(const SampleRing& ring, int32_t k) {
  const uint8_t b = ring.Bytes()[k >= ring.Last ? 0 : k + 1];
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 1;
}

// The bytes start..stop of the ring as one view: into the ring, or into
// `copy` when they wrap around its end.
std::string_view RingView(const SampleRing& ring, int32_t start, int32_t stop,
                          std::string& copy) {
  const auto* bytes = reinterpret_cast<const char*>(ring.Bytes());
  if (start <= stop) {
    return std::string_view(bytes + start,
                            static_cast<size_t>(stop - start) + 1);
  }
  copy.assign(bytes + start, static_cast<size_t>(ring.Capacity - start));
  copy.append(bytes, static_cast<size_t>(stop) + 1);
  return copy;
}

// A record's bytes of its own making: into the result file, or to the
// sink the search diverts the records to.
void Put(SearchContext& ctx, std::string_view bytes) {
  if (ctx.Diverted != nullptr) {
    ctx.Diverted->Put(bytes);
  } else {
    ctx.Result.Write(bytes);
  }
}

// The sample's own bytes start..stop of the ring, the same two ways.
void PutSample(SearchContext& ctx, int32_t start, int32_t stop) {
  if (ctx.Diverted != nullptr) {
    ctx.Diverted->PutSample(ctx.FBuffer, start, stop);
  } else {
    WriteRingSpan(ctx.Result, ctx.FBuffer, start, stop);
  }
}

}  // namespace

Hit HitOf(SearchContext& ctx, bool line, HitScratch& scratch) {
  const ScanState& scan = ctx.Scan;
  SampleRing& ring = ctx.FBuffer;
  Hit hit;
  hit.Key = ctx.KeyNumber;
  hit.Offset = ring.OffsetOf(scan.SWord.Start);
  hit.Length = ring.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  hit.Similarity = scan.Similarity;
  hit.Word = RingView(ring, scan.SWord.Start, scan.SWord.Stop, scratch.Word);
  hit.Encoding = ctx.Sample.Encoding;
  hit.OwnLine = LabelLine(ctx);
  hit.KeyOffset = LabelOffset(ctx);
  if (ctx.ActiveKey.Plan.FrameUsage) {
    hit.FrameOffset = ring.OffsetOf(scan.Frame.Start);
    hit.FrameLength = ring.RingSpan(scan.Frame.Start, scan.Frame.Stop);
  }
  if (ring.CountsLineFeeds()) {
    const SampleRing::GrepLine grep = ring.GrepLineOf(scan.SWord.Start);
    hit.Line = grep.Feeds + 1;
    hit.LineStart = grep.Start;
  }
  if (line) {
    // The line without its line end (CR, LF or both, in any order).
    std::string_view text;
    // Nothing when the line is empty (it starts behind its last byte).
    if (ring.OffsetOf(scan.Line.Start) <= ring.OffsetOf(scan.Line.Stop)) {
      text = RingView(ring, scan.Line.Start, scan.Line.Stop, scratch.Line);
    }
    for (int n = 0;
         n < 2 && !text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == '\x1a');
         ++n) {
      text.remove_suffix(1);
    }
    hit.LineText = text;
  }
  return hit;
}

FoundWord FoundWordOf(SearchContext& ctx, HitScratch& scratch) {
  FoundWord found{HitOf(ctx, false, scratch), ""};
  found.Word.assign(found.At.Word);
  found.At.Word = {};
  return found;
}

Hit LineHitOf(SearchContext& ctx, const FoundWord& found, HitScratch& scratch) {
  Hit hit = HitOf(ctx, true, scratch);
  const Hit& at = found.At;
  hit.Offset = at.Offset;
  hit.Length = at.Length;
  hit.Word = found.Word;
  hit.Line = at.Line;
  hit.LineStart = at.LineStart;
  hit.KeyOffset = at.KeyOffset;
  hit.FrameOffset = at.FrameOffset;
  hit.FrameLength = at.FrameLength;
  return hit;
}

bool ResultFileWriter::Take(const Hit&) {
  if (ctx_.Params.Backward()) {
    WriteBackwardHit(ctx_);
  } else if (ctx_.Params.CollectionMode == ValueWord::LineMode) {
    WriteHit(ctx_);
  } else {
    WriteWordRecord(ctx_);
  }
  return true;
}

bool MemosShowTheSampleWord(const ParameterSet& p) {
  return (p.MemoPart == ValueWord::SampleMemo ||
          p.MemoPart == ValueWord::FullMemo) &&
         p.SampleMemo == ValueWord::SampleWord &&
         p.WordType == ValueWord::Normal;
}

// A word of the run (a key, a sample word) in the output's encoding.
void AppendWord(const SearchContext& ctx, ShortText& head,
                const ShortText& word) {
  if (ctx.Sample.Utf8()) {
    head.Append(Utf8OfUnits(word.view(), &ctx.Sample.Letters));
  } else {
    head.Append(word);
  }
}

void AppendMemos(const SearchContext& ctx, ShortText& head) {
  const ParameterSet& p = ctx.Params;
  bool normal = p.WordType == ValueWord::Normal;
  if (p.MemoPart == ValueWord::KeyMemo || p.MemoPart == ValueWord::FullMemo) {
    if (p.KeyMemo == ValueWord::KeyWord) {
      if (normal) {
        head.Append("<\"");
        AppendWord(ctx, head, ctx.ActiveKey.KeyWord);
        head.Append(ctx.ActiveKey.Plan.Joker ? "*\">" : "\">");
      }
    } else {
      head.Append("<");
      head.Append(p.KeyFile);
      head.Append(">");
    }
  }
  if (p.MemoPart == ValueWord::SampleMemo ||
      p.MemoPart == ValueWord::FullMemo) {
    if (p.SampleMemo == ValueWord::SampleWord) {
      if (normal) {
        head.Append("[\"");
        AppendWord(ctx, head, ctx.Scan.SampleWord);
        head.Append("\"]");
      }
    } else {
      head.Append("[");
      head.Append(p.SampleFile);
      head.Append("]");
    }
  }
}

void WriteHitRecord(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  ShortText& head = ctx.Writer.RecordHead;
  head.Clear();
  bool labelled = p.LabelPart == ValueWord::withLabel ||
                  p.LabelPart == ValueWord::OnlyLabel;
  if (labelled && p.CollectionState == ValueWord::KeyState) {
    AppendPositionLabel(ctx, head);
  }
  if (p.LabelPart == ValueWord::withLabel) {
    head.Append(p.SeekingMethod == ValueWord::AllHits ? "#" : "@");
  }
  if (ctx.Writer.KeyMemos) {
    head.Append(*ctx.Writer.KeyMemos);
  } else {
    AppendMemos(ctx, head);
  }
  if (p.LabelPart == ValueWord::OnlyLabel) {
    // Each OnlyLabel entry is one line: a full record gives up its last
    // two characters so that its line end is kept.
    if (head.size() > ShortText::kMax - 2) head.Resize(ShortText::kMax - 2);
    head.Append(ctx.Writer.EntrySeparator);
  }
  if (!head.empty()) Put(ctx, head.view());
}

void WriteHitText(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  if (p.HitPart == ValueWord::KeyHit) {
    ShortText text = ctx.ActiveKey.KeyWord;
    if (ctx.ActiveKey.Plan.Joker) text.Append("*");
    if (ctx.Sample.Utf8()) {
      Put(ctx, Utf8OfUnits(text.view(), &ctx.Sample.Letters));
    } else {
      Put(ctx, text.view());
    }
  } else if (p.HitPart == ValueWord::SampleHit) {
    PutSample(ctx, ctx.Scan.SWord.Start, ctx.Scan.SWord.Stop);
  }
}

void WriteWordRecord(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  if (p.HitPart == ValueWord::KeyHit &&
      ctx.ActiveKey.KeyLength < p.MinWordLength) {
    return;
  }
  if (ctx.Writer.FirstEntry) {
    ctx.Writer.FirstEntry = false;
  } else if (p.LabelPart != ValueWord::OnlyLabel) {
    Put(ctx, ctx.Writer.EntrySeparator.view());
  }
  WriteHitRecord(ctx);
  if (p.LabelPart != ValueWord::OnlyLabel) WriteHitText(ctx);
}

void WriteHit(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  const ScanState& scan = ctx.Scan;
  WriteHitRecord(ctx);
  bool first_or_next = IsFirstOrNext(p.SeekingMethod);
  if (p.LabelPart == ValueWord::NoLabel ||
      p.LabelPart == ValueWord::withLabel) {
    if (p.SeekingMethod == ValueWord::AllHits) {
      PutSample(ctx, scan.Line.Start, scan.Line.Stop);
    } else if (first_or_next) {
      const Span& hit = ctx.ActiveKey.Plan.FrameUsage ? scan.Frame : scan.SWord;
      PutSample(ctx, hit.Start, hit.Stop);
      Put(ctx, ctx.Writer.EntrySeparator.view());
    }
  }
  if (first_or_next) AdvanceWorkPos(ctx);
}

void WriteBackwardHit(SearchContext& ctx) {
  WriteHitRecord(ctx);
  if (ctx.Params.LabelPart != ValueWord::OnlyLabel) {
    const ShortText& word = ctx.Scan.SampleWord;
    if (ctx.Sample.Utf8()) {
      ctx.Result.Write(Utf8OfUnits(word.view(), &ctx.Sample.Letters));
    } else {
      ctx.Result.Write(word.view());
    }
    ctx.Result.Write("\r\n");
  }
}

void AdvanceWorkPos(SearchContext& ctx) {
  const ParameterSet& p = ctx.Params;
  const SampleRing& ring = ctx.FBuffer;
  int64_t& work_pos = ctx.Sample.WorkPos;
  if (ctx.ActiveKey.Plan.FrameUsage && p.FrameSeeking == ValueWord::NextFrame) {
    work_pos = ring.OffsetOf(ctx.Scan.Frame.Start) + 1;
  } else {
    // After a wrapping read the next search starts behind the byte that
    // ended the word (in a UTF-8 sample, behind the character).
    work_pos = ring.OffsetOf(ctx.Scan.SWord.Stop) + 1;
    if (ring.Mode == ReadMode::Wrapping) {
      work_pos +=
          ctx.Sample.Utf8() ? SeparatorBytes(ring, ctx.Scan.SWord.Stop) : 1;
    }
  }
  if (ctx.SampleSize < work_pos) work_pos = ctx.SampleSize;
  WritePosition(ctx, work_pos);
}

void WritePosition(SearchContext& ctx, int64_t position) {
  PositionRecord& stored = ctx.Sample.Position;
  stored.Value = position;
  stored.Known = true;
  stored.Changed = true;
}

std::string SavePosition(SearchContext& ctx) {
  PositionRecord& stored = ctx.Sample.Position;
  if (!stored.Changed) return "";
  // The records written so far reach the system before the position that
  // counts them as done, so a run killed after it loses no hit.
  if (ctx.Result.IsOpen()) ctx.Result.Flush();
  const std::string path = ctx.PathOf(ctx.Params.PositionFile.view());
  // A position file that is an input of the run is not written: the input
  // stays whole.
  if (std::string refusal = ctx.Inputs.Refusal(path); !refusal.empty()) {
    return refusal;
  }
  // Replaced whole: a failure leaves the old position, never an empty file
  // that would start the next run at the beginning.
  File file(ctx.Host.Faults());
  if (!file.Replace(path, std::to_string(stored.Value) + "\r\n")) {
    return file.Failure().empty() ? "the file cannot be written"
                                  : file.Failure();
  }
  stored.Changed = false;
  return "";
}

}  // namespace seeker
