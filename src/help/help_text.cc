/*
 * Finds the installed manual of TERPIX4X from the program's folder and builds the help text.
 * FindManual derives the share folder through HelpInstallPrefix and fills ManualFiles. HelpText
 * then appends what was found, or where it looked, to the usage text. WriteHelpFile puts that text
 * into a file.
 */
#include "help/help_text.h"

#include <system_error>

#include "platform/file.h"
#include "run/usage.h"

namespace seeker {

namespace {

// Gives the path only for an existing regular file; a folder of that name, or an error, gives an
// empty path, and the error_code form does not throw.
std::filesystem::path Existing(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error)
             ? path
             : std::filesystem::path();
}

// Paths are shown in UTF-8 whatever the system's own encoding of names.
std::string Shown(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  // Copies the char8_t units byte for byte into a plain string.
  return std::string(text.begin(), text.end());
}

}  // namespace

std::filesystem::path HelpInstallPrefix(
    const std::filesystem::path& program_folder) {
  std::filesystem::path folder = program_folder.lexically_normal();
  // A trailing slash leaves an empty last name, as for "lib/terpix/"; it is dropped so that
  // "terpix" is seen.
  if (folder.filename().empty()) folder = folder.parent_path();  // "bin/"
  const std::filesystem::path parent = folder.parent_path();
  // /usr/lib/terpix gives /usr, and /usr/bin gives /usr as well, through the one-up branch.
  if (folder.filename() == "terpix" && parent.filename() == "lib") {
    return parent.parent_path();
  }
  return parent;
}

ManualFiles FindManual(const std::filesystem::path& program_folder) {
  ManualFiles manual;
  manual.Share = HelpInstallPrefix(program_folder) / "share";
  const std::filesystem::path page =
      manual.Share / "man" / "man1" / "TERPIX4X.1";
  std::filesystem::path compressed = page;
  compressed += ".gz";
  manual.ManPage = Existing(compressed);
  // The compressed page wins; the plain one is used only when no .gz exists.
  if (manual.ManPage.empty()) manual.ManPage = Existing(page);
  manual.Text = Existing(manual.Share / "doc" / "terpix" / "manual.md");
  return manual;
}

std::string HelpText(const ManualFiles& manual) {
  std::string text(UsageText());
  text += "\nThe manual of TERPIX4X:\n";
  // Neither file was found, so the text names the share folder that was searched.
  if (manual.ManPage.empty() && manual.Text.empty()) {
    text += "  not installed under this program's prefix (looked in " +
            Shown(manual.Share) +
            "); in the sources it is docs/manual.md and "
            "docs/man/TERPIX4X.1.\n";
    return text;
  }
  if (!manual.ManPage.empty()) {
    text += "  man page:  " + Shown(manual.ManPage) + "  (man TERPIX4X)\n";
  }
  if (!manual.Text.empty()) {
    text += "  full text: " + Shown(manual.Text) + "\n";
  }
  return text;
}

std::string WriteHelpFile(const std::string& file, const std::string& text) {
  File out;
  // A failed create returns File's reason; success returns the empty string.
  if (!out.Create(file)) return out.Failure();
  out.Write(text);
  out.Close();
  return "";
}

}  // namespace seeker
