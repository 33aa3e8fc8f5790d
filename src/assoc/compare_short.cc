// The short forms: a key word against a sample word, both ShortTexts of at
// most 255 characters, in both directions, and the frame search over the
// sample word. Positions, lengths and counters are 32-bit here although no
// text passes 255 characters: a pattern position steps to 256 past the last
// character of a 255-character pattern.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "assoc/compare.h"
#include "assoc/compare_detail.h"
#include "assoc/matcher.h"
#include "assoc/order_bound.h"
#include "assoc/trace_blocks.h"
#include "text/charset256.h"

namespace seeker {
namespace {

// How deep the nested calls of a short comparison can go. A call places
// its positions from..to; it can only make a nested call while a run of its
// own, begun by a Take at some k >= from, goes on over an older head, and
// the nested call then places exactly the positions that run covered, which
// were written with k + 1 .. to at most. So a nested call has at least one
// position fewer than its caller, and the chain below the first call of a
// pattern of L <= 255 positions holds at most L - 1 waiting callers.
constexpr int32_t kShortPending = ShortText::kMax + 1;

// A section over a ShortText: section position i is text position
// offset + i, and its work-array entry is work[offset + i].
class ShortSection {
 public:
  // The pattern's positions end at pattern_last.
  ShortSection(const ShortText& pattern, int32_t pattern_last,
               const uint8_t* text, int32_t offset, int32_t n, ShortWork& work)
      : pattern_(pattern.data()),
        pattern_last_(pattern_last),
        text_(text + offset),
        n_(n),
        work_(work.data() + offset) {
    if (n_ > 64) return;
    // Where each character of the text stands: the pattern's characters
    // not in the text keep an empty mask.
    for (int32_t k = 0; k < pattern_last_; ++k) positions_[pattern_[k]] = 0;
    for (int32_t i = 0; i < n_; ++i) positions_[text_[i]] = 0;
    for (int32_t i = 0; i < n_; ++i) {
      positions_[text_[i]] |= uint64_t{1} << i;
    }
  }

  int32_t Length() const { return n_; }
  // Pattern position k (1-based) against section position i.
  // A position past the pattern, which a nested call could name when the
  // run it places again had been cut into, matches nothing.
  bool Equal(int32_t k, int32_t i) const {
    return k <= pattern_last_ && pattern_[k - 1] == text_[i - 1];
  }
  int32_t& F(int32_t i) { return work_[i]; }
  // The first position from s on, round to before s0, that P[k] equals.
  int32_t NextEqual(int32_t k, int32_t s, int32_t s0) const {
    if (n_ <= 64) {
      uint64_t equal = k <= pattern_last_ ? positions_[pattern_[k - 1]] : 0;
      return FirstInWalk(equal, s, s0, n_);
    }
    int32_t i = s;
    do {
      if (Equal(k, i)) return i;
      i = i == n_ ? 1 : i + 1;
    } while (i != s0);
    return 0;
  }

