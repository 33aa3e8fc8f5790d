// A UTF-8 sample against its Windows-1250 transcode: random Hungarian
// texts, with characters Windows-1250 lacks and invalid bytes mixed in,
// give the same hits under every method, seeking method, collection mode,
// conversion, alphabet and pre-filter, through rings small enough that
// characters are cut at the ends of blocks and of the ring. The transcode
// holds for each character the unit the reading rules give it, so the
// expected outcome is the transcode's, with every position taken from
// characters to bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "search/forward_search.h"
#include "support/scan_outcome.h"
#include "support/search_fixture.h"
#include "support/utf8_samples.h"
#include "text/text_encoding.h"

namespace seeker {
namespace {

using std::string;

// The numbers of each line of an OnlyLabel result.
std::vector<std::vector<int64_t>> LabelNumbers(const string& result) {
  std::vector<std::vector<int64_t>> lines;
  size_t from = 0;
  while (from < result.size()) {
    size_t end = result.find("\r\n", from);
    if (end == string::npos) end = result.size();
    std::vector<int64_t> numbers;
    const string line = result.substr(from, end - from);
    size_t i = 0;
    while (i < line.size() && line[i] != '#' && line[i] != '@') {
      while (i < line.size() && line[i] == ' ') ++i;
      size_t j = i;
      while (j < line.size() &&
             (isdigit(static_cast<unsigned char>(line[j])) || line[j] == '-')) {
        ++j;
      }
      if (j == i) break;
      numbers.push_back(std::stoll(line.substr(i, j - i)));
      i = j;
    }
    lines.push_back(numbers);
    from = end + 2;
  }
  return lines;
}

// The offsets where the lines of the text from `from` on begin, by the
// line-end rule of the scan (one CR or LF with one directly following CR
// or LF).
std::vector<int64_t> LineStarts(const string& text, int64_t from) {
  std::vector<int64_t> starts = {from};
  for (int64_t i = from; i < static_cast<int64_t>(text.size());) {
    const char c = text[static_cast<size_t>(i)];
    if (c == '\x1A') break;
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    ++i;
    if (i < static_cast<int64_t>(text.size()) &&
        (text[static_cast<size_t>(i)] == '\r' ||
         text[static_cast<size_t>(i)] == '\n')) {
      ++i;
    }
    starts.push_back(i);
  }
  return starts;
}

// The labels of the transcode's result, with every place taken from
// characters to bytes of the UTF-8 sample.
std::vector<std::vector<int64_t>> InBytes(
    std::vector<std::vector<int64_t>> labels, const TwoSamples& s,
    ValueWord seeking, int64_t work_pos) {
  const std::vector<int64_t> starts = LineStarts(s.ref, work_pos);
  auto at = [&s](int64_t o) {
    return s.at[static_cast<size_t>(
        std::min<int64_t>(o, static_cast<int64_t>(s.ref.size())))];
  };
  for (std::vector<int64_t>& n : labels) {
    if (n.size() != 5 && n.size() != 4) continue;
    if (seeking == ValueWord::AllHits) {
      // line, column of the word's start and stop, Offset, Similarity.
      const int64_t line = starts[static_cast<size_t>(n[0] - 1)];
      const int64_t word = line + n[1] - 1;
      const int64_t stop = line + n[2];
      n[1] = at(word) - at(line) + 1;
      n[2] = at(stop) - at(line);
      n[3] = at(word + n[3]) - at(word);
    } else {
      // WorkPos, length, HitPos, Similarity. A substring key not found
      // (a hit only by a limit of 0) has no place in the word to count.
      const int64_t hit = n[0] + n[2];
      n[1] = n[3] == 0 ? -1 : at(hit + n[1]) - at(hit);
      n[2] = at(hit) - at(n[0]);
      n[0] = at(n[0]);
    }
  }
  return labels;
}

struct Config {
  ValueWord method;
  ValueWord seeking;
  ValueWord mode;
  ValueWord state = ValueWord::KeyState;
  ValueWord word_type = ValueWord::Normal;
  ValueWord checking = ValueWord::FullWord;
};

std::vector<Config> Configs() {
  std::vector<Config> configs;
  for (ValueWord method :
       {ValueWord::NoCompare, ValueWord::SubString, ValueWord::Quantitative,
        ValueWord::Associative, ValueWord::Associative2}) {
    for (ValueWord seeking :
         {ValueWord::FirstHit, ValueWord::NextHit, ValueWord::AllHits}) {
      for (ValueWord mode : {ValueWord::LineMode, ValueWord::WordMode}) {
        configs.push_back({method, seeking, mode});
      }
    }
  }
  for (ValueWord method : {ValueWord::SubString, ValueWord::Associative2}) {
    configs.push_back({method, ValueWord::FirstHit, ValueWord::WordMode,
                       ValueWord::AntiKeyState});
  }
  for (ValueWord method : {ValueWord::SubString, ValueWord::Associative}) {
    for (ValueWord seeking : {ValueWord::AllHits, ValueWord::FirstHit}) {
      configs.push_back({method, seeking, ValueWord::LineMode,
                         ValueWord::KeyState, ValueWord::LongWords});
    }
  }
  for (ValueWord seeking : {ValueWord::AllHits, ValueWord::FirstHit}) {
    configs.push_back({ValueWord::Associative, seeking, ValueWord::LineMode,
                       ValueWord::KeyState, ValueWord::Normal,
                       ValueWord::FrameUsage});
  }
  configs.push_back({ValueWord::Associative, ValueWord::FirstHit,
                     ValueWord::LineMode, ValueWord::KeyState,
                     ValueWord::LongWords, ValueWord::FrameUsage});
  return configs;
}

class Utf8SearchTest : public SearchFixture {
 protected:
  ScanOutcome Run(const string& sample, TextEncoding encoding, int32_t capacity,
                  int64_t work_pos) {
    ctx.Sample.Encoding = encoding;
    PrepareScan(ctx, host.boxes);
    ErrorCode code = Search(sample, capacity, work_pos);
    return OutcomeOf(ctx, host.boxes, code);
  }
};

TEST_F(Utf8SearchTest, SameHitsAsTheWindows1250Transcode) {
  static constexpr int32_t kCapacities[] = {0, 0, 0, 64, 100, 4096};
  static constexpr int32_t kLimits[] = {0, 50, 70, 70, 100};
  static constexpr decltype(ParameterSet::PreFilter) kFilters[] = {
      ValueWord::Strong, ValueWord::NoFilter, ValueWord::byLength,
      ValueWord::byCharSet};
  static constexpr decltype(ParameterSet::Conversion) kConversions[] = {
      ValueWord::None, ValueWord::ConvertEnglish, ValueWord::CentralEurope,
      ValueWord::AccentFree};
  static constexpr decltype(ParameterSet::Alphabet) kAlphabets[] = {
      ValueWord::Conventional, ValueWord::Conventional, ValueWord::Extended,
      ValueWord::Extreme};
  static constexpr const char* kKeys[] = {
      "alma",  "k\xF6rte",    "K\xD5RTE", "\xE1rv\xEDzt\xFBr\xF5",
      "f\xFB", "t\xFCk\xF6r", "ln",       "\x84id\xE9zet\x94"};
  std::mt19937 rng(20261217);
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  int config_number = 0;
  for (const Config& c : Configs()) {
    SCOPED_TRACE("config " + std::to_string(config_number++));
    for (int round = 0; round < 24; ++round) {
      ctx.Params = ParameterSet{};
      EXPECT_TRUE(SetWord(ctx.Params.CompareMethod, c.method));
      EXPECT_TRUE(SetWord(ctx.Params.SeekingMethod, c.seeking));
      EXPECT_TRUE(SetWord(ctx.Params.CollectionMode, c.mode));
      EXPECT_TRUE(SetWord(ctx.Params.CollectionState, c.state));
      EXPECT_TRUE(SetWord(ctx.Params.WordChecking, c.checking));
      ctx.Params.AssociationLimit = kLimits[pick(std::size(kLimits))];
      ctx.Params.PreFilter = kFilters[pick(std::size(kFilters))];
      ctx.Params.Conversion = kConversions[pick(std::size(kConversions))];
      ctx.Params.MemoPart = ValueWord::NoMemo;
      if (c.state == ValueWord::AntiKeyState) {
        // The record of an absent key shows the key: the last word
        // examined may have left the ring.
        ctx.Params.HitPart = ValueWord::KeyHit;
      }
      const ValueWord alphabet = kAlphabets[pick(std::size(kAlphabets))];
      ctx.WordCharSet = AlphabetSet(alphabet);
      const char* key = kKeys[pick(std::size(kKeys))];
      const bool joker = pick(4) == 0;
      if (c.word_type == ValueWord::LongWords) {
        SetLongKey(key, joker);
      } else {
        ctx.Params.WordType = ValueWord::Normal;
        SetKey(key, joker);
      }
      const TwoSamples s = RandomTexts(rng, round % 2 == 1);
      // A line longer than the ring is not kept whole, in either form: the
      // ring holds the longest line, often with little room to spare.
      int32_t longest = 0;
      int32_t run = 0;
      for (char ch : s.utf8) {
        run = ch == '\r' || ch == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
      }
      const int32_t capacity = std::max(
          longest + 3 + pick(8), kCapacities[pick(std::size(kCapacities))]);
      int64_t work_pos = 0;
      if (c.seeking == ValueWord::NextHit && !s.ref.empty()) {
        work_pos = pick(static_cast<int>(s.ref.size()) + 1);
      }
      const int64_t utf8_pos = s.at[static_cast<size_t>(work_pos)];
      SCOPED_TRACE(testing::PrintToString(s.utf8) + " key " +
                   testing::PrintToString(string(key)) + " ring " +
                   std::to_string(capacity) + " from " +
                   std::to_string(work_pos) + " alphabet " +
                   std::to_string(static_cast<int>(alphabet)));
      // The hit texts: the sample's own bytes, which read as the units.
      ctx.Params.LabelPart = ValueWord::NoLabel;
      const ScanOutcome ref_text =
          Run(s.ref, TextEncoding::Windows1250, capacity, work_pos);
      const ScanOutcome utf8_text =
          Run(s.utf8, TextEncoding::Utf8, capacity, utf8_pos);
      EXPECT_EQ(ref_text.code, utf8_text.code);
      EXPECT_EQ(
          testing::PrintToString(ref_text.result),
          testing::PrintToString(UnitsOfUtf8(utf8_text.result, kOtherLetter)));
      // Both rings read the sample whole at once: the next work position
      // is the same place.
      if (capacity > static_cast<int32_t>(s.utf8.size()) &&
          ref_text.position != "-") {
        EXPECT_EQ(
            std::to_string(
                s.at[static_cast<size_t>(std::stoll(ref_text.position))]) +
                "\r\n",
            utf8_text.position);
      }
      EXPECT_EQ(ref_text.position == "-", utf8_text.position == "-");
      if (c.state == ValueWord::KeyState) {
        // The labels: lines and similarities the same, places in bytes.
        ctx.Params.LabelPart = ValueWord::OnlyLabel;
        const ScanOutcome ref_labels =
            Run(s.ref, TextEncoding::Windows1250, capacity, work_pos);
        const ScanOutcome utf8_labels =
            Run(s.utf8, TextEncoding::Utf8, capacity, utf8_pos);
        std::vector<std::vector<int64_t>> got =
            LabelNumbers(utf8_labels.result);
        for (std::vector<int64_t>& n : got) {
          if (c.seeking != ValueWord::AllHits && n.size() == 4 && n[3] == 0) {
            n[1] = -1;
          }
        }
        EXPECT_EQ(
            InBytes(LabelNumbers(ref_labels.result), s, c.seeking, work_pos),
            got)
            << ref_labels.result << "\n"
            << utf8_labels.result;
      }
      if (HasFailure()) return;  // the first difference says enough
    }
  }
}

// A FirstHit, NextHit, NextHit ... walk over the UTF-8 sample visits the
// words of the walk over the transcode, and ends at the end of the file.
TEST_F(Utf8SearchTest, StepwiseWalkVisitsTheSameWords) {
  TwoSamples s;
  s.AddText("K\xD6RTE alma, k\xF6rte\r\n\x84k\xF6rt\xE9\x94 ");
  s.Add(0xF5, "\xC3\xB5");  // körte with õ
  s.AddText("k");
  s.Add(0xF5, "\xC3\xB5");
  s.AddText("rte ");
  s.Add(kOtherLetter, "\xD0\xB6");
  s.AddText("k\xF6rte\r\n");
  s.Add(kSeparatorUnit, "\xFF");
  s.AddText("korte! kert\xE9 k\xF6rt\xE9k");
  s.Close();
  auto walk = [this](const string& sample, TextEncoding encoding) {
    std::vector<string> words;
    ctx.Sample.Encoding = encoding;
    ctx.Params = ParameterSet{};
    ctx.Params.CompareMethod = ValueWord::Associative2;
    ctx.Params.CollectionMode = ValueWord::LineMode;
    PlainRecords();
    SetKey("k\xF6rte");
    int64_t pos = 0;
    for (int step = 0; step < 20; ++step) {
      ctx.Params.SeekingMethod =
          Either<ValueWord::FirstHit, ValueWord::NextHit>(step == 0);
      PrepareScan(ctx, host.boxes);
      EXPECT_EQ(kOk, Search(sample, 4096, pos));
      pos = StoredPosition();
      const string hit = Result();
      if (hit.empty()) break;
      words.push_back(encoding == TextEncoding::Utf8
                          ? UnitsOfUtf8(hit, kOtherLetter)
                          : hit);
    }
    EXPECT_EQ(pos, static_cast<int64_t>(sample.size()));
    return words;
  };
  const std::vector<string> ref = walk(s.ref, TextEncoding::Windows1250);
  EXPECT_EQ(ref, walk(s.utf8, TextEncoding::Utf8));
  EXPECT_EQ(8u, ref.size());
}

// A character across the ring's end or a block's end: whatever the ring's
// size, the hits are those of a ring that holds the whole sample, and
// their labels count bytes.
TEST_F(Utf8SearchTest, CharacterAcrossTheRingsEnd) {
  const string sample =
      "x k\xC3\xB6rte\r\n\xC3\xA1 k\xC3\xB6rt\xC3\xA9\r\nk\xC5\x91rte "
      "\xC3\xB6";
  const string expected =
      "      1     3     8     0 100#x k\xC3\xB6rte\r\n"
      "      2     4    10     0 100#\xC3\xA1 k\xC3\xB6rt\xC3\xA9\r\n"
      "      3     1     6     0 100#k\xC5\x91rte \xC3\xB6";
  ctx.Sample.Encoding = TextEncoding::Utf8;
  AllHitLines(ValueWord::Associative2);
  SetKey("k\xF6rte");
  for (int32_t capacity = 16; capacity <= 40; ++capacity) {
    SCOPED_TRACE(capacity);
    PrepareScan(ctx, host.boxes);
    EXPECT_EQ(kOk, Search(sample, capacity));
    EXPECT_EQ(expected, Result());
  }
}

// What a UTF-8 sample's records show besides its own bytes: the key and
// the sample word in the memos, and a key as the hit text, are written in
// UTF-8, other letters as U+FFFD.
TEST_F(Utf8SearchTest, MemosAndKeysAreUtf8) {
  ctx.Sample.Encoding = TextEncoding::Utf8;
  ctx.Params.CompareMethod = ValueWord::Associative2;
  ctx.Params.SeekingMethod = ValueWord::AllHits;
  ctx.Params.CollectionMode = ValueWord::WordMode;
  ctx.Params.LabelPart = ValueWord::NoLabel;
  ctx.Params.MemoPart = ValueWord::FullMemo;
  ctx.Params.SampleMemo = ValueWord::SampleWord;
  ctx.Params.HitPart = ValueWord::KeyHit;
  ctx.Params.Conversion = ValueWord::CentralEurope;
  ctx.Params.AssociationLimit = 60;
  SetKey("k\xF5rte\x83");
  PrepareScan(ctx, host.boxes);
  EXPECT_EQ(kOk, Search("x k\xC3\xB5rte\xD0\xB6 y", 64));
  EXPECT_EQ(
      "<\"K\xC5\x90RTE\xEF\xBF\xBD\">[\"K\xC5\x90RTE\xEF\xBF\xBD\"]"
      "K\xC5\x90RTE\xEF\xBF\xBD",
      Result());
}

}  // namespace
}  // namespace seeker
