// The matcher CheckSection and the similarity rule shared by every
// associative comparison. The matcher places the characters of a pattern on
// the positions 1..n of a section and records the placement in a work array:
// 0 = nothing placed, p > 0 = pattern position p placed as the head of a run,
// -p = pattern position p placed as a follower (a run extended onto it from
// its left neighbour).
#ifndef SEEKER_ASSOC_MATCHER_H_
#define SEEKER_ASSOC_MATCHER_H_

#include <array>
#include <bit>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace seeker {

// A caller of a nested CheckSection call, frozen until the call returns:
// what it needs to go on exactly where the recursion would have gone on.
// Its m and c are not kept: both continuations end the takeover first.
struct PendingCall {
  enum Continuation : uint8_t {
    kAfterReplace,  // then: end the takeover; return when k > to, else After
    kAfterReplaceAtEnd,  // then: end the takeover; Next
  };
  int32_t to;
  int32_t k;
  int32_t s;
  int32_t s0;
  bool matching;
  Continuation then;
};

// The stack of pending calls. The first kInline calls live in the object
// itself, so a comparison whose nesting stays within them allocates nothing;
// deeper nesting, which only a long section can reach, grows a heap block
// (doubling, so a deep comparison allocates a handful of times).
template <int32_t kInline>
class PendingCalls {
 public:
  PendingCalls() = default;
  PendingCalls(const PendingCalls&) = delete;
  PendingCalls& operator=(const PendingCalls&) = delete;

  // False only when the memory for deeper nesting cannot be had.
  [[nodiscard]] bool Push(const PendingCall& call) {
    if (depth_ < kInline) {
      inline_[depth_++] = call;
    } else {
      int32_t i = depth_ - kInline;
      if (i == spill_capacity_ && !Grow()) return false;
      spill_[i] = call;
      ++depth_;
    }
    if (depth_ > max_depth_) max_depth_ = depth_;
    return true;
  }
  bool Empty() const { return depth_ == 0; }
  PendingCall Pop() {
    assert(depth_ > 0);
    --depth_;
    return depth_ < kInline ? inline_[depth_] : spill_[depth_ - kInline];
  }
  int32_t MaxDepth() const { return max_depth_; }  // deepest nesting seen
  bool Spilled() const { return spill_capacity_ > 0; }

 private:
  bool Grow() {
    int32_t capacity = spill_capacity_ == 0 ? kInline : 2 * spill_capacity_;
    std::unique_ptr<PendingCall[]> bigger(new (std::nothrow)
                                              PendingCall[capacity]);
    if (bigger == nullptr) return false;
    for (int32_t i = 0; i < spill_capacity_; ++i) bigger[i] = spill_[i];
    spill_ = std::move(bigger);
    spill_capacity_ = capacity;
    return true;
  }

  std::array<PendingCall, kInline> inline_;  // left uninitialised on purpose
  std::unique_ptr<PendingCall[]> spill_;
  int32_t spill_capacity_ = 0;
  int32_t depth_ = 0;
  int32_t max_depth_ = 0;
};

// An observer of the matcher that wants nothing.
struct NoCallObserver {
  void operator()(int32_t /*from*/, int32_t /*to*/, int32_t /*start*/) {}
};

inline int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }

// The search for a free place goes round the section from s: s, s + 1, ...,
// n, 1, ..., stopping before s0 (all n positions when s is s0). Returns the
// first position of that walk whose bit (position i is bit i - 1) is set in
// `candidates`, 0 when none is. For sections of at most 64 positions.
inline int32_t FirstInWalk(uint64_t candidates, int32_t s, int32_t s0,
                           int32_t n) {
  assert(n >= 1 && n <= 64 && s >= 1 && s <= n && s0 >= 1 && s0 <= n);
  // Bits of the positions a..b (1-based, a <= b).
  auto span = [](int32_t a, int32_t b) {
    return (~uint64_t{0} >> (64 - b)) & (~uint64_t{0} << (a - 1));
  };
  if (s < s0) {
    uint64_t m = candidates & span(s, s0 - 1);
    return m == 0 ? 0 : std::countr_zero(m) + 1;
  }
  uint64_t m = candidates & span(s, n);
  if (m != 0) return std::countr_zero(m) + 1;
  if (s0 == 1) return 0;
  m = candidates & span(1, s0 - 1);
  return m == 0 ? 0 : std::countr_zero(m) + 1;
}

