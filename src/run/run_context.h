// Everything one run holds. main() makes the single instance and passes it
// by reference to the driver's steps and the key loop; there is no other
// mutable state outside functions. The records come from the folders below:
// ParameterSet, SeenFlags and ParameterReading from params/; KeyRecord,
// LongKeyRecord, SampleRing, CharSet256 and MessageBuffer from text/;
// SampleState, ScanState, WriterState and CompareWork from search/, which
// gets them through a SearchContext (Search()). RunState, KeyLineState and
// OutputFiles belong to the run itself.
#ifndef SEEKER_RUN_RUN_CONTEXT_H_
#define SEEKER_RUN_RUN_CONTEXT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "params/error_code.h"
#include "params/parameter_file.h"
#include "params/parameter_set.h"
#include "platform/file.h"
#include "platform/file_name.h"
#include "platform/input_files.h"
#include "platform/platform.h"
#include "search/record_queue.h"
#include "search/search_context.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/message_buffer.h"
#include "text/sample_ring.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

// What the driver sets up for the other steps.
struct RunState {
  ErrorCode Error = kOk;
  ShortText CommandLineName;      // the single command-line argument
  ShortText EffectiveSampleName;  // the sample file name in force
  int64_t SampleSize = 0;         // bytes
  // The file whose open or creation stopped the run, as the error box
  // names it: the full name tried and the system's reason. Empty when the
  // failure was not about a file.
  std::string FailedName;
  std::string FailedReason;
};

// The current line of a Normal key file.
struct KeyLineState {
  File Data;             // the open key file
  ShortText Line;        // at most 255 characters, leading controls removed
  int32_t Position = 1;  // 1-based: where the scan for the next key begins
  TextEncoding Encoding = TextEncoding::Windows1250;  // as the file is read
};

struct OutputFiles {
  File Result;
  File Note;
  File Aux;
};

struct RunContext {
  explicit RunContext(Platform& host) : Host(host) {}

  Platform& Host;
  std::vector<std::string>
      Arguments;  // the command line, program name excluded
  ParameterSet Params;
  SeenFlags Seen = {};
  ParameterReading Reading;
  CharSet256 WordCharSet;
  std::string FolderPrefix;  // the current folder and a separator
  MessageBuffer Messages;
  RunState State;
  KeyLineState KeyLine;
  KeyRecord ActiveKey;
  LongKeyRecord LongKey;
  SampleRing FBuffer;
  SampleState Sample;
  ScanState Scan;
  WriterState Writer;
  CompareWork Work;
  OutputFiles Files;
  InputFiles Inputs;  // the sample, the key file and the parameter file
  // How a search of all keys in one pass holds the records of keys that
  // wait for earlier ones; tests make the limits small.
  HoldLimits HeldRecords;

  // The name a file of the run is opened by: an absolute name as it is,
  // any other after FolderPrefix.
  std::string PathOf(std::string_view name) const {
    return FullFileName(FolderPrefix, name);
  }

  // What the search of the active key reads and writes.
  SearchContext Search() { return SearchContextOf(*this); }
};

}  // namespace seeker

#endif  // SEEKER_RUN_RUN_CONTEXT_H_
