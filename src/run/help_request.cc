/*
 * Tries the help program at each place HelpProgramPlaces lists, in order, through the host, and
 * stops at the first that starts. When none starts, it builds the box lines in order: the heading,
 * each folder looked in, the PATH line, then the manual part from AddManual, which probes the real
 * file system under the install prefix. The lines are appended to the run's message buffer, joined
 * by CR LF with none after the last, and the buffer is shown as one information box.
 */
#include "run/help_request.h"

#include "platform/file.h"

namespace seeker {

namespace {

// "Nem található a súgóprogram (TERPIX4X_HLP). Keresve:"
constexpr std::string_view kNotFound =
    ">> Nem tal\xE1"
    "lhat\xF3"
    " a s\xFAg\xF3"
    "program (TERPIX4X_HLP). Keresve:";
// "a PATH mappáiban"
constexpr std::string_view kOnPath =
    "a PATH mapp\xE1"
    "iban";
// "A kézikönyv:"
constexpr std::string_view kManual =
    "   A k\xE9"
    "zik\xF6"
    "nyv:";
// "nincs telepítve, keresve: ... ; a forrásban:"
constexpr std::string_view kNotInstalled =
    "nincs telep\xED"
    "tve, keresve:";
constexpr std::string_view kInSources =
    "a forr\xE1"
    "sban: docs/manual.md, docs/man/TERPIX4X.1";

constexpr std::string_view kIndent = "      ";

std::string Join(std::string_view folder, char separator,
                 std::string_view name) {
  return std::string(folder) + separator + std::string(name);
}

// A file counts as present only when File can open it for reading.
bool Readable(const std::string& path) {
  File probe;
  return probe.OpenRead(path);
}

std::string Quoted(std::string_view text) {
  return std::string(kIndent) + "\"" + std::string(text) + "\"";
}

// Where the manual lies under the prefix, or where it was looked for.
void AddManual(std::vector<std::string>& lines, const std::string& prefix,
               char separator) {
  lines.emplace_back(kManual);
  const std::string share = Join(prefix, separator, "share");
  const std::string docs =
      Join(Join(share, separator, "doc"), separator, "terpix");
  const std::string text = Join(docs, separator, "manual.md");
  const std::string page =
      Join(Join(Join(share, separator, "man"), separator, "man1"), separator,
           "TERPIX4X.1");
  const bool has_text = !prefix.empty() && Readable(text);
  // The compressed page is tried first, then the plain one; either is named by the command "man
  // TERPIX4X", not by its path.
  const bool has_page =
      !prefix.empty() && (Readable(page + ".gz") || Readable(page));
  if (has_text) lines.push_back(Quoted(text));
  if (has_page) lines.push_back(std::string(kIndent) + "man TERPIX4X");
  if (has_text || has_page) return;
  // With no prefix there is no install folder to name, so only the sources line follows the manual
  // heading.
  if (!prefix.empty()) {
    lines.push_back(std::string(kIndent) + std::string(kNotInstalled));
    lines.push_back(Quoted(docs));
  }
  lines.push_back(std::string(kIndent) + std::string(kInSources));
}

}  // namespace

std::string InstallPrefix(std::string_view folder, char separator) {
  // Under the root alone there is no prefix to speak of.
  const size_t cut = folder.find_last_of(separator);
  // Example: "/usr/local/bin" cuts at 10 and gives "/usr/local"; "/bin" cuts at 0 and gives empty,
  // as does a folder with no separator.
  if (cut == std::string_view::npos || cut == 0) return "";
  return std::string(folder.substr(0, cut));
}

std::vector<std::string> HelpProgramPlaces(std::string_view folder,
                                           char separator) {
  std::vector<std::string> places;
  if (!folder.empty()) {
    places.push_back(Join(folder, separator, kHelpProgram));
    const std::string prefix = InstallPrefix(folder, separator);
    if (!prefix.empty()) {
      const std::string lib =
          Join(Join(prefix, separator, "lib"), separator, "terpix");
      places.push_back(Join(lib, separator, kHelpProgram));
    }
  }
  // The bare name always comes last, so the caller can treat every earlier entry as folder,
  // separator and name.
  places.emplace_back(kHelpProgram);
  return places;
}

void StartHelpProgram(RunContext& ctx) {
  const std::string folder = ctx.Host.ProgramFolder();
  const char separator = ctx.Host.PathSeparator();
  const std::vector<std::string> places = HelpProgramPlaces(folder, separator);
  for (const std::string& place : places) {
    if (ctx.Host.StartProgram(place)) return;
  }
  // The folders looked in, then where the manual is.
  std::vector<std::string> lines{std::string(kNotFound)};
  // The length of the separator plus the name, 1 + 16 = 17; cutting it off a place leaves its
  // folder, so "/opt/t/bin/TERPIX4X_HLP.exe" gives "/opt/t/bin".
  const size_t name = std::string_view(kHelpProgram).size() + 1;
  // The last place is the bare name, which has no folder and is covered by the PATH line; stopping
  // before it also keeps the cut above within the string.
  for (size_t i = 0; i + 1 < places.size(); ++i) {
    lines.push_back(Quoted(places[i].substr(0, places[i].size() - name)));
  }
  lines.push_back(std::string(kIndent) + std::string(kOnPath));
  AddManual(lines, InstallPrefix(folder, separator), separator);
  MessageBuffer& box = ctx.Messages;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Separators go only between lines, so the box text has no line end after its last line.
    if (i > 0) box.AppendText("\r\n");
    box.AppendText(lines[i]);
  }
  box.ShowMessageBox(ctx.Host, "Information");
}

}  // namespace seeker