// A section may offer NextEqual(k, s, s0): the first position of the walk
// above where pattern position k equals the section, 0 when there is none.
// The matcher then skips the positions that cannot take k; the places and
// the calls stay those of the position-by-position walk.
template <class Section>
concept SkipsUnequal = requires(const Section& sec, int32_t v) {
  { sec.NextEqual(v, v, v) } -> std::same_as<int32_t>;
};

// CheckSection(from, to, start): places pattern positions from..to on the
// section, beginning at section position start.
//
// `sec` gives the data: sec.Length() is n, sec.Equal(k, i) tests pattern
// position k against section position i, and sec.F(i) is the work-array
// entry of section position i (a reference). Only entries 1..n are touched.
// `on_call(from, to, start)` is told of every entry, the first included, in
// call order (the trace's step block, or a test's recorder).
//
// The steps are written as labels and jumps so that each reads as the rule
// it stands for; a nested call does not recurse on the machine stack: the
// caller is pushed on `pending` and the call starts over at Start, and a
// return pops the caller and resumes it at its continuation. The order and
// the arguments of the calls are those of the recursion, so is the result.
// Should the memory for nesting deeper than the stack's inline part be
// missing, the nested call is left out (the displaced run keeps no new
// places); the comparison still ends with a result.
template <class Section, class Stack, class OnCall>
void CheckSection(Section& sec, int32_t from, int32_t to, int32_t start,
                  Stack& pending, OnCall&& on_call) {
  const int32_t n = sec.Length();
  assert(n >= 1 && start >= 1 && start <= n);
  int32_t k = 0;   // the current pattern position
  int32_t s = 0;   // the current section position
  int32_t s0 = 0;  // where the search for the current pattern position began
  int32_t m = 0;   // while displacing: the older head's pattern position
  int32_t c = 0;   // while displacing: where the takeover began
  bool matching = false;    // a run is being extended
  bool displacing = false;  // that run has run into an older run
  PendingCall caller;

start:
  on_call(from, to, start);
  matching = false;
  displacing = false;
  s = start;
  k = from;

top:
  s0 = s;
  if (k > to) {
    if (!displacing) goto done;
    if (sec.F(s) < 0) goto resolve;
    goto replace;
  }
  if (matching) {
    if (!sec.Equal(k, s)) matching = false;
    goto after;
  }

scan:
  // Looks for a free place for P[k], from s on.
  if constexpr (SkipsUnequal<Section>) {
    const int32_t equal = sec.NextEqual(k, s, s0);
    if (equal == 0) {
      s = s0;  // P[k] is left unplaced
      goto next;
    }
    s = equal;
  }
  {
    const int32_t here = sec.F(s);
    if (here < 0 || !sec.Equal(k, s)) goto advance;
    if (here == 0) goto take;
    // s is the head of an older run: take it only when that head breaks
    // the pattern order after the nearest placed position on its left and
    // k would not.
    int32_t q = s - 1;
    while (q >= 1 && sec.F(q) == 0) --q;
    if (q < 1) goto advance;
    const int32_t v = Magnitude(sec.F(q));
    if (here < v && v < k) goto take;
    goto advance;
  }

take:
  sec.F(s) = k;
  if (s == n) {
    s = 1;  // a run cannot go on past the end; Matching stays as it is
    goto next;
  }
  s = s + 1;
  matching = true;
  goto next;

advance:
  // P[k] does not fit at s: the following position, once around.
  if (s < s0) {
    if (s == s0 - 1) {
      s = s0;  // P[k] is left unplaced
      goto next;
    }
    s = s + 1;
    goto scan;
  }
  if (s == n) {
    s = 1;
    if (s0 == 1) goto next;  // left unplaced: s is back at s0
    goto scan;
  }
  s = s + 1;
  goto scan;

next:
  k = k + 1;
  goto top;

after:
  // P[k] has just been tested as the continuation of a run at s.
  if (displacing) {
    if (sec.F(s) >= 0) goto replace;
    if (matching) goto overrun;
    goto resolve;
  }
  if (matching) {
    if (sec.F(s) > 0) {
      // The run runs into the head of an older one.
      displacing = true;
      m = sec.F(s);
      c = s;
      goto overrun;
    }
    sec.F(s) = -k;
    if (s == n) {
      s = 1;
      matching = false;
    } else {
      s = s + 1;
    }
    goto next;
  }
  s = s == n ? 1 : s + 1;  // the run ended before P[k]
  goto scan;

overrun:
  // The new run goes on over the older one.
  sec.F(s) = -k;
  if (s == n) {
    s = 1;
    matching = false;
    goto replace_at_end;
  }
  s = s + 1;
  goto next;

replace:
  // The older run's positions m.. covered from c to s - 1 must find new
  // places, from s on.
  caller = {to, k, s, s0, matching, PendingCall::kAfterReplace};
  if (!pending.Push(caller)) goto replace_returned;
  from = m;
  to = m + (s - c) - 1;
  start = s;
  goto start;
replace_returned:
  displacing = false;
  if (k > to) goto done;
  goto after;

replace_at_end:
  // The takeover reached the end of the section.
  caller = {to, k, s, s0, matching, PendingCall::kAfterReplaceAtEnd};
  if (!pending.Push(caller)) goto replace_at_end_returned;
  from = m;
  to = m + (n - c);
  start = 1;
  goto start;
replace_at_end_returned:
  displacing = false;
  goto next;

resolve:
  // The new run stopped at s while the older one still goes on at s.
  assert(s >= 2);
  if (Magnitude(sec.F(s - 1)) >= Magnitude(sec.F(s))) {
    // Separate them: the rest of the older run gets its own head at s.
    sec.F(s) = -sec.F(s);
    goto replace;
  }
  // Undo the takeover and try the new run's first position again further
  // on; Matching stays as it is.
  k = Magnitude(sec.F(c));
  sec.F(c) = m;
  for (int32_t x = c + 1; x <= s - 1; ++x) sec.F(x) = -(m + (x - c));
  displacing = false;
  {
    int32_t x = s + 1;
    while (x <= n && sec.F(x) < 0) ++x;
    s = x <= n ? x : 1;
  }
  goto scan;

done:
  if (pending.Empty()) return;
  caller = pending.Pop();
  to = caller.to;
  k = caller.k;
  s = caller.s;
  s0 = caller.s0;
  matching = caller.matching;
  if (caller.then == PendingCall::kAfterReplace) goto replace_returned;
  goto replace_at_end_returned;
}