 private:
  const uint8_t* pattern_;
  int32_t pattern_last_;
  const uint8_t* text_;
  int32_t n_;
  int32_t* work_;
  // Texts of up to 64 characters: bit i - 1 of positions_[c] says that
  // section position i holds c. Only the entries of the pattern's and the
  // text's characters are set.
  std::array<uint64_t, 256> positions_;
};

// Clears the section, runs the matcher and applies the similarity rule;
// with a trace, writes its blocks around them.
CompareTerms MatchShort(ShortSection& sec, int32_t from, int32_t to,
                        int32_t base, TraceOutput* trace, TraceRecord& record,
                        MatcherProbe* probe) {
  if (trace != nullptr) WriteHeaderBlock(*trace, record);
  for (int32_t i = 1; i <= sec.Length(); ++i) sec.F(i) = 0;
  CompareTerms terms;
  terms.BaseLength = base;
  if (sec.Length() > 0) {  // an empty section has no place for anything
    PendingCalls<kShortPending> pending;
    CheckSection(sec, from, to, 1, pending,
                 [probe, trace, &record](int32_t f, int32_t t, int32_t st) {
                   if (probe != nullptr) {
                     ++probe->CallCount;
                     if (probe->RecordCalls) {
                       probe->Calls.push_back({f, t, st});
                     }
                   }
                   if (trace != nullptr) {
                     WriteStepBlock(*trace, record, f, t, st);
                   }
                 });
    assert(!pending.Spilled());  // see kShortPending
    if (probe != nullptr) {
      probe->MaxPending = std::max(probe->MaxPending, pending.MaxDepth());
    }
    PlacementCount count = CountPlacement(sec);
    terms.CommonPartLgt = count.CommonPartLgt;
    terms.DefectNumber = count.DefectNumber;
    terms.Similarity =
        SimilarityOf(count.CommonPartLgt, count.DefectNumber, base);
  }
  if (trace != nullptr) WriteResultBlock(*trace, record, terms);
  return terms;
}

// The comparison record of a short comparison, for its trace.
TraceRecord ShortRecord(const ShortInput& in, AcmId id, int32_t from,
                        int32_t to, const ShortWork& work) {
  TraceRecord r;
  r.Id = id;
  r.Params = &in.Params;
  r.Sources.KeyWord = &in.KeyWord;
  r.Sources.SampleWord = &in.SampleWord;
  r.KeyFirst = 1;
  r.KeyLast = in.KeyWord.size();
  r.SectionFirst = from;
  r.SectionLast = to;
  r.KeyLength = in.KeyWord.size();
  r.SampleLength = std::max(0, to - from + 1);
  r.Plan = in.Plan;
  r.LineNumber = in.LineNum + 1;
  r.Work = work.data();
  return r;
}

// The similarity rule's BaseLength: a joker key's own length, else the
// longer of the key and the sample word (or section).
int32_t BaseLengthOf(int32_t key_length, bool joker, int32_t sample_length) {
  return joker ? key_length : std::max(key_length, sample_length);
}

int32_t BaseLengthShort(const ShortInput& in, int32_t sample_length) {
  return BaseLengthOf(in.KeyWord.size(), in.Plan.Joker, sample_length);
}

// The larger of the two directions (Associative2) or the first alone.
int32_t CompareBothWays(const ShortInput& in, int32_t from, int32_t to,
                        ShortWork& work, TraceOutput* trace) {
  int32_t similarity = CompareWord(in, from, to, work, trace).Similarity;
  if (in.Params.CompareMethod == ValueWord::Associative2) {
    similarity = std::max(
        similarity, CompareWordReversed(in, from, to, work, trace).Similarity);
  }
  return similarity;
}

}  // namespace

CompareTerms CompareWord(const ShortInput& in, int32_t from, int32_t to,
                         ShortWork& work, TraceOutput* trace,
                         MatcherProbe* probe) {
  assert(from >= 1 && to <= in.SampleWord.size());
  const int32_t n = std::max(0, to - from + 1);
  ShortSection sec(in.KeyWord, in.KeyWord.size(), in.SampleWord.data(),
                   from - 1, n, work);
  TraceRecord record;
  if (trace != nullptr) record = ShortRecord(in, AcmId::kAPSF, from, to, work);
  return MatchShort(sec, 1, in.KeyWord.size(), BaseLengthShort(in, n), trace,
                    record, probe);
}

CompareTerms CompareWord(const ShortInput& in, int32_t from, int32_t to,
                         ShortWork& work, TraceOutput* trace) {
  return CompareWord(in, from, to, work, trace, nullptr);
}

CompareTerms CompareWordReversed(const ShortInput& in, int32_t from, int32_t to,
                                 ShortWork& work, TraceOutput* trace,
                                 MatcherProbe* probe) {
  assert(from >= 1 && to <= in.SampleWord.size());
  const int32_t n = in.KeyWord.size();
  ShortSection sec(in.SampleWord, to, in.KeyWord.data(), 0, n, work);
  TraceRecord record;
  if (trace != nullptr) {
    record = ShortRecord(in, AcmId::kAPSFR, from, to, work);
  }
  return MatchShort(sec, from, to,
                    BaseLengthShort(in, std::max(0, to - from + 1)), trace,
                    record, probe);
}

CompareTerms CompareWordReversed(const ShortInput& in, int32_t from, int32_t to,
                                 ShortWork& work, TraceOutput* trace) {
  return CompareWordReversed(in, from, to, work, trace, nullptr);
}

// Slides a frame of FrameLength characters along the sample word. A frame
// that falls short of its target jumps on in proportion to the shortfall.
// A FrameLength of 0 (a key shorter than 100 / FrameFactor) would make the
// frames empty; the frames are then one character long.
CompareResult SeekFrameShort(const ShortInput& in, ShortWork& work,
                             TraceOutput* trace) {
  const ParameterSet& p = in.Params;
  const int32_t word_length = in.SampleWord.size();
  const int32_t frame_length = std::max(in.Plan.FrameLength, 1);
  const bool max_frame = p.FrameSeeking == ValueWord::MaxFrame;
  CompareResult r;
  int32_t first = 1;
  int32_t last = std::min(frame_length, word_length);
  int32_t best = 0;
  int32_t best_first = first;
  int32_t best_last = last;
  for (;;) {
    int32_t similarity = CompareBothWays(in, first, last, work, trace);
    if (best < similarity) {
      best = similarity;
      r.Offset = first - 1;
      best_first = first;
      best_last = last;
    }
    const bool stop_at_full = p.FrameSeeking != ValueWord::NextFrame;
    const bool stop_at_limit = !max_frame;
    if ((stop_at_full && similarity == 100) ||
        (stop_at_limit && similarity >= p.AssociationLimit)) {
      r.Similarity = similarity;
      r.FrameFirst = first;
      r.FrameLast = last;
      return r;
    }
    const int32_t target = max_frame ? best : p.AssociationLimit;
    int64_t step = int64_t{target - similarity} * in.Plan.FrameLength;
    step = step > 100 ? step / 100 : 1;
    if (last + step > word_length) break;
    first += static_cast<int32_t>(step);
    last += static_cast<int32_t>(step);
  }
  r.Similarity = best;
  r.FrameFirst = max_frame ? best_first : first;
  r.FrameLast = max_frame ? best_last : last;
  return r;
}

int32_t CompareAssociativeBounded(const ShortInput& in, ShortWork& work) {
  const ShortText& key = in.KeyWord;
  const ShortText& word = in.SampleWord;
  CharSet256 key_chars;
  CharSet256 word_chars;
  for (int32_t j = 0; j < key.size(); ++j) key_chars.Add(key[j]);
  for (int32_t i = 0; i < word.size(); ++i) word_chars.Add(word[i]);
  int32_t word_in_key = 0;
  for (int32_t i = 0; i < word.size(); ++i) {
    word_in_key += key_chars.Contains(word[i]) ? 1 : 0;
  }
  int32_t key_in_word = 0;
  for (int32_t j = 0; j < key.size(); ++j) {
    key_in_word += word_chars.Contains(key[j]) ? 1 : 0;
  }
  return CompareAssociativeWithin(in, work, word_in_key, key_in_word);
}

int32_t CompareAssociativeWithin(const ShortInput& in, ShortWork& work,
                                 int32_t word_in_key, int32_t key_in_word) {
  return CompareAssociativeOrdered(in, work, word_in_key, key_in_word, nullptr);
}

OrderedBounds BoundOrdered(const ParameterSet& params, const uint8_t* key,
                           int32_t key_length, bool joker, int32_t word_length,
                           int32_t word_in_key, int32_t key_in_word,
                           OrderBound* word) {
  OrderedBounds b;
  b.Base = BaseLengthOf(key_length, joker, word_length);
  // n * 100 div base >= limit, without the division.
  const int64_t needed = int64_t{params.AssociationLimit} * b.Base;
  auto reaches = [needed](int32_t bound) {
    return int64_t{bound} * 100 >= needed;
  };
  b.Direct = reaches(word_in_key);
  b.Back =
      params.CompareMethod == ValueWord::Associative2 && reaches(key_in_word);
  b.DirectBound = word_in_key;
  b.BackBound = key_in_word;
  if (word == nullptr || !b.Any()) return b;
  // The least bound that reaches the limit: the walks stop below it.
  const auto least = static_cast<int32_t>((needed + 99) / 100);
  if (b.Direct && b.Back) {
    const OrderBound::Bounds order = word->Both(key, key_length, least, least);
    b.DirectBound = std::min(b.DirectBound, order.on_held);
    b.BackBound = std::min(b.BackBound, order.held_on);
  } else if (b.Direct) {
    b.DirectBound =
        std::min(b.DirectBound, word->OnHeld(key, key_length, least));
  } else {
    b.BackBound = std::min(b.BackBound, word->HeldOn(key, key_length, least));
  }
  b.Direct = reaches(b.DirectBound);
  b.Back = b.Back && reaches(b.BackBound);
  return b;
}

int32_t CompareWithinBounds(const ShortInput& in, ShortWork& work,
                            const OrderedBounds& bounds) {
  assert(bounds.Base == BaseLengthShort(in, in.SampleWord.size()));
  const int32_t word_length = in.SampleWord.size();
  int32_t similarity = 0;
  if (bounds.Direct) {
    similarity = CompareWord(in, 1, word_length, work, nullptr).Similarity;
  }
  // The reversed similarity is at most BackBound * 100 div base: where the
  // first direction has that already, the larger is the first.
  if (!bounds.Back ||
      similarity >= SimilarityOf(bounds.BackBound, 0, bounds.Base)) {
    return similarity;
  }
  return std::max(
      similarity,
      CompareWordReversed(in, 1, word_length, work, nullptr).Similarity);
}

int32_t CompareAssociativeOrdered(const ShortInput& in, ShortWork& work,
                                  int32_t word_in_key, int32_t key_in_word,
                                  OrderBound* word) {
  const OrderedBounds bounds = BoundOrdered(
      in.Params, in.KeyWord.data(), in.KeyWord.size(), in.Plan.Joker,
      in.SampleWord.size(), word_in_key, key_in_word, word);
  return bounds.Any() ? CompareWithinBounds(in, work, bounds) : 0;
}

CompareResult CompareAssociativeShort(const ShortInput& in, ShortWork& work,
                                      TraceOutput* trace) {
  if (in.Plan.FrameUsage) {
    return SeekFrameShort(in, work, trace);
  }
  CompareResult r;
  const int32_t word_length = in.SampleWord.size();
  r.Similarity = CompareBothWays(in, 1, word_length, work, trace);
  r.FrameFirst = 1;
  r.FrameLast = word_length;
  return r;
}

}  // namespace seeker
