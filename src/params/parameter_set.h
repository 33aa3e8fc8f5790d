// ParameterSet: the 29 settings of a run and TextEncoding, with their defaults
// as start-up values, and the flags that record which ones the parameter file
// assigned.
#ifndef SEEKER_PARAMS_PARAMETER_SET_H_
#define SEEKER_PARAMS_PARAMETER_SET_H_

#include <array>
#include <cstdint>

#include "params/keyword_table.h"
#include "params/word_setting.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

struct ParameterSet {
 private:
  using W = ValueWord;

 public:
  ShortText KeyFile{"$TERPIX4.KEY"};
  ShortText SampleFile{"$TERPIX4.SAM"};
  ShortText ResultFile{"$TERPIX4.RES"};
  ShortText NoteFile{"$TERPIX4.LOG"};
  ShortText PositionFile{"$TERPIX4.POS"};
  WordSetting<W::English, W::Magyar> UserLanguage = W::English;
  WordSetting<W::Alien, W::Hungarian> TextLanguage = W::Alien;
  int32_t AssociationLimit = 70;  // percent, 0..100
  int32_t MinWordLength = 4;      // characters, 1..255
  WordSetting<W::On, W::Off> JokerState = W::Off;
  WordSetting<W::On, W::Off> InputChange = W::Off;
  WordSetting<W::NoFilter, W::Strong> PreFilter = W::Strong;
  WordSetting<W::NoCompare, W::Associative2> CompareMethod = W::Associative2;
  WordSetting<W::On, W::Off> DistinctHits = W::Off;
  WordSetting<W::Conventional, W::Extreme> Alphabet = W::Conventional;
  WordSetting<W::None, W::AccentFree> Conversion = W::AccentFree;
  WordSetting<W::Normal, W::LongWords> WordType = W::Normal;
  WordSetting<W::FullWord, W::FrameUsage> WordChecking = W::FullWord;
  int32_t FrameFactor = 100;  // percent of the key length, 1..999
  WordSetting<W::FirstFrame, W::MaxFrame> FrameSeeking = W::FirstFrame;
  WordSetting<W::KeyState, W::AntiKeyState> CollectionState = W::KeyState;
  WordSetting<W::WordMode, W::LineMode> CollectionMode = W::LineMode;
  WordSetting<W::NoLabel, W::OnlyLabel> LabelPart = W::withLabel;
  WordSetting<W::NoMemo, W::FullMemo> MemoPart = W::FullMemo;
  WordSetting<W::KeyWord, W::KeyFileName> KeyMemo = W::KeyWord;
  WordSetting<W::SampleWord, W::SampleFileName> SampleMemo = W::SampleFileName;
  WordSetting<W::NoHit, W::SampleHit> HitPart = W::SampleHit;
  WordSetting<W::FirstHit, W::AllHits> SeekingMethod = W::AllHits;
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
