// The key being sought: ActiveKey for the words of a key file, LongKey for
// the whole key file of a long-words run.
#ifndef SEEKER_TEXT_KEY_RECORD_H_
#define SEEKER_TEXT_KEY_RECORD_H_

#include <cstdint>
#include <memory>

#include "text/charset256.h"
#include "text/short_text.h"

namespace seeker {

// How one key is sought, fixed when the key is taken. The settings of the
// run stay as they were read: what varies from key to key lives here.
struct KeyPlan {
  bool Joker = false;  // a joker key: its stem followed by anything
  // Its comparisons seek frames of the sample word (WordChecking
  // FrameUsage, unless a joker key taken before switched the run to whole
  // words).
  bool FrameUsage = false;
  // KeyLength * FrameFactor div 100: the frame the frame searches seek;
  // 0 without frames.
  int32_t FrameLength = 0;
};

struct KeyRecord {
  ShortText KeyWord;      // converted; reversed for LastHit and PredHit
  int32_t KeyLength = 0;  // characters, for both kinds of key
  CharSet256 KeyCharSet;  // distinct converted characters of the key
  KeyPlan Plan;
};

struct LongKeyRecord {
  std::unique_ptr<uint8_t[]> Block;  // the key file, converted in place
  int32_t Size = 0;   // bytes read from the key file; the trace quotes them
  int32_t First = 1;  // 1-based position of the first key character
  int32_t Last = 0;   // 1-based position of the last key character
  bool Joker = false;

  // The key character at 1-based key position p (p = 1 is First).
  uint8_t At(int32_t p) const { return Block[First - 1 + p - 1]; }
  const uint8_t* Text() const { return Block.get() + (First - 1); }
  int32_t Length() const { return Last - First + 1; }
};

}  // namespace seeker

#endif  // SEEKER_TEXT_KEY_RECORD_H_
