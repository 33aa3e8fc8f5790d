// The key index against the measures it stands for: for every key, word
// length and word, the keys it names are those the length measure and the
// character-set measure of the search let pass, one key at a time.
#include "search/key_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "search/prefilter.h"
#include "search/simple_methods.h"
#include "search/word_verdicts.h"
#include "support/search_fixture.h"

namespace seeker {
namespace {

using std::string;

struct Settings {
  decltype(ParameterSet::CompareMethod) method;
  decltype(ParameterSet::PreFilter) filter;
  decltype(ParameterSet::Conversion) conversion;
  int32_t limit;
};

class KeyIndexTest : public SearchFixture {
 protected:
  // Adds a key as the key loop prepares it.
  void AddKey(const string& key, bool joker, ValueWord checking) {
    EXPECT_TRUE(SetWord(ctx.Params.WordChecking, checking));
    SetKey(key, joker);
    keys.Add(ctx.ActiveKey);
  }

  // Puts a setting into the run's parameters.
  void Use(const Settings& st) {
    ctx.Params = ParameterSet{};
    ctx.Params.CompareMethod = st.method;
    ctx.Params.PreFilter = st.filter;
    ctx.Params.Conversion = st.conversion;
    ctx.Params.AssociationLimit = st.limit;
    ctx.Params.FrameFactor = 150;
  }
  // A text of `length` letters drawn from `letters`.
  static string RandomText(std::mt19937& rng, const string& letters,
                           int length) {
    string s;
    for (int i = 0; i < length; ++i) s += letters[rng() % letters.size()];
    return s;
  }

  void NamesTheKeysEachMeasureLetsPass(int32_t sliced_from);

