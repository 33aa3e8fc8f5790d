/*
 * Checks ParseOptions against a table of command lines. Each case gives the arguments and either
 * Describe's one-line summary of the parsed Options or "error: " followed by the error text.
 * Describe writes keys, files and setting steps in their stored order, then the flags in a fixed
 * order of its own. So a case checks the order of keys, files and settings, but not the order in
 * which the flags were written.
 */
#include "terpix/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace seeker::terpix {
namespace {

// The parsed options in one line, so that a table can say what it wants.
std::string Describe(const Options& opt) {
  // Only values that differ from the defaults are written, so an empty summary means nothing was
  // set. The default file-name choice, colour and output encoding, MaxCount -1 and Jobs 0 all
  // print nothing.
  std::ostringstream out;
  for (const KeySource& key : opt.Keys) {
    out << (key.FromFile ? "keyfile=" : "key=") << key.Text << " ";
  }
  for (const std::string& file : opt.Files) out << "file=" << file << " ";
  for (const SettingStep& step : opt.Settings) {
    // A step with no Name is the --ini file itself, shown as ini=FILE. Every other step shows
    // Name=Value and, in parentheses, its Option. For an abbreviation such as --lim, that Option
    // is the full --limit.
    if (step.Name.empty()) {
      out << "ini=" << step.Value << " ";
    } else {
      out << step.Name << "=" << step.Value << "(" << step.Option << ") ";
    }
  }
  // Flags come out in this fixed order whatever the command line's order, so -qlh is described as
  // "-h -l -q".
  if (opt.Recursive) out << "-r ";
  if (opt.Names == FileNames::kAlways) out << "-H ";
  if (opt.Names == FileNames::kNever) out << "-h ";
  if (opt.Json) out << "json ";
  if (opt.Count) out << "count ";
  if (opt.FilesWithHits) out << "-l ";
  if (opt.Quiet) out << "-q ";
  if (opt.Best) out << "best ";
  // The test is >= 0 rather than a comparison with the default, so --max-count=0 still shows as
  // max=0.
  if (opt.MaxCount >= 0) out << "max=" << opt.MaxCount << " ";
  if (opt.Jobs != 0) out << "jobs=" << opt.Jobs << " ";
  if (opt.Color == ColorChoice::kAlways) out << "color=always ";
  if (opt.Color == ColorChoice::kNever) out << "color=never ";
  if (opt.Output == OutputEncoding::kWindows1250) out << "out=1250 ";
  if (opt.Output == OutputEncoding::kInput) out << "out=input ";
  if (opt.Help) out << "help ";
  if (opt.Version) out << "version ";
  std::string text = out.str();
  // Drops the trailing space. An empty summary has none, so nothing is removed.
  if (!text.empty()) text.pop_back();
  return text;
}

struct Case {
  std::vector<std::string> Args;
  std::string Want;  // Describe of the options, or "error: " + the error
};

TEST(ParseOptions, ReadsTheCommandLineAsGrepDoes) {
  // Worked cases: -rj4 reads r as a flag and j with 4 glued on. In "-e -x", -x is the key even
  // though it begins with a dash. --frames 120 gives two steps, WordChecking=FrameUsage and
  // FrameFactor=120, both named --frames. A bare --color after --color=always leaves the default.
  // --version with an operand yields no key. --f begins several long names and is ambiguous, while
  // --lim and --col are unique. "--limit=" is a range error on '', not a missing value.
  const std::vector<Case> cases = {
      // The first operand is the key, the others are files.
      {{"alma"}, "key=alma"},
      {{"alma", "a.txt", "-", "b.txt"},
       "key=alma file=a.txt file=- file=b.txt"},
      // With -e or -f every operand is a file.
      {{"-e", "alma", "-e", "körte", "a.txt"}, "key=alma key=körte file=a.txt"},
      {{"-ealma", "-fkeys.txt", "a.txt"},
       "key=alma keyfile=keys.txt file=a.txt"},
      {{"--regexp=alma", "--file", "k.txt"}, "key=alma keyfile=k.txt"},
      // Options after operands, combined short options, values glued on.
      {{"alma", "dir", "-rHc"}, "key=alma file=dir -r -H count"},
      {{"-rj4", "alma"}, "key=alma -r jobs=4"},
      {{"-j", "2", "alma"}, "key=alma jobs=2"},
      {{"-qlh", "alma"}, "key=alma -h -l -q"},
      // "--" ends the options: what follows is a key or a file.
      {{"--", "-alma", "-r"}, "key=-alma file=-r"},
      {{"-e", "-x", "--", "-q"}, "key=-x file=-q"},
      // The settings, in the order given, with --ini among them.
      {{"--limit", "85", "-m", "Associative", "alma"},
       "key=alma AssociationLimit=85(--limit) CompareMethod=Associative(-m)"},
      {{"--limit=0", "--method=SubString", "alma"},
       "key=alma AssociationLimit=0(--limit) "
       "CompareMethod=SubString(--method)"},
      {{"--ini", "T.INI", "--limit", "90", "alma"},
       "key=alma ini=T.INI AssociationLimit=90(--limit)"},
      {{"--first", "--lines", "alma"},
       "key=alma SeekingMethod=FirstHit(--first) "
       "CollectionMode=LineMode(--lines)"},
      {{"--frames", "120", "--frame-seeking=MaxFrame", "alma"},
       "key=alma WordChecking=FrameUsage(--frames) FrameFactor=120(--frames) "
       "FrameSeeking=MaxFrame(--frame-seeking)"},
      {{"--conversion", "None", "--alphabet", "Extended", "--prefilter",
        "NoFilter", "--min-length", "255", "alma"},
       "key=alma Conversion=None(--conversion) Alphabet=Extended(--alphabet) "
       "PreFilter=NoFilter(--prefilter) MinWordLength=255(--min-length)"},
      {{"--encoding", "utf8", "--encoding=windows1250", "--encoding", "auto",
        "alma"},
       "key=alma TextEncoding=UTF8(--encoding) "
       "TextEncoding=Windows1250(--encoding) TextEncoding=Auto(--encoding)"},
      // Output choices.
      {{"--json", "--best", "--max-count", "3", "alma"},
       "key=alma json best max=3"},
      {{"--max-count=0", "alma"}, "key=alma max=0"},
      {{"--color=always", "alma"}, "key=alma color=always"},
      {{"--colour=never", "alma"}, "key=alma color=never"},
      {{"--color=always", "--color", "alma"}, "key=alma"},
      {{"--output-encoding", "windows1250", "alma"}, "key=alma out=1250"},
      {{"--output-encoding=input", "alma"}, "key=alma out=input"},
      {{"--no-filename", "--with-filename", "alma"}, "key=alma -H"},
      {{"--files-with-matches", "--silent", "alma"}, "key=alma -l -q"},
      // A unique beginning of a long option's name is that option.
      {{"--lim", "75", "--rec", "--js", "alma"},
       "key=alma AssociationLimit=75(--limit) -r json"},
      {{"--col=never", "alma"}, "key=alma color=never"},
      // --help and --version need no key.
      {{"--help"}, "help"},
      {{"-V"}, "version"},
      {{"--version", "alma"}, "version"},
      // Errors name the option and, for a number, its range.
      {{},
       "error: no key given (terpix KEY [FILE...]; terpix --help for more)"},
      {{"-r"},
       "error: no key given (terpix KEY [FILE...]; terpix --help for more)"},
      {{"--limit", "101", "alma"},
       "error: --limit: '101' is not a number in the range 0 to 100"},
      {{"--limit=-1", "alma"},
       "error: --limit: '-1' is not a number in the range 0 to 100"},
      {{"--limit", "8O", "alma"},
       "error: --limit: '8O' is not a number in the range 0 to 100"},
      {{"--limit=", "alma"},
       "error: --limit: '' is not a number in the range 0 to 100"},
      {{"--min-length", "0", "alma"},
       "error: --min-length: '0' is not a number in the range 1 to 255"},
      {{"--frames", "1000", "alma"},
       "error: --frames: '1000' is not a number in the range 1 to 999"},
      {{"-j0", "alma"}, "error: -j: '0' is not a number in the range 1 to 256"},
      {{"--jobs=257", "alma"},
       "error: --jobs: '257' is not a number in the range 1 to 256"},
      {{"--max-count", "x", "alma"},
       "error: --max-count: 'x' is not a number in the range 0 to "
       "999999999999"},
      {{"--limit"}, "error: option '--limit' needs a value"},
      {{"alma", "-e"}, "error: option '-e' needs a value"},
      {{"--json=yes", "alma"}, "error: option '--json' takes no value"},
      {{"--frobnicate", "alma"},
       "error: unknown option '--frobnicate' (terpix --help lists the "
       "options)"},
      {{"-x", "alma"},
       "error: unknown option '-x' (terpix --help lists the options)"},
      {{"--f", "alma"}, "error: option '--f' is ambiguous"},
      {{"--color=sometimes", "alma"},
       "error: --color: 'sometimes' is none of auto, always, never"},
      {{"--encoding", "latin2", "alma"},
       "error: --encoding: 'latin2' is none of auto, utf8, windows1250"},
      {{"--output-encoding", "utf16", "alma"},
       "error: --output-encoding: 'utf16' is none of utf8, windows1250, "
       "input"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.Args);
    // Errors take precedence: when Error is set the Options are not described, so an error case
    // checks only the message.
    const std::string got =
        parsed.Error.empty() ? Describe(parsed.Opt) : "error: " + parsed.Error;
    // The arguments are joined back into a command line, so a failing case names the command it
    // came from.
    std::string args;
    for (const std::string& arg : c.Args) args += " " + arg;
    EXPECT_EQ(got, c.Want) << "terpix" << args;
  }
}

}  // namespace
}  // namespace seeker::terpix
