/*
 * Checks that only a single exact --help, -h or --version argument is an information request, and
 * what each request answers. RunProgram is then driven through a FakePlatform in a temporary
 * folder. It must show the answer as one information text, with no box, no started program and no
 * TERPIX4.INI, while "./--help" still runs as a sample name.
 */
#include "run/usage.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "run/run_driver.h"
#include "testutil.h"

namespace seeker {
namespace {

TEST(InfoRequestText, OnlyASingleHelpOrVersionArgumentIsARequest) {
  struct Case {
    std::vector<std::string> arguments;
    const char* answer;  // "usage", "version" or "" for a run
  };
  // Each case gives the expected kind of answer; every "" case must yield std::nullopt, including
  // the empty list and the quoted "?".
  const Case cases[] = {
      {{"--help"}, "usage"},
      {{"-h"}, "usage"},
      {{"--version"}, "version"},
      {{}, ""},
      {{"./--help"}, ""},  // a sample file that is really named --help
      {{"--HELP"}, ""},
      {{"-help"}, ""},
      {{"?"}, ""},  // the help request of a run
      {{"--help", "x"}, ""},
      {{"x", "--version"}, ""},
  };
  for (const Case& c : cases) {
    std::string shown = c.arguments.empty() ? "" : c.arguments[0];
    std::optional<std::string> text = InfoRequestText(c.arguments);
    if (std::string(c.answer) == "usage") {
      ASSERT_TRUE(text) << shown;
      EXPECT_EQ(UsageText(), *text);
    } else if (std::string(c.answer) == "version") {
      ASSERT_TRUE(text) << shown;
      EXPECT_EQ(VersionText() + "\n", *text);
    } else {
      EXPECT_FALSE(text) << shown << " (" << c.arguments.size() << ")";
    }
  }
}

TEST(UsageText, NamesTheCommandLineTheFilesAndTheManual) {
  const std::string text(UsageText());
  for (const char* part :
       {"Usage: TERPIX4X", "TERPIX4.INI", "./--help", "$TERPIX4.KEY",
        "$TERPIX4.RES", "man TERPIX4X", "manual.md", "TERPIX4X '?'"}) {
    EXPECT_NE(std::string::npos, text.find(part)) << part;
  }
  // Every byte must stay below 0x80.
  for (unsigned char c : text) EXPECT_LT(c, 0x80) << "ASCII only";
}

TEST(VersionText, IsTheNameAndTheBuildsVersion) {
  EXPECT_EQ(std::string("TERPIX4X ") + TERPIX_VERSION, VersionText());
  // The build's version number is expected to hold at least one dot.
  EXPECT_NE(std::string::npos, VersionText().find('.'));
}

// The answer touches nothing of a run: no parameter file, no box.
TEST(RunProgram, HelpAndVersionAnswerWithoutARun) {
  for (const char* arg : {"--help", "-h", "--version"}) {
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    char name[] = "TERPIX4X";
    std::string copy = arg;
    // argv needs writable char arrays ended by a null pointer, hence the copies of the name and
    // the argument.
    char* argv[] = {name, copy.data(), nullptr};
    EXPECT_EQ(0, RunProgram(host, 2, argv)) << arg;
    ASSERT_EQ(1u, host.information.size()) << arg;
    EXPECT_EQ(*InfoRequestText({arg}), host.information[0]);
    EXPECT_TRUE(host.boxes.empty()) << arg;
    EXPECT_TRUE(host.started.empty()) << arg;
    // A missing INI proves the parameter file was never looked at.
    EXPECT_FALSE(FileExists("TERPIX4.INI")) << arg;
  }
}

// "./--help" is a sample name: the run goes on and misses the sample.
TEST(RunProgram, DotSlashHelpIsASampleName) {
  ScopedTempDir dir;
  FakePlatform host;
  host.directory = dir.path();
  WriteFile("$TERPIX4.KEY", "alma\r\n");
  char name[] = "TERPIX4X";
  char arg[] = "./--help";
  char* argv[] = {name, arg, nullptr};
  RunProgram(host, 2, argv);
  EXPECT_TRUE(host.information.empty());
  // The run went on far enough to write the default parameter file.
  EXPECT_TRUE(FileExists("TERPIX4.INI"));
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_NE(std::string::npos,
            host.boxes[0].text.find(">> Nem lehet a MintaFile-t"));
}

}  // namespace
}  // namespace seeker
