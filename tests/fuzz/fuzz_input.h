// The bytes of one fuzzer input read as settings and texts: a few leading
// bytes pick the settings, the texts follow, separated by 0x00 bytes. An
// input that runs out of bytes reads zeros, so every input is a case.
#ifndef SEEKER_TESTS_FUZZ_FUZZ_INPUT_H_
#define SEEKER_TESTS_FUZZ_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace seeker {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  // A number lo..hi from one byte (two when the range needs them).
  int32_t Range(int32_t lo, int32_t hi) {
    uint32_t span = static_cast<uint32_t>(hi - lo) + 1;
    uint32_t v = Byte();
    if (span > 256) v = v << 8 | Byte();
    return lo + static_cast<int32_t>(v % span);
  }
  bool Flag() { return (Byte() & 1) != 0; }
  // One of the choices.
  template <typename T, size_t N>
  T Pick(const T (&choices)[N]) {
    return choices[Byte() % N];
  }
  // A setting picked from its words, each checked while compiling.
  template <typename Setting>
  void PickInto(Setting& setting,
                std::initializer_list<std::type_identity_t<Setting>> words) {
    setting = words.begin()[Byte() % words.size()];
  }
  // The bytes up to the next 0x00 (which is dropped), or all that is left.
  std::string Text() {
    const size_t end = rest_.find('\0');
    std::string text(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }
  // Everything that is left.
  std::string Rest() {
    std::string text(rest_);
    rest_ = {};
    return text;
  }

 private:
  std::string_view rest_;
};

// Stops the fuzzer with the case that broke a promise.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace seeker

#endif  // SEEKER_TESTS_FUZZ_FUZZ_INPUT_H_
