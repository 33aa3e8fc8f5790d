// The value words of the parameter file by number: a parameter that takes
// a value word holds one of these, and the alphabets and conversions of
// text/ are chosen by them. Their texts are in params/keyword_table.h.
#ifndef SEEKER_TEXT_VALUE_WORD_H_
#define SEEKER_TEXT_VALUE_WORD_H_

#include <cstdint>

namespace seeker {

// Value words by number. The word "English" stands three times in the
// table (0, 3, 24); here the later two carry the group in their name.
// clang-format off
enum class ValueWord : int32_t {
  English = 0, Magyar,                                             // UserLanguage
  Alien, TextEnglish, French, German, Italian, Hungarian,          // TextLanguage
  NoFilter, byLength, byCharSet, Strong,                           // PreFilter
  NoCompare, SubString, Quantitative, Associative, Associative2,   // CompareMethod
  FirstFrame, NextFrame, MaxFrame,                                 // FrameSeeking
  Conventional, Extended, Extreme,                                 // Alphabet
  None, ConvertEnglish, CentralEurope, AccentFree,                 // Conversion
  Normal, LongWords,                                               // WordType
  FullWord, FrameUsage,                                            // WordChecking
  FirstHit, NextHit, LastHit, PredHit, AllHits,                    // SeekingMethod
  On, Off,                                     // JokerState, InputChange, DistinctHits
  NoLabel, withLabel, OnlyLabel,                                   // LabelPart
  NoMemo, KeyMemo, SampleMemo, FullMemo,                           // MemoPart
  KeyWord, KeyFileName,                                            // KeyMemo
  SampleWord, SampleFileName,                                      // SampleMemo
  NoHit, KeyHit, SampleHit,                                        // HitPart
  KeyState, AntiKeyState,                                          // CollectionState
  WordMode, LineMode,                                              // CollectionMode
  Yes, No,                                                         // JokerFlag
};
// clang-format on

}  // namespace seeker

#endif  // SEEKER_TEXT_VALUE_WORD_H_
