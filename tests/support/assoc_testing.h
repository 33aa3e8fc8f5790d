// Inputs built for the tests of the comparisons.
#ifndef SEEKER_TESTS_SUPPORT_ASSOC_TESTING_H_
#define SEEKER_TESTS_SUPPORT_ASSOC_TESTING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "assoc/compare_detail.h"
#include "assoc/matcher.h"
#include "text/short_text.h"

namespace seeker {

// The matcher walking the section position by position: the reference for
// the comparisons, which skip the positions a character cannot take.
class PlainSection {
 public:
  PlainSection(const std::string& pattern, int32_t pattern_last,
               const std::string& text, std::vector<int32_t>& work)
      : pattern_(pattern),
        pattern_last_(pattern_last),
        text_(text),
        work_(work) {}
  int32_t Length() const { return static_cast<int32_t>(text_.size()); }
  bool Equal(int32_t k, int32_t i) const {
    return k <= pattern_last_ && pattern_[k - 1] == text_[i - 1];
  }
  int32_t& F(int32_t i) { return work_[i]; }

 private:
  const std::string& pattern_;
  int32_t pattern_last_;
  const std::string& text_;
  std::vector<int32_t>& work_;
};

struct Placement {
  std::vector<int32_t> work;  // positions 1..n
  std::vector<SectionCall> calls;
};

inline Placement PlainPlacement(const std::string& pattern,
                                int32_t pattern_last, const std::string& text,
                                int32_t from, int32_t to) {
  Placement r;
  std::vector<int32_t> work(text.size() + 1, 0);
  PlainSection sec(pattern, pattern_last, text, work);
  PendingCalls<ShortText::kMax + 1> pending;
  CheckSection(sec, from, to, 1, pending,
               [&r](int32_t f, int32_t t, int32_t st) {
                 r.calls.push_back({f, t, st});
               });
  r.work.assign(work.begin() + 1, work.end());
  return r;
}

// A key and a sample built so that every nested call of the matcher
// displaces the next older run and nests one level deeper. For a word w of
// width characters whose neighbours differ, the sample is the suffixes
// w[0..], w[1..], .., w[width-2..] one after the other, and the key is the
// suffixes w[1..], .., w[width-1..] followed by w itself. The key places
// each suffix w[j..] as a run behind the free first character of its
// block; the final w takes the sample's first character and runs over the
// run of w[1..], which then takes the free place in front of the run of
// w[2..] and runs over it, and so on down the chain.
inline std::string SuffixChainKey(const std::string& w) {
  std::string out;
  for (size_t j = 1; j < w.size(); ++j) out += w.substr(j);
  return out + w;
}

inline std::string SuffixChainSample(const std::string& w) {
  std::string out;
  for (size_t j = 1; j < w.size(); ++j) out += w.substr(j - 1);
  return out;
}

inline std::string AlternatingWord(int32_t width) {
  std::string w;
  for (int32_t i = 0; i < width; ++i) w.push_back(i % 2 ? 'B' : 'A');
  return w;
}

// The calls the chain makes, key positions counted from key_first: the
// first call, then for each run j = 1..width-1 its key positions, placed
// again from the free place in front of run j + 1; the last run sits at
// the end of the section and is placed again from its start.
inline std::vector<SectionCall> SuffixChainCalls(int32_t width,
                                                 int32_t key_first = 1) {
  std::vector<SectionCall> calls;
  const int32_t key_length = width * (width + 1) / 2;
  calls.push_back({key_first, key_first + key_length - 1, 1});
  int32_t run_first = key_first;
  int32_t block_first = 1;
  for (int32_t j = 1; j < width; ++j) {
    const int32_t run_length = width - j;
    block_first += run_length + 1;
    if (j < width - 1) {
      calls.push_back({run_first, run_first + run_length - 1, block_first});
    } else {
      calls.push_back({run_first, run_first, 1});
    }
    run_first += run_length;
  }
  return calls;
}

}  // namespace seeker

#endif  // SEEKER_TESTS_SUPPORT_ASSOC_TESTING_H_