  KeySet keys;
};

constexpr Settings kSettings[] = {
    {ValueWord::Associative2, ValueWord::Strong, ValueWord::AccentFree, 70},
    {ValueWord::Associative2, ValueWord::byCharSet, ValueWord::ConvertEnglish,
     60},
    {ValueWord::Associative2, ValueWord::NoFilter, ValueWord::CentralEurope,
     50},
    {ValueWord::Quantitative, ValueWord::byCharSet, ValueWord::None, 50},
    {ValueWord::Quantitative, ValueWord::Strong, ValueWord::ConvertEnglish, 70},
    {ValueWord::Quantitative, ValueWord::byLength, ValueWord::AccentFree, 40},
    {ValueWord::SubString, ValueWord::Strong, ValueWord::AccentFree, 30},
    {ValueWord::Associative, ValueWord::byLength, ValueWord::CentralEurope,
     100},
    {ValueWord::Associative, ValueWord::Strong, ValueWord::ConvertEnglish, 80},
    {ValueWord::NoCompare, ValueWord::Strong, ValueWord::ConvertEnglish, 0},
    {ValueWord::Associative, ValueWord::Strong, ValueWord::None, 0},
};

// How many positions of `section` hold a byte of `pattern`.
int32_t Holding(const ShortText& section, const ShortText& pattern) {
  int32_t n = 0;
  for (int i = 0; i < section.size(); ++i) {
    n += pattern.view().find(static_cast<char>(section[i])) !=
                 std::string_view::npos
             ? 1
             : 0;
  }
  return n;
}

// For every setting, key, word and length: the index names exactly the keys
// that the length measure and the character-set measure let pass and (for
// an associative comparison of whole words) whose bound of one direction
// reaches the limit, with the counts each of them reads; through the walk
// over the keys holding each byte, and through the bit-sliced bound that
// many keys use (here from the first key on).
TEST_F(KeyIndexTest, NamesTheKeysEachMeasureLetsPass) {
  for (const int32_t sliced_from : {KeyIndex::kSlicedFrom, 0}) {
    SCOPED_TRACE("sliced from " + std::to_string(sliced_from));
    NamesTheKeysEachMeasureLetsPass(sliced_from);
  }
}

void KeyIndexTest::NamesTheKeysEachMeasureLetsPass(int32_t sliced_from) {
  std::mt19937 rng(12);
  const string letters = "abcAB\xE1\xC1\xE9\xF5\xD5";
  auto random_text = [&](int length) {
    return RandomText(rng, letters, length);
  };
  for (const Settings& st : kSettings) {
    SCOPED_TRACE(std::to_string(static_cast<int>(ValueWord{st.method})) +
                 " limit " + std::to_string(st.limit) + " conversion " +
                 std::to_string(static_cast<int>(ValueWord{st.conversion})));
    Use(st);
    const bool associative = st.method == ValueWord::Associative ||
                             st.method == ValueWord::Associative2;
    keys = KeySet{};
    for (int k = 0; k < 40; ++k) {
      const bool frame = associative && k % 5 == 0;
      AddKey(random_text(1 + static_cast<int>(rng() % 12)), k % 7 == 0,
             frame ? ValueWord::FrameUsage : ValueWord::FullWord);
    }
    AddKey(string(255, 'a'), false, ValueWord::FullWord);
    // Keys holding a byte many times: the bound counts past 255, and
    // Associative2's second direction reaches where the first does not.
    AddKey(string(200, 'A') + "ab", false, ValueWord::FullWord);
    AddKey("aaaaaaab", false, ValueWord::FullWord);
    KeyIndex index(ctx.Params, keys, sliced_from);
    for (int w = 0; w < 80; ++w) {
      // Converted as the copy converts it.
      ShortText word;
      for (char c : random_text(1 + static_cast<int>(rng() % 15))) {
        word.Push(ConvertChar(st.conversion, static_cast<uint8_t>(c)));
      }
      if (w == 0) word = ShortText(string(255, 'A'));
      if (w == 1) {
        word.Clear();
        for (char c : string("abccccc")) {
          word.Push(ConvertChar(st.conversion, static_cast<uint8_t>(c)));
        }
      }
      // The word as it stands, and longer in the sample than its copy:
      // beyond the table the lengths are asked of the measure.
      for (int32_t s : {word.size(), word.size() + 1, 1025, 3000}) {
        std::vector<KeyCounts> named;
        index.Candidates(word, s, named);
        std::sort(named.begin(), named.end(),
                  [](const KeyCounts& a, const KeyCounts& b) {
                    return a.Key < b.Key;
                  });
        std::vector<int32_t> expected;
        for (int32_t k = 0; k < keys.size(); ++k) {
          keys.Load(k, ctx.ActiveKey);
          if (!PassLengthFilter(ctx.Params, ctx.ActiveKey, s).Pass) continue;
          if (MeasureCharset(ctx.Params, ctx.ActiveKey, word) < st.limit) {
            continue;
          }
          const int32_t word_in_key = Holding(word, keys.Word(k));
          const int32_t key_in_word = Holding(keys.Word(k), word);
          const int32_t base = keys.Joker(k)
                                   ? keys.Length(k)
                                   : std::max(keys.Length(k), word.size());
          const bool reaches = word_in_key * 100 >= st.limit * base ||
                               (st.method == ValueWord::Associative2 &&
                                key_in_word * 100 >= st.limit * base);
          if (associative && !keys.FrameUsage(k) && !reaches) continue;
          expected.push_back(k);
        }
        std::vector<int32_t> keys_named;
        for (const KeyCounts& c : named) keys_named.push_back(c.Key);
        ASSERT_EQ(keys_named, expected)
            << testing::PrintToString(word.str()) << " length " << s;
        for (const KeyCounts& c : named) {
          SCOPED_TRACE("key " + keys.Word(c.Key).str());
          if (associative) {
            EXPECT_EQ(c.WordInKey, Holding(word, keys.Word(c.Key)));
            EXPECT_EQ(c.KeyInWord, Holding(keys.Word(c.Key), word));
          }
          if (st.method == ValueWord::Quantitative) {
            // The common bytes give the comparison's Similarity.
            EXPECT_EQ(
                Percent(c.Common, std::max(keys.Length(c.Key), word.size())),
                QuantitativeMeasure(ctx.Params, keys.Word(c.Key), word)
                    .Similarity);
          }
        }
      }
    }
  }
}

// With few keys the character-set measure is counted straight from the
// ring for all keys at once: a word is let through exactly when some key's
// length measure and character-set measure pass it, wherever it stands in
// the ring (across its end too).
TEST_F(KeyIndexTest, CountsFewKeysFromTheRing) {
  std::mt19937 rng(3);
  const string letters = "abcdAB\xE1\xC1\xE9\xF5";
  auto random_text = [&](int length) {
    return RandomText(rng, letters, length);
  };
  SampleRing ring;
  ASSERT_TRUE(ring.Allocate(64));
  int32_t passed = 0;
  int32_t turned_away = 0;
  for (const Settings& st : kSettings) {
    Use(st);
    // One lane, two lanes, all lanes, and one key more than they hold.
    for (int32_t count :
         {1, 2, 5, 9, KeyIndex::kLaneKeys, KeyIndex::kLaneKeys + 1}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(ValueWord{st.method})) +
                   " limit " + std::to_string(st.limit) + " keys " +
                   std::to_string(count));
      keys = KeySet{};
      for (int k = 0; k < count; ++k) {
        AddKey(random_text(1 + static_cast<int>(rng() % 12)), k % 3 == 1,
               k % 4 == 3 ? ValueWord::FrameUsage : ValueWord::FullWord);
      }
      KeyIndex index(ctx.Params, keys);
      for (int w = 0; w < 200; ++w) {
        const string text = random_text(1 + static_cast<int>(rng() % 20));
        const int32_t start = static_cast<int32_t>(rng() % 64);
        ShortText copy;
        for (size_t j = 0; j < text.size(); ++j) {
          const uint8_t c = static_cast<uint8_t>(text[j]);
          ring.Bytes()[(start + j) % 64] = c;
          copy.Push(ConvertChar(st.conversion, c));
        }
        const int32_t s = static_cast<int32_t>(text.size());
        bool some_key = false;
        for (int32_t k = 0; k < keys.size(); ++k) {
          keys.Load(k, ctx.ActiveKey);
          some_key =
              some_key ||
              (PassLengthFilter(ctx.Params, ctx.ActiveKey, s).Pass &&
               MeasureCharset(ctx.Params, ctx.ActiveKey, copy) >= st.limit);
        }
        const bool may_pass = index.MayPass(ring, start, s);
        // More keys, or no character-set measure: it cannot tell.
        const bool counted = count <= KeyIndex::kLaneKeys &&
                             (st.filter == ValueWord::Strong ||
                              st.filter == ValueWord::byCharSet) &&
                             st.method != ValueWord::NoCompare &&
                             st.method != ValueWord::SubString;
        EXPECT_EQ(may_pass, counted ? some_key : true)
            << testing::PrintToString(text) << " at " << start;
        if (counted) (some_key ? passed : turned_away) += 1;
      }
    }
  }
  // Both answers were put to the test.
  EXPECT_GT(passed, 100);
  EXPECT_GT(turned_away, 100);
}

