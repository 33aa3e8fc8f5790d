// Keys put into the records of a search as the run puts them, for the
// tests and fuzzers that run a search without a whole run.
#ifndef SEEKER_TESTS_SUPPORT_TEST_KEYS_H_
#define SEEKER_TESTS_SUPPORT_TEST_KEYS_H_

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "search/active_key.h"
#include "search/search_records.h"

namespace seeker {

// A Normal key as the key loop prepares it, with frames as WordChecking
// asks for them.
inline void SetKey(SearchRecords& records, std::string_view key,
                   bool joker = false) {
  PrepareActiveKey(records.Params, key, joker, false, records.ActiveKey);
}

// The whole key file of a LongWords run, as the driver loads it; a joker
// key is marked with "*" at its end.
inline void SetLongKey(SearchRecords& records, std::string_view key,
                       bool joker = false) {
  ParameterSet& params = records.Params;
  LongKeyRecord& long_key = records.LongKey;
  params.WordType = ValueWord::LongWords;
  std::string file(key);
  if (joker) file += '*';
  long_key.Block = std::make_unique<uint8_t[]>(file.size() + 1);
  std::memcpy(long_key.Block.get(), file.data(), file.size());
  PrepareLongKey(params.Conversion, static_cast<int32_t>(file.size()),
                 long_key);
  records.ActiveKey.KeyLength = long_key.Length();
  records.ActiveKey.Plan = PlanOf(
      params, long_key.Length(),
      params.JokerState == ValueWord::On || long_key.Joker, long_key.Joker);
}

}  // namespace seeker

#endif  // SEEKER_TESTS_SUPPORT_TEST_KEYS_H_
