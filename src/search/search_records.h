// The records of a run that a search reads and writes, under the names the
// run gives them. The run's context is made of them and of what belongs to
// the run alone (run/run_context.h); a search of terpix or a test holds
// them alone. A search reaches them through a SearchContext.
#ifndef SEEKER_SEARCH_SEARCH_RECORDS_H_
#define SEEKER_SEARCH_SEARCH_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "params/error_code.h"
#include "params/parameter_set.h"
#include "platform/file.h"
#include "platform/file_name.h"
#include "platform/input_files.h"
#include "platform/platform.h"
#include "search/scan_state.h"
#include "search/search_context.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/message_buffer.h"
#include "text/sample_ring.h"
#include "text/short_text.h"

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

struct OutputFiles {
  File Result;
  File Note;
  File Aux;
};

struct SearchRecords {
  explicit SearchRecords(Platform& host) : Host(host) {}
  SearchRecords(const SearchRecords&) = delete;
  SearchRecords& operator=(const SearchRecords&) = delete;

  Platform& Host;
  ParameterSet Params;
  CharSet256 WordCharSet;
  std::string FolderPrefix;  // the current folder and a separator
  MessageBuffer Messages;
  RunState State;
  KeyRecord ActiveKey;
  LongKeyRecord LongKey;
  SampleRing FBuffer;
  SampleState Sample;
  ScanState Scan;
  WriterState Writer;
  CompareWork Work;
  OutputFiles Files;
  InputFiles Inputs;  // the sample, the key file and the parameter file

  // The name a file of the run is opened by: an absolute name as it is,
  // any other after FolderPrefix.
  std::string PathOf(std::string_view name) const {
    return FullFileName(FolderPrefix, name);
  }

  // What the search of the active key reads and writes. Its hits go to
  // `hits` (nullptr: the result file); the key of a LongWords search is
  // `long_key` when one is given, held elsewhere, else LongKey.
  SearchContext Search(HitSink* hits = nullptr,
                       const LongKeyRecord* long_key = nullptr) {
    return SearchContext{Host,
                         Params,
                         WordCharSet,
                         ActiveKey,
                         long_key != nullptr ? *long_key : LongKey,
                         State.SampleSize,
                         FolderPrefix,
                         Messages,
                         FBuffer,
                         Sample,
                         Scan,
                         Writer,
                         Work,
                         Files.Result,
                         Files.Note,
                         Inputs,
                         hits};
  }
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SEARCH_RECORDS_H_
