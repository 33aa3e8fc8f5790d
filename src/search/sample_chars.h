// The characters of a UTF-8 sample as the byte rules meet them: a byte from
// 0x80 up begins a character of one to four bytes, which is decoded into
// its unit (text_encoding.h) and takes the unit's class. A character that
// the end of a block cuts is carried to the next block; the forward scan of
// one key and the shared pass of many keys read it alike.
#ifndef SEEKER_SEARCH_SAMPLE_CHARS_H_
#define SEEKER_SEARCH_SAMPLE_CHARS_H_

#include <cstdint>

#include "platform/file.h"
#include "text/sample_ring.h"
#include "text/text_encoding.h"

namespace seeker {

// A character met by the byte rules: where it begins, its unit and the
// ring index after its last byte. Unit kCutUnit: the end of the block cuts
// it, and it is carried.
struct SampleChar {
  int32_t At = 0;
  int32_t Unit = 0;
  int32_t Next = 0;
};
inline constexpr int32_t kCutUnit = -1;

// The character cut by the end of the last block: its first byte's index
// and the bytes it has there (At -1: none).
struct CarriedBytes {
  int32_t At = -1;
  int32_t Have = 0;
  bool Held() const { return At >= 0; }
};

// The character that begins at ring index i of the block that ends at
// `to`, read from `sample` (letters of other scripts as `letters` reads
// them). One that the block cuts goes into `carry` (Next is then to + 1),
// unless no block follows (asked of the file only then): it is then an
// invalid byte, a separator of one byte.
SampleChar TakeSampleChar(const uint8_t* bytes, int32_t i, int32_t to,
                          File& sample, const LetterUnits& letters,
                          CarriedBytes& carry);

// The character `carry` holds, completed from the block just read (from
// ScanFrom on); carry is emptied. Still cut, or invalid: the held bytes
// are one separator and Next is ScanFrom.
SampleChar TakeCarriedChar(const SampleRing& ring, const LetterUnits& letters,
                           CarriedBytes& carry);

}  // namespace seeker

#endif  // SEEKER_SEARCH_SAMPLE_CHARS_H_
