// The main loop of the content analyser: it walks the input line by line,
// seeks the keys of the collection one after another, in collection order,
// and writes every line that held keys, with the keys found there.
#ifndef CONTENTSCAN_ANALYSER_H_
#define CONTENTSCAN_ANALYSER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "encoding.h"
#include "short_text.h"
#include "text_file.h"

namespace contentscan {

// Opens every output block and ends the output file.
inline constexpr std::string_view kSeparator = "--------------";
// Ends the key line of a block.
inline constexpr std::string_view kKeyListEnd = ": ";
// Joins the found keys.
inline constexpr std::u32string_view kKeyJoin = U", ";
// Console line when a key cannot fit into the rest of the line.
inline constexpr std::string_view kNoRoomNotice = "*** 3.1 ****";

// What the next cycle fetches first.
enum class ScanMode { NewKey, NewLine };

// The state of one run. The line is held as its bytes; keys are held as
// the characters they are compared as (upper_case.h), whatever the
// encoding of the collection, and are written in the encoding of the
// input.
struct AnalyserState {
  ScanMode Mode = ScanMode::NewKey;
  std::string CurrentLine;  // the input line under examination, as read
  Encoding LineEncoding = Encoding::kWindows1250;  // of the input
  int64_t LinesTaken = 0;  // input lines taken by the main loop
  int64_t SearchFrom = 1;  // 1-based position in CurrentLine, in bytes
  int64_t HitCount = 0;  // hits on the line since it was taken; 0 after a miss
  int64_t LineHits = 0;  // HitCount after the last hit; 0 when a line is taken
  KeyText CurrentKey;    // the key being sought, upper-cased
  KeyText FoundKeys;     // keys found on the line, upper-cased, joined by ", "
};

enum class SearchOutcome {
  kHit,
  kMiss,
  kNoRoom,  // the key is longer than the rest, or the rest is empty: a miss
};

// Reads the next key (the first 255 characters of its line, in the
// collection's encoding), upper-cased, into CurrentKey; skips every key that
// occurs in FoundKeys as a substring. Beyond the end of the collection the key
// is empty.
void FetchKey(LineReader& keys, AnalyserState& state);

// Takes the next input line (empty beyond the end) and starts its search at
// its first character with no hits; notes the input's encoding.
void TakeLine(LineReader& input, AnalyserState& state);

// Seeks CurrentKey, case-blind, in CurrentLine from SearchFrom on,
// character by character in the line's encoding. A hit moves SearchFrom
// just past the found text and counts it in HitCount and LineHits. An
// empty key is never found; a key of more characters than the rest holds
// has no room.
[[nodiscard]] SearchOutcome SearchKey(AnalyserState& state);

// After a miss the key is sought again on the next line (HitCount drops to
// 0); after a hit the key joins FoundKeys (cut to 255 characters) and the
// next key is fetched.
void SetMode(AnalyserState& state, bool hit);

// True when the last search missed on a line that has unreported hits.
[[nodiscard]] bool ReportDue(const AnalyserState& state);

// Writes the block of the current line: separator, FoundKeys with ": "
// (in the line's encoding), the line as read.
void WriteBlock(LineWriter& output, const AnalyserState& state);

// Runs cycles until both the input and the key collection are at their end,
// then writes the closing separator. Notices go to console. state must hold
// its initial values, and input must be at its first line.
void RunMainLoop(AnalyserState& state, LineReader& input, LineReader& keys,
                 LineWriter& output, LineWriter& console);

}  // namespace contentscan

#endif  // CONTENTSCAN_ANALYSER_H_
