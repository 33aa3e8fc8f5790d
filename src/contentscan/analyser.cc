#include "analyser.h"

#include <cstddef>
#include <string_view>

#include "encoding.h"
#include "upper_case.h"

namespace contentscan {

namespace {

// A UTF-8 character takes at most four bytes: so many bytes hold the 255
// characters of a key in either encoding.
constexpr size_t kMaxKeyBytes = 4 * kMaxShortText;

}  // namespace

void FetchKey(LineReader& keys, AnalyserState& state) {
  std::string line;
  // An empty key is never part of FoundKeys, so the skipping ends at the
  // latest beyond the end of the collection.
  do {
    keys.ReadLine(line, kMaxKeyBytes);
    state.CurrentKey.Assign(
        ComparedText(keys.TextEncoding(), line, kMaxShortText));
  } while (state.FoundKeys.Contains(state.CurrentKey.view()));
}

void TakeLine(LineReader& input, AnalyserState& state) {
  ++state.LinesTaken;
  input.ReadLine(state.CurrentLine);
  state.LineEncoding = input.TextEncoding();
  state.SearchFrom = 1;
  state.HitCount = 0;
  state.LineHits = 0;
}

SearchOutcome SearchKey(AnalyserState& state) {
  const Encoding encoding = state.LineEncoding;
  const std::u32string_view key = state.CurrentKey.view();
  const auto from = static_cast<size_t>(state.SearchFrom - 1);
  const std::string_view line = state.CurrentLine;
  const std::string_view rest =
      from < line.size() ? line.substr(from) : std::string_view();
  if (rest.empty() || CountChars(encoding, rest, key.size()) < key.size()) {
    return SearchOutcome::kNoRoom;
  }
  if (key.empty()) return SearchOutcome::kMiss;
  // The line is searched as it stands, each character read and
  // upper-cased as it is compared: a line is held once, however long it
  // is.
  for (size_t start = 0; start < rest.size();) {
    size_t at = start;
    size_t matched = 0;
    while (matched < key.size() && at < rest.size()) {
      const Decoded c = DecodeChar(encoding, rest.substr(at));
      if (CompareForm(c.Code) != key[matched]) break;
      at += c.Length;
      ++matched;
    }
    if (matched == key.size()) {
      state.SearchFrom += static_cast<int64_t>(at);
      ++state.HitCount;
      state.LineHits = state.HitCount;
      return SearchOutcome::kHit;
    }
    start += DecodeChar(encoding, rest.substr(start)).Length;
  }
  return SearchOutcome::kMiss;
}

void SetMode(AnalyserState& state, bool hit) {
  if (!hit) {
    state.HitCount = 0;
    state.Mode = ScanMode::NewLine;
    return;
  }
  state.Mode = ScanMode::NewKey;
  if (!state.FoundKeys.empty()) state.FoundKeys.Append(kKeyJoin);
  state.FoundKeys.Append(state.CurrentKey.view());
}

bool ReportDue(const AnalyserState& state) {
  return state.HitCount == 0 && state.LineHits > 0 && !state.FoundKeys.empty();
}

void WriteBlock(LineWriter& output, const AnalyserState& state) {
  output.WriteLine(kSeparator);
  output.Write(EncodeText(state.LineEncoding, state.FoundKeys.view()));
  output.WriteLine(kKeyListEnd);
  output.WriteLine(state.CurrentLine);
}

void RunMainLoop(AnalyserState& state, LineReader& input, LineReader& keys,
                 LineWriter& output, LineWriter& console) {
  for (;;) {
    if (state.Mode == ScanMode::NewKey) FetchKey(keys, state);
    // The first cycle fetches its key before its line.
    if (state.Mode == ScanMode::NewLine || state.LinesTaken == 0) {
      TakeLine(input, state);
    }
    const SearchOutcome outcome = SearchKey(state);
    if (outcome == SearchOutcome::kNoRoom) console.WriteLine(kNoRoomNotice);
    SetMode(state, outcome == SearchOutcome::kHit);
    if (ReportDue(state)) {
      WriteBlock(output, state);
      state.FoundKeys.Clear();
      continue;  // a report skips the end test
    }
    if (!input.AtEnd()) continue;
    if (!keys.AtEnd()) {
      // The remaining keys are tried against the rest of the last line.
      state.Mode = ScanMode::NewKey;
      continue;
    }
    if (state.HitCount > 0) WriteBlock(output, state);
    output.WriteLine(kSeparator);
    return;
  }
}

}  // namespace contentscan
