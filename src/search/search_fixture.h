// A test fixture for the search: a run context in a temporary folder, the
// key set as the key loop sets it, a small ring, and a helper that runs one
// forward search over a sample and returns the result file's bytes.
#ifndef SEEKER_SEARCH_SEARCH_FIXTURE_H_
#define SEEKER_SEARCH_SEARCH_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "run/run_context.h"
#include "search/forward_search.h"
#include "testutil.h"
#include "text/alphabet.h"

namespace seeker {

class SearchFixture : public ::testing::Test {
 protected:
  SearchFixture() : ctx(host) {
    ctx.FolderPrefix = dir.path() + "/";
    ctx.WordCharSet = AlphabetSet(ValueWord::Conventional);
  }

  // The key as the key loop prepares a Normal key: converted, its length,
  // its character set, the frame length and the joker flag.
  void SetKey(std::string_view key, bool joker = false) {
    KeyRecord& k = ctx.ActiveKey;
    k.KeyWord.Clear();
    k.KeyCharSet.Clear();
    k.KeyCharCount = 0;
    for (char ch : key) {
      uint8_t c = ConvertChar(ctx.Params.Conversion, static_cast<uint8_t>(ch));
      k.KeyWord.Push(c);
      if (!k.KeyCharSet.Contains(c)) {
        k.KeyCharSet.Add(c);
        ++k.KeyCharCount;
      }
    }
    k.KeyLength = k.KeyWord.size();
    ctx.Params.JokerFlag = joker ? ValueWord::Yes : ValueWord::No;
    ctx.FrameLength = k.KeyLength * ctx.Params.FrameFactor / 100;
  }

  // The whole key file of a LongWords run, converted.
  void SetLongKey(std::string_view key, bool joker = false) {
    ctx.Params.WordType = ValueWord::LongWords;
    LongKeyRecord& k = ctx.LongKey;
    k.Block = std::make_unique<uint8_t[]>(key.size() + 1);
    for (size_t i = 0; i < key.size(); ++i) {
      k.Block[i] =
          ConvertChar(ctx.Params.Conversion, static_cast<uint8_t>(key[i]));
    }
    k.Block[key.size()] = 0;
    k.Size = static_cast<int32_t>(key.size());
    k.First = 1;
    k.Last = static_cast<int32_t>(key.size());
    k.Joker = joker;
    ctx.ActiveKey.KeyLength = k.Length();
    ctx.Params.JokerFlag = joker ? ValueWord::Yes : ValueWord::No;
    ctx.FrameLength = k.Length() * ctx.Params.FrameFactor / 100;
  }

  // Writes the sample, opens it and the result file (once per test, so the
  // entries of several searches form one list), resets a ring of the given
  // capacity and runs the search from work_pos along the given scan path.
  ErrorCode Search(std::string_view sample, int32_t capacity = 64,
                   int64_t work_pos = 0, ScanPath path = ScanPath::kFast) {
    WriteFile(ctx.PathOf("sample"), sample);
    if (ctx.Sample.Data.IsOpen()) ctx.Sample.Data.Close();
    EXPECT_TRUE(ctx.Sample.Data.OpenRead(ctx.PathOf("sample")));
    ctx.State.SampleSize = static_cast<int64_t>(sample.size());
    if (!ctx.Files.Result.IsOpen()) {
      EXPECT_TRUE(ctx.Files.Result.Create(ctx.PathOf("result")));
    }
    if (!ctx.FBuffer.Held() || ctx.FBuffer.Capacity != capacity) {
      EXPECT_TRUE(ctx.FBuffer.Allocate(capacity));
    }
    ctx.FBuffer.Reset();
    ctx.Sample.WorkPos = work_pos;
    ErrorCode code = SearchForward(ctx, path);
    ctx.Files.Result.Flush();
    return code;
  }

  std::string Result() const { return ReadFile(ctx.PathOf("result")); }
  std::string Position() const { return ReadFile(ctx.PathOf(PositionName())); }
  bool PositionWritten() const {
    return FileExists(ctx.PathOf(PositionName()));
  }
  std::string PositionName() const {
    return std::string(ctx.Params.PositionFile.view());
  }

  // Settings that make a record show only what a test looks at.
  void PlainRecords() {
    ctx.Params.LabelPart = ValueWord::NoLabel;
    ctx.Params.MemoPart = ValueWord::NoMemo;
    ctx.Params.HitPart = ValueWord::SampleHit;
  }

  FakePlatform host;
  ScopedTempDir dir;
  RunContext ctx;
};

}  // namespace seeker

#endif  // SEEKER_SEARCH_SEARCH_FIXTURE_H_
