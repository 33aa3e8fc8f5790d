#include "run/key_loop.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <string_view>

#include "backward/seek_backward.h"
#include "run/report.h"
#include "search/active_key.h"
#include "search/forward_search.h"
#include "search/key_index.h"
#include "search/shared_search.h"
#include "text/alphabet.h"
#include "text/text_encoding.h"

namespace seeker {

namespace {

// Why the keys of a run that seeks them one by one cannot share a sample
// that is a stream.
constexpr std::string_view kStreamOnce =
    "a pipe or FIFO can be read only once, and this run seeks its keys one "
    "by one (NextHit, TestLevel above 0, or AntiKeyState with AllHits), "
    "reading the sample once for each";

// Where the position file stands for this key: as the previous key's
// search left it, or as the file holds it before the first.
int64_t StartPosition(RunContext& ctx) {
  PositionRecord& stored = ctx.Sample.Position;
  if (!stored.Known) {
    stored.Value = ReadStartPosition(ctx);
    stored.Known = true;
  }
  return stored.Value;
}

// Seeks the active key with the search the seeking method names.
ErrorCode SeekKey(RunContext& ctx) {
  ctx.Sample.WorkPos = 0;
  ctx.Sample.Data.Seek(0);
  const ValueWord method = ctx.Params.SeekingMethod;
  if (method == ValueWord::NextHit || method == ValueWord::PredHit) {
    ctx.Sample.WorkPos = StartPosition(ctx);
  }
  SearchContext search = ctx.Search();
  return ctx.Params.Backward() ? SeekBackward(search) : SearchForward(search);
}

// Takes every key of the key file, as the loop would take them one by one.
KeySet TakeAllKeys(RunContext& ctx) {
  KeySet keys;
  while (NextKeyLine(ctx)) {
    for (;;) {
      if (!TakeNextKey(ctx)) break;
      keys.Add(ctx.ActiveKey);
    }
  }
  return keys;
}

// Seeks each key as the key file gives it, line by line.
void SeekLineByLine(RunContext& ctx) {
  while (NextKeyLine(ctx)) {
    for (;;) {
      ctx.FBuffer.Reset();
      if (!TakeNextKey(ctx)) break;
      if (ErrorCode code = SeekKey(ctx); code != kOk) {
        StopRun(ctx, code);
        return;
      }
    }
  }
}

}  // namespace

KeyPass RunKeyLoop(RunContext& ctx, KeyPass pass) {
  ctx.Sample.Letters.Start(ctx.Params.Conversion != ValueWord::None);
  if (ctx.Params.WordType == ValueWord::LongWords) {
    // A key file of nothing but blanks and line ends holds no key to seek.
    if (ctx.LongKey.Length() <= 0) return KeyPass::kKeyByKey;
    ctx.FBuffer.Reset();
    if (ErrorCode code = SeekKey(ctx); code != kOk) {
      StopRun(ctx, code);
    }
    return KeyPass::kKeyByKey;
  }
  // The one place where the way of seeking is chosen. A sample that is a
  // stream can be read once: its keys are counted before the first search.
  const bool shares = SharesOnePass(ctx.Params);
  if (pass != KeyPass::kKeyByKey && (shares || ctx.Sample.Data.Stream())) {
    const KeySet keys = TakeAllKeys(ctx);
    // Over a UTF-8 sample, each key's search reads the letters of other
    // scripts by the units lent up to its key; one pass would read them as
    // the last key does, and its records would show them otherwise. When
    // the keys lent any, a key file that can be read again is read again,
    // key by key.
    const bool lent = ctx.Sample.Utf8() && !ctx.Sample.Letters.Empty();
    if (lent && !ctx.KeyLine.Data.Stream() && !ctx.Sample.Data.Stream()) {
      ctx.KeyLine.JokerTaken = false;  // as the first key finds the run
      ctx.Sample.Letters.Start(ctx.Params.Conversion != ValueWord::None);
      ctx.KeyLine.Data.Seek(0);
      SeekLineByLine(ctx);
      return KeyPass::kKeyByKey;
    }
    if (shares && !lent &&
        (pass == KeyPass::kShared || keys.size() >= kSharedPassFrom)) {
      SearchContext search = ctx.Search();
      SearchForwardShared(search, keys, ctx.HeldRecords);
      // The run as the last key's search leaves it.
      if (keys.size() > 0) {
        keys.Load(keys.size() - 1, ctx.ActiveKey);
      }
      return KeyPass::kShared;
    }
    if (keys.size() > 1 && ctx.Sample.Data.Stream()) {
      StopRun(ctx, FileNotOpened(ctx, ctx.Sample.Data.Path(), kStreamOnce,
                                 kSampleNotOpened));
      return KeyPass::kKeyByKey;
    }
    for (int32_t k = 0; k < keys.size(); ++k) {
      ctx.FBuffer.Reset();
      keys.Load(k, ctx.ActiveKey);
      if (ErrorCode code = SeekKey(ctx); code != kOk) {
        StopRun(ctx, code);
        return KeyPass::kKeyByKey;
      }
    }
    return KeyPass::kKeyByKey;
  }
  SeekLineByLine(ctx);
  return KeyPass::kKeyByKey;
}

bool KeyLineOf(std::string_view bytes, bool utf8, ShortText& line,
               size_t* skipped, LetterUnits* letters) {
  std::string units;
  if (utf8) {
    units = letters != nullptr ? KeyUnitsOfUtf8(bytes, *letters)
                               : UnitsOfUtf8(bytes, kOtherKeyLetter);
    if (units.size() > ShortText::kMax) units.resize(ShortText::kMax);
    bytes = units;
  }
  size_t first = 0;
  while (first < bytes.size() && static_cast<uint8_t>(bytes[first]) <= 32) {
    ++first;
  }
  if (first == bytes.size()) return false;
  line.Assign(bytes.substr(first));
  if (skipped != nullptr) *skipped = first;
  return true;
}

// A lone CR ends a line too, so that a key file with CR line ends is not
// one line cut after 255 characters.
bool NextKeyLine(RunContext& ctx) {
  std::string line;
  const bool utf8 = ctx.KeyLine.Encoding == TextEncoding::Utf8;
  // A UTF-8 line's first 255 characters take at most four bytes each.
  const size_t keep = utf8 ? 4 * ShortText::kMax : ShortText::kMax;
  while (ctx.KeyLine.Data.ReadLineAnyEnd(line, keep)) {
    // Over a UTF-8 sample the letters of other scripts are lent units of
    // their own; over a Windows-1250 one none can stand in the sample.
    if (KeyLineOf(line, utf8, ctx.KeyLine.Line, nullptr,
                  ctx.Sample.Utf8() ? &ctx.Sample.Letters : nullptr)) {
      ctx.KeyLine.Position = 1;
      return true;
    }
  }
  return false;
}

bool NextKeyOf(const CharSet256& word_chars, const ShortText& line,
               int32_t& position, KeySpan& key) {
  const int32_t n = line.size();
  if (position >= n) return false;
  int32_t start = 0;  // 1-based; 0 while no key has started
  int32_t end = 0;
  for (int32_t p = position; p <= n; ++p) {
    bool word = IsWordChar(word_chars, line[p - 1]);
    if (start == 0) {
      if (word) start = p;
    } else if (!word) {
      end = p - 1;
      position = p;
      break;
    }
  }
  if (start == 0) return false;
  if (end == 0) {  // the key runs to the end of the line
    end = n;
    position = n;
  }
  key = KeySpan{start, end, end < n && line[end] == '*'};
  if (key.Joker) position = end + 1;
  return true;
}

bool TakeNextKey(RunContext& ctx) {
  const ShortText& line = ctx.KeyLine.Line;
  KeySpan key;
  if (!NextKeyOf(ctx.WordCharSet, line, ctx.KeyLine.Position, key)) {
    return false;
  }
  // A joker key compares whole words, and so does every key after it.
  if (key.Joker) ctx.KeyLine.JokerTaken = true;
  PrepareActiveKey(ctx.Params,
                   line.view().substr(key.Start - 1, key.End - key.Start + 1),
                   ctx.Params.JokerState == ValueWord::On || key.Joker,
                   ctx.KeyLine.JokerTaken, ctx.ActiveKey);
  return true;
}

ErrorCode LoadLongKey(RunContext& ctx) {
  File& file = ctx.KeyLine.Data;
  // A stream is as long as what it delivers: one byte more than a key file
  // may hold tells a longer one.
  const int64_t size = file.Stream() ? kMaxLongKeyFile + 1 : file.Size();
  if (!file.Stream() && size > kMaxLongKeyFile) return kKeyTooLong;
  LongKeyRecord& key = ctx.LongKey;
  key.Block.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1]);
  if (key.Block == nullptr) return kKeyTooLong;
  auto got = static_cast<int32_t>(
      file.Read(key.Block.get(), static_cast<size_t>(size)));
  if (got > kMaxLongKeyFile) return kKeyTooLong;
  if (ctx.KeyLine.Encoding == TextEncoding::Utf8) {
    // One unit per character: never more than the bytes read.
    const std::string units = UnitsOfUtf8(
        std::string_view(reinterpret_cast<const char*>(key.Block.get()),
                         static_cast<size_t>(got)),
        kOtherKeyLetter);
    std::copy(units.begin(), units.end(), key.Block.get());
    got = static_cast<int32_t>(units.size());
  }
  PrepareLongKey(ctx.Params.Conversion, got, key);
  ctx.ActiveKey.KeyLength = key.Length();
  // A joker long key compares whole words.
  ctx.ActiveKey.Plan =
      PlanOf(ctx.Params, key.Length(),
             ctx.Params.JokerState == ValueWord::On || key.Joker, key.Joker);
  return kOk;
}

