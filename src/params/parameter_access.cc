/*
 * Maps each of the 29 parameter numbers to one row of a compile-time table that gives its kind,
 * its admissible values and the way to reach its ParameterSet field. Every accessor looks up the
 * row through InfoOf, asserts that the parameter has the expected kind and then goes through the
 * row's member pointer or function pointer. Value-word settings each have their own type, so
 * WordParam builds a getter and a setter per field; the setter converts a ValueWord through the
 * setting's Of and refuses words outside its range.
 */
#include "params/parameter_access.h"

#include <array>
#include <cassert>
#include <optional>
#include <type_traits>

namespace seeker {

namespace {

using W = ValueWord;

// One row per parameter number. Exactly one of the three member pointers
// is set, matching the kind.
struct ParameterInfo {
  // Selects which of the pointers below the row uses; the others stay null.
  ParameterKind kind;
  ShortText ParameterSet::*file = nullptr;
  ValueWord (*get_word)(const ParameterSet&) = nullptr;
  bool (*set_word)(ParameterSet&, ValueWord) = nullptr;
  int32_t ParameterSet::*number = nullptr;
  // A placeholder for rows that are not value words; it is read only through ValueRangeOf, which
  // asserts the kind.
  ValueRange range = {W::English, W::English};
  NumberBounds bounds = {false, 0, 0, kOk};
};

constexpr ParameterInfo FileParam(ShortText ParameterSet::*field) {
  return {.kind = ParameterKind::kFileName, .file = field};
}

// The range of a value-word parameter is its setting's.
template <auto Field>
constexpr ParameterInfo WordParam() {
  using Setting = std::remove_cvref_t<decltype(ParameterSet{}.*Field)>;
  // The lambdas capture nothing, because Field is a template argument, so they convert to the
  // plain function pointers the row holds.
  return {
      .kind = ParameterKind::kValueWord,
      .get_word = [](const ParameterSet& p) -> ValueWord { return p.*Field; },
      .set_word =
          [](ParameterSet& p, ValueWord word) {
            // Of yields nothing for a word outside this setting, for example a CompareMethod word
            // given to SeekingMethod.
            const std::optional<Setting> setting = Setting::Of(word);
            // The field is written only on success, so a refused word leaves the old value in
            // place.
            if (setting) p.*Field = *setting;
            return setting.has_value();
          },
      .range = {Setting::kFirst, Setting::kLast}};
}

constexpr ParameterInfo NumberParam(int32_t ParameterSet::*field,
                                    NumberBounds bounds) {
  return {.kind = ParameterKind::kNumber, .number = field, .bounds = bounds};
}

using P = ParameterSet;

// Rows must follow the ParameterNumber order, because InfoOf indexes this array by number.
constexpr std::array<ParameterInfo, kParameterCount> kParameters = {
    FileParam(&P::KeyFile),
    FileParam(&P::SampleFile),
    FileParam(&P::ResultFile),
    FileParam(&P::NoteFile),
    FileParam(&P::PositionFile),
    WordParam<&P::UserLanguage>(),
    WordParam<&P::TextLanguage>(),
    NumberParam(&P::AssociationLimit, {true, 0, 100, kWrongParameterValue}),
    NumberParam(&P::MinWordLength, {true, 1, 255, kWrongParameterValue}),
    WordParam<&P::JokerState>(),
    WordParam<&P::InputChange>(),
    WordParam<&P::PreFilter>(),
    WordParam<&P::CompareMethod>(),
    WordParam<&P::DistinctHits>(),
    WordParam<&P::Alphabet>(),
    WordParam<&P::Conversion>(),
    WordParam<&P::WordType>(),
    WordParam<&P::WordChecking>(),
    NumberParam(&P::FrameFactor, {true, 1, 999, kWrongParameterUse}),
    WordParam<&P::FrameSeeking>(),
    WordParam<&P::CollectionState>(),
    WordParam<&P::CollectionMode>(),
    WordParam<&P::LabelPart>(),
    WordParam<&P::MemoPart>(),
    WordParam<&P::KeyMemo>(),
    WordParam<&P::SampleMemo>(),
    WordParam<&P::HitPart>(),
    WordParam<&P::SeekingMethod>(),
    // A negative TestLevel is accepted: it traces nothing.
    NumberParam(&P::TestLevel, {false, 0, 99, kWrongParameterUse}),
};

const ParameterInfo& InfoOf(int parameter) {
  // Checked only in debug builds; without asserts an out-of-range number indexes past the array.
  assert(parameter >= 0 && parameter < kParameterCount);
  return kParameters[static_cast<size_t>(parameter)];
}

}  // namespace

ParameterKind KindOf(int parameter) { return InfoOf(parameter).kind; }

ValueRange ValueRangeOf(int parameter) {
  assert(KindOf(parameter) == ParameterKind::kValueWord);
  return InfoOf(parameter).range;
}

NumberBounds BoundsOf(int parameter) {
  assert(KindOf(parameter) == ParameterKind::kNumber);
  return InfoOf(parameter).bounds;
}

bool WithinBounds(int parameter, int32_t value) {
  NumberBounds b = BoundsOf(parameter);
  // Without a lower bound only Max counts: TestLevel -5 passes because -5 <= 99, while
  // MinWordLength 0 fails because 0 < 1.
  return (!b.HasMin || value >= b.Min) && value <= b.Max;
}

// Returns a reference, so the caller writes the file name straight into the set.
ShortText& FileNameField(ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kFileName);
  return params.*(InfoOf(parameter).file);
}

const ShortText& FileNameField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kFileName);
  return params.*(InfoOf(parameter).file);
}

ValueWord ValueWordField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kValueWord);
  return InfoOf(parameter).get_word(params);
}

bool SetValueWord(ParameterSet& params, int parameter, ValueWord word) {
  assert(KindOf(parameter) == ParameterKind::kValueWord);
  return InfoOf(parameter).set_word(params, word);
}

int32_t& NumberField(ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kNumber);
  return params.*(InfoOf(parameter).number);
}

// The const overload returns a copy, while the other one gives a reference for writing.
int32_t NumberField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kNumber);
  return params.*(InfoOf(parameter).number);
}

}  // namespace seeker