// A key loaded back is the key as the key loop left it, with its plan.
TEST_F(KeyIndexTest, LoadsAKeyAsTheKeyLoopLeftIt) {
  ctx.Params.FrameFactor = 200;
  AddKey("alma", false, ValueWord::FrameUsage);
  AddKey("\xE1rv\xEDz", true, ValueWord::FullWord);
  keys.Load(0, ctx.ActiveKey);
  EXPECT_EQ(ctx.ActiveKey.KeyWord.str(), "ALMA");
  EXPECT_EQ(ctx.ActiveKey.KeyLength, 4);
  EXPECT_EQ(ctx.ActiveKey.KeyCharSet.Count(), 3);
  EXPECT_TRUE(ctx.ActiveKey.Plan.FrameUsage);
  EXPECT_EQ(ctx.ActiveKey.Plan.FrameLength, 8);
  EXPECT_FALSE(ctx.ActiveKey.Plan.Joker);
  keys.Load(1, ctx.ActiveKey);
  EXPECT_EQ(ctx.ActiveKey.KeyWord.str(), "ARVIZ");
  EXPECT_TRUE(ctx.ActiveKey.KeyCharSet.Contains('Z'));
  EXPECT_FALSE(ctx.ActiveKey.KeyCharSet.Contains('L'));
  EXPECT_FALSE(ctx.ActiveKey.Plan.FrameUsage);
  EXPECT_TRUE(ctx.ActiveKey.Plan.Joker);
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
  // The table grows as words come: every word kept is found again after.
  for (int32_t i = 0; i < 20000; ++i) {
    const KeyVerdict one[] = {{i, static_cast<uint8_t>(i % 101), 0, 0, 0}};
    known.Keep(ShortText("G" + std::to_string(i)), one);
  }
  for (int32_t i = 0; i < 20000; i += 7) {
    ASSERT_TRUE(known.Find(ShortText("G" + std::to_string(i)), found)) << i;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Key, i);
  }
  EXPECT_FALSE(known.Find(ShortText("G20000"), found));
  ASSERT_TRUE(known.Find(ShortText("ALMA"), found));
  EXPECT_EQ(found.size(), 2u);
  // Filling the table makes it forget the words not looked up since, and
  // keep the new word.
  const uint32_t most = WordVerdicts::Limits{}.Words;
  for (uint32_t i = 0; i < most; ++i) {
    known.Keep(ShortText("W" + std::to_string(i)), {});
  }
  EXPECT_FALSE(known.Find(ShortText("G1"), found));
  EXPECT_FALSE(known.Find(ShortText("W0"), found));
  ASSERT_TRUE(known.Find(ShortText("ALMA"), found));
  EXPECT_EQ(found.size(), 2u);
  ASSERT_TRUE(known.Find(ShortText("G7"), found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Key, 7);
  EXPECT_TRUE(known.Find(ShortText("W" + std::to_string(most - 1)), found));
}

