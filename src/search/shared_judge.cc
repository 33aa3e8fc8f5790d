// The judgement of a word in the shared pass: its copy, the keys the index
// names for it, and their comparisons, once per distinct word while no key
// is left out.
#include <algorithm>
#include <span>

#include "assoc/compare.h"
#include "search/compare_dispatch.h"
#include "search/percent.h"
#include "search/ring_text.h"
#include "search/shared_pass.h"

namespace seeker {

// The word SWord has ended: every key that takes it as a hit gets it.
void SharedPass::CheckWord(bool data_end) {
  // Every key not done waits for the end of its hit's line: no verdict on
  // this word can change what is written.
  if (done_ + static_cast<int32_t>(pending_.size()) >= n_) return;
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  // Its length: bytes, or in a UTF-8 sample characters (a word holds only
  // whole, valid ones).
  const int32_t s =
      utf8_ ? CountRingUnits(ring, scan.SWord.Start, scan.SWord.Stop)
            : ring.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  if (!anti() && !index_.AnyAccepts(s)) return;
  if (!CopyWord(s)) return;
  std::span<const KeyVerdict> verdicts;
  // A longer word is cut in its copy, and its length measure reads the
  // whole length: it is judged anew.
  if (s > ShortText::kMax || !known_.Find(scan.SampleWord, verdicts)) {
    if (!anti()) Candidates(s);
    const ShortText& word = scan.SampleWord;
    if (ordered_) order_.Hold(word.data(), word.size());
    const bool whole = Judge();
    if (ordered_) order_.Release();
    verdicts = verdicts_;
    if (whole && s <= ShortText::kMax) known_.Keep(scan.SampleWord, verdicts_);
  }
  for (const KeyVerdict& v : verdicts) Apply(v, data_end);
}

// Copies the word SWord, s bytes or characters long, into SampleWord, but
// only when some key's measures may let it pass (the index tells from the
// word's bytes or units, before they are converted): false when none may.
bool SharedPass::CopyWord(int32_t s) {
  ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  if (!utf8_) {
    if (!anti() && !index_.MayPass(ring, scan.SWord.Start, s)) return false;
    CopyRingSpan(scan.SampleWord, ring, scan.SWord.Start, scan.SWord.Stop,
                 convert_);
    return true;
  }
  // Decoded as the key-by-key search decodes it (cut to its first 255
  // characters), then converted. A span whose characters do not count s
  // (a word longer than the ring, read over) is not judged by the index.
  uint8_t* out = scan.SampleWord.data();
  const int32_t n = DecodeRingWord(out, ring, scan.SWord.Start, scan.SWord.Stop,
                                   ctx_.Sample.Letters);
  if (!anti() && n == s && !index_.MayPass(out, s)) return false;
  for (int32_t j = 0; j < n; ++j) out[j] = convert_[out[j]];
  scan.SampleWord.Resize(n);
  return true;
}

// The keys that may take the word in SampleWord, s bytes long in the ring:
// those whose length measure and character-set measure let it pass (and
// whose comparison can reach the limit), from the index for all at once.
void SharedPass::Candidates(int32_t s) {
  counted_.clear();
  index_.Candidates(ctx_.Scan.SampleWord, s, counted_);
}

// The verdicts of the word in SampleWord for every key that examines words
// (its search has not ended, and no hit of its waits for the line's end):
// the comparison of the candidates, or of every key for an absent key's
// search, whose words are compared without either measure. Keys waiting for
// the line's end are compared too when they are few among the candidates
// (at most one in kPendingShare), so that the verdicts are those of every
// key not done, which the word cache keeps: their verdicts are passed over
// until their line ends. When they are more, they are left out, so that the
// pass never compares much more than the keys' own searches would, and
// false is returned: the word is judged again when it comes back.
bool SharedPass::Judge() {
  verdicts_.clear();
  KeyVerdict v;
  if (anti()) {
    for (int32_t k = 0; k < n_; ++k) {
      if (status_[k] != KeyStatus::kDone && Compare(k, nullptr, v)) {
        verdicts_.push_back(v);
      }
    }
    return true;
  }
  int32_t pending = 0;
  if (!pending_.empty()) {
    for (const KeyCounts& counts : counted_) {
      pending += status_[counts.Key] == KeyStatus::kLinePending ? 1 : 0;
    }
  }
  const bool whole =
      pending * kPendingShare <= static_cast<int32_t>(counted_.size());
  // The candidates' key bytes lie far apart among many keys: each is asked
  // for a few candidates ahead, so that it has come when it is compared.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < counted_.size(); ++i) {
    if (i + kAhead < counted_.size()) {
      __builtin_prefetch(counted_[i + kAhead].Word.data());
    }
    const KeyCounts& counts = counted_[i];
    const KeyStatus status = status_[counts.Key];
    if (status == KeyStatus::kDone) continue;
    if (status == KeyStatus::kLinePending && !whole) continue;
    if (Compare(counts.Key, &counts, v)) verdicts_.push_back(v);
  }
  // Another program's sink takes the hits of one word in key order.
  if (sink_ != nullptr) {
    std::sort(
        verdicts_.begin(), verdicts_.end(),
        [](const KeyVerdict& a, const KeyVerdict& b) { return a.Key < b.Key; });
  }
  return whole;
}

