// The text search for another program: its settings (read, set, checked),
// its key list, and SeekText over one text. One file: the three share the
// run's settings as the key loop and the parameter file leave them.
#include "run/text_search.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "params/consistency.h"
#include "params/error_code.h"
#include "params/parameter_access.h"
#include "params/parameter_file.h"
#include "platform/cp1250.h"
#include "platform/input_files.h"
#include "platform/platform.h"
#include "run/key_loop.h"
#include "search/active_key.h"
#include "search/forward_search.h"
#include "search/scan_state.h"
#include "search/search_context.h"
#include "search/search_records.h"
#include "search/shared_search.h"
#include "text/alphabet.h"
#include "text/message_buffer.h"
#include "text/sample_ring.h"

namespace seeker {

namespace {

// The encoding the settings ask for: TextEncodingSettings.Encoding, else
// the parameter file's TextEncoding.
TextEncoding EncodingSetting(const TextSearchSettings& settings) {
  return settings.Encoding != TextEncoding::Auto ? settings.Encoding
                                                 : settings.Params.TextEncoding;
}

// Text of the parameter file or of the search (Windows-1250) in UTF-8.
std::string Utf8OfText(std::string_view bytes, bool utf8) {
  return utf8 ? std::string(bytes) : Cp1250ToUtf8(bytes);
}

// The first byte of every character (or invalid byte) of a line, one per
// unit, and the line's end behind them; for a Windows-1250 line every byte.
std::vector<size_t> UnitStarts(std::string_view bytes, bool utf8) {
  std::vector<size_t> at;
  at.reserve(bytes.size() + 1);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto n = static_cast<int64_t>(bytes.size());
  for (int64_t i = 0; i < n;) {
    at.push_back(static_cast<size_t>(i));
    const Utf8Char c = utf8 ? DecodeUtf8(p + i, n - i) : Utf8Char{p[i], 1};
    i += c.Code < 0 ? 1 : c.Length;
  }
  at.push_back(bytes.size());
  return at;
}

// The lines of a key file as TERPIX4X reads them: a line ends at LF, CR LF
// or a lone CR, and only its first `keep` bytes count.
template <typename Take>
void ForEachLine(std::string_view bytes, size_t keep, Take take) {
  size_t i = 0;
  while (i < bytes.size()) {
    size_t end = i;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
      ++end;
    }
    take(bytes.substr(i, std::min(end - i, keep)));
    i = end;
    if (i < bytes.size() && bytes[i] == '\r') ++i;
    if (i < bytes.size() && bytes[i] == '\n' &&
        (i == end || bytes[i - 1] == '\r')) {
      ++i;
    }
  }
}

// A platform that shows nothing: the search runs without traces and opens
// nothing by name.
class QuietHost final : public Platform {
 public:
  void ShowMessageBox(std::string_view, std::string_view) override {}
  void ShowInformation(std::string_view) override {}
  bool StartProgram(const std::string&) override { return false; }
  std::string ProgramFolder() override { return ""; }
  std::string CurrentDirectory() override { return ""; }
  char PathSeparator() const override { return '/'; }
  bool CheckExecutable() override { return true; }
};

// Everything one SeekText call holds; nothing of it outlives the call or
// is shared with another: the records of its search, and a host that shows
// nothing.
struct SeekRecords {
  explicit SeekRecords(const ParameterSet& params) {
    records.Params = params;
    records.State.SampleSize = kSizeNotKnown;
  }
  QuietHost host;
  SearchRecords records{host};
};

// Puts the caller's file in the records' place for the search, and back.
class Borrowed {
 public:
  Borrowed(File& mine, File& theirs) : mine_(mine), theirs_(theirs) {
    mine_.Swap(theirs_);
  }
  ~Borrowed() { mine_.Swap(theirs_); }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  File& mine_;
  File& theirs_;
};

}  // namespace

std::string ReadSettingsFile(const std::string& path,
                             TextSearchSettings& settings) {
  File file;
  if (!file.OpenRead(path)) {
    return path + ": " + Utf8OfText(file.Failure(), false);
  }
  ParameterSet params = settings.Params;
  SeenFlags seen = {};
  ParameterReading reading;
  const ErrorCode code = ReadParameterLines(file, params, seen, reading);
  file.Close();
  if (code != kOk) {
    const std::string line = Utf8OfText(reading.ParameterLine.view(), false);
    return path + ":" + std::to_string(reading.ParameterLineCount) + ": " +
           (code == kWrongParameterUse ? "no such setting: " + line
                                       : "a value out of range: " + line);
  }
  settings.Params = params;
  return "";
}

