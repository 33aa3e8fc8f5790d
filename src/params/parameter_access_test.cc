/*
 * Checks the parameter table through the public accessors: the kind of each of the 29 numbers, the
 * first and last value word of every value-word parameter, the accepted numbers on both sides of
 * each bound with their refusal codes, and that the field accessors reach the right ParameterSet
 * members without touching the others.
 */
#include "params/parameter_access.h"

#include <gtest/gtest.h>

#include <string>

namespace seeker {
namespace {

TEST(ParameterAccess, KindsFollowTheTable) {
  for (int p = 0; p < kParameterCount; ++p) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(p)]));
    // The expected kind follows the enum layout: numbers 0 to kPositionFile name files, four are
    // numeric, and all the rest take value words.
    ParameterKind expected = ParameterKind::kValueWord;
    if (p <= kPositionFile) expected = ParameterKind::kFileName;
    if (p == kAssociationLimit || p == kMinWordLength || p == kFrameFactor ||
        p == kTestLevel) {
      expected = ParameterKind::kNumber;
    }
    EXPECT_EQ(expected, KindOf(p));
  }
}

TEST(ParameterAccess, ValueRanges) {
  struct Case {
    int parameter;
    ValueWord first;
    ValueWord last;
  };
  using W = ValueWord;
  // The words are listed by ValueWord, not by text, because a text such as "English" appears under
  // more than one number.
  constexpr Case kCases[] = {
      {kUserLanguage, W::English, W::Magyar},
      {kTextLanguage, W::Alien, W::Hungarian},
      {kJokerState, W::On, W::Off},
      {kInputChange, W::On, W::Off},
      {kPreFilter, W::NoFilter, W::Strong},
      {kCompareMethod, W::NoCompare, W::Associative2},
      {kDistinctHits, W::On, W::Off},
      {kAlphabet, W::Conventional, W::Extreme},
      {kConversion, W::None, W::AccentFree},
      {kWordType, W::Normal, W::LongWords},
      {kWordChecking, W::FullWord, W::FrameUsage},
      {kFrameSeeking, W::FirstFrame, W::MaxFrame},
      {kCollectionState, W::KeyState, W::AntiKeyState},
      {kCollectionMode, W::WordMode, W::LineMode},
      {kLabelPart, W::NoLabel, W::OnlyLabel},
      {kMemoPart, W::NoMemo, W::FullMemo},
      {kKeyMemo, W::KeyWord, W::KeyFileName},
      {kSampleMemo, W::SampleWord, W::SampleFileName},
      {kHitPart, W::NoHit, W::SampleHit},
      {kSeekingMethod, W::FirstHit, W::AllHits},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(c.parameter)]));
    ValueRange r = ValueRangeOf(c.parameter);
    EXPECT_EQ(c.first, r.First);
    EXPECT_EQ(c.last, r.Last);
  }
}

TEST(ParameterAccess, Bounds) {
  struct Case {
    int parameter;
    int32_t value;
    bool accepted;
  };
  // Each bound is tried just inside and just outside; TestLevel accepts even INT32_MIN because it
  // has no lower bound.
  constexpr Case kCases[] = {
      {kAssociationLimit, 0, true},    {kAssociationLimit, 100, true},
      {kAssociationLimit, 101, false}, {kAssociationLimit, -1, false},
      {kMinWordLength, 0, false},      {kMinWordLength, 1, true},
      {kMinWordLength, 255, true},     {kMinWordLength, 256, false},
      {kFrameFactor, 0, false},        {kFrameFactor, 1, true},
      {kFrameFactor, 999, true},       {kFrameFactor, 1000, false},
      {kTestLevel, 99, true},          {kTestLevel, 100, false},
      {kTestLevel, -5, true},          {kTestLevel, INT32_MIN, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(KeywordTable[static_cast<size_t>(c.parameter)]) +
                 " " + std::to_string(c.value));
    EXPECT_EQ(c.accepted, WithinBounds(c.parameter, c.value));
  }
  // FrameFactor and TestLevel refuse with the parameter-use code, while the other two refuse with
  // the parameter-value code.
  EXPECT_EQ(kWrongParameterValue, BoundsOf(kAssociationLimit).Refusal);
  EXPECT_EQ(kWrongParameterValue, BoundsOf(kMinWordLength).Refusal);
  EXPECT_EQ(kWrongParameterUse, BoundsOf(kFrameFactor).Refusal);
  EXPECT_EQ(kWrongParameterUse, BoundsOf(kTestLevel).Refusal);
}

TEST(ParameterAccess, FieldsReachTheNamedMembers) {
  ParameterSet params;
  FileNameField(params, kNoteFile).Assign("n.log");
  // SetValueWord is nodiscard; PredHit lies within SeekingMethod's range, so it must succeed.
  ASSERT_TRUE(SetValueWord(params, kSeekingMethod, ValueWord::PredHit));
  NumberField(params, kFrameFactor) = 250;
  EXPECT_EQ("n.log", params.NoteFile.view());
  EXPECT_EQ(ValueWord::PredHit, params.SeekingMethod);
  EXPECT_EQ(250, params.FrameFactor);
  // Neighbours stay untouched.
  EXPECT_EQ("$TERPIX4.RES", params.ResultFile.view());
  EXPECT_EQ(ValueWord::FirstFrame, params.FrameSeeking);
  EXPECT_EQ(4, params.MinWordLength);
  // The const reference makes the calls below pick the const overloads.
  const ParameterSet& view = params;
  EXPECT_EQ(ValueWord::Strong, ValueWordField(view, kPreFilter));
  EXPECT_EQ(70, NumberField(view, kAssociationLimit));
  EXPECT_EQ("$TERPIX4.POS", FileNameField(view, kPositionFile).view());
}

}  // namespace
}  // namespace seeker
