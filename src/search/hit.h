// A hit as a value: what a search found, handed to a sink instead of being
// written into a file. The result-file writer of TERPIX4X is one sink, the
// printers of terpix are others; this header is the narrow seam they share
// with the search.
//
// Every position counts bytes of the file as it is (a UTF-8 file's
// multi-byte characters count each of their bytes). The views point into
// the search's own buffers and are valid only during the call that hands
// the hit over: a sink that keeps a hit copies the bytes.
#ifndef SEEKER_SEARCH_HIT_H_
#define SEEKER_SEARCH_HIT_H_

#include <cstdint>
#include <string_view>

#include "text/text_encoding.h"

namespace seeker {

struct Hit {
  int32_t Key = 0;         // the key's index in the key list, from 0
  int64_t Offset = 0;      // the word's first byte in the file, from 0
  int32_t Length = 0;      // the word's bytes
  int32_t Similarity = 0;  // percent, 0..100
  // The line, counted as grep counts it: every LF ends a line, so CR LF is
  // one line end and an empty line counts. From 1.
  int64_t Line = 0;
  // The line's first byte: the word's column is Offset - LineStart + 1.
  int64_t LineStart = 0;
  std::string_view Word;  // the word's bytes as they are in the file
  // The line's bytes without its line end, when the search reports lines;
  // empty otherwise.
  std::string_view LineText;
  // How the file is read (Windows1250 or Utf8): the encoding of Word and
  // LineText.
  TextEncoding Encoding = TextEncoding::Windows1250;
  // The line as TERPIX4X counts it for its labels (two line-end bytes in a
  // row end one line, so LF LF is one line end): from 1.
  int64_t OwnLine = 0;
  // Where in the word the comparison placed the key or its frame: bytes
  // from the word's first byte.
  int32_t KeyOffset = 0;
  // The frame of a frame search, when the key's plan uses frames: its
  // first byte in the file and its bytes; -1 and 0 otherwise.
  int64_t FrameOffset = -1;
  int32_t FrameLength = 0;
};

// Takes the hits of a search in the order the search finds them.
class HitSink {
 public:
  virtual ~HitSink() = default;
  // Returns false when the sink wants no more hits of this file (-q, -l,
  // a count reached): the search then stops reading it.
  virtual bool Take(const Hit& hit) = 0;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_HIT_H_
