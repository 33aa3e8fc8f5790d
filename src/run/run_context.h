// Everything one run holds. main() makes the single instance and passes it
// by reference to the driver's steps and the key loop; there is no other
// mutable state outside functions. The run is made of the records a search
// reads and writes (SearchRecords, search/search_records.h: the parameters,
// the key, the ring, the sample, the scan, the output files, ...), which
// the searches get through a SearchContext (Search()), and of what belongs
// to the run alone: the arguments, the parameter reading, the key file's
// line and the limits of held records.
#ifndef SEEKER_RUN_RUN_CONTEXT_H_
#define SEEKER_RUN_RUN_CONTEXT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "params/parameter_file.h"
#include "platform/file.h"
#include "platform/platform.h"
#include "search/record_queue.h"
#include "search/search_records.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

// The current line of a Normal key file.
struct KeyLineState {
  File Data;             // the open key file
  ShortText Line;        // at most 255 characters, leading controls removed
  int32_t Position = 1;  // 1-based: where the scan for the next key begins
  TextEncoding Encoding = TextEncoding::Windows1250;  // as the file is read
  // A joker key was taken: every key after it compares whole words, as
  // its plan says (WordChecking itself stays as read).
  bool JokerTaken = false;
};

struct RunContext : SearchRecords {
  explicit RunContext(Platform& host) : SearchRecords(host) {}

  std::vector<std::string>
      Arguments;  // the command line, program name excluded
  SeenFlags Seen = {};
  ParameterReading Reading;
  KeyLineState KeyLine;
  // How a search of all keys in one pass holds the records of keys that
  // wait for earlier ones; tests make the limits small.
  HoldLimits HeldRecords;
};

}  // namespace seeker

#endif  // SEEKER_RUN_RUN_CONTEXT_H_
