// The order bound: how far CheckSection(1, L, 1) of a pattern of L bytes
// over a section of n bytes (plain byte equality) can get, found without
// running it, for a caller that only needs to know whether a comparison can
// reach AssociationLimit. One text is held (OrderBound::Hold) and bounded
// against many others, both ways.
//
// What is bounded. CountPlacement counts a defect at every placed position
// whose pattern position is below the last placed one's, so CommonPartLgt -
// DefectNumber is the number of placed positions i, taken in order, whose
// pattern position p_i = |F(i)| is at least the last placed one's (the
// first placed one always counts).
//
// The bound G. When every placed position holds the character of its
// pattern position (section[i] == pattern[p_i]), that number is at most G,
// the most such positions any choice of p_i among "unplaced" and the
// pattern positions holding section[i] (S_i) can have. One walk finds G:
// at a position whose S_i holds a pattern position at least the last one
// (cur), count it and make the smallest such one cur; otherwise, when S_i
// is not empty, make its smallest one cur. That walk is best: the best
// count from a position on never grows with cur (what counts after a higher
// cur counts after a lower one), and it differs by at most one between any
// two values of cur (the same choices give the same count but for the
// first position placed). So a position that counts gains one and loses at
// most one later, against any other choice; the smallest such position
// leaves the lowest cur among them; and where nothing counts, the lowest
// cur is best.
//
// When placed positions hold their character. Every write of F in
// CheckSection leaves it so, as long as the section holds no three adjacent
// bytes wxy that stand at pattern positions b - 1, b, b + 1 where x also
// stands at another pattern position m' whose next position does not hold
// y (or m' is the last): "a repeated triple".
// - Take, the extension of a run (After) and Overrun write k at s only
//   after Equal(k, s) held.
// - Resolve, separating, negates an entry: its magnitude stays.
// - Resolve, undoing, writes m at c and m + j at c + j for 0 < j < s - c.
//   The takeover that it undoes began at c, where the new run's position
//   k_c met the older head m; from there until this Resolve, nothing but
//   Overrun wrote (a nested call ends the takeover first), at c + j the
//   pattern positions k_c + j, each after Equal. So the pattern holds
//   section[c] at m (the older head held it) and at k_c, and m + j is the
//   letter of c + j exactly when pattern[m + j] = pattern[k_c + j]. Where
//   that fails, let j be the first such: b = k_c + j - 1 and m' = m + j - 1
//   differ (m != k_c), hold the same letter, and the position after m' does
//   not hold pattern[b + 1] (or m' is the last), while the section holds
//   pattern[b], pattern[b + 1] at c + j - 1, c + j; and pattern[b - 1]
//   before them, so a repeated triple: for j > 1 at c + j - 2, an overrun
//   position; for j = 1 at c - 1. The takeover began in After with
//   Matching set (and Equal(k_c, c) held). Either the step before wrote
//   k_c - 1 at c - 1, after Equal: a Take, an After, or an Overrun
//   followed by a nested call that ended its takeover. Or Matching was
//   left set by an undone takeover, one that had reached the end of its
//   call (to) and so came to Resolve from the top of the loop with
//   Matching still set; the search that follows keeps it while its
//   positions find no place or take the last one (n), until an Equal
//   fails. Then k_c lies after that takeover's first position k_0, and
//   k_c + 1 <= to (c + 1 was overrun within the call): the positions
//   b - 1..b + 1 lie in k_0..to, which the undone takeover had overrun,
//   each after Equal, so the section holds their letters in a row.
// Without a repeated triple, then, by induction over the writes every
// placed position holds its character and the result is at most G. With
// one it need not: key "ababababaababb" against the word "aababbbaba"
// leaves pattern position 10 ("a") on word position 9 ("b"), the undo
// writing back an older run that a Take over its head had cut (the word
// holds "bab", which the key holds at 2..4, and "a" stands at 9 too, with
// "a" after it).
//
// Otherwise, and for patterns of more than 64 bytes, the bound is the
// section's length. (The number of section positions whose byte stands in
// the pattern bounds every placement, as a position becomes placed only by
// a write after Equal held there and never becomes unplaced again; the
// callers count it themselves: CompareAssociativeWithin.)
#ifndef SEEKER_ASSOC_ORDER_BOUND_H_
#define SEEKER_ASSOC_ORDER_BOUND_H_

#include <array>
#include <cstdint>

namespace seeker {

// One text held, as the pattern of the comparisons it makes with many
// others as sections, and as the section of theirs.
class OrderBound {
 public:
  // Patterns up to this length are held as masks of their positions.
  static constexpr int32_t kMaxPattern = 64;

  OrderBound() = default;
  OrderBound(const OrderBound&) = delete;
  OrderBound& operator=(const OrderBound&) = delete;

