// The command line of terpix, read the way grep reads its own: options and
// operands in any order (`--` ends the options), short options combined
// (`-rHc`, `-j4`, `-e KEY`, `-eKEY`), long options with `--name=value` or
// `--name value`, and any unique beginning of a long option's name. The
// first operand is the key unless a key came with -e or -f.
//
// The settings of the search are kept as steps, in the order the command
// line gives them, so that a parameter file read by `--ini` takes its place
// among the options: what comes after it overrides it. The steps name the
// parameter file's settings; their value words are checked where they are
// applied, numbers here, so that a wrong number names its option.
#ifndef SEEKER_TERPIX_OPTIONS_H_
#define SEEKER_TERPIX_OPTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

namespace seeker::terpix {

// Where a key comes from: one command-line key (-e, or the first operand),
// or a key file (-f).
struct KeySource {
  bool FromFile = false;
  std::string Text;  // the key, or the key file's name
};

// One setting, by the parameter file's name, or the parameter file itself
// (`Name` empty, `Value` the file's name).
struct SettingStep {
  std::string Option;  // as the user wrote it, for messages: "--limit"
  std::string Name;    // "AssociationLimit"
  std::string Value;   // "80"
};

enum class ColorChoice { kAuto, kAlways, kNever };
enum class FileNames { kAuto, kAlways, kNever };
// What the words and lines are written in: UTF-8 (the default), Windows-1250,
// or each file's own encoding, its bytes as they stand.
enum class OutputEncoding { kUtf8, kWindows1250, kInput };

struct Options {
  std::vector<KeySource> Keys;
  std::vector<std::string> Files;  // "-" is standard input; none: the same
  std::vector<SettingStep> Settings;
  bool Recursive = false;
  FileNames Names = FileNames::kAuto;
  bool Json = false;
  bool Count = false;
  bool FilesWithHits = false;
  bool Quiet = false;
  bool Best = false;
  int64_t MaxCount = -1;  // -1: no limit
  int32_t Jobs = 0;       // 0: one per core
  ColorChoice Color = ColorChoice::kAuto;
  OutputEncoding Output = OutputEncoding::kUtf8;
  bool Help = false;
  bool Version = false;
};

// The options, or one English line saying what is wrong, naming the option
// ("--limit: 101 is not in the range 0 to 100").
struct ParsedOptions {
  Options Opt;
  std::string Error;
};

// Reads the arguments after the program's name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The highest -j accepted: more threads than this would only wait.
inline constexpr int32_t kMaxJobs = 256;

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_OPTIONS_H_
