// The text search alone, for the bench: seeks the keys of a key file in a
// sample with SeekText and prints the number of hits, so that its CPU
// seconds can be set beside those of TERPIX4X with the same settings in
// WordMode.
//
// usage: seek_text KEYFILE SAMPLE [NAME=VALUE ...]
//   settings by their TERPIX4.INI names, after CollectionMode=WordMode
//
// Built against the libraries of a Release build in build-rel:
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
//   -DBUILD_TESTING=OFF cmake --build build-rel --target seeker_run
//   g++ -std=c++20 -O2 -flto=auto -Isrc bench/seek_text.cc
//   build-rel/libseeker_run.a \
//     build-rel/libseeker_backward.a build-rel/libseeker_search.a \
//     build-rel/libseeker_assoc.a build-rel/libseeker_params.a \
//     build-rel/libseeker_text.a build-rel/libseeker_platform.a -o
//     build-rel/seek_text
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "run/text_search.h"

namespace {

class Count : public seeker::HitSink {
 public:
  bool Take(const seeker::Hit& hit) override {
    ++hits;
    bytes += static_cast<uint64_t>(hit.Word.size());
    return true;
  }
  uint64_t hits = 0;
  uint64_t bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: seek_text KEYFILE SAMPLE [NAME=VALUE ...]\n";
    return 2;
  }
  seeker::TextSearchSettings settings;
  settings.Params.CollectionMode = seeker::ValueWord::WordMode;
  for (int i = 3; i < argc; ++i) {
    const std::string setting = argv[i];
    const size_t equals = setting.find('=');
    const std::string error =
        equals == std::string::npos
            ? "no = in " + setting
            : seeker::SetSetting(settings, setting.substr(0, equals),
                                 setting.substr(equals + 1));
    if (!error.empty()) {
      std::cerr << "seek_text: " << error << "\n";
      return 2;
    }
  }
  std::ifstream key_file(argv[1], std::ios::binary);
  std::stringstream key_bytes;
  key_bytes << key_file.rdbuf();
  seeker::KeyList keys;
  if (std::string error = keys.AddKeyFile(settings, key_bytes.str());
      !error.empty()) {
    std::cerr << "seek_text: " << error << "\n";
    return 2;
  }
  seeker::File sample;
  if (!sample.OpenRead(argv[2])) {
    std::cerr << "seek_text: " << argv[2] << ": " << sample.Failure() << "\n";
    return 2;
  }
  Count count;
  const seeker::SeekOutcome outcome =
      seeker::SeekText(settings, keys, sample, count);
  if (!outcome.Error.empty()) {
    std::cerr << "seek_text: " << outcome.Error << "\n";
    return 2;
  }
  std::cout << keys.size() << " keys, " << count.hits << " hits, "
            << count.bytes << " bytes of words\n";
  return 0;
}
