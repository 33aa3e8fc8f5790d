// contentscan's main loop on an input text and a key collection taken from
// the fuzzer's bytes (split at the first 0x00 byte). The loop must end and
// keep its invariants; the report goes to an unnamed temporary file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analyser.h"
#include "text_file.h"

namespace {

// A stream over the bytes; an empty text is an empty temporary file.
std::FILE* OpenBytes(std::string& bytes) {
  if (bytes.empty()) return std::tmpfile();
  return fmemopen(bytes.data(), bytes.size(), "rb");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace contentscan;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  std::string input = bytes.substr(0, split);
  std::string keys = split == std::string::npos ? "" : bytes.substr(split + 1);
  std::FILE* input_file = OpenBytes(input);
  std::FILE* keys_file = OpenBytes(keys);
  std::FILE* sink = std::tmpfile();
  if (input_file == nullptr || keys_file == nullptr || sink == nullptr) {
    std::abort();
  }
  LineReader in(16);
  LineReader key_reader(16);
  in.Attach(input_file, "input");
  key_reader.Attach(keys_file, "keys");
  LineWriter out;
  out.Attach(sink, "output");
  LineWriter console;
  console.Attach(sink, "console");
  AnalyserState state;
  RunMainLoop(state, in, key_reader, out, console);
  if (state.FoundKeys.size() > kMaxShortText) std::abort();
  if (state.SearchFrom < 1) std::abort();
  out.Close();
  std::fclose(input_file);
  std::fclose(keys_file);
  std::fclose(sink);
  return 0;
}
