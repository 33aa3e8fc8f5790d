/*
 * Decodes one character of a UTF-8 sample at a ring index. TakeSampleChar reads it from the
 * current block, and when the block's end cuts it while more data follows, it records the held
 * bytes in carry. After the next block is read, TakeCarriedChar joins those bytes with that
 * block's first bytes and decodes the whole character.
 */
#include "search/sample_chars.h"

#include "text/text_encoding.h"

namespace seeker {

SampleChar TakeSampleChar(const uint8_t* bytes, int32_t i, int32_t to,
                          File& sample, const LetterUnits& letters,
                          CarriedBytes& carry) {
  int32_t length = 1;
  const int32_t unit = SampleUnitAt(bytes + i, to - i + 1, length, letters);
  if (unit >= 0) return {i, unit, i + length};
  // A failed decode is taken as cut only while the file has more data; at its end the byte is a
  // separator.
  if (!sample.AtEnd()) {
    carry = CarriedBytes{i, to - i + 1};
    return {i, kCutUnit, to + 1};
  }
  return {i, kSeparatorUnit, i + 1};
}

SampleChar TakeCarriedChar(const SampleRing& ring, const LetterUnits& letters,
                           CarriedBytes& carry) {
  const int32_t at = carry.At;
  const int32_t have = carry.Have;
  carry = CarriedBytes{};
  uint8_t bytes[4] = {};
  int32_t n = 0;
  // Gathers at most four bytes, the held ones first, then the new block's from ScanFrom.
  for (int32_t k = 0; k < have && n < 4; ++k) bytes[n++] = ring.Bytes()[at + k];
  for (int32_t k = ring.ScanFrom; k <= ring.ScanTo && n < 4; ++k) {
    bytes[n++] = ring.Bytes()[k];
  }
  int32_t length = 1;
  const int32_t unit = SampleUnitAt(bytes, n, length, letters);
  if (unit < 0 || length < have) {
    // Continuation bytes after a lead, each a separator.
    return {at, kSeparatorUnit, ring.ScanFrom};
  }
  // Next counts only the bytes taken from the new block: one held byte of a two-byte character
  // gives ScanFrom + 1.
  return {at, unit, ring.ScanFrom + (length - have)};
}

}  // namespace seeker
