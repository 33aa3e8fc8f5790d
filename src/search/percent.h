// The percentages of the measures and the simple methods.
#ifndef SEEKER_SEARCH_PERCENT_H_
#define SEEKER_SEARCH_PERCENT_H_

#include <cstdint>

namespace seeker {

// count * 100 div base; 0 for an empty base.
inline int32_t Percent(int64_t count, int64_t base) {
  return base > 0 ? static_cast<int32_t>(count * 100 / base) : 0;
}

}  // namespace seeker

#endif  // SEEKER_SEARCH_PERCENT_H_
