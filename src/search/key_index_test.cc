// The key index against the measures it stands for: for every key, word
// length and word, the keys it names are those the length measure and the
// character-set measure of the search let pass, one key at a time.
#include "search/key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "search/prefilter.h"
#include "search/search_fixture.h"
#include "search/word_verdicts.h"

namespace seeker {
namespace {

using std::string;

class KeyIndexTest : public SearchFixture {
 protected:
  // Adds a key as the key loop prepares it.
  void AddKey(const string& key, bool joker, ValueWord checking) {
    ctx.Params.WordChecking = checking;
    SetKey(key, joker);
    keys.Add(ctx.Params, ctx.ActiveKey);
  }

  KeySet keys;
};

struct Settings {
  ValueWord method;
  ValueWord filter;
  ValueWord conversion;
  int32_t limit;
};

constexpr Settings kSettings[] = {
    {ValueWord::Associative2, ValueWord::Strong, ValueWord::AccentFree, 70},
    {ValueWord::Quantitative, ValueWord::byCharSet, ValueWord::None, 50},
    {ValueWord::SubString, ValueWord::Strong, ValueWord::AccentFree, 30},
    {ValueWord::Associative, ValueWord::byLength, ValueWord::CentralEurope,
     100},
    {ValueWord::NoCompare, ValueWord::Strong, ValueWord::English, 0},
    {ValueWord::Associative, ValueWord::Strong, ValueWord::None, 0},
};

TEST_F(KeyIndexTest, NamesTheKeysEachMeasureLetsPass) {
  std::mt19937 rng(12);
  const string letters = "abcAB\xE1\xC1\xE9";
  auto random_text = [&](int length) {
    string s;
    for (int i = 0; i < length; ++i) s += letters[rng() % letters.size()];
    return s;
  };
  for (const Settings& st : kSettings) {
    SCOPED_TRACE(std::to_string(static_cast<int>(st.method)) + " limit " +
                 std::to_string(st.limit));
    ctx.Params = ParameterSet{};
    ctx.Params.CompareMethod = st.method;
    ctx.Params.PreFilter = st.filter;
    ctx.Params.Conversion = st.conversion;
    ctx.Params.AssociationLimit = st.limit;
    ctx.Params.FrameFactor = 150;
    keys = KeySet{};
    for (int k = 0; k < 40; ++k) {
      const bool frame = st.method == ValueWord::Associative && k % 5 == 0;
      AddKey(random_text(1 + static_cast<int>(rng() % 12)), k % 7 == 0,
             frame ? ValueWord::FrameUsage : ValueWord::FullWord);
    }
    AddKey(string(255, 'a'), false, ValueWord::FullWord);
    KeyIndex index(ctx.Params, keys);
    // Lengths: the table's and beyond it.
    for (int32_t s : {0, 1, 2, 5, 8, 12, 13, 40, 255, 256, 1024, 1025, 3000}) {
      std::vector<int32_t> named;
      index.KeysForLength(s, named);
      std::sort(named.begin(), named.end());
      std::vector<int32_t> passing;
      for (int32_t k = 0; k < keys.size(); ++k) {
        keys.Load(k, ctx.Params, ctx.ActiveKey);
        if (PassLengthFilter(ctx.Params, ctx.ActiveKey, s).Pass) {
          passing.push_back(k);
        }
      }
      EXPECT_EQ(named, passing) << "length " << s;
      EXPECT_EQ(index.AnyAccepts(s), !passing.empty()) << "length " << s;
    }
    // Words, converted as the copy converts them.
    for (int w = 0; w < 60; ++w) {
      ShortText word;
      for (char c : random_text(1 + static_cast<int>(rng() % 15))) {
        word.Push(ConvertChar(st.conversion, static_cast<uint8_t>(c)));
      }
      std::vector<int32_t> named(static_cast<size_t>(keys.size()));
      for (int32_t k = 0; k < keys.size(); ++k) named[k] = k;
      index.KeepCharsetPassing(word, named);
      std::vector<int32_t> passing;
      for (int32_t k = 0; k < keys.size(); ++k) {
        keys.Load(k, ctx.Params, ctx.ActiveKey);
        if (MeasureCharset(ctx.Params, ctx.ActiveKey, word) >= st.limit) {
          passing.push_back(k);
        }
      }
      EXPECT_EQ(named, passing) << testing::PrintToString(word.str());
    }
  }
}

// A key loaded back is the key as the key loop left it.
TEST_F(KeyIndexTest, LoadsAKeyAsTheKeyLoopLeftIt) {
  ctx.Params.FrameFactor = 200;
  AddKey("alma", false, ValueWord::FrameUsage);
  AddKey("\xE1rv\xEDz", true, ValueWord::FullWord);
  keys.Load(0, ctx.Params, ctx.ActiveKey);
  EXPECT_EQ(ctx.ActiveKey.KeyWord.str(), "ALMA");
  EXPECT_EQ(ctx.ActiveKey.KeyLength, 4);
  EXPECT_EQ(ctx.ActiveKey.KeyCharSet.Count(), 3);
  EXPECT_EQ(ctx.Params.WordChecking, ValueWord::FrameUsage);
  EXPECT_EQ(ctx.ActiveKey.FrameLength, 8);
  EXPECT_FALSE(ctx.Params.Joker());
  keys.Load(1, ctx.Params, ctx.ActiveKey);
  EXPECT_EQ(ctx.ActiveKey.KeyWord.str(), "ARVIZ");
  EXPECT_TRUE(ctx.ActiveKey.KeyCharSet.Contains('Z'));
  EXPECT_FALSE(ctx.ActiveKey.KeyCharSet.Contains('L'));
  EXPECT_EQ(ctx.Params.WordChecking, ValueWord::FullWord);
  EXPECT_TRUE(ctx.Params.Joker());
}

TEST(WordVerdictsTest, FindsWhatWasKeptUntilTheStoreIsFull) {
  WordVerdicts known;
  std::span<const KeyVerdict> found;
  EXPECT_FALSE(known.Find(ShortText("ALMA"), found));
  const KeyVerdict two[] = {{3, 100, 0, 0, 0}, {7, 75, 1, 2, 4}};
  known.Keep(ShortText("ALMA"), two);
  known.Keep(ShortText("ALM"), {});
  ASSERT_TRUE(known.Find(ShortText("ALMA"), found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].Key, 7);
  EXPECT_EQ(found[1].Similarity, 75);
  EXPECT_EQ(found[1].FrameLast, 4);
  ASSERT_TRUE(known.Find(ShortText("ALM"), found));
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(known.Find(ShortText("ALMAF"), found));
  // Filling the table makes it forget everything, then keep the new word.
  for (uint32_t i = 0; i < WordVerdicts::kMaxWords; ++i) {
    known.Keep(ShortText("W" + std::to_string(i)), {});
  }
  EXPECT_FALSE(known.Find(ShortText("ALMA"), found));
  EXPECT_TRUE(known.Find(
      ShortText("W" + std::to_string(WordVerdicts::kMaxWords - 1)), found));
}

}  // namespace
}  // namespace seeker
