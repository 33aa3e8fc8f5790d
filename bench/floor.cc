// The floor for any byte-wise scanner of the sample: read the file in 4 MB
// blocks and do exactly one lookup in a 256-entry table per byte, counting
// words (maximal runs of bytes of the Conventional alphabet).
//
//   floor FILE
//
// Prints the bytes read, the words counted, the seconds spent inside the
// program and the throughput. The word count is printed so that the loop
// cannot be optimised away.
//
// The per-byte table lookup must stay a per-byte table lookup: the build
// script compiles this file with -O2 -fno-tree-vectorize
// -fno-tree-slp-vectorize, and the loop carries the previous byte's class
// from one byte to the next, so no SIMD rewrite of the set test is possible
// without a gather (which the baseline x86-64 target does not have anyway).
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr size_t kBlock = 4u << 20;

// The Conventional alphabet: digits, A-Z, a-z, 0x7F-0x8B, 0x8D-0xA5,
// 0xA7-0xF6, 0xF8-0xFE (187 values). 1 marks a word byte.
constexpr std::array<uint8_t, 256> MakeTable() {
  std::array<uint8_t, 256> t{};
  auto add = [&t](int lo, int hi) {
    for (int c = lo; c <= hi; ++c) t[static_cast<size_t>(c)] = 1;
  };
  add(0x30, 0x39);
  add(0x41, 0x5A);
  add(0x61, 0x7A);
  add(0x7F, 0x8B);
  add(0x8D, 0xA5);
  add(0xA7, 0xF6);
  add(0xF8, 0xFE);
  return t;
}

constexpr std::array<uint8_t, 256> kWordByte = MakeTable();

constexpr int CountMembers() {
  int n = 0;
  for (uint8_t v : kWordByte) n += v;
  return n;
}
static_assert(CountMembers() == 187);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: floor FILE\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::fprintf(stderr, "floor: cannot open %s: %s\n", argv[1],
                 std::strerror(errno));
    return 1;
  }
  // Value-initialised: the block's pages are touched once here, not in the
  // first read.
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kBlock]());
  if (!block) {
    std::fprintf(stderr, "floor: no memory for the block\n");
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  uint64_t bytes = 0;
  uint64_t words = 0;
  uint32_t in_word = 0;
  while (true) {
    const ssize_t got = read(fd, block.get(), kBlock);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "floor: read failed on %s: %s\n", argv[1],
                   std::strerror(errno));
      return 1;
    }
    if (got == 0) break;
    const uint8_t* p = block.get();
    const uint8_t* const end = p + got;
    for (; p < end; ++p) {
      const uint32_t member = kWordByte[*p];
      words += member & ~in_word;  // a word starts here
      in_word = member;
    }
    bytes += static_cast<uint64_t>(got);
  }
  close(fd);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();

  std::printf("bytes %" PRIu64 "\nwords %" PRIu64 "\nseconds %.6f\nMB/s %.1f\n",
              bytes, words, seconds,
              seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0);
  return 0;
}
