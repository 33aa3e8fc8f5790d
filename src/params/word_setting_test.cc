#include "params/word_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "params/keyword_table.h"
#include "params/parameter_access.h"
#include "params/parameter_set.h"

namespace seeker {
namespace {

using W = ValueWord;

// A word written in the code converts to a setting only when it is one of
// the setting's values: these are the assignments that compile, and those
// that do not (`p.SeekingMethod = ValueWord::LineMode`).
using P = ParameterSet;
static_assert(TakesWord<decltype(P::SeekingMethod), W::AllHits>);
static_assert(TakesWord<decltype(P::SeekingMethod), W::FirstHit>);
static_assert(!TakesWord<decltype(P::SeekingMethod), W::LineMode>);
static_assert(!TakesWord<decltype(P::SeekingMethod), W::FirstFrame>);
static_assert(TakesWord<decltype(P::CollectionMode), W::WordMode>);
static_assert(!TakesWord<decltype(P::CollectionMode), W::KeyState>);
// The three words "English": only the Conversion's own is a conversion.
static_assert(TakesWord<decltype(P::Conversion), W::ConvertEnglish>);
static_assert(!TakesWord<decltype(P::Conversion), W::English>);
static_assert(!TakesWord<decltype(P::TextLanguage), W::English>);
static_assert(TakesWord<decltype(P::UserLanguage), W::English>);
// On and Off belong to the switches; Yes and No to no parameter.
static_assert(TakesWord<decltype(P::JokerState), W::On>);
static_assert(!TakesWord<decltype(P::JokerState), W::Yes>);
static_assert(!TakesWord<decltype(P::DistinctHits), W::No>);
static_assert(TakesWord<decltype(P::WordChecking), W::FrameUsage>);
static_assert(!TakesWord<decltype(P::WordChecking), W::FirstFrame>);
// A choice of two words compiles only when both are the setting's.
static_assert(
    std::is_constructible_v<decltype(P::JokerState), Either<W::On, W::Off>>);
static_assert(
    !std::is_constructible_v<decltype(P::JokerState), Either<W::Yes, W::Off>>);
static_assert(!std::is_constructible_v<decltype(P::WordChecking),
                                       Either<W::FrameUsage, W::NextFrame>>);

// A word known only at run time is taken when it is one of the setting's
// values, else refused with the setting kept; the parameter table reaches
// each setting by number the same way.
TEST(WordSettingTest, RunTimeWordsAreChecked) {
  struct Case {
    int parameter;
    ValueWord word;
    bool taken;
  };
  const Case kCases[] = {
      {kSeekingMethod, W::PredHit, true},
      {kSeekingMethod, W::FirstHit, true},
      {kSeekingMethod, W::AllHits, true},
      {kSeekingMethod, W::LineMode, false},
      {kSeekingMethod, W::MaxFrame, false},  // just below the range
      {kSeekingMethod, W::On, false},        // just above it
      {kCollectionMode, W::WordMode, true},
      {kCollectionMode, W::Yes, false},
      {kConversion, W::ConvertEnglish, true},
      {kConversion, W::English, false},
      {kTextLanguage, W::TextEnglish, true},
      {kTextLanguage, W::English, false},
      {kUserLanguage, W::English, true},
      {kUserLanguage, W::Alien, false},
      {kJokerState, W::On, true},
      {kJokerState, W::No, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(KeywordTable[c.parameter]) + " " +
                 std::to_string(static_cast<int>(c.word)));
    ParameterSet params;
    const ValueWord before = ValueWordField(params, c.parameter);
    EXPECT_EQ(SetValueWord(params, c.parameter, c.word), c.taken);
    EXPECT_EQ(ValueWordField(params, c.parameter), c.taken ? c.word : before);
    // Nothing else moves.
    ParameterSet fresh;
    for (int other = 0; other < kParameterCount; ++other) {
      if (other == c.parameter || KindOf(other) != ParameterKind::kValueWord) {
        continue;
      }
      EXPECT_EQ(ValueWordField(params, other), ValueWordField(fresh, other))
          << KeywordTable[other];
    }
  }
  ParameterSet params;
  EXPECT_FALSE(SetWord(params.SeekingMethod, W::LineMode));
  EXPECT_EQ(params.SeekingMethod, W::AllHits);
  EXPECT_TRUE(SetWord(params.SeekingMethod, W::NextHit));
  EXPECT_EQ(params.SeekingMethod, W::NextHit);
  for (bool frames : {false, true}) {
    params.WordChecking = Either<W::FrameUsage, W::FullWord>(frames);
    EXPECT_EQ(params.WordChecking == W::FrameUsage, frames);
  }
}

}  // namespace
}  // namespace seeker
