#include "content_scan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "analyser.h"
#include "file_identity.h"
#include "short_text.h"
#include "text_file.h"
#include "usage.h"

namespace contentscan {
namespace {

constexpr std::string_view kInputOpenFailure =
    " >> Unable to open Input File for reading...";
constexpr std::string_view kKeysOpenFailure =
    " >> Unable to open Key Collection File for reading...";
constexpr std::string_view kOutputOpenFailure =
    " >> Unable to open Output File for writing...";

constexpr std::string_view kUsageLines[] = {
    "The parameter is missing!",
    "Using the Norvel Content Analyzer:",
    "  !!_NorvelContentAnalysis-.bat <the name of the file to be examined>",
    "  where the depending on the language: -DE, -EN, -FR, -HU, etc., ",
    "    and the file to be examined is a text file of type doc, docx, or txt,",
    "        which should also be placed in this folder.",
    "",
};

constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

constexpr std::string_view kSameAsInput = "the same file as the input file";
constexpr std::string_view kSameAsKeys =
    "the same file as the key collection file";

// Why a file made at path would destroy a file the run reads: the reason,
// or empty when it is none of them.
std::string_view Refusal(const std::string& path,
                         const std::optional<FileIdentity>& input,
                         const std::optional<FileIdentity>& keys) {
  const std::optional<FileIdentity> made = IdentityOfName(path);
  if (SameFile(made, input)) return kSameAsInput;
  if (SameFile(made, keys)) return kSameAsKeys;
  return {};
}

// Makes the log anew, empty.
void MakeLog(LineWriter& log) {
  if (!log.Create(kLogFileName)) {
    FailIo("create", kLogFileName, errno, kOpenFailureStatus);
  }
}

// The log is made before the inputs are opened; it must not be one of the
// files they name.
void CreateLog(LineWriter& log, const std::vector<std::string>& params,
               std::FILE* std_in) {
  if (!params.empty()) {
    const std::optional<FileIdentity> keys =
        params.size() > 1 && !params[1].empty() ? IdentityOfName(params[1])
                                                : IdentityOf(std_in);
    const std::string_view refusal =
        Refusal(kLogFileName, IdentityOfName(params[0]), keys);
    if (!refusal.empty()) {
      FailIoReason("create", kLogFileName, refusal, kOpenFailureStatus);
    }
  }
  MakeLog(log);
}

// The log is made anew, so the blank line held back for open failures is
// not part of the usage text.
void WriteUsage(LineWriter& log) {
  log.Close();
  MakeLog(log);
  for (std::string_view line : kUsageLines) log.WriteLine(line);
  log.Close();
}

// Writes the blank line held back since the log was created, the message
// and an empty line.
void LogOpenFailure(LineWriter& log, std::string_view message) {
  log.WriteLine(" ");
  log.WriteLine(message);
  log.WriteLine("");
  log.Close();
}

// A file that cannot be opened or created: the log's message, and a line
// on standard error naming the file and the system's reason (errno, as
// the failed open left it). Returns the exit status.
int OpenFailure(LineWriter& log, std::string_view message,
                std::string_view operation, const std::string& name) {
  const int error = errno;
  LogOpenFailure(log, message);
  if (name.empty()) {
    ReportFailure(operation, "\"\"", "no file name given");
  } else {
    ReportFailure(operation, name, std::strerror(error));
  }
  return kOpenFailureStatus;
}

// Reads lines until one that is not empty; false when the input ends first.
bool HasNonEmptyLine(LineReader& input) {
  std::string line;
  while (!input.AtEnd()) {
    input.ReadLine(line);
    if (!line.empty()) return true;
  }
  return false;
}

}  // namespace

int ScanAll(LineWriter& log, LineReader& input, LineReader& keys,
            LineWriter& output, LineWriter& console);

int RunContentScan(const std::vector<std::string>& params, std::FILE* std_in,
                   std::FILE* std_out, IoFaults* faults) {
  LineWriter log;
  log.UseFaults(faults);
  CreateLog(log, params, std_in);
  if (params.empty()) {
    WriteUsage(log);
    const std::string_view usage = UsageText();
    std::fwrite(usage.data(), 1, usage.size(), stderr);
    std::fflush(stderr);
    return kUsageStatus;
  }
  // A parameter that is not given is an empty name.
  ShortText names[3];
  for (size_t i = 0; i < 3 && i < params.size(); ++i)
    names[i].Assign(params[i]);
  const std::string input_name(names[0].view());
  const std::string keys_name(names[1].view());
  const std::string output_name(names[2].view());

  LineReader input;
  input.UseFaults(faults);
  if (!input.Open(input_name)) {
    return OpenFailure(log, kInputOpenFailure, "open", input_name);
  }
  LineReader keys;
  keys.UseFaults(faults);
  if (keys_name.empty()) {
    keys.Attach(std_in, kStandardInput);
  } else if (!keys.Open(keys_name)) {
    return OpenFailure(log, kKeysOpenFailure, "open", keys_name);
  }
  LineWriter output;
  output.UseFaults(faults);
  if (output_name.empty()) {
    output.Attach(std_out, kStandardOutput);
  } else if (const std::string_view refusal =
                 Refusal(output_name, input.Identity(), keys.Identity());
             !refusal.empty()) {
    // Made over a file being read, the output would empty it: refused as
    // an output that cannot be created, nothing emptied.
    LogOpenFailure(log, kOutputOpenFailure);
    ReportFailure("create", output_name, refusal);
    return kOpenFailureStatus;
  } else if (!output.Create(output_name)) {
    return OpenFailure(log, kOutputOpenFailure, "create", output_name);
  }
  LineWriter console;
  console.UseFaults(faults);
  console.Attach(std_out, kStandardOutput);

  // A line is held whole; one too long for the memory ends the run with
  // what was written kept.
  try {
    return ScanAll(log, input, keys, output, console);
  } catch (const std::bad_alloc&) {
    output.Close();
    console.Close();
    std::fprintf(stderr,
                 "contentscan: a line of %s is too long to be held in memory\n",
                 input.Name().c_str());
    return kLineTooLongStatus;
  }
}

int ScanAll(LineWriter& log, LineReader& input, LineReader& keys,
            LineWriter& output, LineWriter& console) {
  if (!HasNonEmptyLine(input)) {
    console.WriteLine(kInputEmptyNotice);
    console.Close();
    output.Close();
    WriteUsage(log);
    return 0;
  }
  // The main loop reads the input again from its first line.
  input.Rewind();
  AnalyserState state;
  RunMainLoop(state, input, keys, output, console);
  output.Close();
  console.Close();
  keys.Close();
  input.Close();
  log.Close();
  return 0;
}

}  // namespace contentscan
