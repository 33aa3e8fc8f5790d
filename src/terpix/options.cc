/*
 * Parses a grep-style terpix command line into Options. A table ties each option's long name,
 * optional one-letter form and argument kind to an Id. ParseOptions walks the arguments: it
 * resolves long options, abbreviations included, through FindLong and combined short letters
 * through FindShort, and hands each option with its value to Apply. Apply either sets an Options
 * field or appends a named setting pair. Words that are not options, and everything after "--",
 * are operands: the first one becomes the key when no -e or -f was given, and the rest become
 * files. The first error stops parsing and is returned in Error.
 */
#include "terpix/options.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace seeker::terpix {
namespace {

// Only --color and --colour take kOptional. Their value comes only after "=", never from the next
// argument, so a bare --color has an empty value.
enum class Arg { kNone, kRequired, kOptional };

enum class Id {
  kKey,
  kKeyFile,
  kRecursive,
  kWithFileName,
  kNoFileName,
  kLimit,
  kMethod,
  kConversion,
  kAlphabet,
  kPreFilter,
  kMinLength,
  kFrames,
  kFrameSeeking,
  kFirst,
  kLines,
  kEncoding,
  kOutputEncoding,
  kColor,
  kJson,
  kCount,
  kFilesWithHits,
  kQuiet,
  kMaxCount,
  kBest,
  kJobs,
  kIni,
  kHelp,
  kVersion,
};

// Several rows may share an Id, giving grep's spelling and terpix's spelling of the same option.
struct OptionForm {
  std::string_view Long;  // without "--"
  char Short;             // 0: long form only
  Arg Takes;
  Id What;
};

// grep's own names where grep has the option (--regexp, --file,
// --files-with-matches, --silent), beside terpix's.
constexpr std::array<OptionForm, 33> kOptions{{
    {"regexp", 'e', Arg::kRequired, Id::kKey},
    {"file", 'f', Arg::kRequired, Id::kKeyFile},
    {"recursive", 'r', Arg::kNone, Id::kRecursive},
    {"with-filename", 'H', Arg::kNone, Id::kWithFileName},
    {"no-filename", 'h', Arg::kNone, Id::kNoFileName},
    {"limit", 0, Arg::kRequired, Id::kLimit},
    {"method", 'm', Arg::kRequired, Id::kMethod},
    {"conversion", 0, Arg::kRequired, Id::kConversion},
    {"alphabet", 0, Arg::kRequired, Id::kAlphabet},
    {"prefilter", 0, Arg::kRequired, Id::kPreFilter},
    {"min-length", 0, Arg::kRequired, Id::kMinLength},
    {"frames", 0, Arg::kRequired, Id::kFrames},
    {"frame-seeking", 0, Arg::kRequired, Id::kFrameSeeking},
    {"first", 0, Arg::kNone, Id::kFirst},
    {"lines", 0, Arg::kNone, Id::kLines},
    {"encoding", 0, Arg::kRequired, Id::kEncoding},
    {"output-encoding", 0, Arg::kRequired, Id::kOutputEncoding},
    {"color", 0, Arg::kOptional, Id::kColor},
    {"colour", 0, Arg::kOptional, Id::kColor},
    {"json", 0, Arg::kNone, Id::kJson},
    {"count", 'c', Arg::kNone, Id::kCount},
    {"files-with-hits", 'l', Arg::kNone, Id::kFilesWithHits},
    {"files-with-matches", 0, Arg::kNone, Id::kFilesWithHits},
    {"quiet", 'q', Arg::kNone, Id::kQuiet},
    {"silent", 0, Arg::kNone, Id::kQuiet},
    {"max-count", 0, Arg::kRequired, Id::kMaxCount},
    {"best", 0, Arg::kNone, Id::kBest},
    {"jobs", 'j', Arg::kRequired, Id::kJobs},
    {"ini", 0, Arg::kRequired, Id::kIni},
    {"help", 0, Arg::kNone, Id::kHelp},
    {"version", 'V', Arg::kNone, Id::kVersion},
    {"with-file-name", 0, Arg::kNone, Id::kWithFileName},
    {"no-file-name", 0, Arg::kNone, Id::kNoFileName},
}};

// Returns the first row with this letter, or nullptr when there is none.
const OptionForm* FindShort(char c) {
  for (const OptionForm& form : kOptions) {
    if (form.Short == c) return &form;
  }
  return nullptr;
}

// The long option `name` names: itself, or the only one it begins. `error`
// says why there is none.
const OptionForm* FindLong(std::string_view name, std::string& error) {
  // Prefix matches conflict only when they differ in Id. "--col" matches both color and colour,
  // which share an Id, and resolves to color. "--f" matches file, frames and others with different
  // Ids, so it is ambiguous.
  const OptionForm* found = nullptr;
  bool ambiguous = false;
  for (const OptionForm& form : kOptions) {
    if (form.Long == name) return &form;
    if (form.Long.starts_with(name)) {
      if (found != nullptr && found->What != form.What) ambiguous = true;
      if (found == nullptr) found = &form;
    }
  }
  // An empty name, as in "--=x", is a prefix of every option, so it is rejected here as unknown.
  if (found == nullptr || name.empty()) {
    error = "unknown option '--" + std::string(name) +
            "' (terpix --help lists the options)";
    return nullptr;
  }
  if (ambiguous) {
    error = "option '--" + std::string(name) + "' is ambiguous";
    return nullptr;
  }
  return found;
}

// A whole number of decimal digits within [low, high]; else an error that
// names the option and its range.
bool ReadNumber(std::string_view option, std::string_view text, int64_t low,
                int64_t high, int64_t& value, std::string& error) {
  // At most 18 digits fit in int64_t without overflow, since 10^18 is below 2^63. Leading zeros
  // pass, so "007" reads as 7; a sign or an empty text fails.
  value = 0;
  bool ok = !text.empty() && text.size() <= 18;
  for (char c : text) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    value = value * 10 + (c - '0');
  }
  if (ok && value >= low && value <= high) return true;
  error = std::string(option) + ": '" + std::string(text) +
          "' is not a number in the range " + std::to_string(low) + " to " +
          std::to_string(high);
  return false;
}

