// The cheap measures that may turn a sample word away before it is
// compared: the length measures of the two searches and the character-set
// measure. Each is a function of the parameters, the key and the word (or
// its length) and returns its score.
#ifndef SEEKER_SEARCH_PREFILTER_H_
#define SEEKER_SEARCH_PREFILTER_H_

#include <algorithm>
#include <cstdint>

#include "params/parameter_set.h"
#include "search/percent.h"
#include "text/charset256.h"
#include "text/key_record.h"
#include "text/short_text.h"

namespace seeker {

// What the length measure of the forward search says about a word.
struct LengthVerdict {
  int32_t LengthScore = 0;  // percent
  bool Pass = false;
};

// The length measure of the forward search for a word of `length` bytes
// (SampleLength).
[[nodiscard]] LengthVerdict PassLengthFilter(const ParameterSet& params,
                                             const KeyRecord& key,
                                             int32_t length);
// The LengthScore of the backward search for a Normal word of `length`
// characters (the length of SampleWord); the caller goes on only when it
// reaches the limit.
[[nodiscard]] int32_t MeasureLength(const ParameterSet& params,
                                    const KeyRecord& key, int32_t length);
// The length the character-set measure divides its count by. A joker key
// is a stem the word may go on beyond, and its comparison divides by the
// key's length wherever in the word it places the key's letters; the
// measure divides by the key's length too. So the letters after the stem
// can only add to the count, a word that begins with the stem (or holds it)
// counts at least KeyLength and always passes, and a misspelt stem is
// judged over the whole word against the key's length, as the comparison
// judges it: the score is never below the Similarity the comparison can
// give. Any other key divides by the word's length.
inline int32_t CharsetBase(bool joker, int32_t key_length,
                           int32_t word_length) {
  return joker ? key_length : word_length;
}
// The CharsetScore of n key characters over the base: n * 100 div base, at
// most 100 (a joker key's word may hold more key characters than the key).
inline int32_t CharsetScoreOf(int32_t n, int32_t base) {
  return std::min(100, Percent(n, base));
}
// The CharsetScore of a word (SampleWord) against the key's characters.
[[nodiscard]] int32_t MeasureCharset(const ParameterSet& params,
                                     const KeyRecord& key,
                                     const ShortText& word);

}  // namespace seeker

#endif  // SEEKER_SEARCH_PREFILTER_H_
