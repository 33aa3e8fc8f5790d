/*
 * Runs terpix once: parses the arguments, builds the search settings, reads the keys under those
 * settings, lists the targets and derives the print style. It then searches the targets through
 * SearchInOrder with one HitPrinter per file and turns the outcome into grep's exit status. Keys
 * need the finished settings, and the style needs the target list to know whether a folder was
 * walked. Settings, keys, key texts and style are shared read-only by every file's search, while
 * each search makes its own File and printer. A setup error is one line on standard error and
 * status kTrouble.
 */
#include "terpix/program.h"

#include <atomic>
#include <string_view>

#include "platform/cp1250.h"
#include "platform/file.h"
#include "run/text_search.h"
#include "terpix/options.h"
#include "terpix/ordered_run.h"
#include "terpix/printer.h"
#include "terpix/usage.h"
#include "terpix/walker.h"

namespace seeker::terpix {
namespace {

// The block a file is read in.
constexpr size_t kReadBuffer = 1 << 16;

// Writes each piece to a stdio stream unchanged; the error state of standard output is checked
// once, after all searches, at the end of RunTerpix.
class FileOut : public TextOut {
 public:
  explicit FileOut(std::FILE* f) : f_(f) {}
  void Write(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), f_);
  }

 private:
  std::FILE* f_;
};

// Builds one whole line and writes it in one call: what "a.txt" with reason "No such file" gives
// "terpix: a.txt: No such file", and an empty reason gives "terpix: a.txt", each ended by a
// newline.
void Complain(TextOut& err, std::string_view what, std::string_view reason) {
  std::string line = "terpix: ";
  line.append(what);
  if (!reason.empty()) {
    line += ": ";
    line.append(reason);
  }
  line += '\n';
  err.Write(line);
}

// The system's reason a file failed, in UTF-8.
std::string Reason(const File& file) { return Cp1250ToUtf8(file.Failure()); }

// Opens a target, or says why it cannot.
bool OpenTarget(const Target& target, File& file, TextOut& err) {
  // Standard input is opened under the target's name, so a failure there names it as the output
  // does.
  const bool opened = target.What == Target::Kind::kStandardInput
                          ? file.OpenStandardInput(target.Name, kReadBuffer)
                          : file.OpenRead(target.Name, kReadBuffer);
  if (!opened) Complain(err, target.Name, Reason(file));
  return opened;
}

// The settings: terpix's defaults, then the options and parameter files
// in their order, then the rules. Empty, or the message.
std::string ApplySettings(const Options& opt, TextSearchSettings& settings) {
  // terpix's own defaults come first, so every later option or parameter file overrides them.
  for (const auto& [name, value] :
       {std::pair<std::string_view, std::string>{"CollectionMode", "WordMode"},
        {"SeekingMethod", "AllHits"},
        {"AssociationLimit", std::to_string(kDefaultLimit)}}) {
    if (std::string e = SetSetting(settings, name, value); !e.empty()) {
      return e;
    }
  }
  for (const SettingStep& step : opt.Settings) {
    // A step without a name is a parameter file: its message is returned as it stands, while a
    // setting's message is prefixed with the option that gave it.
    if (step.Name.empty()) {
      if (std::string e = ReadSettingsFile(step.Value, settings); !e.empty()) {
        return e;
      }
      continue;
    }
    if (std::string e = SetSetting(settings, step.Name, step.Value);
        !e.empty()) {
      return step.Option + ": " + e;
    }
  }
  // The rules are checked on the final values, so a bad value from an earlier step passes when a
  // later step replaces it.
  const ParameterSet& params = settings.Params;
  if (params.SeekingMethod != ValueWord::AllHits &&
      params.SeekingMethod != ValueWord::FirstHit) {
    return "SeekingMethod must be AllHits or FirstHit (--first) for terpix";
  }
  if (params.CollectionState != ValueWord::KeyState) {
    return "CollectionState must be KeyState for terpix";
  }
  return CheckSettings(settings);
}

// Reads the keys of the options. Empty, or the message.
std::string ReadKeys(const Options& opt, const TextSearchSettings& settings,
                     KeyList& keys) {
  // Runs after ApplySettings, since each key line or key file is added under the finished
  // settings.
  for (const KeySource& source : opt.Keys) {
    if (!source.FromFile) {
      if (std::string e = keys.AddKeyLine(settings, source.Text); !e.empty()) {
        return e;
      }
      continue;
    }
    File file;
    const bool opened = source.Text == "-"
                            ? file.OpenStandardInput(
                                  std::string(kStandardInputName), kReadBuffer)
                            : file.OpenRead(source.Text, kReadBuffer);
    if (!opened) return source.Text + ": " + Reason(file);
    std::string bytes;
    // A key file is read whole, in blocks of 1 << 16 bytes until Read gives 0, and handed to
    // AddKeyFile at once.
    char block[kReadBuffer];
    for (size_t n; (n = file.Read(block, sizeof block)) > 0;) {
      bytes.append(block, n);
    }
    file.Close();
    if (std::string e = keys.AddKeyFile(settings, bytes); !e.empty()) {
      return source.Text + ": " + e;
    }
  }
  return "";
}

