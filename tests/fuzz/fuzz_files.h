// The folder a fuzzer's files live in: made once per process under the
// system's temporary folder, and removed at the end. Unlike
// the tests' folder it is not entered: libFuzzer names its corpus folders
// relative to where it was started.
#ifndef SEEKER_TESTS_FUZZ_FUZZ_FILES_H_
#define SEEKER_TESTS_FUZZ_FUZZ_FILES_H_

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace seeker {

class FuzzFolderOwner {
 public:
  FuzzFolderOwner() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "seeker-fuzz-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~FuzzFolderOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The folder with a separator after it.
inline const std::string& FuzzFolder() {
  static const FuzzFolderOwner folder;
  static const std::string prefix = folder.path() + "/";
  return prefix;
}

}  // namespace seeker

#endif  // SEEKER_TESTS_FUZZ_FUZZ_FILES_H_
