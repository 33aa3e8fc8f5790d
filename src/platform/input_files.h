// The files a run reads, and its outputs once made, known by what tells
// them apart on the machine, so that no output of the run is made over one
// of them: not under the same name, nor under another spelling of it, nor
// through a link. Two outputs may be one character device or FIFO (/dev/null
// named twice): a stream takes what each writes in turn, and nothing is
// written over.
#ifndef SEEKER_PLATFORM_INPUT_FILES_H_
#define SEEKER_PLATFORM_INPUT_FILES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace seeker {

class InputFiles {
 public:
  // Notes the open file as the input called `what` ("the sample file"). A
  // file whose identity the system does not give is not noted.
  void Add(const File& file, std::string_view what);
  // The same for the file at path, which need not be open.
  void Add(const std::string& path, std::string_view what);
  // Notes the open file as the output called `what` ("the result file
  // "/x/found.txt"").
  void AddOutput(const File& file, std::string_view what);

  // Why the file at path must not be created or replaced: "the same file as
  // the sample file". Empty when path names none of the files noted (an
  // output it may share as a stream), or nothing.
  std::string Refusal(const std::string& path) const;

 private:
  struct Input {
    FileId Id;
    std::string What;
    bool Output = false;
  };
  void Add(const std::optional<FileId>& id, std::string_view what, bool output);

  std::vector<Input> inputs_;
};

}  // namespace seeker

#endif  // SEEKER_PLATFORM_INPUT_FILES_H_
