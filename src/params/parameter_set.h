// ParameterSet: the 29 settings of a run and TextEncoding, with their defaults
// as start-up values, and the flags that record which ones the parameter file
// assigned.
#ifndef SEEKER_PARAMS_PARAMETER_SET_H_
#define SEEKER_PARAMS_PARAMETER_SET_H_

#include <array>
#include <cstdint>

#include "params/keyword_table.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

struct ParameterSet {
  ShortText KeyFile{"$TERPIX4.KEY"};
  ShortText SampleFile{"$TERPIX4.SAM"};
  ShortText ResultFile{"$TERPIX4.RES"};
  ShortText NoteFile{"$TERPIX4.LOG"};
  ShortText PositionFile{"$TERPIX4.POS"};
  ValueWord UserLanguage = ValueWord::English;
  ValueWord TextLanguage = ValueWord::Alien;
  int32_t AssociationLimit = 70;  // percent, 0..100
  int32_t MinWordLength = 4;      // characters, 1..255
  ValueWord JokerState = ValueWord::Off;
  ValueWord InputChange = ValueWord::Off;
  ValueWord PreFilter = ValueWord::Strong;
  ValueWord CompareMethod = ValueWord::Associative2;
  ValueWord DistinctHits = ValueWord::Off;
  ValueWord Alphabet = ValueWord::Conventional;
  ValueWord Conversion = ValueWord::AccentFree;
  ValueWord WordType = ValueWord::Normal;
  ValueWord WordChecking = ValueWord::FullWord;
  int32_t FrameFactor = 100;  // percent of the key length, 1..999
  ValueWord FrameSeeking = ValueWord::FirstFrame;
  ValueWord CollectionState = ValueWord::KeyState;
  ValueWord CollectionMode = ValueWord::LineMode;
  ValueWord LabelPart = ValueWord::withLabel;
  ValueWord MemoPart = ValueWord::FullMemo;
  ValueWord KeyMemo = ValueWord::KeyWord;
  ValueWord SampleMemo = ValueWord::SampleFileName;
  ValueWord HitPart = ValueWord::SampleHit;
  ValueWord SeekingMethod = ValueWord::AllHits;
  int32_t TestLevel = 0;  // at most 99; 0 or below traces nothing

  // The encoding of the text files (Auto: each file by its first block).
  // Not one of the table's parameters: the file holds its line only when
  // it is not Auto.
  ::seeker::TextEncoding TextEncoding = ::seeker::TextEncoding::Auto;

  // LastHit and PredHit read the sample from its end towards its start.
  bool Backward() const {
    return SeekingMethod == ValueWord::LastHit ||
           SeekingMethod == ValueWord::PredHit;
  }
};

// One flag per parameter number: the parameter file assigned it.
using SeenFlags = std::array<bool, kParameterCount>;

}  // namespace seeker

#endif  // SEEKER_PARAMS_PARAMETER_SET_H_
