// The cheap measures that may turn a sample word away before it is
// compared: the length measures of the two searches and the character-set
// measure. Each is a function of the parameters, the key and the word (or
// its length) and returns its score.
#ifndef SEEKER_SEARCH_PREFILTER_H_
#define SEEKER_SEARCH_PREFILTER_H_

#include <cstdint>

#include "params/parameter_set.h"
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
// The CharsetScore of a word (SampleWord) against the key's characters.
[[nodiscard]] int32_t MeasureCharset(const ParameterSet& params,
                                     const CharSet256& key_chars,
                                     const ShortText& word);

}  // namespace seeker

#endif  // SEEKER_SEARCH_PREFILTER_H_
