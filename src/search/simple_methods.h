// The simple comparison methods, SubString and Quantitative. Like the
// associative methods they are functions of the parameters, the key and
// the word (with the key's plan), and return their result: Similarity and,
// for SubString, the Offset of the key in the word.
#ifndef SEEKER_SEARCH_SIMPLE_METHODS_H_
#define SEEKER_SEARCH_SIMPLE_METHODS_H_

#include "assoc/compare.h"
#include "params/parameter_set.h"
#include "search/scan_state.h"
#include "text/key_record.h"
#include "text/sample_ring.h"
#include "text/short_text.h"

namespace seeker {

// The first place of the key's word in the word, both converted.
[[nodiscard]] CompareResult SubStringShort(const KeyRecord& key,
                                           const ShortText& word);
// The first place of the long key in the ring span of the word, each ring
// byte taken through the conversion.
[[nodiscard]] CompareResult SubStringLong(const ParameterSet& params,
                                          const KeyPlan& plan,
                                          const LongKeyRecord& key,
                                          const SampleRing& ring,
                                          const Span& word);
// The word's characters that find an unused equal key character.
[[nodiscard]] CompareResult QuantitativeMeasure(const ParameterSet& params,
                                                const ShortText& key,
                                                const ShortText& word);

}  // namespace seeker

#endif  // SEEKER_SEARCH_SIMPLE_METHODS_H_
