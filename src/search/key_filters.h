// What the fast scan knows about one key before it reads a byte: the
// length measure's verdict for every short word length, the key's bytes as
// the character-set measure sees them, which of the shortcuts past the
// word copy apply, and the Similarity of words already compared. All of it
// belongs to the key; nothing here depends on the sample.
#ifndef SEEKER_SEARCH_KEY_FILTERS_H_
#define SEEKER_SEARCH_KEY_FILTERS_H_

#include <array>
#include <cstdint>

#include "params/parameter_set.h"
#include "search/similarity_cache.h"
#include "text/key_record.h"

namespace seeker {

// Word lengths up to this one have their length verdict in a table.
inline constexpr int32_t kLengthTableMax = 1024;

// The length measure's verdict and score for every word length up to
// kLengthTableMax.
struct LengthTable {
  std::array<bool, kLengthTableMax + 1> Pass{};
  std::array<int32_t, kLengthTableMax + 1> Score{};
};

struct KeyFilters {
  // Words are tested against Lengths first (KeyState only: the words of an
  // absent key are compared whatever their length).
  bool UseLengths = false;
  LengthTable Lengths;
  // The lengths up to kLengthTableMax that pass form the range
  // PassLo..PassHi (empty: PassLo > PassHi).
  bool LengthRange = false;
  int32_t PassLo = 0;
  int32_t PassHi = 0;
  // Normal words whose character-set measure decides: counted straight
  // from the ring with InKey, without the copy, which is left for later.
  bool CharsetFromRing = false;
  // Whether each sample byte, converted as the word copy converts it and
  // measured as the character-set measure measures it, is a key character.
  std::array<uint8_t, 256> InKey{};
  // Normal words under SubString: sought for the key straight in the ring,
  // without the copy, which is left for later.
  bool SubStringFromRing = false;
  // Associative and Associative2 on whole words without a trace: only a
  // hit's Similarity is ever shown, so a direction that cannot reach the
  // limit is left out.
  bool AssocBounded = false;
  // With TestLevel 0 the words met again take their Similarity from here
  // (a negative TestLevel, which repeats the comparisons for timing, does
  // without it).
  SimilarityCache Known;
};

// The length verdicts of a key, each from the length measure itself.
LengthTable BuildLengthTable(const ParameterSet& params, const KeyRecord& key);

// Whether the lengths 1..kLengthTableMax that pass form one range lo..hi
// (none pass: lo = kLengthTableMax + 1, hi = kLengthTableMax).
bool PassingRange(const LengthTable& table, int32_t& lo, int32_t& hi);

// The filters of the fast scan for the key; for the byte-by-byte scan
// (fast false) none apply.
void BuildKeyFilters(const ParameterSet& params, const KeyRecord& key,
                     bool fast, KeyFilters& filters);

}  // namespace seeker

#endif  // SEEKER_SEARCH_KEY_FILTERS_H_