// Applies one option with its value (empty when it takes none).
bool Apply(const OptionForm& form, std::string_view written,
           const std::string& value, Options& opt, std::string& error) {
  // The spelling recorded here is the full one, "--limit" even when "--lim" was typed, or "-m".
  const std::string option(written);
  // A setting stores the value as typed, not as read: "--limit 050" passes the text "050".
  auto setting = [&](std::string_view name, std::string_view text) {
    opt.Settings.push_back({option, std::string(name), std::string(text)});
  };
  int64_t number = 0;
  switch (form.What) {
    case Id::kKey:
      opt.Keys.push_back({false, value});
      return true;
    case Id::kKeyFile:
      opt.Keys.push_back({true, value});
      return true;
    case Id::kRecursive:
      opt.Recursive = true;
      return true;
    case Id::kWithFileName:
      opt.Names = FileNames::kAlways;
      return true;
    case Id::kNoFileName:
      opt.Names = FileNames::kNever;
      return true;
    case Id::kLimit:
      // The number read is used only for the range check and is not kept.
      if (!ReadNumber(option, value, 0, 100, number, error)) return false;
      setting("AssociationLimit", value);
      return true;
    case Id::kMethod:
      setting("CompareMethod", value);
      return true;
    case Id::kConversion:
      setting("Conversion", value);
      return true;
    case Id::kAlphabet:
      setting("Alphabet", value);
      return true;
    case Id::kPreFilter:
      setting("PreFilter", value);
      return true;
    case Id::kMinLength:
      if (!ReadNumber(option, value, 1, 255, number, error)) return false;
      setting("MinWordLength", value);
      return true;
    case Id::kFrames:
      if (!ReadNumber(option, value, 1, 999, number, error)) return false;
      // --frames adds two settings in this order: WordChecking first, then FrameFactor.
      setting("WordChecking", "FrameUsage");
      setting("FrameFactor", value);
      return true;
    case Id::kFrameSeeking:
      setting("FrameSeeking", value);
      return true;
    case Id::kFirst:
      setting("SeekingMethod", "FirstHit");
      return true;
    case Id::kLines:
      setting("CollectionMode", "LineMode");
      return true;
    case Id::kEncoding:
      if (value == "auto") {
        setting("TextEncoding", "Auto");
      } else if (value == "utf8" || value == "utf-8") {
        setting("TextEncoding", "UTF8");
      } else if (value == "windows1250" || value == "windows-1250" ||
                 value == "cp1250") {
        setting("TextEncoding", "Windows1250");
      } else {
        error = option + ": '" + value + "' is none of auto, utf8, windows1250";
        return false;
      }
      return true;
    case Id::kOutputEncoding:
      if (value == "utf8" || value == "utf-8") {
        opt.Output = OutputEncoding::kUtf8;
      } else if (value == "windows1250" || value == "windows-1250" ||
                 value == "cp1250") {
        opt.Output = OutputEncoding::kWindows1250;
      } else if (value == "input") {
        opt.Output = OutputEncoding::kInput;
      } else {
        error =
            option + ": '" + value + "' is none of utf8, windows1250, input";
        return false;
      }
      return true;
    case Id::kColor:
      // A bare --color, which has an empty value, means auto.
      if (value.empty() || value == "auto" || value == "tty" ||
          value == "if-tty") {
        opt.Color = ColorChoice::kAuto;
      } else if (value == "always" || value == "yes" || value == "force") {
        opt.Color = ColorChoice::kAlways;
      } else if (value == "never" || value == "no" || value == "none") {
        opt.Color = ColorChoice::kNever;
      } else {
        error = option + ": '" + value + "' is none of auto, always, never";
        return false;
      }
      return true;
    case Id::kJson:
      opt.Json = true;
      return true;
    case Id::kCount:
      opt.Count = true;
      return true;
    case Id::kFilesWithHits:
      opt.FilesWithHits = true;
      return true;
    case Id::kQuiet:
      opt.Quiet = true;
      return true;
    case Id::kMaxCount:
      // 0 is accepted here.
      if (!ReadNumber(option, value, 0, INT64_C(999999999999), number, error)) {
        return false;
      }
      opt.MaxCount = number;
      return true;
    case Id::kBest:
      opt.Best = true;
      return true;
    case Id::kJobs:
      if (!ReadNumber(option, value, 1, kMaxJobs, number, error)) return false;
      opt.Jobs = static_cast<int32_t>(number);
      return true;
    case Id::kIni:
      // Unlike every other setting, this one has an empty name.
      opt.Settings.push_back({option, "", value});
      return true;
    case Id::kHelp:
      opt.Help = true;
      return true;
    case Id::kVersion:
      opt.Version = true;
      return true;
  }
  // This is reached only if form.What holds a value that no case names.
  return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& opt = parsed.Opt;
  std::string& error = parsed.Error;
  std::vector<std::string> operands;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", or any argument not starting with '-', is an operand. After "--" every argument
    // is an operand, including ones that begin with '-'.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::string_view body = std::string_view(arg).substr(2);
      // The name ends at the first '='. "--lim=50" gives the name "lim", which resolves to limit,
      // and the value "50".
      const size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      const OptionForm* form = FindLong(name, error);
      // FindLong has already written the error.
      if (form == nullptr) return parsed;
      const std::string written = "--" + std::string(form->Long);
      std::string value;
      if (equals != std::string_view::npos) {
        if (form->Takes == Arg::kNone) {
          error = "option '" + written + "' takes no value";
          return parsed;
        }
        value = std::string(body.substr(equals + 1));
      } else if (form->Takes == Arg::kRequired) {
        if (i + 1 == args.size()) {
          error = "option '" + written + "' needs a value";
          return parsed;
        }
        value = args[++i];
      }
      if (!Apply(*form, written, value, opt, error)) return parsed;
      continue;
    }
    // Short options, combined: each takes the rest of the argument, or the
    // next argument, as its value when it needs one.
    for (size_t k = 1; k < arg.size(); ++k) {
      const OptionForm* form = FindShort(arg[k]);
      const std::string written = std::string("-") + arg[k];
      if (form == nullptr) {
        error = "unknown option '" + written +
                "' (terpix --help lists the options)";
        return parsed;
      }
      std::string value;
      // No short option is kOptional, so only kRequired letters take a value; all others get an
      // empty one.
      if (form->Takes == Arg::kRequired) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          error = "option '" + written + "' needs a value";
          return parsed;
        }
        // A letter that takes a value ends the cluster. "-qj2" is -q, then -j with the value "2".
        k = arg.size();
      }
      // On failure, the options applied so far stay in parsed.Opt next to the error.
      if (!Apply(*form, written, value, opt, error)) return parsed;
    }
  }
  // Help and version need no key, so "terpix --help" parses without error.
  if (opt.Help || opt.Version) return parsed;
  size_t first_file = 0;
  // "terpix alma a.txt b.txt" gives the key alma and the files a.txt and b.txt. When -e or -f is
  // given, every operand is a file, and the file list may stay empty.
  if (opt.Keys.empty()) {
    if (operands.empty()) {
      error = "no key given (terpix KEY [FILE...]; terpix --help for more)";
      return parsed;
    }
    opt.Keys.push_back({false, operands[0]});
    first_file = 1;
  }
  opt.Files.assign(operands.begin() + static_cast<std::ptrdiff_t>(first_file),
                   operands.end());
  return parsed;
}

}  // namespace seeker::terpix