// When the cache is full: the words looked up since it was last full stay
// (with their verdicts), the others go; when those would hold more than
// half of it, all go. Full of words, of verdicts or of word bytes alike.
TEST(WordVerdictsTest, WhenFullKeepsTheWordsLookedUp) {
  struct Case {
    const char* what;
    WordVerdicts::Limits limits;
    std::string looked_up;  // of the first eight words A..H
    std::string stay;       // of A..H, after I is kept
  };
  const Case cases[] = {
      {"words", {8, 100, 100}, "BD", "BD"},
      {"words, none looked up", {8, 100, 100}, "", ""},
      {"words, half looked up", {8, 100, 100}, "ACEG", "ACEG"},
      {"words, more than half", {8, 100, 100}, "ABCDE", ""},
      {"verdicts", {100, 16, 100}, "H", "H"},
      {"word bytes", {100, 100, 8}, "AH", "AH"},
      {"word bytes, more than half", {100, 100, 8}, "ABCDEF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WordVerdicts known(c.limits);
    std::span<const KeyVerdict> found;
    // Eight words of one byte, two verdicts each: every limit is reached
    // with the ninth.
    for (char w = 'A'; w <= 'H'; ++w) {
      const KeyVerdict two[] = {{w, 80, 0, 0, 0}, {w + 100, 90, 0, 0, 0}};
      known.Keep(ShortText(std::string(1, w)), two);
    }
    for (char w : c.looked_up) {
      ASSERT_TRUE(known.Find(ShortText(std::string(1, w)), found)) << w;
    }
    const KeyVerdict one[] = {{1, 70, 0, 0, 0}};
    known.Keep(ShortText("I"), one);
    for (char w = 'A'; w <= 'H'; ++w) {
      const bool stays = c.stay.find(w) != std::string::npos;
      ASSERT_EQ(known.Find(ShortText(std::string(1, w)), found), stays) << w;
      if (!stays) continue;
      ASSERT_EQ(found.size(), 2u);
      EXPECT_EQ(found[0].Key, w);
      EXPECT_EQ(found[1].Key, w + 100);
      EXPECT_EQ(found[1].Similarity, 90);
    }
    ASSERT_TRUE(known.Find(ShortText("I"), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Similarity, 70);
  }
}

// The cache against a map of what was last kept for each word, through
// small limits of every kind and Zipf-like lookups: a word found has the
// verdicts it was last kept with; a cache never full finds every word kept.
TEST(WordVerdictsTest, FindsWhatWasKeptThroughManyFillings) {
  std::mt19937 rng(20261217);
  auto below = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  struct Case {
    WordVerdicts::Limits limits;
    int words;  // drawn from this many
    bool never_full;
  };
  const Case cases[] = {
      {{64, 1000, 4096}, 200, false},               // full of words
      {{4096, 40, 4096}, 200, false},               // of verdicts
      {{4096, 1000, 96}, 200, false},               // of word bytes
      {{16, 8, 64}, 30, false},                     // all three small
      {{1u << 12, 1u << 14, 1u << 14}, 300, true},  // never full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    WordVerdicts known(c.limits);
    std::map<std::string, std::vector<KeyVerdict>> kept;
    int found_again = 0;
    for (int step = 0; step < 20000; ++step) {
      // Frequent words first; every seventh 30 bytes longer.
      const int r = std::min(below(c.words), below(c.words));
      const std::string word =
          (r % 7 == 0 ? std::string(30, 'x') : std::string()) + "w" +
          std::to_string(r);
      std::span<const KeyVerdict> out;
      const bool found = known.Find(ShortText(word), out);
      // Never full, it finds every word kept before.
      if (c.never_full) {
        ASSERT_EQ(found, kept.count(word) != 0) << word;
      }
      if (found) {
        const auto it = kept.find(word);
        ASSERT_NE(it, kept.end()) << word;
        ASSERT_EQ(out.size(), it->second.size()) << word;
        for (size_t i = 0; i < out.size(); ++i) {
          ASSERT_EQ(out[i].Key, it->second[i].Key);
          ASSERT_EQ(out[i].Similarity, it->second[i].Similarity);
          ASSERT_EQ(out[i].FrameLast, it->second[i].FrameLast);
        }
        ++found_again;
        continue;
      }
      std::vector<KeyVerdict> verdicts(static_cast<size_t>(below(4)));
      for (KeyVerdict& v : verdicts) {
        v.Key = below(100000);
        v.Similarity = static_cast<uint8_t>(below(101));
        v.FrameLast = static_cast<uint8_t>(below(256));
      }
      known.Keep(ShortText(word), verdicts);
      kept[word] = verdicts;
    }
    EXPECT_GT(found_again, c.never_full ? 19000 : 500);
  }
}

}  // namespace
}  // namespace seeker
