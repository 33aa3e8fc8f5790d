// The files a run reads (and, once made, the outputs a later output must
// not replace), known by what tells them apart on the machine, so that no
// output of the run is made over one of them: not under the same name, nor
// under another spelling of it, nor through a link.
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

  // Why the file at path must not be created or replaced: "the same file as
  // the sample file". Empty when path names none of the inputs, or nothing.
  std::string Refusal(const std::string& path) const;

 private:
  struct Input {
    FileId Id;
    std::string What;
  };
  void Add(const std::optional<FileId>& id, std::string_view what);

  std::vector<Input> inputs_;
};

}  // namespace seeker

#endif  // SEEKER_PLATFORM_INPUT_FILES_H_
