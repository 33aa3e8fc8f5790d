// The key source and the key loop: keys taken one by one from the key file
// (or the whole file as one long key), prepared as the active key, and
// sought by the search the seeking method names.
#ifndef SEEKER_RUN_KEY_LOOP_H_
#define SEEKER_RUN_KEY_LOOP_H_

#include <cstdint>
#include <string_view>

#include "params/error_code.h"
#include "run/run_context.h"
#include "text/charset256.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

inline constexpr int32_t kMaxLongKeyFile = 199'999;  // bytes
inline constexpr size_t kKeyReadBuffer = 60'000;     // bytes

// How the keys of a run are sought: the loop chooses, or (for the tests
// that compare the two) one search per key, or one pass for all keys where
// the run allows it.
enum class KeyPass { kChosen, kKeyByKey, kShared };

// Runs with this many keys or more, where the run allows it, seek them all
// in one pass over the sample; a single key is sought by the scan of one
// key, which reads the sample once as well (bench/README.md).
inline constexpr int32_t kSharedPassFrom = 2;

// Seeks every key; a failing search is reported here and ends the loop,
// its code left in ctx.State.Error. A shared pass holds the records of
// keys that wait for earlier ones as ctx.HeldRecords says. Returns how the
// keys were sought: kShared or kKeyByKey.
KeyPass RunKeyLoop(RunContext& ctx, KeyPass pass = KeyPass::kChosen);

// Loads the whole key file (open in ctx.KeyLine.Data) as the long key.
// Returns 0, or 6 when it is too long or no memory can be had.
[[nodiscard]] ErrorCode LoadLongKey(RunContext& ctx);

// FrameLength of the long key; sets Frame.Start and Frame.Stop to 0.
void ComputeFrameLength(RunContext& ctx);

// A key line from the bytes read of it: a UTF-8 line as units (one per
// character, at most 255; letters of other scripts lent their units by
// `letters` when given, for a UTF-8 sample), its leading blanks and
// control characters removed (their number in `skipped` when given).
// False when nothing is left.
bool KeyLineOf(std::string_view bytes, bool utf8, ShortText& line,
               size_t* skipped = nullptr, LetterUnits* letters = nullptr);

// A key of a key line: its first and last places (1-based) and whether a
// "*" follows it.
struct KeySpan {
  int32_t Start = 0;
  int32_t End = 0;
  bool Joker = false;
};

// Takes the next key of `line` from `position` (1-based) on, moving
// position past it (onto its "*" for a joker key); false when the line has
// no further key.
bool NextKeyOf(const CharSet256& word_chars, const ShortText& line,
               int32_t& position, KeySpan& key);

// Reads key lines (at most 255 bytes of each kept) until one holds
// something after its leading blanks and control characters, and makes it
// ctx.KeyLine; false at the end of the key file.
bool NextKeyLine(RunContext& ctx);

// Takes the next key of ctx.KeyLine into ctx.ActiveKey; false when the
// line has no further key.
bool TakeNextKey(RunContext& ctx);

// The start position from the position file: 0 when it cannot be opened,
// is empty or holds a negative number. The first word is read whole,
// leading zeros allowed; one that is no whole number or does not fit in 64
// bits ends the program as an input/output failure.
int64_t ReadStartPosition(RunContext& ctx);

}  // namespace seeker

#endif  // SEEKER_RUN_KEY_LOOP_H_
