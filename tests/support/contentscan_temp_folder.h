// Helpers for the unit tests of the analyser only: a temporary folder with
// files written and read back byte for byte.
#ifndef CONTENTSCAN_TESTS_SUPPORT_TEMP_FOLDER_H_
#define CONTENTSCAN_TESTS_SUPPORT_TEMP_FOLDER_H_

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace contentscan {

// A fresh folder under the system's temporary folder, removed with all its
// files when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "contentscan-test-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string Path(std::string_view name) const {
    return path_ + "/" + std::string(name);
  }

  // Makes a character device that takes no write, as a full disk (the
  // system's 1,7), so a test never writes to the machine's own devices.
  // False where device nodes cannot be made or opened here: the test skips.
  bool MakeFullDevice(std::string_view name) const {
    const std::string path = Path(name);
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return false;
    std::FILE* device = std::fopen(path.c_str(), "wb");
    if (device == nullptr) return false;
    const bool full =
        std::fputc('x', device) == EOF || std::fflush(device) != 0;
    std::fclose(device);
    return full;
  }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in),
                       std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::exists(Path(name), ec);
  }

 private:
  std::string path_;
};

}  // namespace contentscan

#endif  // CONTENTSCAN_TESTS_SUPPORT_TEMP_FOLDER_H_
