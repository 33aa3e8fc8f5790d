#include "search/similarity_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace seeker {
namespace {

TEST(SimilarityCache, KeepsWordsByTheirWholeBytes) {
  SimilarityCache cache;
  cache.Allocate();
  EXPECT_EQ(-1, cache.Find(ShortText("alma")));
  cache.Keep(ShortText("alma"), 75);
  cache.Keep(ShortText("x"), 0);
  EXPECT_EQ(75, cache.Find(ShortText("alma")));
  EXPECT_EQ(0, cache.Find(ShortText("x")));
  // Neither a prefix, nor a longer word, nor one differing in a byte.
  EXPECT_EQ(-1, cache.Find(ShortText("alm")));
  EXPECT_EQ(-1, cache.Find(ShortText("almaa")));
  EXPECT_EQ(-1, cache.Find(ShortText("alm\xE1")));
  cache.Keep(ShortText("alma"), 100);  // kept again: the new value counts
  EXPECT_EQ(100, cache.Find(ShortText("alma")));
}

TEST(SimilarityCache, LongWordsAndAMissingBlockKeepNothing) {
  const std::string longest(SimilarityCache::kMaxWord, 'a');
  const std::string too_long(SimilarityCache::kMaxWord + 1, 'a');
  SimilarityCache cache;
  cache.Allocate();
  cache.Keep(ShortText(longest), 50);
  cache.Keep(ShortText(too_long), 60);
  EXPECT_EQ(50, cache.Find(ShortText(longest)));
  EXPECT_EQ(-1, cache.Find(ShortText(too_long)));

  SimilarityCache none;  // never allocated
  none.Keep(ShortText("alma"), 75);
  EXPECT_EQ(-1, none.Find(ShortText("alma")));
}

// Many more words than slots: a word is found with its own value or not at
// all, and the word kept last is always found.
TEST(SimilarityCache, CollidingWordsNeverTakeEachOthersValue) {
  SimilarityCache cache;
  cache.Allocate();
  std::mt19937 rng(1216);
  std::map<std::string, int32_t> kept;
  for (int round = 0; round < 4 * SimilarityCache::kSlots; ++round) {
    std::string word;
    const int length = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < length; ++i) {
      word += "abcdefgh"[std::uniform_int_distribution<int>(0, 7)(rng)];
    }
    const int32_t similarity = std::uniform_int_distribution<int>(0, 100)(rng);
    cache.Keep(ShortText(word), similarity);
    kept[word] = similarity;
    ASSERT_EQ(similarity, cache.Find(ShortText(word)));
  }
  int found = 0;
  for (const auto& [word, similarity] : kept) {
    const int32_t f = cache.Find(ShortText(word));
    if (f >= 0) {
      ++found;
      ASSERT_EQ(similarity, f) << word;
    }
  }
  EXPECT_GT(found, 0);
  EXPECT_LE(found, SimilarityCache::kSlots);
}

}  // namespace
}  // namespace seeker
