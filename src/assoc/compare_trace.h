// Where the comparison trace goes: below TestLevel 99 into the message
// buffer and its boxes, above 97 into the note file, at 98 into both.
#ifndef SEEKER_ASSOC_COMPARE_TRACE_H_
#define SEEKER_ASSOC_COMPARE_TRACE_H_

#include <cstdint>
#include <string_view>

#include "platform/file.h"
#include "platform/platform.h"
#include "text/key_record.h"
#include "text/message_buffer.h"
#include "text/sample_ring.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

class TraceOutput {
 public:
  // note may be null when no note file is open.
  TraceOutput(int32_t test_level, MessageBuffer& messages, Platform& host,
              File* note)
      : level_(test_level), messages_(messages), host_(host), note_(note) {}

  int32_t Level() const { return level_; }
  // The note file of a UTF-8 sample is UTF-8: the trace, made of
  // Windows-1250 messages and words as units, is written there in UTF-8
  // (the boxes take it as it is).
  // The note is written in UTF-8, the units lent by letters read as theirs.
  void NoteInUtf8(const LetterUnits& letters) {
    note_utf8_ = true;
    letters_ = &letters;
  }
  // The text without a line end.
  void TraceWrite(std::string_view text);
  // The text followed by CR LF.
  void TraceWriteLine(std::string_view text);
  // Below level 99: shows the collected text in an "Information" box.
  void EndBlock();

 private:
  int32_t level_;
  MessageBuffer& messages_;
  Platform& host_;
  File* note_;
  bool note_utf8_ = false;
  const LetterUnits* letters_ = nullptr;
};

// The text with blanks in front, width characters long; a text of width
// characters or more is returned unchanged.
ShortText PadLeft(std::string_view text, int32_t width);
// width - 1 blanks and the character (just the character below width 2).
ShortText CharField(uint8_t c, int32_t width);
// The decimal value right-aligned in width characters; a value that does
// not fit is written whole, so a line number is never shown as another
// line's: N(7, 2) = " 7", N(123, 2) = "123", N(-123, 3) = "-123".
ShortText N(int64_t value, int32_t width = 2);

// The texts a trace line can quote from.
enum class SectionKind {
  kKulcsLong,   // the long key's block, 1-based
  kMintaLong,   // the ring, by index 0..Capacity-1
  kKulcsShort,  // the key word, 1-based
  kMintaShort,  // the sample word, 1-based
};

struct TraceSources {
  const LongKeyRecord* LongKey = nullptr;
  const SampleRing* FBuffer = nullptr;
  const ShortText* KeyWord = nullptr;
  const ShortText* SampleWord = nullptr;
};

// count characters of the kind's text from position on; empty for a count
// of 0 or less. A stretch longer than 255 characters keeps its first 255;
// positions outside the text give nothing (the ring is not wrapped here:
// the caller quotes a wrapping stretch in two pieces).
ShortText SectionText(const TraceSources& sources, SectionKind kind,
                      int32_t position, int32_t count);

}  // namespace seeker

#endif  // SEEKER_ASSOC_COMPARE_TRACE_H_
