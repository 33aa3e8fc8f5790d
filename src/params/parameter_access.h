// The 29 parameters by number: what kind of value each takes, its admissible
// values (a ValueRange of value words, or numeric bounds) and the field of
// ParameterSet that holds it.
#ifndef SEEKER_PARAMS_PARAMETER_ACCESS_H_
#define SEEKER_PARAMS_PARAMETER_ACCESS_H_

#include <cstdint>

#include "params/error_code.h"
#include "params/keyword_table.h"
#include "params/parameter_set.h"
#include "text/short_text.h"

namespace seeker {

enum class ParameterKind { kFileName, kValueWord, kNumber };

// The first and the last admissible ValueWord of a value-word parameter;
// every number between them is admissible too.
struct ValueRange {
  ValueWord First;
  ValueWord Last;
};

// The accepted numbers of a numeric parameter and the code that a bad or
// refused number gives. TestLevel has no lower bound.
struct NumberBounds {
  bool HasMin;
  int32_t Min;
  int32_t Max;
  ErrorCode Refusal;  // 13, or 4 for FrameFactor and TestLevel
};

// The kind of parameter number p (0..28).
ParameterKind KindOf(int parameter);

// The ValueRange of a value-word parameter. Only for kValueWord.
ValueRange ValueRangeOf(int parameter);

// The bounds of a numeric parameter. Only for kNumber.
NumberBounds BoundsOf(int parameter);

// True when the number lies within the parameter's bounds.
bool WithinBounds(int parameter, int32_t value);

// The field that holds the parameter; each only for its own kind.
ShortText& FileNameField(ParameterSet& params, int parameter);
const ShortText& FileNameField(const ParameterSet& params, int parameter);
ValueWord ValueWordField(const ParameterSet& params, int parameter);
// Sets a value-word parameter to a word known only at run time: false, and
// nothing set, when the word is not one of the parameter's values.
[[nodiscard]] bool SetValueWord(ParameterSet& params, int parameter,
                                ValueWord word);
int32_t& NumberField(ParameterSet& params, int parameter);
int32_t NumberField(const ParameterSet& params, int parameter);

}  // namespace seeker

#endif  // SEEKER_PARAMS_PARAMETER_ACCESS_H_
