/*
 * Checks the help text against the option parser. The default limit must be filled in, no line may
 * exceed 80 columns, and every option named at the start of a help line must be one ParseOptions
 * knows.
 */
#include "terpix/usage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "terpix/options.h"

namespace seeker::terpix {
namespace {

TEST(HelpText, NamesTheDefaultLimitAndEveryOptionItReads) {
  const std::string text = HelpText(83);
  EXPECT_NE(text.find("(default 83)"), std::string::npos);
  EXPECT_EQ(text.find("@L"), std::string::npos);
  // Every option the help names is one the command line takes.
  std::istringstream lines(text);
  int named = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    const size_t dashes = line.find("--");
    const size_t first = line.find_first_not_of(' ');
    if (first > 6 || line[first] != '-' || dashes == std::string::npos) {
      continue;
    }
    std::string option = line.substr(dashes);
    option = option.substr(0, option.find_first_of(" =["));
    std::vector<std::string> args = {option};
    // An option shown with "=" gets "1" as its value, except --color, whose value is optional;
    // "alma" after it supplies the key.
    if (line.find('=', dashes) != std::string::npos && option != "--color") {
      args.push_back("1");
    }
    args.push_back("alma");
    const ParsedOptions parsed = ParseOptions(args);
    // "1" suits the numeric options. A word-valued option may refuse it as none of its words, but
    // no error may call it not a number.
    EXPECT_TRUE(parsed.Error.empty() ||
                parsed.Error.find("is none of") != std::string::npos ||
                parsed.Error.find("is not a number") == std::string::npos)
        << option << ": " << parsed.Error;
    EXPECT_EQ(parsed.Error.find("unknown option"), std::string::npos) << option;
    ++named;
  }
  // More than 25 option lines were found, so the layout read above still matches the text.
  EXPECT_GT(named, 25);
  EXPECT_EQ(VersionText(), std::string("terpix ") + TERPIX_VERSION + "\n");
}

}  // namespace
}  // namespace seeker::terpix
