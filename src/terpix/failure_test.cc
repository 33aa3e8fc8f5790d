#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/file.h"
#include "platform/io_faults.h"
#include "run/text_search.h"
#include "terpix/program.h"
#include "testutil.h"

namespace seeker::terpix {
namespace {

class Ignore : public HitSink {
 public:
  bool Take(const Hit&) override { return true; }
};

// A file that fails in the middle of its search ends terpix as grep ends on
// trouble: its own name and the file's in one line, status 2, not the
// status and name of TERPIX4X.
TEST(TerpixFailures, AReadFailingInTheSearchEndsWithStatusTwo) {
  ScopedTempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "alma korte szilva\n";
  WriteFile("corpus.txt", text);
  auto search = [] {
    SetIoFailureStyle(kTerpixFailures);
    TextSearchSettings settings;
    KeyList keys;
    if (!keys.AddKeyLine(settings, "alma").empty()) std::_Exit(3);
    // The first blocks come whole; a later one meets a device error.
    IoFaults faults{.OnRead = IoFault::kIoError, .ReadNumber = 3};
    File input(&faults);
    if (!input.OpenRead("corpus.txt")) std::_Exit(3);
    Ignore sink;
    (void)SeekText(settings, keys, input, sink);
    std::_Exit(0);
  };
  EXPECT_EXIT(search(), testing::ExitedWithCode(kTrouble),
              "^terpix: read failed on corpus.txt: ");
}

}  // namespace
}  // namespace seeker::terpix