// The terms of the similarity over the section's work array, without the
// base: the number of placed positions, and the breaks of the pattern order
// met walking the section in order.
struct PlacementCount {
  int32_t CommonPartLgt = 0;
  int32_t DefectNumber = 0;
};

template <class Section>
PlacementCount CountPlacement(Section& sec) {
  PlacementCount r;
  const int32_t n = sec.Length();
  int32_t current = 0;  // pattern position of the last placed position
  // Without branches: whether a position is placed follows no pattern.
  // Positions are at most 256, so p - current is negative just when p is
  // smaller.
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t f = sec.F(i);
    const int32_t p = Magnitude(f);
    const uint32_t placed = p != 0 ? 1 : 0;
    const uint32_t mask = 0U - placed;
    const uint32_t smaller = static_cast<uint32_t>(p - current) >> 31;
    r.CommonPartLgt += static_cast<int32_t>(placed);
    r.DefectNumber += static_cast<int32_t>(smaller & placed);
    current = static_cast<int32_t>((static_cast<uint32_t>(p) & mask) |
                                   (static_cast<uint32_t>(current) & ~mask));
  }
  return r;
}

// (CommonPartLgt - DefectNumber) * 100 div base, truncated; 0 when nothing
// is placed or every placed position breaks the order.
inline int32_t SimilarityOf(int32_t common, int32_t defects, int32_t base) {
  if (common == 0 || common == defects || base <= 0) return 0;
  return static_cast<int32_t>(int64_t{common - defects} * 100 / base);
}

}  // namespace seeker

#endif  // SEEKER_ASSOC_MATCHER_H_
