/*
 * Checks that only a lone --help, -h or --version is a request. It also checks that
 * WriteInformation writes its text whole and gives 74 on a device that is full.
 */
#include "usage.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/contentscan_temp_folder.h"

namespace contentscan {
namespace {

TEST(InfoRequestText, OnlyASingleHelpOrVersionParameterIsARequest) {
  const std::string version = std::string("contentscan ") + CONTENTSCAN_VERSION;
  struct Case {
    std::vector<std::string> params;
    const char* starts;  // the start of the answer; null for a run
  };
  // A null start marks a command line that must be treated as a run.
  const Case cases[] = {
      {{"--help"}, "Usage: contentscan INPUT [KEYS [OUTPUT]]\n"},
      {{"-h"}, "Usage: contentscan INPUT [KEYS [OUTPUT]]\n"},
      {{"--version"}, "contentscan "},
      {{}, nullptr},  // the usage text goes to the log, as in every run
      {{"./--help"}, nullptr},
      {{"--help", "keys.txt"}, nullptr},
      {{"in.txt", "keys.txt", "--version"}, nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> text = InfoRequestText(c.params);
    // Labels failures; params[0] is read only when there is one.
    const std::string shown = c.params.empty() ? "(none)" : c.params[0];
    if (c.starts == nullptr) {
      EXPECT_FALSE(text) << shown << " of " << c.params.size();
      continue;
    }
    ASSERT_TRUE(text) << shown;
    // Position 0 means the answer begins with the expected start.
    EXPECT_EQ(0u, text->find(c.starts)) << shown;
  }
  // The whole version answer is checked, not just its start.
  EXPECT_EQ(version + "\n", *InfoRequestText({"--version"}));
}

TEST(WriteInformation, WritesTheTextOrGivesStatus74) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(nullptr, out);
  EXPECT_EQ(0, WriteInformation("contentscan 1\n", out));
  // Rewinds so the text just written can be read back.
  std::rewind(out);
  char got[32] = {};
  // 14 is the length of "contentscan 1\n"; the zeroed buffer gives STREQ its terminator.
  ASSERT_EQ(14u, std::fread(got, 1, sizeof got, out));
  EXPECT_STREQ("contentscan 1\n", got);
  std::fclose(out);

  TempFolder folder;
  // Skips when no device node can be made; writes to a full device fail, which must give 74.
  if (!folder.MakeFullDevice("full")) GTEST_SKIP() << "no device node";
  std::FILE* full = std::fopen(folder.Path("full").c_str(), "w");
  ASSERT_NE(nullptr, full);
  EXPECT_EQ(74, WriteInformation("text\n", full));
  std::fclose(full);
}

}  // namespace
}  // namespace contentscan
