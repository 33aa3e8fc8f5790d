/*
 * Sends trace text to a message buffer and to an optional note file according to the trace level,
 * and provides helpers that build fixed-width fields and cut a section of text out of one of four
 * sources. The level decides the targets: below 99 text is collected in the messages, above 97 it
 * also goes to an open note, so 98 reaches both. EndBlock shows what was collected.
 */
#include "assoc/compare_trace.h"

#include <algorithm>

#include "text/text_encoding.h"

namespace seeker {

void TraceOutput::TraceWrite(std::string_view text) {
  if (level_ < 99) messages_.AppendText(text);
  if (level_ > 97 && note_ != nullptr && note_->IsOpen()) {
    // With note_utf8_ set, the text is converted through letters_ before writing; otherwise its
    // bytes are written as they are.
    if (note_utf8_) {
      note_->Write(Utf8OfUnits(text, letters_));
    } else {
      note_->Write(text);
    }
    // Only this partial write is flushed at once; TraceWriteLine ends with "\r\n" and does not
    // flush.
    note_->Flush();
  }
}

void TraceOutput::TraceWriteLine(std::string_view text) {
  if (level_ < 99) messages_.AppendLine(text);
  if (level_ > 97 && note_ != nullptr && note_->IsOpen()) {
    if (note_utf8_) {
      note_->Write(Utf8OfUnits(text, letters_));
    } else {
      note_->Write(text);
    }
    note_->Write("\r\n");
  }
}

void TraceOutput::EndBlock() {
  if (level_ < 99) messages_.ShowMessageBox(host_, "Information");
}

}  // namespace seeker

namespace seeker {

ShortText PadLeft(std::string_view text, int32_t width) {
  ShortText out;
  for (int32_t i = static_cast<int32_t>(text.size()); i < width; ++i) {
    out.Push(' ');
  }
  out.Append(text);
  return out;
}

ShortText CharField(uint8_t c, int32_t width) {
  ShortText out;
  for (int32_t i = 1; i < width; ++i) out.Push(' ');
  out.Push(c);
  return out;
}

// Digits are collected lowest first and pushed back in reverse. The unsigned negation also covers
// the smallest int64. Example: -42 with width 5 gives "  -42". A number longer than the width is
// not cut.
ShortText N(int64_t value, int32_t width) {
  char digits[21];
  int32_t len = 0;
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value)
                         : static_cast<uint64_t>(value);
  do {
    digits[len++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) digits[len++] = '-';
  ShortText out;
  for (int32_t i = len; i < width; ++i) out.Push(' ');
  for (int32_t i = len - 1; i >= 0; --i)
    out.Push(static_cast<uint8_t>(digits[i]));
  return out;
}

ShortText SectionText(const TraceSources& sources, SectionKind kind,
                      int32_t position, int32_t count) {
  const uint8_t* text = nullptr;
  int32_t first = 1;  // the position of text[0]
  int32_t size = 0;
  switch (kind) {
    case SectionKind::kKulcsLong:
      if (sources.LongKey == nullptr) return {};
      text = sources.LongKey->Block.get();
      size = sources.LongKey->Size;
      break;
    case SectionKind::kMintaLong:
      if (sources.FBuffer == nullptr) return {};
      text = sources.FBuffer->Bytes();
      // The buffer counts positions from 0 up to its Capacity; the other sources count from 1.
      first = 0;
      size = sources.FBuffer->Capacity;
      break;
    case SectionKind::kKulcsShort:
      if (sources.KeyWord == nullptr) return {};
      text = sources.KeyWord->data();
      size = sources.KeyWord->size();
      break;
    case SectionKind::kMintaShort:
      if (sources.SampleWord == nullptr) return {};
      text = sources.SampleWord->data();
      size = sources.SampleWord->size();
      break;
  }
  ShortText out;
  if (text == nullptr || count <= 0) return out;
  // Example: position 3, count 4, first 1, size 5 gives begin 2 and end 5, which is three bytes.
  // The result is also capped at ShortText::kMax bytes.
  int64_t begin = int64_t{position} - first;
  int64_t end = std::min<int64_t>(begin + count, size);
  if (begin < 0) begin = 0;
  end = std::min<int64_t>(end, begin + ShortText::kMax);
  if (begin >= end) return out;
  out.Append(std::string_view(reinterpret_cast<const char*>(text + begin),
                              static_cast<size_t>(end - begin)));
  return out;
}

}  // namespace seeker