  // Holds the text (length bytes at `bytes`, which stay unchanged until
  // Release). One text at a time.
  void Hold(const uint8_t* bytes, int32_t length) {
    held_ = bytes;
    held_length_ = length;
    for (int32_t j = 0; j + 2 < length; ++j) {
      Set(triples_, Triple(bytes + j));
    }
    if (length > kMaxPattern) return;
    for (int32_t j = 0; j < length; ++j) {
      held_at_[bytes[j]] |= uint64_t{1} << j;
    }
    for (int32_t j = 1; j + 1 < length; ++j) {
      if (Repeated(held_at_, bytes[j], bytes[j + 1])) {
        Set(repeated_triples_, Triple(bytes + j - 1));
      }
    }
  }

  // Lets the text go: clears only what Hold set.
  void Release() {
    for (int32_t j = 0; j + 2 < held_length_; ++j) {
      const uint32_t triple = Triple(held_ + j);
      triples_[triple >> 6] = 0;
      repeated_triples_[triple >> 6] = 0;
    }
    if (held_length_ <= kMaxPattern) {
      for (int32_t j = 0; j < held_length_; ++j) held_at_[held_[j]] = 0;
    }
    held_length_ = 0;
  }

  // The bounds below stop walking once they cannot reach `least`: the
  // value is then still at least CommonPartLgt - DefectNumber, and below
  // least (with least 0, the walk always goes to the end).

  // At least CommonPartLgt - DefectNumber of the held text as the pattern
  // over the n bytes of `section` (see the head of the file); n itself
  // where only the count of the positions holding a pattern byte bounds it.
  int32_t HeldOn(const uint8_t* section, int32_t n, int32_t least = 0) const {
    if (held_length_ > kMaxPattern) return n;
    uint64_t repeated = 0;
    for (int32_t i = 0; i + 2 < n; ++i) {
      repeated |= Has(repeated_triples_, Triple(section + i));
    }
    return repeated != 0 ? n : Walk(held_at_, section, n, least);
  }

  // At least CommonPartLgt - DefectNumber of `pattern` (length bytes) over
  // the held text as the section; the held text's length where only the
  // count of the positions holding a pattern byte bounds it.
  int32_t OnHeld(const uint8_t* pattern, int32_t length, int32_t least = 0) {
    if (length > kMaxPattern) return held_length_;
    Mark(pattern, length);
    uint64_t repeated = 0;
    for (int32_t j = 1; j + 1 < length; ++j) {
      repeated |= Has(triples_, Triple(pattern + j - 1)) &
                  Repeated(pattern_at_, pattern[j], pattern[j + 1]);
    }
    const int32_t bound = repeated != 0
                              ? held_length_
                              : Walk(pattern_at_, held_, held_length_, least);
    Unmark(pattern, length);
    return bound;
  }

  // OnHeld and HeldOn of one text (length bytes), together: the bytes'
  // triples are read once for both.
  struct Bounds {
    int32_t on_held;
    int32_t held_on;
  };
  Bounds Both(const uint8_t* other, int32_t length, int32_t least_on = 0,
              int32_t least_held = 0) {
    if (length > kMaxPattern || held_length_ > kMaxPattern) {
      return {OnHeld(other, length, least_on),
              HeldOn(other, length, least_held)};
    }
    Mark(other, length);
    uint64_t on_repeated = 0;
    uint64_t held_repeated = 0;
    for (int32_t j = 1; j + 1 < length; ++j) {
      const uint32_t triple = Triple(other + j - 1);
      on_repeated |=
          Has(triples_, triple) & Repeated(pattern_at_, other[j], other[j + 1]);
      held_repeated |= Has(repeated_triples_, triple);
    }
    Bounds bounds;
    if (on_repeated == 0 && held_repeated == 0) {
      bounds = WalkBoth(pattern_at_, held_, held_length_, least_on, held_at_,
                        other, length, least_held);
    } else {
      bounds.on_held = on_repeated != 0
                           ? held_length_
                           : Walk(pattern_at_, held_, held_length_, least_on);
      bounds.held_on = held_repeated != 0
                           ? length
                           : Walk(held_at_, other, length, least_held);
    }
    Unmark(other, length);
    return bounds;
  }

 private:
  using Masks = std::array<uint64_t, 256>;
  // A set of 2^16 hashes of three bytes.
  using Triples = std::array<uint64_t, 65536 / 64>;

