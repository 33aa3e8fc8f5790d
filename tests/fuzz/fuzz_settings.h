// Settings both searches read, picked from a fuzzer's bytes in one order:
// the limit, the pre-filter, the alphabet, the conversion, the word length,
// the joker state and the parts of a record.
#ifndef SEEKER_TESTS_FUZZ_FUZZ_SETTINGS_H_
#define SEEKER_TESTS_FUZZ_FUZZ_SETTINGS_H_

#include "fuzz_input.h"
#include "params/parameter_set.h"

namespace seeker {

inline void PickWordAndRecordSettings(FuzzInput& in, ParameterSet& p) {
  using V = ValueWord;
  p.AssociationLimit = in.Pick({0, 30, 50, 70, 70, 85, 100});
  in.PickInto(p.PreFilter, {V::Strong, V::NoFilter, V::byLength, V::byCharSet});
  in.PickInto(p.Alphabet, {V::Conventional, V::Extended, V::Extreme});
  in.PickInto(p.Conversion,
              {V::AccentFree, V::None, V::ConvertEnglish, V::CentralEurope});
  p.MinWordLength = in.Range(1, 12);
  in.PickInto(p.JokerState, {V::Off, V::Off, V::On});
  in.PickInto(p.LabelPart, {V::withLabel, V::NoLabel, V::OnlyLabel});
  in.PickInto(p.MemoPart, {V::FullMemo, V::NoMemo, V::KeyMemo, V::SampleMemo});
}

}  // namespace seeker

#endif  // SEEKER_TESTS_FUZZ_FUZZ_SETTINGS_H_
