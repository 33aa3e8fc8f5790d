// The records of a run that a search reads and writes, for the tests and
// fuzzers that run a search without a whole run.
#ifndef SEEKER_TESTS_SUPPORT_SEARCH_RECORDS_H_
#define SEEKER_TESTS_SUPPORT_SEARCH_RECORDS_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_name.h"
#include "platform/platform.h"
#include "search/active_key.h"
#include "search/search_context.h"

namespace seeker {

// The records of a run that a search reads and writes, under the names the
// run gives them.
struct SearchRecords {
  explicit SearchRecords(Platform& host) : Host(host) {}

  Platform& Host;
  ParameterSet Params;
  CharSet256 WordCharSet;
  std::string FolderPrefix;
  MessageBuffer Messages;
  KeyRecord ActiveKey;
  LongKeyRecord LongKey;
  SampleRing FBuffer;
  SampleState Sample;
  ScanState Scan;
  WriterState Writer;
  CompareWork Work;
  struct {
    File Result;
    File Note;
  } Files;
  struct {
    int64_t SampleSize = 0;
  } State;
  InputFiles Inputs;

  // The name a file of the run is opened by: an absolute name as it is,
  // any other after FolderPrefix.
  std::string PathOf(std::string_view name) const {
    return FullFileName(FolderPrefix, name);
  }
  SearchContext Search() { return SearchContextOf(*this); }

  // A Normal key as the key loop prepares it.
  void SetKey(std::string_view key, bool joker = false) {
    Params.JokerFlag = joker ? ValueWord::Yes : ValueWord::No;
    PrepareActiveKey(Params, key, ActiveKey);
  }

  // The whole key file of a LongWords run, as the driver loads it; a joker
  // key is marked with "*" at its end.
  void SetLongKey(std::string_view key, bool joker = false) {
    Params.WordType = ValueWord::LongWords;
    std::string file(key);
    if (joker) file += '*';
    LongKey.Block = std::make_unique<uint8_t[]>(file.size() + 1);
    std::memcpy(LongKey.Block.get(), file.data(), file.size());
    PrepareLongKey(Params.Conversion, static_cast<int32_t>(file.size()),
                   LongKey);
    ActiveKey.KeyLength = LongKey.Length();
    Params.JokerFlag = LongKey.Joker ? ValueWord::Yes : ValueWord::No;
    ActiveKey.FrameLength = FrameLengthOf(Params, LongKey.Length());
  }
};

}  // namespace seeker

#endif  // SEEKER_TESTS_SUPPORT_SEARCH_RECORDS_H_
