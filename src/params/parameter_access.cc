#include "params/parameter_access.h"

#include <array>
#include <cassert>

namespace seeker {

namespace {

using W = ValueWord;

// One row per parameter number. Exactly one of the three member pointers
// is set, matching the kind.
struct ParameterInfo {
  ParameterKind kind;
  ShortText ParameterSet::*file = nullptr;
  ValueWord ParameterSet::*word = nullptr;
  int32_t ParameterSet::*number = nullptr;
  ValueRange range = {W::English, W::English};
  NumberBounds bounds = {false, 0, 0, kOk};
};

constexpr ParameterInfo FileParam(ShortText ParameterSet::*field) {
  return {.kind = ParameterKind::kFileName, .file = field};
}

constexpr ParameterInfo WordParam(ValueWord ParameterSet::*field, W first,
                                  W last) {
  return {
      .kind = ParameterKind::kValueWord, .word = field, .range = {first, last}};
}

constexpr ParameterInfo NumberParam(int32_t ParameterSet::*field,
                                    NumberBounds bounds) {
  return {.kind = ParameterKind::kNumber, .number = field, .bounds = bounds};
}

using P = ParameterSet;

constexpr std::array<ParameterInfo, kParameterCount> kParameters = {
    FileParam(&P::KeyFile),
    FileParam(&P::SampleFile),
    FileParam(&P::ResultFile),
    FileParam(&P::NoteFile),
    FileParam(&P::PositionFile),
    WordParam(&P::UserLanguage, W::English, W::Magyar),
    WordParam(&P::TextLanguage, W::Alien, W::Hungarian),
    NumberParam(&P::AssociationLimit, {true, 0, 100, kWrongParameterValue}),
    NumberParam(&P::MinWordLength, {true, 1, 255, kWrongParameterValue}),
    WordParam(&P::JokerState, W::On, W::Off),
    WordParam(&P::InputChange, W::On, W::Off),
    WordParam(&P::PreFilter, W::NoFilter, W::Strong),
    WordParam(&P::CompareMethod, W::NoCompare, W::Associative2),
    WordParam(&P::DistinctHits, W::On, W::Off),
    WordParam(&P::Alphabet, W::Conventional, W::Extreme),
    WordParam(&P::Conversion, W::None, W::AccentFree),
    WordParam(&P::WordType, W::Normal, W::LongWords),
    WordParam(&P::WordChecking, W::FullWord, W::FrameUsage),
    NumberParam(&P::FrameFactor, {true, 1, 999, kWrongParameterUse}),
    WordParam(&P::FrameSeeking, W::FirstFrame, W::MaxFrame),
    WordParam(&P::CollectionState, W::KeyState, W::AntiKeyState),
    WordParam(&P::CollectionMode, W::WordMode, W::LineMode),
    WordParam(&P::LabelPart, W::NoLabel, W::OnlyLabel),
    WordParam(&P::MemoPart, W::NoMemo, W::FullMemo),
    WordParam(&P::KeyMemo, W::KeyWord, W::KeyFileName),
    WordParam(&P::SampleMemo, W::SampleWord, W::SampleFileName),
    WordParam(&P::HitPart, W::NoHit, W::SampleHit),
    WordParam(&P::SeekingMethod, W::FirstHit, W::AllHits),
    // A negative TestLevel is accepted: it traces nothing.
    NumberParam(&P::TestLevel, {false, 0, 99, kWrongParameterUse}),
};

const ParameterInfo& InfoOf(int parameter) {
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
  return (!b.HasMin || value >= b.Min) && value <= b.Max;
}

ShortText& FileNameField(ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kFileName);
  return params.*(InfoOf(parameter).file);
}

const ShortText& FileNameField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kFileName);
  return params.*(InfoOf(parameter).file);
}

ValueWord& ValueWordField(ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kValueWord);
  return params.*(InfoOf(parameter).word);
}

ValueWord ValueWordField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kValueWord);
  return params.*(InfoOf(parameter).word);
}

int32_t& NumberField(ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kNumber);
  return params.*(InfoOf(parameter).number);
}

int32_t NumberField(const ParameterSet& params, int parameter) {
  assert(KindOf(parameter) == ParameterKind::kNumber);
  return params.*(InfoOf(parameter).number);
}

}  // namespace seeker
