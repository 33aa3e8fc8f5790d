// The key file as the key loop reads it, with the alphabet, the conversion
// and the key settings taken from the fuzzer's first bytes and the rest as
// the file. Normal keys are checked against the file cut into lines and
// words afresh: the same keys in the same order, each converted, within
// 255 characters, with its character set, joker mark and frame length. The
// long key is checked against the file trimmed afresh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "fuzz_input.h"
#include "run/key_loop.h"
#include "run/run_context.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {
namespace {

using V = ValueWord;

struct ExpectedKey {
  std::string text;  // as it stands in the file
  bool star = false;
};

// The lines of the file (LF, CR LF and a lone CR end one), each cut to 255
// bytes and without its leading bytes up to 32; the words of each, a word
// directly followed by "*" a joker key. A line of one character holds no
// key: the scan of a line starts at its first character and stops at its
// last.
std::vector<ExpectedKey> KeysOfFile(const std::string& file,
                                    const CharSet256& word_chars) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);

  std::vector<ExpectedKey> keys;
  for (std::string& l : lines) {
    if (l.size() > ShortText::kMax) l.resize(ShortText::kMax);
    size_t first = 0;
    while (first < l.size() && static_cast<uint8_t>(l[first]) <= 32) ++first;
    l.erase(0, first);
    if (l.size() < 2) continue;
    for (size_t i = 0; i < l.size();) {
      if (!IsWordChar(word_chars, static_cast<uint8_t>(l[i]))) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < l.size() &&
             IsWordChar(word_chars, static_cast<uint8_t>(l[end])))
        ++end;
      keys.push_back({l.substr(i, end - i), end < l.size() && l[end] == '*'});
      i = end;
    }
  }
  return keys;
}

std::string Converted(ValueWord conversion, std::string text) {
  for (char& c : text) {
    c = static_cast<char>(ConvertChar(conversion, static_cast<uint8_t>(c)));
  }
  return text;
}

void CheckNormalKeys(RunContext& ctx, const std::string& file) {
  const std::vector<ExpectedKey> expected = KeysOfFile(file, ctx.WordCharSet);
  size_t taken = 0;
  bool star_seen = false;
  while (NextKeyLine(ctx)) {
    for (;;) {
      const ValueWord checking = ctx.Params.WordChecking;
      if (!TakeNextKey(ctx)) break;
      if (taken == expected.size()) Broken("a key more than the file holds");
      const ExpectedKey& want = expected[taken++];
      const KeyRecord& key = ctx.ActiveKey;
      if (key.KeyWord.view() != Converted(ctx.Params.Conversion, want.text) ||
          key.KeyLength != key.KeyWord.size() || key.KeyLength < 1) {
        Broken("the key is not the converted word of the file");
      }
      if (key.Plan.Joker != (want.star || ctx.Params.JokerState == V::On)) {
        Broken("the joker mark is wrong");
      }
      star_seen = star_seen || want.star;
      if (ctx.Params.WordChecking != checking) {
        Broken("the key loop changed the settings");
      }
      if (star_seen && key.Plan.FrameUsage) {
        Broken("a joker key left the frames on");
      }
      if (!star_seen && key.Plan.FrameUsage != (checking == V::FrameUsage)) {
        Broken("the frames changed without a joker key");
      }
      if (key.Plan.FrameUsage &&
          key.Plan.FrameLength !=
              key.KeyLength * ctx.Params.FrameFactor / 100) {
        Broken("the frame length is wrong");
      }
      int32_t distinct = 0;
      for (int c = 0; c < 256; ++c) {
        const bool in_key =
            key.KeyWord.view().find(static_cast<char>(c)) != std::string::npos;
        distinct += in_key ? 1 : 0;
        if (key.KeyCharSet.Contains(static_cast<uint8_t>(c)) != in_key) {
          Broken("the character set is not the key's");
        }
      }
      if (key.KeyCharSet.Count() != distinct) Broken("the set's count");
    }
  }
  if (taken != expected.size()) Broken("keys of the file left untaken");
}

// The file without leading blanks and trailing blanks, CR, LF and 0x1A; a
// last "*" marks a joker key.
void CheckLongKey(RunContext& ctx, const std::string& file) {
  if (LoadLongKey(ctx) != kOk) Broken("a short key file refused");
  size_t first = 0;
  while (first < file.size() && file[first] == ' ') ++first;
  size_t last = file.size();
  auto trailing = [](char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\x1A';
  };
  while (last > first && trailing(file[last - 1])) --last;
  const bool joker = last > first && file[last - 1] == '*';
  if (joker) --last;
  const std::string want =
      Converted(ctx.Params.Conversion, file.substr(first, last - first));
  const LongKeyRecord& key = ctx.LongKey;
  if (key.Joker != joker || key.Size != static_cast<int32_t>(file.size())) {
    Broken("the long key's joker mark or size is wrong");
  }
  const int32_t length = key.Length() < 0 ? 0 : key.Length();
  if (std::string_view(reinterpret_cast<const char*>(key.Text()), length) !=
          want ||
      key.Block[key.Last] != 0) {
    Broken("the long key is not the trimmed file, converted, ended by 0");
  }
  if (key.First < 1 || key.Last > key.Size ||
      ctx.ActiveKey.KeyLength != length) {
    Broken("the long key's positions lie outside the file");
  }
  if (joker && ctx.ActiveKey.Plan.FrameUsage) {
    Broken("a joker key left the frames on");
  }
}

}  // namespace
}  // namespace seeker

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seeker;
  FuzzInput in(data, size);
  FakePlatform host;
  RunContext ctx(host);
  ctx.FolderPrefix = FuzzFolder();
  ParameterSet& p = ctx.Params;
  in.PickInto(p.WordType, {V::Normal, V::Normal, V::LongWords});
  in.PickInto(p.Alphabet, {V::Conventional, V::Extended, V::Extreme});
  in.PickInto(p.Conversion,
              {V::AccentFree, V::None, V::ConvertEnglish, V::CentralEurope});
  in.PickInto(p.SeekingMethod,
              {V::AllHits, V::FirstHit, V::NextHit, V::LastHit, V::PredHit});
  in.PickInto(p.JokerState, {V::Off, V::On});
  in.PickInto(p.WordChecking, {V::FullWord, V::FrameUsage});
  p.FrameFactor = in.Range(1, 999);
  SelectAlphabet(p.Alphabet, ctx.WordCharSet);
  const std::string file = in.Rest();
  WriteFile(ctx.PathOf("keys"), file);
  if (!ctx.KeyLine.Data.OpenRead(ctx.PathOf("keys"))) Broken("no key file");
  if (p.WordType == V::LongWords) {
    CheckLongKey(ctx, file);
  } else {
    CheckNormalKeys(ctx, file);
  }
  ctx.KeyLine.Data.Close();
  return 0;
}
