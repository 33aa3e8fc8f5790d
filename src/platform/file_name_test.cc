#include "platform/file_name.h"

#include "gtest/gtest.h"

namespace seeker {
namespace {

TEST(IsAbsoluteName, PosixAndWindowsForms) {
  struct Case {
    const char* name;
    bool posix;
    bool windows;
  };
  const Case kCases[] = {
      {"/data/corpus/text.txt", true, true},
      {"C:\\corpus\\text.txt", false, true},
      {"c:/corpus/text.txt", false, true},
      {"D:text.txt", false, true},  // the current folder of drive D
      {"\\\\server\\share\\text.txt", false, true},
      {"\\corpus\\text.txt", false, true},
      {"text.txt", false, false},
      {"corpus/text.txt", false, false},
      {"./text.txt", false, false},
      {" /text.txt", false, false},  // a blank first: a name in the folder
      {"1:text.txt", false, false},
      {":text.txt", false, false},
      {"C", false, false},
      {"", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.posix, IsAbsolutePosixName(c.name));
    EXPECT_EQ(c.windows, IsAbsoluteWindowsName(c.name));
  }
}

// The tests run on POSIX, so its rule applies here.
TEST(FullFileName, AbsoluteNamesStandAlone) {
  EXPECT_EQ("/data/keys.txt", FullFileName("/work/", "/data/keys.txt"));
  EXPECT_EQ("/work/keys.txt", FullFileName("/work/", "keys.txt"));
  EXPECT_EQ("/work/ /keys.txt", FullFileName("/work/", " /keys.txt"));
  EXPECT_EQ("/work/", FullFileName("/work/", ""));
}

}  // namespace
}  // namespace seeker
