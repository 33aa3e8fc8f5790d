#include "terpix/walker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testutil.h"

namespace seeker::terpix {
namespace {

// The targets in one line: names, "<stdin>", "!name: reason".
std::string Describe(const TargetList& list) {
  std::string text;
  for (const Target& target : list.Targets) {
    if (!text.empty()) text += ' ';
    switch (target.What) {
      case Target::Kind::kFile:
        text += target.Name;
        break;
      case Target::Kind::kStandardInput:
        text += "<stdin>";
        break;
      case Target::Kind::kError:
        text += "!" + target.Name + ": " + target.Error;
        break;
    }
  }
  return text + (list.Walked ? " (walked)" : "");
}

// A tree with files out of order, a subfolder, links, a FIFO and a device.
void MakeTree() {
  namespace fs = std::filesystem;
  fs::create_directories("d/sub/deeper");
  fs::create_directory("d/empty");
  WriteFile("d/b.txt", "b");
  WriteFile("d/a.txt", "a");
  WriteFile("d/B-upper.txt", "B");
  WriteFile("d/sub/z.txt", "z");
  WriteFile("d/sub/deeper/x.txt", "x");
  WriteFile("top.txt", "t");
  fs::create_symlink("../top.txt", "d/link-to-file");
  fs::create_directory_symlink("sub", "d/link-to-folder");
  ASSERT_EQ(mkfifo("d/fifo", 0600), 0);
}

TEST(ListTargets, WalksFoldersSortedAndLeavesLinksAndDevicesAlone) {
  ScopedTempDir temp;
  MakeTree();
  // A character device in the walked folder, when one can be made here.
  const bool device = MakeFullDevice("d/full");
  struct Case {
    std::vector<std::string> Operands;
    bool Recursive;
    std::string Want;
  };
  const std::vector<Case> cases = {
      {{}, false, "<stdin>"},
      {{"-"}, false, "<stdin>"},
      {{"top.txt", "-", "missing.txt"}, false, "top.txt <stdin> missing.txt"},
      // A folder named without -r is refused at its place.
      {{"d", "top.txt"}, false, "!d: Is a directory top.txt"},
      // Byte order: upper case first; subfolders among the files; the
      // links, the FIFO and the device not taken.
      {{"d"},
       true,
       "d/B-upper.txt d/a.txt d/b.txt d/sub/deeper/x.txt d/sub/z.txt "
       "(walked)"},
      {{"d/"},
       true,
       "d/B-upper.txt d/a.txt d/b.txt d/sub/deeper/x.txt d/sub/z.txt "
       "(walked)"},
      // Links, FIFOs and devices named on the command line are taken.
      {{"d/link-to-folder", "d/link-to-file", "d/fifo"},
       true,
       "d/link-to-folder/deeper/x.txt d/link-to-folder/z.txt d/link-to-file "
       "d/fifo (walked)"},
      {{"top.txt"}, true, "top.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ListTargets(c.Operands, c.Recursive)), c.Want)
        << (c.Operands.empty() ? "" : c.Operands[0]);
  }
  // No operand with -r: the current folder, named without "./".
  std::filesystem::current_path("d/sub");
  EXPECT_EQ(Describe(ListTargets({}, true)), "deeper/x.txt z.txt (walked)");
  (void)device;
}

TEST(ListTargets, ReportsAFolderItCannotReadAndGoesOn) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ScopedTempDir temp;
  std::filesystem::create_directories("d/closed");
  WriteFile("d/a.txt", "a");
  WriteFile("d/z.txt", "z");
  ASSERT_EQ(chmod("d/closed", 0), 0);
  EXPECT_EQ(Describe(ListTargets({"d"}, true)),
            "d/a.txt !d/closed: Permission denied d/z.txt (walked)");
  chmod("d/closed", 0700);
}

}  // namespace
}  // namespace seeker::terpix
