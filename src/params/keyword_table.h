// The vocabulary of the parameter file: the 29 parameter names and the
// value words, in one table of 87 entries. A value word is identified by
// its ValueWord number, its table index minus 29.
#ifndef SEEKER_PARAMS_KEYWORD_TABLE_H_
#define SEEKER_PARAMS_KEYWORD_TABLE_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "text/value_word.h"

namespace seeker {

// Parameter numbers: the index of the name in the KeywordTable.
enum ParameterNumber : int {
  kKeyFile = 0,
  kSampleFile,
  kResultFile,
  kNoteFile,
  kPositionFile,
  kUserLanguage,
  kTextLanguage,
  kAssociationLimit,
  kMinWordLength,
  kJokerState,
  kInputChange,
  kPreFilter,
  kCompareMethod,
  kDistinctHits,
  kAlphabet,
  kConversion,
  kWordType,
  kWordChecking,
  kFrameFactor,
  kFrameSeeking,
  kCollectionState,
  kCollectionMode,
  kLabelPart,
  kMemoPart,
  kKeyMemo,
  kSampleMemo,
  kHitPart,
  kSeekingMethod,
  kTestLevel,
};

inline constexpr int kParameterCount = 29;
inline constexpr int kFirstValueWord = 29;  // table index of ValueWord 0

inline constexpr std::array<std::string_view, 87> KeywordTable = {
    "KeyFile",
    "SampleFile",
    "ResultFile",
    "NoteFile",
    "PositionFile",
    "UserLanguage",
    "TextLanguage",
    "AssociationLimit",
    "MinWordLength",
    "JokerState",
    "InputChange",
    "PreFilter",
    "CompareMethod",
    "DistinctHits",
    "Alphabet",
    "Conversion",
    "WordType",
    "WordChecking",
    "FrameFactor",
    "FrameSeeking",
    "CollectionState",
    "CollectionMode",
    "LabelPart",
    "MemoPart",
    "KeyMemo",
    "SampleMemo",
    "HitPart",
    "SeekingMethod",
    "TestLevel",
    // value words
    "English",
    "Magyar",
    "Alien",
    "English",
    "French",
    "German",
    "Italian",
    "Hungarian",
    "NoFilter",
    "byLength",
    "byCharSet",
    "Strong",
    "NoCompare",
    "SubString",
    "Quantitative",
    "Associative",
    "Associative2",
    "FirstFrame",
    "NextFrame",
    "MaxFrame",
    "Conventional",
    "Extended",
    "Extreme",
    "None",
    "English",
    "CentralEurope",
    "AccentFree",
    "Normal",
    "LongWords",
    "FullWord",
    "FrameUsage",
    "FirstHit",
    "NextHit",
    "LastHit",
    "PredHit",
    "AllHits",
    "On",
    "Off",
    "NoLabel",
    "withLabel",
    "OnlyLabel",
    "NoMemo",
    "KeyMemo",
    "SampleMemo",
    "FullMemo",
    "KeyWord",
    "KeyFileName",
    "SampleWord",
    "SampleFileName",
    "NoHit",
    "KeyHit",
    "SampleHit",
    "KeyState",
    "AntiKeyState",
    "WordMode",
    "LineMode",
    "Yes",
    "No",
};

// The table text of a value word, in its letters and case.
constexpr std::string_view ValueWordName(ValueWord w) {
  return KeywordTable[kFirstValueWord + static_cast<int>(w)];
}

}  // namespace seeker

#endif  // SEEKER_PARAMS_KEYWORD_TABLE_H_
