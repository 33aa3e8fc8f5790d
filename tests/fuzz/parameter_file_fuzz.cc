// Parameter file lines: each line is parsed as the reader parses it; the
// file written from the settings read back must give the same settings and
// the same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "params/parameter_file.h"

namespace seeker {
namespace {

// Parses every assignment line of the text as the reader does.
void ParseAll(std::string_view text, ParameterSet& params, SeenFlags& seen) {
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view()
                                         : text.substr(end + 1);
    if (line.size() > ShortText::kMax) line = line.substr(0, ShortText::kMax);
    size_t first = 0;
    size_t last = line.size();
    while (first < last && static_cast<uint8_t>(line[first]) <= 32) ++first;
    while (last > first && static_cast<uint8_t>(line[last - 1]) <= 32) --last;
    line = line.substr(first, last - first);
    if (line.empty() || line[0] == '[') continue;
    // A refused value leaves a setting the writer still writes; only the
    // lines that are taken count for the round trip.
    ParameterSet before = params;
    if (ParseAssignment(line, params, seen) != kOk) params = before;
  }
}

}  // namespace
}  // namespace seeker

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace seeker;
  ParameterSet params;
  SeenFlags seen = {};
  ParseAll(std::string_view(reinterpret_cast<const char*>(data), size), params,
           seen);
  const std::string written = ParameterFileText(params, seen);
  ParameterSet again;
  SeenFlags seen_again = {};
  ParseAll(written, again, seen_again);
  if (ParameterFileText(again, seen) != written) std::abort();
  return 0;
}
