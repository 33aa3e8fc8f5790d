#include "platform/file.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testutil.h"

namespace seeker {
namespace {

std::vector<std::string> Lines(const std::string& bytes, bool any_end,
                               size_t keep) {
  WriteFile("lines", bytes);
  File file;
  EXPECT_TRUE(file.OpenRead("lines"));
  std::vector<std::string> lines;
  std::string line;
  while (any_end ? file.ReadLineAnyEnd(line, keep)
                 : file.ReadLine(line, keep)) {
    lines.push_back(line);
  }
  return lines;
}

TEST(FileReadLine, LineEnds) {
  ScopedTempDir dir;
  struct Case {
    const char* bytes;
    bool any_end;
    size_t keep;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"a\r\nb\nc", false, 255, {"a", "b", "c"}},
      {"a\rb\r\n", false, 255, {"a\rb"}},  // a lone CR is a byte of the line
      {"a\rb\r\n\rc\n", true, 255, {"a", "b", "", "c"}},
      {"abcdef\r\ngh\n", false, 3, {"abc", "gh"}},
      {"abc\r\n", false, 3, {"abc"}},   // the CR after the kept bytes
      {"ab\rx\n", false, 3, {"ab\r"}},  // a kept CR that ends no line
      {"abcdef\rgh", true, 2, {"ab", "gh"}},
      {"", true, 255, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.lines, Lines(c.bytes, c.any_end, c.keep));
  }
}

TEST(FileOpen, NameWithNulIsRefused) {
  ScopedTempDir dir;
  WriteFile("a.key", "x");
  File file;
  EXPECT_FALSE(file.OpenRead(std::string("a.key\0x", 7)));
  EXPECT_FALSE(file.Create(std::string("b\0c", 3)));
  EXPECT_FALSE(FileExists("b"));
  EXPECT_TRUE(file.OpenRead("a.key"));
}

TEST(FileOpen, DirectoryIsNotAFileToRead) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir sub"));
  File file;
  EXPECT_FALSE(file.OpenRead("sub"));
}

// A failed open keeps the name tried and the system's reason, for the error
// box; a later success forgets the reason.
TEST(FileOpen, FailureKeepsTheNameAndTheReason) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir sub"));
  struct Case {
    bool create;
    std::string name;
    const char* reason;
  };
  const Case kCases[] = {
      {false, "missing.txt", "No such file or directory"},
      {false, "sub", "Is a directory"},
      {false, std::string("a\0b", 3), "Invalid argument"},
      {true, "no-folder/out.txt", "No such file or directory"},
      {true, "sub", "Is a directory"},
      {true, std::string("c\0d", 3), "Invalid argument"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    File file;
    EXPECT_FALSE(c.create ? file.Create(c.name) : file.OpenRead(c.name));
    EXPECT_EQ(c.name, file.Path());
    EXPECT_EQ(c.reason, file.Failure());
    ASSERT_TRUE(file.Create("fine.txt"));
    EXPECT_EQ("fine.txt", file.Path());
    EXPECT_EQ("", file.Failure());
  }
}

TEST(FileWrite, FullDiskEndsTheProgram) {
  ScopedTempDir dir;
  EXPECT_EXIT(
      {
        File file;
        if (file.Create("/dev/full")) {
          file.Write("hit");
          file.Close();
        }
      },
      testing::ExitedWithCode(kIoFailureStatus), "failed on /dev/full");
}

}  // namespace
}  // namespace seeker
