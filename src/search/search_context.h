// What one search of a key reads and writes. The run owns the records and
// lends them to the search through this context, built afresh for each
// key; the backward search works with the same context.
#ifndef SEEKER_SEARCH_SEARCH_CONTEXT_H_
#define SEEKER_SEARCH_SEARCH_CONTEXT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "assoc/compare.h"
#include "params/parameter_set.h"
#include "platform/file.h"
#include "platform/file_name.h"
#include "platform/input_files.h"
#include "platform/platform.h"
#include "search/hit.h"
#include "search/scan_state.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/message_buffer.h"
#include "text/sample_ring.h"
#include "text/text_encoding.h"

namespace seeker {

class RecordSink;  // search/record_sink.h

// The position file as the run holds it. The searches set it in memory
// (WritePosition); a key's search starts where the previous key's left it,
// read from the file only before the first. The file itself is replaced
// once, after the key loop and after the results have gone to the system
// (SavePosition), so that a run killed at any moment leaves a position file
// that counts no hit the result file does not hold.
struct PositionRecord {
  int64_t Value = 0;
  bool Known = false;    // Value holds the file's content or a newer one
  bool Changed = false;  // a search set Value: the file is to be replaced
};

struct SampleState {
  File Data;            // the open sample file
  int64_t WorkPos = 0;  // bytes from the start of the sample
  // UTF-8: words are decoded (text_encoding.h); every position, length
  // and column still counts bytes of the file.
  TextEncoding Encoding = TextEncoding::Windows1250;
  bool Utf8() const { return Encoding == TextEncoding::Utf8; }
  // The units lent to the letters of other scripts the keys hold; the
  // sample's characters read by them (SampleUnitAt).
  LetterUnits Letters;
  PositionRecord Position;
};

// The work arrays of the comparisons.
struct CompareWork {
  ShortWork Short = {};                    // positions 1..256 of a ShortText
  std::unique_ptr<int32_t[]> SampleFunct;  // one per ring byte, per key
  // A UTF-8 sample's long word decoded for the long comparisons.
  SampleRing Units;
};

// The size of a sample that is a stream, before it has been read to its
// end: larger than any work position.
inline constexpr int64_t kSizeNotKnown = INT64_MAX;

struct SearchContext {
  Platform& Host;  // the trace boxes
  const ParameterSet& Params;
  const CharSet256& WordCharSet;
  const KeyRecord& ActiveKey;
  const LongKeyRecord& LongKey;
  // Bytes; kSizeNotKnown for a stream until a search has read it to its
  // end (KnowSampleSize).
  int64_t& SampleSize;
  const std::string& FolderPrefix;
  MessageBuffer& Messages;
  SampleRing& FBuffer;
  SampleState& Sample;
  ScanState& Scan;
  WriterState& Writer;
  CompareWork& Work;
  File& Result;
  File& Note;
  const InputFiles& Inputs;  // what no output may be made over
  // Where the hits go: nullptr for the result file (ResultFileWriter,
  // hit_writer.h), or the sink of another program.
  HitSink* Hits = nullptr;
  // The number the hits of the active key carry (Hit.Key).
  int32_t KeyNumber = 0;
  // While set, the records meant for the result file go to this sink
  // instead (the records of a key that waits for earlier keys).
  RecordSink* Diverted = nullptr;

  // The name a file of the run is opened by: an absolute name as it is,
  // any other after FolderPrefix.
  std::string PathOf(std::string_view name) const {
    return FullFileName(FolderPrefix, name);
  }
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SEARCH_CONTEXT_H_
