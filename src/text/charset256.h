// CharSet256: a set of byte values held as 32 bytes; value c is a member
// when bit (c mod 8) of byte (c div 8) is set.
#ifndef SEEKER_TEXT_CHARSET256_H_
#define SEEKER_TEXT_CHARSET256_H_

#include <array>
#include <cstdint>

namespace seeker {

class CharSet256 {
 public:
  constexpr CharSet256() = default;
  constexpr explicit CharSet256(const std::array<uint8_t, 32>& bits)
      : bits_(bits) {}

  constexpr bool Contains(uint8_t c) const {
    return (bits_[c >> 3] >> (c & 7)) & 1;
  }
  constexpr void Add(uint8_t c) { bits_[c >> 3] |= uint8_t(1u << (c & 7)); }
  constexpr void AddRange(uint8_t first, uint8_t last) {
    for (int c = first; c <= last; ++c) Add(static_cast<uint8_t>(c));
  }
  constexpr void Clear() { bits_ = {}; }
  constexpr int Count() const {
    int n = 0;
    for (int c = 0; c < 256; ++c) n += Contains(static_cast<uint8_t>(c));
    return n;
  }
  constexpr const std::array<uint8_t, 32>& Bits() const { return bits_; }

  friend constexpr bool operator==(const CharSet256&,
                                   const CharSet256&) = default;

 private:
  std::array<uint8_t, 32> bits_ = {};
};

}  // namespace seeker

#endif  // SEEKER_TEXT_CHARSET256_H_
