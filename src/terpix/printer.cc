/*
 * Formats one file's hits the way grep prints its matches. Take is called for each hit, and Finish
 * once at the end; Take returns false when no more hits are wanted. Report writes hits as coloured
 * text lines or JSON lines. In count, -l and quiet modes hits are only counted, and Finish writes
 * the count or the file name. In best mode the most similar hit of a line is held until a hit on
 * another line, or Finish.
 */
#include "terpix/printer.h"

#include "terpix/output_text.h"

namespace seeker::terpix {
namespace {

// grep's colours: file names magenta, numbers green, separators cyan, the
// hit bold red.
constexpr std::string_view kNameColor = "35";
constexpr std::string_view kNumberColor = "32";
constexpr std::string_view kSeparatorColor = "36";
constexpr std::string_view kHitColor = "01;31";

// With colour, the text is wrapped in its SGR sequence and a reset, each followed by ESC[K, which
// clears to the end of the line.
void AppendColored(std::string& out, bool color, std::string_view sgr,
                   std::string_view text) {
  if (!color) {
    out.append(text);
    return;
  }
  out += "\33[";
  out.append(sgr);
  out += "m\33[K";
  out.append(text);
  out += "\33[m\33[K";
}

void AppendSeparator(std::string& out, bool color) {
  AppendColored(out, color, kSeparatorColor, ":");
}

}  // namespace

bool HitPrinter::Take(const Hit& hit) {
  if (Full()) return false;
  // Quiet and -l need only to know that a hit exists: the count goes up, and false says no more
  // are wanted.
  if (style_.Quiet || style_.FilesWithHits) {
    ++reported_;
    return false;
  }
  if (!style_.Best) return Report(hit);
  // A hit on the held line replaces the held hit only when strictly more similar, so among equally
  // similar hits the first one stays.
  if (holding_ && hit.Line == held_.Value.Line) {
    if (hit.Similarity > held_.Value.Similarity) Hold(hit);
    return true;
  }
  // A hit on a new line first reports the held hit. If that reaches the limit, the new hit is
  // dropped and false is returned.
  if (holding_ && !Report(held_.Value)) {
    holding_ = false;
    return false;
  }
  Hold(hit);
  return true;
}

void HitPrinter::Hold(const Hit& hit) {
  held_.Word.assign(hit.Word);
  held_.LineText.assign(hit.LineText);
  held_.Value = hit;
  // Word and LineText are pointed at the copies just made, so the held hit refers only to strings
  // the printer owns.
  held_.Value.Word = held_.Word;
  held_.Value.LineText = held_.LineText;
  holding_ = true;
}

void HitPrinter::Finish() {
  if (holding_) {
    holding_ = false;
    Report(held_.Value);
  }
  if (style_.Quiet) return;
  line_.clear();
  if (style_.FilesWithHits) {
    if (reported_ == 0) return;
    AppendColored(line_, style_.Color, kNameColor, name_);
    line_ += '\n';
  } else if (style_.Count) {
    if (style_.ShowName) {
      AppendColored(line_, style_.Color, kNameColor, name_);
      AppendSeparator(line_, style_.Color);
    }
    line_ += std::to_string(reported_);
    line_ += '\n';
  } else {
    return;
  }
  out_.Write(line_);
}

bool HitPrinter::Report(const Hit& hit) {
  ++reported_;
  if (!style_.Count) {
    if (style_.Json) {
      PrintJson(hit);
    } else {
      PrintLine(hit);
    }
  }
  return !Full();
}

void HitPrinter::PrintLine(const Hit& hit) {
  const bool color = style_.Color;
  line_.clear();
  if (style_.ShowName) {
    AppendColored(line_, color, kNameColor, name_);
    AppendSeparator(line_, color);
  }
  AppendColored(line_, color, kNumberColor, std::to_string(hit.Line));
  AppendSeparator(line_, color);
  if (!style_.Lines) {
    // Columns count from 1: a hit at offset 105 on a line starting at 100 is in column 6.
    AppendColored(line_, color, kNumberColor,
                  std::to_string(hit.Offset - hit.LineStart + 1));
    AppendSeparator(line_, color);
  }
  line_ += std::to_string(hit.Similarity);
  AppendSeparator(line_, color);
  line_ += KeyTextFor(keys_[static_cast<size_t>(hit.Key)], hit.Encoding,
                      style_.Output);
  AppendSeparator(line_, color);
  if (!style_.Lines) {
    AppendColored(line_, color, kHitColor,
                  FileTextFor(hit.Word, hit.Encoding, style_.Output));
  } else {
    // The line, its hit word marked when the word lies in it.
    const std::string_view text = hit.LineText;
    // The line is cut at the hit's byte offsets before any conversion, because re-encoding can
    // change lengths. A hit that does not lie within the line leaves the line unmarked.
    const int64_t start = hit.Offset - hit.LineStart;
    if (start >= 0 && start + hit.Length <= static_cast<int64_t>(text.size())) {
      const auto from = static_cast<size_t>(start);
      const auto length = static_cast<size_t>(hit.Length);
      line_ += FileTextFor(text.substr(0, from), hit.Encoding, style_.Output);
      AppendColored(
          line_, color, kHitColor,
          FileTextFor(text.substr(from, length), hit.Encoding, style_.Output));
      line_ +=
          FileTextFor(text.substr(from + length), hit.Encoding, style_.Output);
    } else {
      line_ += FileTextFor(text, hit.Encoding, style_.Output);
    }
  }
  line_ += '\n';
  out_.Write(line_);
}

void HitPrinter::PrintJson(const Hit& hit) {
  line_.clear();
  line_ += "{\"file\":";
  AppendJsonString(line_, name_);
  line_ += ",\"line\":" + std::to_string(hit.Line);
  line_ += ",\"offset\":" + std::to_string(hit.Offset);
  line_ += ",\"column\":" + std::to_string(hit.Offset - hit.LineStart + 1);
  line_ += ",\"length\":" + std::to_string(hit.Length);
  line_ += ",\"key\":";
  AppendJsonString(line_, keys_[static_cast<size_t>(hit.Key)]);
  line_ += ",\"word\":";
  // For JSON the word is always converted to UTF-8, whatever the output encoding. The key is
  // written as stored.
  AppendJsonString(line_, FileTextAsUtf8(hit.Word, hit.Encoding));
  line_ += ",\"similarity\":" + std::to_string(hit.Similarity);
  line_ += "}\n";
  out_.Write(line_);
}

}  // namespace seeker::terpix
