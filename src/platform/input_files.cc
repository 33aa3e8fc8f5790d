#include "platform/input_files.h"

namespace seeker {

void InputFiles::Add(const File& file, std::string_view what) {
  Add(file.Id(), what);
}

void InputFiles::Add(const std::string& path, std::string_view what) {
  Add(IdOfPath(path), what);
}

void InputFiles::Add(const std::optional<FileId>& id, std::string_view what) {
  if (id.has_value()) inputs_.push_back({*id, std::string(what)});
}

std::string InputFiles::Refusal(const std::string& path) const {
  const std::optional<FileId> id = IdOfPath(path);
  if (!id.has_value()) return {};
  for (const Input& input : inputs_) {
    if (input.Id == *id) return "the same file as " + input.What;
  }
  return {};
}

}  // namespace seeker
