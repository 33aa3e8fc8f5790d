/*
 * Checks the order of the places the help program is tried under, that the first place able to
 * start it ends the search with no box, and the text of the box when no place starts it.
 * FakePlatform stands in for the host: it reports the program folder, starts only the names in
 * programs, and records each name tried in started and each box in boxes. The manual probes go to
 * the real file system, so the last test builds an install tree in a temporary folder and grows it
 * step by step.
 */
#include "run/help_request.h"

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testutil.h"

namespace seeker {
namespace {

namespace fs = std::filesystem;

TEST(HelpProgramPlaces, BesideTheProgramThenUnderItsPrefixThenOnPath) {
  struct Case {
    const char* folder;
    char separator;
    std::vector<std::string> places;
  };
  const Case kCases[] = {
      {"/usr/local/bin",
       '/',
       {"/usr/local/bin/TERPIX4X_HLP.exe",
        "/usr/local/lib/terpix/TERPIX4X_HLP.exe", "TERPIX4X_HLP.exe"}},
      {"C:\\terpix\\bin",
       '\\',
       {"C:\\terpix\\bin\\TERPIX4X_HLP.exe",
        "C:\\terpix\\lib\\terpix\\TERPIX4X_HLP.exe", "TERPIX4X_HLP.exe"}},
      // Under the root alone there is no prefix.
      {"/bin", '/', {"/bin/TERPIX4X_HLP.exe", "TERPIX4X_HLP.exe"}},
      // The system did not tell where the program is.
      {"", '/', {"TERPIX4X_HLP.exe"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(c.places, HelpProgramPlaces(c.folder, c.separator));
  }
}

TEST(StartHelpProgram, StartsTheFirstPlaceThatHasItAndShowsNothing) {
  struct Case {
    const char* program;  // the one place that has the help program
    // How many places are tried: the program's position in the list plus one, as the search stops
    // there.
    size_t tried;
  };
  const Case kCases[] = {
      {"/opt/t/bin/TERPIX4X_HLP.exe", 1},
      {"/opt/t/lib/terpix/TERPIX4X_HLP.exe", 2},
      {"TERPIX4X_HLP.exe", 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.program);
    FakePlatform host;
    host.program_folder = "/opt/t/bin";
    host.programs = {c.program};
    RunContext ctx(host);
    StartHelpProgram(ctx);
    ASSERT_EQ(c.tried, host.started.size());
    EXPECT_EQ(c.program, host.started.back());
    EXPECT_TRUE(host.boxes.empty());
  }
}

// The box when no help program starts: the folders looked in, then the
// manual under the prefix when it is installed there, else the sources.
TEST(StartHelpProgram, WithoutAHelpProgramABoxSaysWhereTheManualIs) {
  ScopedTempDir dir;
  const fs::path prefix = fs::path(dir.path()) / "inst";
  fs::create_directories(prefix / "bin");
  const std::string bin = (prefix / "bin").string();
  const std::string heading =
      ">> Nem tal\xE1lhat\xF3 a s\xFAg\xF3program (TERPIX4X_HLP). Keresve:\r\n"
      "      \"" +
      bin +
      "\"\r\n"
      "      \"" +
      (prefix / "lib/terpix").string() +
      "\"\r\n"
      "      a PATH mapp\xE1iban\r\n"
      "   A k\xE9zik\xF6nyv:\r\n";
  const std::string docs = (prefix / "share/doc/terpix").string();
  const std::string in_sources =
      "      a forr\xE1sban: docs/manual.md, docs/man/TERPIX4X.1";

  // Each call uses a fresh host with no programs, so all three places fail and exactly one box is
  // shown; the message buffer must be empty after it.
  auto box_text = [&] {
    FakePlatform host;
    host.program_folder = bin;
    host.programs.clear();
    RunContext ctx(host);
    StartHelpProgram(ctx);
    EXPECT_EQ(3u, host.started.size());
    EXPECT_EQ("", ctx.Messages.Text());
    if (host.boxes.size() != 1) return std::string("no box");
    EXPECT_EQ("Information", host.boxes[0].caption);
    return host.boxes[0].text;
  };

  // Nothing installed yet: the box names the docs folder looked in, then the sources.
  EXPECT_EQ(heading + "      nincs telep\xEDtve, keresve:\r\n      \"" + docs +
                "\"\r\n" + in_sources,
            box_text());
  fs::create_directories(prefix / "share/man/man1");
  WriteFile((prefix / "share/man/man1/TERPIX4X.1.gz").string(), "gz");
  // Only the compressed page exists; its content does not matter, as it is only opened.
  EXPECT_EQ(heading + "      man TERPIX4X", box_text());
  fs::create_directories(docs);
  WriteFile(docs + "/manual.md", "# x\n");
  EXPECT_EQ(heading + "      \"" + docs + "/manual.md\"\r\n      man TERPIX4X",
            box_text());

  // With no program folder only the bare name is tried, so no folder is listed and, without a
  // prefix, the manual part is the sources line alone.
  FakePlatform host;  // an unknown folder: PATH alone, the sources
  host.programs.clear();
  RunContext ctx(host);
  StartHelpProgram(ctx);
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ(
      ">> Nem tal\xE1lhat\xF3 a s\xFAg\xF3program (TERPIX4X_HLP). "
      "Keresve:\r\n      a PATH mapp\xE1iban\r\n   A k\xE9zik\xF6nyv:\r\n" +
          in_sources,
      host.boxes[0].text);
}

}  // namespace
}  // namespace seeker
