// The associative comparisons: the short forms for single words (key
// against sample word and back) and the long form over a span of the ring,
// each with its frame search. They allocate nothing: the work arrays are
// passed in. A null trace means TestLevel 0 or below: no trace work at all.
#ifndef SEEKER_ASSOC_COMPARE_H_
#define SEEKER_ASSOC_COMPARE_H_

#include <array>
#include <cstdint>

#include "assoc/compare_trace.h"
#include "assoc/order_bound.h"
#include "params/parameter_set.h"
#include "text/key_record.h"
#include "text/sample_ring.h"
#include "text/short_text.h"

namespace seeker {

// The terms of one comparison, as the similarity rule computes them.
struct CompareTerms {
  int32_t BaseLength = 0;
  int32_t CommonPartLgt = 0;
  int32_t DefectNumber = 0;
  int32_t Similarity = 0;  // percent
};

// The outcome of a comparison entry or a frame search.
struct CompareResult {
  int32_t Similarity = 0;  // percent
  int32_t Offset = 0;      // bytes from the word's start to the frame's
  // The chosen frame: 1-based sample-word positions for the short forms,
  // ring indices (Frame.Start, Frame.Stop) for the long form.
  int32_t FrameFirst = 0;
  int32_t FrameLast = 0;
};

using ShortWork = std::array<int32_t, 257>;  // indexed 1..256

// A key word against a sample word, both converted.
struct ShortInput {
  const ParameterSet& Params;  // method, frame seeking, limit, TestLevel
  const ShortText& KeyWord;
  const ShortText& SampleWord;
  KeyPlan Plan;     // the key's: joker, frames and their length
  int64_t LineNum;  // Line.Num; the trace shows LineNum + 1
};

// "aPSF": places the key's characters on sample-word positions from..to.
CompareTerms CompareWord(const ShortInput& in, int32_t from, int32_t to,
                         ShortWork& work, TraceOutput* trace);
// "aPSF_R": places sample-word positions from..to on the key's characters.
CompareTerms CompareWordReversed(const ShortInput& in, int32_t from, int32_t to,
                                 ShortWork& work, TraceOutput* trace);
// The frame search over the sample word (a plan with frames), for
// Associative and Associative2. FrameFirst/FrameLast: word positions.
CompareResult SeekFrameShort(const ShortInput& in, ShortWork& work,
                             TraceOutput* trace);
// Associative or Associative2 on the whole word, or frame by frame with
// FrameUsage.
CompareResult CompareAssociativeShort(const ShortInput& in, ShortWork& work,
                                      TraceOutput* trace);

// CompareAssociativeShort on the whole word (a plan without frames) for a
// caller that reads the Similarity only when it reaches AssociationLimit
// and writes no trace: a direction whose placed positions cannot reach the
// limit is not run. A placed position always holds a character of the
// pattern (a position is placed only by a write after the pattern equalled
// it there, and never goes back to 0), so CommonPartLgt is at most
// the number of section positions whose character stands in the pattern,
// and (CommonPartLgt - DefectNumber) * 100 div BaseLength is at most that
// number * 100 div BaseLength. The result is the Similarity of
// CompareAssociativeShort whenever either reaches the limit, and below the
// limit whenever that is.
int32_t CompareAssociativeBounded(const ShortInput& in, ShortWork& work);
// CompareAssociativeBounded with the bounds counted by the caller:
// word_in_key, the sample word's positions holding a key character, and
// key_in_word, the key's positions holding a word character.
int32_t CompareAssociativeWithin(const ShortInput& in, ShortWork& work,
                                 int32_t word_in_key, int32_t key_in_word);
// CompareAssociativeWithin for a caller that compares one sample word with
// many keys and holds the word in `word` (null: none). A direction runs
// only when the order bound of its placements (assoc/order_bound.h)
// reaches the limit too, and the reversed one only when its bound lets it
// pass the first's Similarity; the result reaches the limit exactly when
// that of CompareAssociativeWithin does, and is then the same.
int32_t CompareAssociativeOrdered(const ShortInput& in, ShortWork& work,
                                  int32_t word_in_key, int32_t key_in_word,
                                  OrderBound* word);

// CompareAssociativeOrdered in two steps, so that a caller learns from the
// key's bytes alone, before it makes the key's ShortText, that most keys
// cannot reach the limit. The bounds of the directions that may reach it.
struct OrderedBounds {
  int32_t Base = 0;     // the similarity rule's BaseLength
  bool Direct = false;  // the key placed on the word may reach the limit
  bool Back = false;    // Associative2: the word placed on the key may
  int32_t DirectBound = 0;
  int32_t BackBound = 0;
  bool Any() const { return Direct || Back; }
};
// The bounds of `key` (its converted bytes, with the key's joker) against
// the sample word of word_length bytes that `word` holds (null: the counts
// alone bound it).
OrderedBounds BoundOrdered(const ParameterSet& params, const uint8_t* key,
                           int32_t key_length, bool joker, int32_t word_length,
                           int32_t word_in_key, int32_t key_in_word,
                           OrderBound* word);
// The comparison of in.KeyWord (the key BoundOrdered was given) with
// in.SampleWord within those bounds: CompareAssociativeOrdered's result.
int32_t CompareWithinBounds(const ShortInput& in, ShortWork& work,
                            const OrderedBounds& bounds);

// The long key against a span of the ring.
struct LongInput {
  const ParameterSet& Params;
  const LongKeyRecord& Key;  // converted; positions First..Last
  const SampleRing& Ring;
  KeyPlan Plan;     // the key's: joker, frames and their length
  int64_t LineNum;  // Line.Num
};

// "aPBF": compares the long key with the ring span first..last (it may
// wrap). sample_funct has Ring.Capacity entries, indexed by ring index.
CompareTerms CompareSpan(const LongInput& in, int32_t first, int32_t last,
                         int32_t* sample_funct, TraceOutput* trace);
// The frame search over the word sword_start..sword_stop of the ring.
// FrameFirst/FrameLast: ring indices.
CompareResult SeekFrameLong(const LongInput& in, int32_t sword_start,
                            int32_t sword_stop, int32_t* sample_funct,
                            TraceOutput* trace);

}  // namespace seeker

#endif  // SEEKER_ASSOC_COMPARE_H_
