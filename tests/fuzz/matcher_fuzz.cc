// The associative comparisons on a key and a sample word from the fuzzer's
// bytes: the short forms in both directions and the long form over a span
// of a small ring that may wrap, each against the matcher walking its
// section position by position and the similarity rule counted afresh;
// identical texts give 100; the bounded whole-word comparison agrees with
// the full one at and above the limit; the frame searches of both forms
// leave a frame inside the word, and the best frame of a MaxFrame search
// holds the similarity it reports.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assoc/compare.h"
#include "assoc/compare_detail.h"
#include "fuzz_input.h"
#include "support/assoc_testing.h"
#include "text/alphabet.h"
#include "text/sample_ring.h"

namespace seeker {
namespace {

constexpr decltype(ParameterSet::Conversion) kConversions[] = {
    ValueWord::None, ValueWord::ConvertEnglish, ValueWord::CentralEurope,
    ValueWord::AccentFree};
constexpr decltype(ParameterSet::CompareMethod) kMethods[] = {
    ValueWord::Associative, ValueWord::Associative2};
constexpr decltype(ParameterSet::FrameSeeking) kFrameWays[] = {
    ValueWord::FirstFrame, ValueWord::NextFrame, ValueWord::MaxFrame};

std::string Converted(ValueWord conversion, std::string text) {
  for (char& c : text) {
    c = static_cast<char>(ConvertChar(conversion, static_cast<uint8_t>(c)));
  }
  return text;
}

// The terms of the similarity rule over a placement, counted as the rule
// reads: the placed positions, and each placed position whose pattern
// position is below that of the placed position before it.
CompareTerms TermsOf(const std::vector<int32_t>& work, int32_t base) {
  CompareTerms t;
  t.BaseLength = base;
  int32_t current = 0;
  for (int32_t f : work) {
    if (f == 0) continue;
    const int32_t p = f < 0 ? -f : f;
    ++t.CommonPartLgt;
    if (p < current) ++t.DefectNumber;
    current = p;
  }
  if (t.CommonPartLgt > 0 && t.CommonPartLgt != t.DefectNumber) {
    t.Similarity = (t.CommonPartLgt - t.DefectNumber) * 100 / base;
  }
  if (t.DefectNumber >= t.CommonPartLgt && t.CommonPartLgt > 0) {
    Broken("the first placed position counted as a break of the order");
  }
  return t;
}

void ExpectTerms(const CompareTerms& got, const CompareTerms& want) {
  if (got.BaseLength != want.BaseLength ||
      got.CommonPartLgt != want.CommonPartLgt ||
      got.DefectNumber != want.DefectNumber ||
      got.Similarity != want.Similarity) {
    Broken("terms differ from the similarity rule");
  }
  if (got.Similarity < 0 || got.Similarity > 100) {
    Broken("similarity outside 0..100");
  }
}

int32_t BaseOf(bool joker, int32_t key_length, int32_t n) {
  return joker ? key_length : std::max(key_length, n);
}

// Both short forms on the word positions from..to against the plain walk.
void CheckShortForms(const ShortInput& in, const std::string& key,
                     const std::string& word, int32_t from, int32_t to) {
  const int32_t key_length = static_cast<int32_t>(key.size());
  const int32_t n = to - from + 1;
  const int32_t base = BaseOf(in.Plan.Joker, key_length, n);
  ShortWork work{};
  MatcherProbe probe;

  CompareTerms forward = CompareWord(in, from, to, work, nullptr, &probe);
  Placement plain =
      PlainPlacement(key, key_length, word.substr(from - 1, n), 1, key_length);
  if (!std::equal(plain.work.begin(), plain.work.end(), work.begin() + from) ||
      probe.Calls != plain.calls) {
    Broken("CompareWord placed otherwise than the plain walk");
  }
  ExpectTerms(forward, TermsOf(plain.work, base));

  probe = MatcherProbe{};
  CompareTerms reversed =
      CompareWordReversed(in, from, to, work, nullptr, &probe);
  plain = PlainPlacement(word, to, key, from, to);
  if (!std::equal(plain.work.begin(), plain.work.end(), work.begin() + 1) ||
      probe.Calls != plain.calls) {
    Broken("CompareWordReversed placed otherwise than the plain walk");
  }
  ExpectTerms(reversed, TermsOf(plain.work, base));

  if (word.substr(from - 1, n) == key &&
      (forward.Similarity != 100 || reversed.Similarity != 100)) {
    Broken("a word equal to the key is not 100");
  }
}

// The whole-word entries: the bounded comparison against the full one, and
// the frame search's result against a comparison of the frame it left.
void CheckEntries(const ParameterSet& params, bool joker, const ShortText& key,
                  const ShortText& word) {
  ShortWork work{};
  const int32_t frame_length =
      key.size() * params.FrameFactor / 100;  // as the key loop sets it
  const ShortInput whole{params, key, word, {.Joker = joker}, 0};
  const ShortInput in{params, key, word, {joker, true, frame_length}, 0};

  const int32_t full = CompareAssociativeShort(whole, work, nullptr).Similarity;
  const int32_t bounded = CompareAssociativeBounded(whole, work);
  const int32_t limit = params.AssociationLimit;
  if ((full >= limit || bounded >= limit) ? full != bounded
                                          : bounded >= limit) {
    Broken("the bounded comparison disagrees at the limit");
  }

  const CompareResult r = SeekFrameShort(in, work, nullptr);
  if (r.Similarity < 0 || r.Similarity > 100 || r.FrameFirst < 1 ||
      r.FrameFirst > r.FrameLast || r.FrameLast > word.size()) {
    Broken("the frame search left a frame outside the word");
  }
  if (params.FrameSeeking == ValueWord::MaxFrame) {
    if (r.Offset != r.FrameFirst - 1) Broken("offset is not the best frame's");
    int32_t again =
        CompareWord(in, r.FrameFirst, r.FrameLast, work, nullptr).Similarity;
    if (params.CompareMethod == ValueWord::Associative2) {
      again = std::max(again, CompareWordReversed(in, r.FrameFirst, r.FrameLast,
                                                  work, nullptr)
                                  .Similarity);
    }
    if (again != r.Similarity) Broken("the best frame is not the best");
  }
}

// The long form on the word held in a small ring from index start on,
// wrapping at the ring's end, against the plain walk over its bytes.
void CheckLongForm(const ParameterSet& params, bool joker,
                   const std::string& key, const std::string& raw_word,
                   int32_t spare, int32_t start) {
  const int32_t n = static_cast<int32_t>(raw_word.size());
  SampleRing ring;
  if (!ring.Allocate(n + spare)) return;
  ring.Reset();
  start %= ring.Capacity;
  for (int32_t i = 0; i < n; ++i) {
    ring.Bytes()[ring.Advance(start, i)] = static_cast<uint8_t>(raw_word[i]);
  }
  LongKeyRecord long_key;
  long_key.Block = std::make_unique<uint8_t[]>(key.size() + 1);
  std::copy(key.begin(), key.end(), long_key.Block.get());
  long_key.Size = static_cast<int32_t>(key.size());
  long_key.First = 1;
  long_key.Last = static_cast<int32_t>(key.size());
  LongInput in{params, long_key, ring, {.Joker = joker}, 0};
  std::vector<int32_t> funct(ring.Capacity, 0);
  MatcherProbe probe;
  const int32_t last = ring.Advance(start, n - 1);
  CompareTerms terms =
      CompareSpan(in, start, last, funct.data(), nullptr, &probe);

  const std::string word = Converted(params.Conversion, raw_word);
  const int32_t key_length = static_cast<int32_t>(key.size());
  Placement plain = PlainPlacement(key, key_length, word, 1, key_length);
  for (int32_t i = 0; i < n; ++i) {
    if (funct[ring.Advance(start, i)] != plain.work[i]) {
      Broken("CompareSpan placed otherwise than the plain walk");
    }
  }
  if (probe.Calls != plain.calls) Broken("CompareSpan made other calls");
  ExpectTerms(terms, TermsOf(plain.work, BaseOf(joker, key_length, n)));

  // The frame search over the same word: a frame inside the word, and
  // with MaxFrame the best frame holds the similarity reported.
  const LongInput frames{params,
                         long_key,
                         ring,
                         {joker, true, key_length * params.FrameFactor / 100},
                         0};
  const CompareResult r =
      SeekFrameLong(frames, start, last, funct.data(), nullptr);
  const int32_t offset = ring.RingSpan(start, r.FrameFirst) - 1;
  if (r.Similarity < 0 || r.Similarity > 100 ||
      offset + ring.RingSpan(r.FrameFirst, r.FrameLast) > n) {
    Broken("the long frame search left a frame outside the word");
  }
  if (params.FrameSeeking == ValueWord::MaxFrame &&
      (r.Offset != offset ||
       CompareSpan(frames, r.FrameFirst, r.FrameLast, funct.data(), nullptr)
               .Similarity != r.Similarity)) {
    Broken("the best long frame is not the best");
  }
}

}  // namespace
}  // namespace seeker

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seeker;
  FuzzInput input(data, size);
  ParameterSet params;
  params.Conversion = input.Pick(kConversions);
  params.CompareMethod = input.Pick(kMethods);
  params.FrameSeeking = input.Pick(kFrameWays);
  const bool joker = input.Flag();
  params.AssociationLimit = input.Range(0, 100);
  params.FrameFactor = input.Range(1, 400);
  const int32_t from_pick = input.Byte();
  const int32_t to_pick = input.Byte();
  const int32_t spare = input.Range(0, 300);
  const int32_t start = input.Range(0, 65535);
  const std::string raw_key = input.Text();
  const std::string raw_word = input.Text();
  if (raw_key.empty() || raw_word.empty()) return 0;
  const std::string key = Converted(params.Conversion, raw_key);

  CheckLongForm(params, joker, key, raw_word, spare, start);

  if (key.size() > ShortText::kMax || raw_word.size() > ShortText::kMax) {
    return 0;
  }
  const std::string word = Converted(params.Conversion, raw_word);
  const ShortText key_text(key);
  const ShortText word_text(word);
  const int32_t length = static_cast<int32_t>(word.size());
  const int32_t from = 1 + from_pick % length;
  const int32_t to = from + to_pick % (length - from + 1);
  const ShortInput in{params, key_text, word_text, {.Joker = joker}, 0};
  CheckShortForms(in, key, word, from, to);
  CheckShortForms(in, key, word, 1, length);
  CheckEntries(params, joker, key_text, word_text);
  return 0;
}
