/*
 * Records the identities of a run's inputs and outputs, and refuses a path whose identity matches
 * one; each public Add funnels into the private Add, which drops files without an identity.
 */
#include "platform/input_files.h"

namespace seeker {

void InputFiles::Add(const File& file, std::string_view what) {
  Add(file.Id(), what, false);
}

void InputFiles::Add(const std::string& path, std::string_view what) {
  Add(IdOfPath(path), what, false);
}

void InputFiles::AddOutput(const File& file, std::string_view what) {
  Add(file.Id(), what, true);
}

void InputFiles::Add(const std::optional<FileId>& id, std::string_view what,
                     bool output) {
  if (id.has_value()) inputs_.push_back({*id, std::string(what), output});
}

std::string InputFiles::Refusal(const std::string& path) const {
  const std::optional<FileId> id = IdOfPath(path);
  if (!id.has_value()) return {};
  const bool stream = KindOfPath(path) == FileKind::kStream;
  for (const Input& input : inputs_) {
    // A match is allowed only when the noted file is an output and the path is a stream; a stream
    // input still refuses.
    if (input.Id == *id && !(input.Output && stream)) {
      return "the same file as " + input.What;
    }
  }
  return {};
}

}  // namespace seeker
