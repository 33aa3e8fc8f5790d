/*
 * Builds small installed trees under a temporary folder. It checks that FindManual derives the
 * prefix from several program-folder layouts and accepts only regular files. It checks that
 * HelpText puts the usage first and then names the files found, or where it looked. It checks that
 * WriteHelpFile replaces a file's content and reports why a file cannot be created.
 */
#include "help/help_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "run/usage.h"
#include "testutil.h"

namespace seeker {
namespace {

namespace fs = std::filesystem;

// An installed tree: prefix/bin beside prefix/share/{man/man1,doc/terpix}.
void Install(const fs::path& prefix, bool man_page, bool text) {
  // bin is always made, so the tests can pass prefix/bin as the program folder.
  fs::create_directories(prefix / "bin");
  if (man_page) {
    fs::create_directories(prefix / "share/man/man1");
    WriteFile((prefix / "share/man/man1/TERPIX4X.1").string(), ".TH\n");
  }
  if (text) {
    fs::create_directories(prefix / "share/doc/terpix");
    WriteFile((prefix / "share/doc/terpix/manual.md").string(), "# x\n");
  }
}

TEST(FindManual, LooksInTheShareFolderOfTheInstallPrefix) {
  struct Case {
    const char* program_folder;  // under the prefix
    const char* man_page;        // under share/man/man1
  };
  // lib/terpix goes up two folders and bin goes up one; the trailing slash takes the branch for an
  // empty last name, and the plain page is found when no .gz exists.
  const Case kCases[] = {
      {"lib/terpix", "TERPIX4X.1.gz"},  // the install rules' layout
      {"bin", "TERPIX4X.1"},            // the Windows zip's layout
      {"lib/terpix/", "TERPIX4X.1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.program_folder);
    ScopedTempDir dir;
    const fs::path prefix = fs::path(dir.path()) / "usr";
    fs::create_directories(prefix / c.program_folder);
    fs::create_directories(prefix / "share/man/man1");
    WriteFile((prefix / "share/man/man1" / c.man_page).string(), ".TH\n");
    fs::create_directories(prefix / "share/doc/terpix");
    WriteFile((prefix / "share/doc/terpix/manual.md").string(), "# x\n");
    ManualFiles manual = FindManual(prefix / c.program_folder);
    // The share folder is reported whether or not files are found.
    EXPECT_EQ(prefix / "share", manual.Share);
    EXPECT_EQ(prefix / "share/man/man1" / c.man_page, manual.ManPage);
    EXPECT_EQ(prefix / "share/doc/terpix/manual.md", manual.Text);
  }
}

TEST(FindManual, AMissingFileOrAFolderOfThatNameIsNotFound) {
  ScopedTempDir dir;
  const fs::path prefix = fs::path(dir.path()) / "opt";
  Install(prefix, false, true);
  // A folder under the man page's name is not a regular file, so it must not be reported.
  fs::create_directories(prefix / "share/man/man1/TERPIX4X.1");  // a folder
  ManualFiles manual = FindManual(prefix / "bin");
  EXPECT_TRUE(manual.ManPage.empty());
  // The text file is looked up on its own, so it is still found without the man page.
  EXPECT_FALSE(manual.Text.empty());
}

TEST(HelpText, NamesTheFilesFoundAfterTheUsage) {
  ScopedTempDir dir;
  const fs::path prefix = fs::path(dir.path()) / "usr";
  Install(prefix, true, true);
  const std::string text = HelpText(FindManual(prefix / "bin"));
  // The usage text must stand at the very start.
  ASSERT_EQ(0u, text.find(UsageText()));
  EXPECT_NE(std::string::npos,
            text.find("man page:  " +
                      (prefix / "share/man/man1/TERPIX4X.1").string()));
  EXPECT_NE(std::string::npos,
            text.find("full text: " +
                      (prefix / "share/doc/terpix/manual.md").string()));
}

TEST(HelpText, SaysWhereItLookedWhenNothingIsInstalled) {
  ScopedTempDir dir;
  const fs::path prefix = fs::path(dir.path()) / "build";
  Install(prefix, false, false);
  const std::string text = HelpText(FindManual(prefix / "bin"));
  // The expected text names the share folder that was looked in, prefix/share.
  EXPECT_NE(std::string::npos,
            text.find("not installed under this program's prefix (looked in " +
                      (prefix / "share").string() + ")"));
  // With nothing found, neither file line is written.
  EXPECT_EQ(std::string::npos, text.find("man page:"));
}

TEST(WriteHelpFile, ReplacesTheFileOrSaysWhyItCannot) {
  ScopedTempDir dir;
  // The older content is longer, so reading back exactly "new\n" shows the file was truncated
  // rather than overwritten in part.
  WriteFile("help.txt", "older and longer text");
  EXPECT_EQ("", WriteHelpFile("help.txt", "new\n"));
  EXPECT_EQ("new\n", ReadFile("help.txt"));
  fs::create_directory("folder");
  // A folder cannot be created as a file, so some reason must come back.
  EXPECT_NE("", WriteHelpFile("folder", "x"));
  // A missing parent folder must be reported in the system's words for ENOENT.
  EXPECT_EQ(std::strerror(ENOENT), WriteHelpFile("no/such/help.txt", "x"));
}

}  // namespace
}  // namespace seeker
