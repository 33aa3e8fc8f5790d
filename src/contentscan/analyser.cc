#include "analyser.h"

#include <algorithm>

#include "upper_case.h"

namespace contentscan {

void FetchKey(LineReader& keys, AnalyserState& state) {
  std::string line;
  // An empty key is never part of FoundKeys, so the skipping ends at the
  // latest beyond the end of the collection.
  do {
    keys.ReadLine(line, kMaxShortText);
    UpperCaseInPlace(line);
    state.CurrentKey.Assign(line);
  } while (state.FoundKeys.Contains(state.CurrentKey.view()));
}

void TakeLine(LineReader& input, AnalyserState& state) {
  ++state.LinesTaken;
  input.ReadLine(state.CurrentLine);
  state.SearchFrom = 1;
  state.HitCount = 0;
  state.LineHits = 0;
}

SearchOutcome SearchKey(AnalyserState& state) {
  const int64_t line_length = static_cast<int64_t>(state.CurrentLine.size());
  const int64_t key_length = static_cast<int64_t>(state.CurrentKey.size());
  const int64_t rest_length = line_length - (state.SearchFrom - 1);
  if (rest_length < key_length || state.SearchFrom > line_length) {
    return SearchOutcome::kNoRoom;
  }
  if (state.CurrentKey.empty()) return SearchOutcome::kMiss;
  // The line is searched as it stands, each byte upper-cased as it is
  // compared: a line is held once, however long it is.
  const std::string_view rest =
      std::string_view(state.CurrentLine).substr(state.SearchFrom - 1);
  const std::string_view key = state.CurrentKey.view();
  const auto found =
      std::search(rest.begin(), rest.end(), key.begin(), key.end(),
                  [](char text, char upper_key) {
                    return UpperChar(static_cast<uint8_t>(text)) ==
                           static_cast<uint8_t>(upper_key);
                  });
  if (found == rest.end()) return SearchOutcome::kMiss;
  state.SearchFrom += (found - rest.begin()) + key_length;
  ++state.HitCount;
  state.LineHits = state.HitCount;
  return SearchOutcome::kHit;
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
  output.Write(state.FoundKeys.view());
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