void ComputeFrameLength(RunContext& ctx) {
  ctx.ActiveKey.Plan.FrameLength =
      FrameLengthOf(ctx.Params, ctx.LongKey.Length());
  ctx.Scan.Frame.Start = 0;
  ctx.Scan.Frame.Stop = 0;
}

int64_t ReadStartPosition(RunContext& ctx) {
  File file(ctx.Host.Faults());
  const std::string path = ctx.PathOf(ctx.Params.PositionFile.view());
  if (!file.OpenRead(path)) return 0;
  uint8_t c = 0;
  auto next = [&] { return file.Read(&c, 1) == 1; };
  auto blank = [&] { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
  bool more = next();
  while (more && blank()) more = next();
  if (!more) {  // an empty file
    file.Close();
    return 0;
  }
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    more = next();
  }
  // The whole word is read, however long: leading zeros are part of the
  // number, and a number beyond 64 bits is refused rather than cut.
  bool digits = false;
  bool other = false;
  bool fits = true;
  uint64_t value = 0;
  for (; more && !blank(); more = next()) {
    if (c < '0' || c > '9') {
      other = true;
      continue;
    }
    digits = true;
    const uint64_t d = c - '0';
    if (value > (UINT64_MAX - d) / 10) fits = false;
    if (fits) value = value * 10 + d;
  }
  file.Close();
  if (!digits || other) {
    FailIoReason("read", path,
                 "the position file does not begin with a whole number");
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : INT64_MAX;
  if (!fits || value > limit) {
    FailIoReason("read", path,
                 "the number of the position file does not fit in 64 bits");
  }
  // A negative position starts the search at the start of the sample, and
  // the labels then count from there.
  return negative ? 0 : static_cast<int64_t>(value);
}

}  // namespace seeker