std::string SetSetting(TextSearchSettings& settings, std::string_view name,
                       std::string_view value) {
  ParameterSet params = settings.Params;
  SeenFlags seen = {};
  std::string line(name);
  line += '=';
  line += value;
  const ErrorCode code = ParseAssignment(line, params, seen);
  if (code == kOk) {
    settings.Params = params;
    return "";
  }
  const std::string given = std::string(name) + "=" + std::string(value);
  const int parameter = FindParameter(name);
  if (parameter < 0 && code == kWrongParameterUse) {
    return "no such setting: " + std::string(name);
  }
  std::string admissible =
      parameter < 0 ? "[ Auto, Windows1250, UTF8 ]" : ParameterHint(parameter);
  return "a value out of range: " + given + " (admissible: " + admissible + ")";
}

std::string CheckSettings(const TextSearchSettings& settings) {
  const ParameterSet& p = settings.Params;
  if (const int rule = FirstViolatedRule(p); rule != 0) {
    std::string text(RuleTextOf(rule));
    std::string out = "the settings break the rule ";
    for (char c : text) {
      if (c == '\n') continue;
      out += c == '\r' ? ' ' : c;
    }
    return out;
  }
  if (p.SeekingMethod != ValueWord::AllHits &&
      p.SeekingMethod != ValueWord::FirstHit) {
    return "SeekingMethod must be AllHits or FirstHit: the stepping methods "
           "carry a position from run to run, which a text search keeps "
           "none of";
  }
  if (p.CollectionState != ValueWord::KeyState) {
    return "CollectionState must be KeyState: a text search reports the "
           "words found";
  }
  return "";
}

std::string KeyList::AddKeyFile(const TextSearchSettings& settings,
                                std::string_view bytes) {
  const std::string_view head = bytes.substr(0, kKeyReadBuffer);
  const bool utf8 =
      ChooseEncoding(EncodingSetting(settings), head,
                     bytes.size() > kKeyReadBuffer) == TextEncoding::Utf8;
  if (settings.Params.WordType == ValueWord::LongWords) {
    if (long_key_ != nullptr || !texts_.empty()) {
      return "a long key is one whole key file: one key file only";
    }
    if (bytes.size() > static_cast<size_t>(kMaxLongKeyFile)) {
      return "the key file is longer than 199,999 bytes";
    }
    auto key = std::make_unique<LongKeyRecord>();
    std::string units =
        utf8 ? UnitsOfUtf8(bytes, kOtherKeyLetter) : std::string(bytes);
    key->Block.reset(new (std::nothrow) uint8_t[units.size() + 1]);
    if (key->Block == nullptr) return "not enough memory for the long key";
    std::memcpy(key->Block.get(), units.data(), units.size());
    PrepareLongKey(settings.Params.Conversion,
                   static_cast<int32_t>(units.size()), *key);
    // A key file of nothing but blanks and line ends holds no key.
    if (key->Length() <= 0) return "";
    // The key as given: the file without the blanks and line ends around
    // it.
    size_t first = 0;
    while (first < bytes.size() && bytes[first] == ' ') ++first;
    size_t last = bytes.size();
    while (last > first && (bytes[last - 1] == 26 || bytes[last - 1] == 13 ||
                            bytes[last - 1] == 10 || bytes[last - 1] == 32)) {
      --last;
    }
    texts_.push_back(Utf8OfText(bytes.substr(first, last - first), utf8));
    long_key_ = std::move(key);
    return "";
  }
  if (long_key_ != nullptr) {
    return "a long key is one whole key file: no other keys beside it";
  }
  // A UTF-8 line's first 255 characters take at most four bytes each.
  const size_t keep = utf8 ? 4 * ShortText::kMax : ShortText::kMax;
  ForEachLine(bytes, keep,
              [&](std::string_view raw) { AddLine(settings, raw, utf8); });
  return "";
}

std::string KeyList::AddKeyLine(const TextSearchSettings& settings,
                                std::string_view text) {
  if (long_key_ != nullptr) {
    return "a long key is one whole key file: no other keys beside it";
  }
  // The text's own encoding: a command line is UTF-8 on most systems,
  // Windows-1250 under the Windows code page of Central Europe.
  const bool utf8 =
      ChooseEncoding(TextEncoding::Auto, text, false) == TextEncoding::Utf8;
  const size_t keep = utf8 ? 4 * ShortText::kMax : ShortText::kMax;
  AddLine(settings, text.substr(0, keep), utf8);
  return "";
}

