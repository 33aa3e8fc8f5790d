// SeekText in several threads at once over the same settings and keys,
// each thread with its own input: every thread gets what one search alone
// gets. Built also under ThreadSanitizer (SEEKER_TSAN), which reports any
// state the searches share and write.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp1250.h"
#include "run/text_search.h"
#include "testutil.h"

namespace seeker {
namespace {

using std::string;

// Every hit as one line of text.
class Lines : public HitSink {
 public:
  bool Take(const Hit& hit) override {
    out += std::to_string(hit.Key) + ":" + std::to_string(hit.Line) + ":" +
           std::to_string(hit.Offset) + ":" + std::to_string(hit.Similarity) +
           ":" + string(hit.Word) + "|" + string(hit.LineText) + "\n";
    return true;
  }
  string out;
};

string Seek(const TextSearchSettings& s, const KeyList& keys,
            const string& path) {
  File input;
  EXPECT_TRUE(input.OpenRead(path));
  Lines lines;
  EXPECT_EQ(SeekText(s, keys, input, lines).Error, "");
  return lines.out;
}

TEST(TextSearchThreadsTest, SeveralSearchesAtOnceFindWhatEachFindsAlone) {
  ScopedTempDir dir;
  std::mt19937 rng(20261217);
  static const char* const kWords[] = {
      "alma",  "k\xF6rte", "almafa", "Alma",  "szilva",
      "korte", "barack",   "x",      "almak", "k\xF6rt\xE9k"};
  static const char* const kGaps[] = {" ", "\r\n", "\n", ", ", "\n\n"};
  // Texts in Windows-1250 (all keys in one pass) and in UTF-8 (key after
  // key).
  std::vector<string> paths;
  for (int t = 0; t < 4; ++t) {
    string text;
    while (text.size() < 20000) {
      text += kWords[rng() % 10];
      text += kGaps[rng() % 5];
    }
    const string path = "text" + std::to_string(t);
    WriteFile(path, t % 2 == 0 ? text : Cp1250ToUtf8(text));
    paths.push_back(path);
  }
  for (const ValueWord mode : {ValueWord::WordMode, ValueWord::LineMode}) {
    TextSearchSettings s;
    EXPECT_TRUE(SetWord(s.Params.CollectionMode, mode));
    KeyList keys;
    ASSERT_EQ(keys.AddKeyLine(s, "alma korte* szilva barak"), "");
    std::vector<string> alone;
    for (const string& path : paths) alone.push_back(Seek(s, keys, path));
    constexpr int kThreads = 4;
    std::vector<string> together(kThreads * paths.size());
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        for (size_t p = 0; p < paths.size(); ++p) {
          // Each thread takes the texts in another order.
          const size_t which = (p + static_cast<size_t>(i)) % paths.size();
          together[static_cast<size_t>(i) * paths.size() + which] =
              Seek(s, keys, paths[which]);
        }
      });
    }
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < together.size(); ++i) {
      EXPECT_FALSE(alone[i % paths.size()].empty());
      EXPECT_EQ(together[i], alone[i % paths.size()]) << "search " << i;
    }
  }
}

}  // namespace
}  // namespace seeker