  // The hash of the three bytes at `at`. Two triples may share one: a
  // triple then seems repeated where it is not, and the bound falls back
  // to its safe value, never below what it bounds.
  static uint32_t Triple(const uint8_t* at) {
    const uint32_t v = uint32_t{at[0]} << 16 | uint32_t{at[1]} << 8 | at[2];
    return (v * 0x9E3779B1u) >> 16;
  }
  static void Set(Triples& set, uint32_t v) {
    set[v >> 6] |= uint64_t{1} << (v & 63);
  }
  static uint64_t Has(const Triples& set, uint32_t v) {
    return (set[v >> 6] >> (v & 63)) & 1;
  }
  // Whether x, standing at a pattern position followed by y (masks `at`),
  // stands at another one whose next position does not hold y, or at the
  // last one: 1 when some bit of x's positions has no bit of y's after it.
  static uint64_t Repeated(const Masks& at, uint8_t x, uint8_t y) {
    return (at[x] & ~(at[y] >> 1)) != 0;
  }

  // The walk that finds G, one section byte at a time (its pattern
  // positions s), without branches on the bytes.
  struct Walker {
    uint64_t allowed = ~uint64_t{0};  // the pattern positions from cur on
    int32_t in_order = 0;
    void Step(uint64_t s) {
      const uint64_t ahead = s & allowed;
      // 1 where ahead is not 0 (the top bit of x | -x), and so the pick.
      const uint64_t counts = (ahead | (0 - ahead)) >> 63;
      in_order += static_cast<int32_t>(counts);
      // The new cur: the smallest position ahead, else the smallest of s;
      // allowed are the positions from it on (the bits from its bit up),
      // and stay where s is empty.
      const uint64_t pick = ahead | (s & (counts - 1));
      const uint64_t picked = 0 - ((pick | (0 - pick)) >> 63);
      allowed = ((0 - (pick & (0 - pick))) & picked) | (allowed & ~picked);
    }
  };

  // G: the section walked against the pattern's masks, until it cannot
  // reach least: then the count so far and the bytes left, below least.
  static int32_t Walk(const Masks& at, const uint8_t* section, int32_t n,
                      int32_t least) {
    Walker w;
    // n - least: the most bytes that may not count.
    return Finish(w, at, section, n, n - least, 0);
  }

  // Walk of a over section a_text and of b over b_text, in one loop while
  // both go on: each step waits for the one before it, and two walks side
  // by side fill each other's waits.
  static Bounds WalkBoth(const Masks& a, const uint8_t* a_text, int32_t a_n,
                         int32_t a_least, const Masks& b, const uint8_t* b_text,
                         int32_t b_n, int32_t b_least) {
    Walker wa;
    Walker wb;
    const int32_t a_misses = a_n - a_least;
    const int32_t b_misses = b_n - b_least;
    const int32_t common = a_n < b_n ? a_n : b_n;
    int32_t i = 0;
    for (; i < common; ++i) {
      wa.Step(a[a_text[i]]);
      wb.Step(b[b_text[i]]);
      if (i + 1 - wa.in_order > a_misses || i + 1 - wb.in_order > b_misses) {
        break;
      }
    }
    // Below common, one walk stopped at i, and both took byte i: the
    // other goes on from i + 1 (or stopped too).
    const bool stepped = i < common;
    return {Finish(wa, a, a_text, a_n, a_misses, i, stepped),
            Finish(wb, b, b_text, b_n, b_misses, i, stepped)};
  }
  // A walk that has taken `from` bytes (with `stepped`: from + 1, the last
  // of them possibly past its allowance) goes on to its end or its stop.
  static int32_t Finish(Walker& w, const Masks& at, const uint8_t* section,
                        int32_t n, int32_t misses, int32_t from,
                        bool stepped = false) {
    int32_t i = from;
    if (stepped) {
      if (i + 1 - w.in_order > misses) return w.in_order + (n - i - 1);
      ++i;
    }
    for (; i < n; ++i) {
      w.Step(at[section[i]]);
      if (i + 1 - w.in_order > misses) return w.in_order + (n - i - 1);
    }
    return w.in_order;
  }

  // The pattern's masks in pattern_at_, and their clearing.
  void Mark(const uint8_t* pattern, int32_t length) {
    for (int32_t j = 0; j < length; ++j) {
      pattern_at_[pattern[j]] |= uint64_t{1} << j;
    }
  }
  void Unmark(const uint8_t* pattern, int32_t length) {
    for (int32_t j = 0; j < length; ++j) pattern_at_[pattern[j]] = 0;
  }

  const uint8_t* held_ = nullptr;
  int32_t held_length_ = 0;
  // Bit j of held_at_[c]: position j + 1 of the held text holds c; the
  // same of the text given to OnHeld or Both while it runs.
  Masks held_at_{};
  Masks pattern_at_{};
  // The triples of adjacent bytes of the held text, and its repeated
  // triples (as the pattern).
  Triples triples_{};
  Triples repeated_triples_{};
};

}  // namespace seeker

#endif  // SEEKER_ASSOC_ORDER_BOUND_H_
