// The key as the searches compare it, prepared from the text the key loop
// takes from a key line, or from the whole key file as the long key.
#ifndef SEEKER_SEARCH_ACTIVE_KEY_H_
#define SEEKER_SEARCH_ACTIVE_KEY_H_

#include <string_view>

#include "params/parameter_set.h"
#include "text/key_record.h"

namespace seeker {

// KeyLength * FrameFactor div 100.
inline int32_t FrameLengthOf(const ParameterSet& params, int32_t key_length) {
  return key_length * params.FrameFactor / 100;
}

// The plan of a key of key_length characters: a joker key when `joker`;
// frames, with their length, when WordChecking is FrameUsage and not
// `whole_words` (a joker key taken before this one in the run switches the
// rest of the run to whole words, and a joker key itself compares them).
inline KeyPlan PlanOf(const ParameterSet& params, int32_t key_length,
                      bool joker, bool whole_words) {
  KeyPlan plan;
  plan.Joker = joker;
  plan.FrameUsage =
      params.WordChecking == ValueWord::FrameUsage && !whole_words;
  if (plan.FrameUsage) plan.FrameLength = FrameLengthOf(params, key_length);
  return plan;
}

// Makes key the text converted by the Conversion in force, with its length,
// its character set and its plan (PlanOf).
void PrepareActiveKey(const ParameterSet& params, std::string_view text,
                      bool joker, bool whole_words, KeyRecord& key);

// The long key from the `size` bytes of the key file in key.Block (which
// has room for one more): leading blanks and trailing blanks, line ends
// and 0x1A left out, a last "*" taken as the joker mark, the rest
// converted in place and ended with a 0 byte.
void PrepareLongKey(ValueWord conversion, int32_t size, LongKeyRecord& key);

}  // namespace seeker

#endif  // SEEKER_SEARCH_ACTIVE_KEY_H_
