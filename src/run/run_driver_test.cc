#include "run/run_driver.h"

#include <string>

#include "gtest/gtest.h"
#include "testutil.h"

namespace seeker {
namespace {

TEST(RunProgram, FailedStartUpCheckShowsItsBoxAndRunsNothing) {
  ScopedTempDir dir;
  FakePlatform host;
  host.directory = dir.path();
  host.executable_ok = false;
  char name[] = "TERPIX4X";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(0, RunProgram(host, 1, argv));
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ("Error Message", host.boxes[0].caption);
  EXPECT_EQ(
      "The program file of TERPIX4X cannot be read: the installation may be "
      "damaged. Run stopped.",
      host.boxes[0].text);
  EXPECT_FALSE(FileExists("TERPIX4.INI"));
}

TEST(RunProgram, EveryRunEndsWithStatusZero) {
  ScopedTempDir dir;
  FakePlatform host;
  host.directory = dir.path();
  char name[] = "TERPIX4X";
  char one[] = "a";
  char two[] = "b";
  char* argv[] = {name, one, two, nullptr};
  EXPECT_EQ(0, RunProgram(host, 3, argv));  // code 1: two arguments
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_NE(std::string::npos, host.boxes[0].text.find(">> Nem megfelel"));
}

TEST(StartUp, FolderPrefixKeepsTheWholeFolder) {
  FakePlatform host;
  host.directory = "/" + std::string(300, 'd');
  RunContext ctx(host);
  StartUp(ctx, {});
  EXPECT_EQ(host.directory + "/", ctx.FolderPrefix);
  EXPECT_EQ(ValueWord::Associative2, ctx.Params.CompareMethod);
  EXPECT_TRUE(ctx.WordCharSet.Contains('a'));
  EXPECT_FALSE(ctx.WordCharSet.Contains(' '));
}

}  // namespace
}  // namespace seeker