PrintStyle StyleOf(const Options& opt, const TextSearchSettings& settings,
                   const TargetList& targets, const Surroundings& around) {
  PrintStyle style;
  // Line mode comes from the settings, so a parameter file that sets LineMode switches the form as
  // --lines does.
  style.Lines = settings.Params.CollectionMode == ValueWord::LineMode;
  style.Json = opt.Json;
  style.Count = opt.Count;
  style.FilesWithHits = opt.FilesWithHits;
  style.Quiet = opt.Quiet;
  style.Best = opt.Best;
  style.MaxCount = opt.MaxCount;
  style.Output = opt.Output;
  // Names are shown when asked, or by default when more than one operand was given or a folder was
  // walked. `terpix alma a.txt` shows none, while `terpix -r alma d` shows them even if d holds
  // one file.
  style.ShowName = opt.Names == FileNames::kAlways ||
                   (opt.Names == FileNames::kAuto &&
                    (opt.Files.size() > 1 || targets.Walked));
  // JSON never carries colour; auto colours only a terminal with NO_COLOR unset or empty and TERM
  // not dumb.
  style.Color = !opt.Json &&
                (opt.Color == ColorChoice::kAlways ||
                 (opt.Color == ColorChoice::kAuto && around.OutputIsTerminal &&
                  !around.NoColor && !around.DumbTerminal));
  return style;
}

}  // namespace

int RunTerpix(const std::vector<std::string>& args, const Surroundings& around,
              std::FILE* out, std::FILE* err) {
  FileOut err_out(err);
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.Error.empty()) {
    Complain(err_out, parsed.Error, "");
    return kTrouble;
  }
  const Options& opt = parsed.Opt;
  if (opt.Help || opt.Version) {
    const std::string text = opt.Help ? HelpText(kDefaultLimit) : VersionText();
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0 ? kFound : kTrouble;
  }
  TextSearchSettings settings;
  if (std::string e = ApplySettings(opt, settings); !e.empty()) {
    Complain(err_out, e, "");
    return kTrouble;
  }
  KeyList keys;
  if (std::string e = ReadKeys(opt, settings, keys); !e.empty()) {
    Complain(err_out, e, "");
    return kTrouble;
  }
  std::vector<std::string> key_texts;
  // The printers look keys up by Hit.Key in these texts; the vector lives until every search has
  // ended.
  for (int32_t k = 0; k < keys.size(); ++k) {
    key_texts.emplace_back(keys.Text(k));
  }
  const TargetList targets = ListTargets(opt.Files, opt.Recursive);
  // Bad settings or keys are reported even with -m 0, since its early return comes after them;
  // targets are listed then, but none is opened.
  const PrintStyle style = StyleOf(opt, settings, targets, around);
  // grep -m 0 reads nothing and finds nothing.
  if (opt.MaxCount == 0) return kNotFound;

  // Set by a search under -q once its file had a hit, and handed to SearchInOrder.
  std::atomic<bool> stop{false};
  // Called once per target index, possibly from several jobs at once, with that target's own
  // output and error sinks. Apart from stop, it only reads the state it captures.
  auto search = [&](size_t index, TextOut& file_out, TextOut& file_err) {
    const Target& target = targets.Targets[index];
    FileOutcome outcome;
    // A target ListTargets already refused, such as an unreadable folder or a folder named without
    // -r, is reported at its place and counts as a failure.
    if (target.What == Target::Kind::kError) {
      Complain(file_err, target.Name, target.Error);
      outcome.Failed = true;
      return outcome;
    }
    IoFaults faults = around.Faults;
    // Only the file named FaultyFile gets a fault plan, and a copy of it, so each search of that
    // file starts the plan afresh.
    File file(target.Name == around.FaultyFile ? &faults : nullptr);
    if (!OpenTarget(target, file, file_err)) {
      outcome.Failed = true;
      return outcome;
    }
    HitPrinter printer(style, target.Name, key_texts, file_out);
    const SeekOutcome sought = SeekText(settings, keys, file, printer);
    // Finish comes before the error check, so a file that fails while it is read still prints its
    // held hit and its count of what was found.
    printer.Finish();
    file.Close();
    if (!sought.Error.empty()) {
      Complain(file_err, target.Name, sought.Error);
      outcome.Failed = true;
    }
    // Hits are recorded even for a failed file, so -q can still end with kFound.
    outcome.Hits = printer.Reported();
    if (opt.Quiet && outcome.Hits > 0) stop = true;
    return outcome;
  };
  // A positive -j wins; otherwise one job per core.
  const int32_t jobs = opt.Jobs > 0 ? opt.Jobs : around.Cores;
  const RunOutcome run =
      SearchInOrder(targets.Targets.size(), jobs, search, out, err, &stop);
  // Checked after every file has been written, so a failed write of standard output turns any
  // result into kTrouble.
  if (std::ferror(out) != 0) {
    Complain(err_out, "standard output", "write error");
    return kTrouble;
  }
  // With -q a hit wins over a failure: one missing file and one with a hit give 0 with -q and 2
  // without.
  if (opt.Quiet && run.Hits > 0) return kFound;
  if (run.Failed) return kTrouble;
  return run.Hits > 0 ? kFound : kNotFound;
}

}  // namespace seeker::terpix
