// The outcome codes of a run, one per entry of the message table.
#ifndef SEEKER_PARAMS_ERROR_CODE_H_
#define SEEKER_PARAMS_ERROR_CODE_H_

#include <string_view>

namespace seeker {

enum ErrorCode : int {
  kOk = 0,
  kWrongArgumentCount = 1,
  kSampleNotOpened = 2,
  kResultNotOpened = 3,
  kWrongParameterUse = 4,
  kNoMemory = 5,
  kKeyTooLong = 6,
  kSampleLineTooLong = 7,
  kNoMemoryForAssociative = 8,
  kKeyFileNotOpened = 9,
  kContradiction = 10,
  kParameterFileMissing = 11,
  kParameterFileFaulty = 12,
  kWrongParameterValue = 13,
  kNoSampleName = 14,
  kKeyFileMissing = 15,
  kPositionTooLarge = 16,
  kNoteNotOpened = 17,
  kNoKeyFileName = 18,
  kCannotSave = 19,
  kAuxNotOpened = 20,
  kHelpRequest = 21,
  kPositionNotSaved = 22,
};

inline constexpr int kErrorCodeCount = 23;

// The Hungarian text of a code (Windows-1250), from the message table.
std::string_view ErrorMessage(ErrorCode code);

}  // namespace seeker

#endif  // SEEKER_PARAMS_ERROR_CODE_H_
