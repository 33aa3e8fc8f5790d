/*
 * Turns key text into the converted form the comparisons read. PrepareActiveKey fills a KeyRecord
 * and its plan; PrepareLongKey trims and converts the key file's bytes in place.
 */
#include "search/active_key.h"

#include "text/alphabet.h"

namespace seeker {

void PrepareActiveKey(const ParameterSet& params, std::string_view text,
                      bool joker, bool whole_words, KeyRecord& key) {
  key.KeyLength = static_cast<int32_t>(text.size());
  key.KeyCharSet.Clear();
  key.KeyWord.Resize(key.KeyLength);
  for (int32_t i = 0; i < key.KeyLength; ++i) {
    uint8_t c = ConvertChar(params.Conversion, static_cast<uint8_t>(text[i]));
    key.KeyWord[i] = c;
    key.KeyCharSet.Add(c);
  }
  key.Plan = PlanOf(params, key.KeyLength, joker, whole_words);
}

// Positions are 1-based: the 8 bytes " alma*\r\n" give First 2, Last 5 and Joker true, with a 0
// written over the "*". All blanks leave First = size + 1 > Last, an empty key.
void PrepareLongKey(ValueWord conversion, int32_t size, LongKeyRecord& key) {
  uint8_t* b = key.Block.get();
  // Both scans stop at the ends of the block.
  int32_t first = 1;
  while (first <= size && b[first - 1] == ' ') ++first;
  int32_t last = size;
  while (last >= first && (b[last - 1] == 26 || b[last - 1] == 13 ||
                           b[last - 1] == 10 || b[last - 1] == 32)) {
    --last;
  }
  key.Joker = false;
  if (last >= first && b[last - 1] == '*') {
    --last;
    key.Joker = true;
  }
  for (int32_t p = first; p <= last; ++p) {
    b[p - 1] = ConvertChar(conversion, b[p - 1]);
  }
  b[last] = 0;  // last < size + 1, so inside the block
  key.Size = size;
  key.First = first;
  key.Last = last;
}

}  // namespace seeker