// The comparison of key k with SampleWord, with what the index counted for
// them if it did; true for a hit.
bool SharedPass::Compare(int32_t k, const KeyCounts* counted, KeyVerdict& v) {
  ScanState& scan = ctx_.Scan;
  v = KeyVerdict{};
  v.Key = k;
  const bool associative = p_.CompareMethod == ValueWord::Associative ||
                           p_.CompareMethod == ValueWord::Associative2;
  int32_t similarity = 0;
  if (counted != nullptr && p_.CompareMethod == ValueWord::Quantitative) {
    // The quantitative comparison counts the characters in common.
    similarity = Percent(counted->Common,
                         std::max(keys_.Length(k), scan.SampleWord.size()));
  } else if (associative) {
    const KeyPlan& plan = counted != nullptr ? counted->Plan : keys_.Plan(k);
    OrderedBounds bounds;
    if (counted != nullptr && !plan.FrameUsage) {
      // Most keys the index names fall short of the limit by the order
      // bound, which reads the index's copy of the key in place.
      bounds = BoundOrdered(
          p_, reinterpret_cast<const uint8_t*>(counted->Word.data()),
          static_cast<int32_t>(counted->Word.size()), plan.Joker,
          scan.SampleWord.size(), counted->WordInKey, counted->KeyInWord,
          &order_);
      if (!bounds.Any()) return false;
    }
    // The key from what the index named, or from the key set.
    key_word_.Assign(counted != nullptr ? counted->Word : keys_.Bytes(k));
    ShortInput in{p_, key_word_, scan.SampleWord, plan, scan.Line.Num};
    if (in.Plan.FrameUsage) {
      const CompareResult r =
          CompareAssociativeShort(in, ctx_.Work.Short, nullptr);
      similarity = r.Similarity;
      v.Offset = static_cast<uint8_t>(r.Offset);
      v.FrameFirst = static_cast<uint8_t>(r.FrameFirst);
      v.FrameLast = static_cast<uint8_t>(r.FrameLast);
    } else if (counted != nullptr) {
      // Only a hit's Similarity is ever written (no trace in this pass).
      similarity = CompareWithinBounds(in, ctx_.Work.Short, bounds);
    } else {
      similarity = CompareAssociativeBounded(in, ctx_.Work.Short);
    }
  } else {
    UseKey(k);
    scan.Offset = 0;
    CompareShort(ctx_, ctx_.ActiveKey);
    similarity = scan.Similarity;
    v.Offset = static_cast<uint8_t>(scan.Offset);
  }
  v.Similarity = static_cast<uint8_t>(similarity);
  return similarity >= p_.AssociationLimit;
}

// Puts key k, with its plan, into the run for its writers and
// comparisons.
void SharedPass::UseKey(int32_t k) {
  if (loaded_ == k) return;
  keys_.Load(k, key_);
  loaded_ = k;
}

}  // namespace seeker