void KeyList::AddLine(const TextSearchSettings& settings, std::string_view raw,
                      bool utf8) {
  if (!letters_started_) {
    letters_.Start(settings.Params.Conversion != ValueWord::None);
    letters_started_ = true;
  }
  // The line as sought in a Windows-1250 text, and in a UTF-8 one.
  ShortText line;
  size_t skipped = 0;
  if (!KeyLineOf(raw, utf8, line, &skipped)) return;
  ShortText lent = line;
  if (utf8) KeyLineOf(raw, utf8, lent, nullptr, &letters_);
  // Where each unit of the line is given.
  std::vector<size_t> at = UnitStarts(raw, utf8);
  at.erase(at.begin(), at.begin() + static_cast<ptrdiff_t>(skipped));
  const CharSet256 word_chars = AlphabetSet(settings.Params.Alphabet);
  int32_t position = 1;
  int32_t lent_position = 1;
  KeySpan span;
  KeySpan lent_span;
  while (NextKeyOf(word_chars, line, position, span) &&
         NextKeyOf(word_chars, lent, lent_position, lent_span)) {
    // The key's plan, as the key loop gives it.
    const ParameterSet& p = settings.Params;
    const bool joker = p.JokerState == ValueWord::On || span.Joker;
    if (span.Joker) joker_taken_ = true;
    KeyRecord key;
    auto part = [](const ShortText& of, const KeySpan& s) {
      return of.view().substr(s.Start - 1, s.End - s.Start + 1);
    };
    PrepareActiveKey(p, part(line, span), joker, joker_taken_, key);
    keys_.Add(key);
    PrepareActiveKey(p, part(lent, lent_span), joker, joker_taken_, key);
    utf8_keys_.Add(key);
    const size_t from = at[static_cast<size_t>(span.Start - 1)];
    const size_t to = at[static_cast<size_t>(span.End)];
    std::string text = Utf8OfText(raw.substr(from, to - from), utf8);
    if (span.Joker) text += '*';
    texts_.push_back(std::move(text));
  }
}

SeekOutcome SeekText(const TextSearchSettings& settings, const KeyList& keys,
                     File& input, HitSink& sink) {
  return SeekTextThroughRing(settings, keys, input, sink, kRingSize);
}

namespace {

SeekOutcome SeekInput(const TextSearchSettings& settings, const KeyList& keys,
                      File& input, HitSink& sink, int32_t capacity) {
  SeekOutcome outcome;
  ParameterSet params = settings.Params;
  params.TestLevel = 0;  // no trace boxes
  auto seek = std::make_unique<SeekRecords>(params);
  SearchRecords& r = seek->records;
  r.WordCharSet = AlphabetSet(params.Alphabet);
  if (!r.FBuffer.Allocate(capacity)) {
    outcome.Error = "not enough memory for the search";
    return outcome;
  }
  Borrowed borrowed(r.Sample.Data, input);
  File& data = r.Sample.Data;
  // The encoding by the first block, as TERPIX4X judges its sample; a
  // stream's first block is read ahead and delivered again.
  auto* head = reinterpret_cast<char*>(r.FBuffer.Bytes());
  const auto block = static_cast<size_t>(r.FBuffer.Capacity);
  size_t got = 0;
  bool cut = false;
  if (data.Stream()) {
    got = data.ReadAhead(head, block);
    cut = got == block;
  } else {
    data.Seek(0);
    got = data.Read(head, block);
    r.State.SampleSize = data.Size();
    cut = got == block && r.State.SampleSize > static_cast<int64_t>(got);
    data.Seek(0);
  }
  r.Sample.Encoding = ChooseEncoding(EncodingSetting(settings),
                                     std::string_view(head, got), cut);
  outcome.Encoding = r.Sample.Encoding;
  r.FBuffer.Reset();
  r.FBuffer.CountLineFeeds(true);

  const LongKeyRecord* long_key = keys.LongKey();
  if (long_key != nullptr) {
    // The long key, sought once, as the key loop seeks it.
    const bool joker = params.JokerState == ValueWord::On || long_key->Joker;
    r.ActiveKey.KeyLength = long_key->Length();
    r.ActiveKey.Plan =
        PlanOf(params, long_key->Length(), joker, long_key->Joker);
    SearchContext search = r.Search(&sink, long_key);
    if (SearchForward(search) == kNoMemoryForAssociative) {
      outcome.Error = "not enough memory for the search";
    }
    return outcome;
  }
  const KeySet& set = keys.Keys(r.Sample.Utf8());
  if (r.Sample.Utf8()) r.Sample.Letters = keys.Letters();
  if (set.size() == 1) {
    // One key is sought by its own scan, as TERPIX4X seeks it: its hits come
    // in text order straight to the sink.
    set.Load(0, r.ActiveKey);
    SearchContext search = r.Search(&sink);
    (void)SearchForward(search);
    return outcome;
  }
  // Every key in one pass over the text, which finds the hits in text
  // order, those of one word in key order. Over a UTF-8 text the letters
  // of other scripts that any key holds are read alike for every key.
  SearchContext search = r.Search(&sink);
  SearchForwardShared(search, set);
  return outcome;
}

}  // namespace

SeekOutcome SeekTextThroughRing(const TextSearchSettings& settings,
                                const KeyList& keys, File& input, HitSink& sink,
                                int32_t capacity) {
  // A file that fails while it is read ends its own search, not the
  // program: the hits found before the failure have gone to the sink.
  input.KeepGoingOnReadFailure();
  SeekOutcome outcome = SeekInput(settings, keys, input, sink, capacity);
  if (outcome.Error.empty() && !input.ReadFailure().empty()) {
    outcome.Error = Utf8OfText(input.ReadFailure(), false);
  }
  return outcome;
}

}  // namespace seeker
