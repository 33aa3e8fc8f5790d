#include "content_scan.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/contentscan_temp_folder.h"
#include "text_file.h"
#include "usage.h"

namespace contentscan {
namespace {

constexpr char kUsage[] =
    "The parameter is missing!\r\n"
    "Using the Norvel Content Analyzer:\r\n"
    "  !!_NorvelContentAnalysis-.bat <the name of the file to be examined>\r\n"
    "  where the depending on the language: -DE, -EN, -FR, -HU, etc., \r\n"
    "    and the file to be examined is a text file of type doc, docx, or "
    "txt,\r\n"
    "        which should also be placed in this folder.\r\n"
    "\r\n";

constexpr char kExampleInput[] =
    "The cat sat on the mat.\r\nDogs bark.\r\nA cat and a dog.\r\n";
constexpr char kExampleKeys[] = "cat\r\nmat\r\ndog\r\n";
constexpr char kExampleOutput[] =
    "--------------\r\nCAT, MAT: \r\nThe cat sat on the mat.\r\n"
    "--------------\r\nDOG: \r\nDogs bark.\r\n--------------\r\n";

// Runs in a fresh current folder, with the standard streams replaced by
// temporary files.
class ContentScanTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    old_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    std_in_ = std::tmpfile();
    std_out_ = std::tmpfile();
    ASSERT_NE(nullptr, std_in_);
    ASSERT_NE(nullptr, std_out_);
  }
  void TearDown() override {
    if (std_in_ != nullptr) std::fclose(std_in_);
    if (std_out_ != nullptr) std::fclose(std_out_);
    std::filesystem::current_path(old_folder_);
  }

  int Run(const std::vector<std::string>& params, std::string_view std_in = "",
          IoFaults* faults = nullptr) {
    std::fwrite(std_in.data(), 1, std_in.size(), std_in_);
    std::rewind(std_in_);
    return RunContentScan(params, std_in_, std_out_, faults);
  }
  // Fresh standard streams for the next run.
  void ResetStreams() {
    std::fclose(std_in_);
    std::fclose(std_out_);
    std_in_ = std::tmpfile();
    std_out_ = std::tmpfile();
    ASSERT_NE(nullptr, std_in_);
    ASSERT_NE(nullptr, std_out_);
  }
  std::string StdOut() {
    std::fflush(std_out_);
    std::rewind(std_out_);
    std::string text;
    for (int c; (c = std::fgetc(std_out_)) != EOF;)
      text += static_cast<char>(c);
    return text;
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  std::filesystem::path old_folder_;
  std::FILE* std_in_ = nullptr;
  std::FILE* std_out_ = nullptr;
};

// The log gets the batch script's usage text as before; standard error
// gets the program's own, and the status says the run did nothing.
TEST_F(ContentScanTest, WithoutParametersShowsTheUsageAndFails) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(kUsageStatus, Run({}));
  EXPECT_EQ(UsageText(), testing::internal::GetCapturedStderr());
  EXPECT_EQ(kUsage, folder_.Read(kLogFileName));
  EXPECT_EQ(std::vector<std::string>{kLogFileName}, FolderNames());
  EXPECT_EQ("", StdOut());
}

TEST_F(ContentScanTest, WorkedExample) {
  folder_.Write("in.txt", kExampleInput);
  folder_.Write("keys.txt", kExampleKeys);
  folder_.Write(kLogFileName, "left from an earlier run");
  EXPECT_EQ(0, Run({"in.txt", "keys.txt", "out.txt"}));
  EXPECT_EQ(kExampleOutput, folder_.Read("out.txt"));
  EXPECT_EQ("*** 3.1 ****\r\n", StdOut());
  EXPECT_EQ("", folder_.Read(kLogFileName));  // the blank line stays pending
}

TEST_F(ContentScanTest, OneParameterReadsKeysFromStdinAndReportsToStdout) {
  folder_.Write("in.txt", kExampleInput);
  EXPECT_EQ(0, Run({"in.txt"}, kExampleKeys));
  // The notice arises before the first block is written.
  EXPECT_EQ(std::string("*** 3.1 ****\r\n") + kExampleOutput, StdOut());
  EXPECT_EQ("", folder_.Read(kLogFileName));
}

TEST_F(ContentScanTest, EmptyKeyCollectionNameReadsStdin) {
  folder_.Write("in.txt", "a cat\n");
  EXPECT_EQ(0, Run({"in.txt", "", "out.txt"}, "cat\n"));
  EXPECT_EQ("--------------\r\nCAT: \r\na cat\r\n--------------\r\n",
            folder_.Read("out.txt"));
  EXPECT_EQ("", StdOut());
}

TEST_F(ContentScanTest, ParametersAreCutAt255Characters) {
  const std::string name(255, 'n');
  folder_.Write(name, "a cat\n");
  folder_.Write("keys.txt", "cat\n");
  EXPECT_EQ(0, Run({name + "ignored", "keys.txt", "out.txt"}));
  EXPECT_EQ("--------------\r\nCAT: \r\na cat\r\n--------------\r\n",
            folder_.Read("out.txt"));
}

struct OpenCase {
  const char* name;
  std::vector<std::string> params;
  const char* message;
  const char* error;  // the line on standard error
};

const OpenCase kOpenCases[] = {
    {"input missing, all missing",
     {"missing", "missing", "no/out.txt"},
     " >> Unable to open Input File for reading...",
     "contentscan: open failed on missing: No such file or directory\n"},
    {"input a folder",
     {"sub", "keys.txt", "out.txt"},
     " >> Unable to open Input File for reading...",
     "contentscan: open failed on sub: Is a directory\n"},
    {"input name empty",
     {"", "keys.txt", "out.txt"},
     " >> Unable to open Input File for reading...",
     "contentscan: open failed on \"\": no file name given\n"},
    {"key collection missing",
     {"in.txt", "missing", "no/out.txt"},
     " >> Unable to open Key Collection File for reading...",
     "contentscan: open failed on missing: No such file or directory\n"},
    {"output folder missing",
     {"in.txt", "keys.txt", "no/out.txt"},
     " >> Unable to open Output File for writing...",
     "contentscan: create failed on no/out.txt: No such file or directory\n"},
};

TEST_F(ContentScanTest, OpenFailuresAreLoggedInOrder) {
  for (const OpenCase& c : kOpenCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("sub");
    std::filesystem::create_directory("sub");
    folder_.Write("in.txt", kExampleInput);
    folder_.Write("keys.txt", kExampleKeys);
    folder_.Write("out.txt", "earlier output");
    testing::internal::CaptureStderr();
    EXPECT_EQ(kOpenFailureStatus, Run(c.params, kExampleKeys));
    EXPECT_EQ(c.error, testing::internal::GetCapturedStderr());
    EXPECT_EQ(std::string(" \r\n") + c.message + "\r\n\r\n",
              folder_.Read(kLogFileName));
    // The output file named is neither created nor emptied.
    EXPECT_EQ("earlier output", folder_.Read("out.txt"));
    EXPECT_FALSE(folder_.Exists("no"));
  }
  EXPECT_EQ("", StdOut());
}

TEST_F(ContentScanTest, InputMissingCreatesNoOutputFile) {
  folder_.Write("keys.txt", kExampleKeys);
  EXPECT_EQ(kOpenFailureStatus, Run({"missing", "keys.txt", "new.txt"}));
  EXPECT_FALSE(folder_.Exists("new.txt"));
}

TEST_F(ContentScanTest, InputWithoutTextLogsUsageAndLeavesOutputEmpty) {
  constexpr const char* kInputs[] = {"", "\n", "\r\n\n\r\r\n",
                                     "\x1A"
                                     "cat\n",
                                     "\n\n\x1A"
                                     "cat\n"};
  for (const char* input : kInputs) {
    SCOPED_TRACE(testing::PrintToString(input));
    folder_.Write("in.txt", input);
    folder_.Write("keys.txt", kExampleKeys);
    folder_.Write("out.txt", "earlier output");
    std::rewind(std_out_);
    EXPECT_EQ(0, Run({"in.txt", "keys.txt", "out.txt"}));
    EXPECT_EQ("The InputFile is empty!\r\n", StdOut());
    EXPECT_EQ(kUsage, folder_.Read(kLogFileName));
    EXPECT_EQ("", folder_.Read("out.txt"));
  }
}

TEST_F(ContentScanTest, EmptinessTestDoesNotEatTheLeadingEmptyLines) {
  folder_.Write("in.txt", "\n\nthe cat\n");
  folder_.Write("keys.txt", "cat\n");
  EXPECT_EQ(0, Run({"in.txt", "keys.txt", "out.txt"}));
  EXPECT_EQ("*** 3.1 ****\r\n*** 3.1 ****\r\n", StdOut());
  EXPECT_EQ("--------------\r\nCAT: \r\nthe cat\r\n--------------\r\n",
            folder_.Read("out.txt"));
}

// The symbols of the random texts, written out from the code page chart:
// a small letter, its capital (nullptr for a sign without case), each in
// Windows-1250 and in UTF-8.
struct Symbol {
  const char* small_cp1250;
  const char* small_utf8;
  const char* capital_cp1250;
  const char* capital_utf8;
};

constexpr Symbol kSymbols[] = {
    {"a", "a", "A", "A"},
    {"e", "e", "E", "E"},
    {"k", "k", "K", "K"},
    {"l", "l", "L", "L"},
    {"m", "m", "M", "M"},
    {"s", "s", "S", "S"},
    {"z", "z", "Z", "Z"},
    {"\xE1", "\xC3\xA1", "\xC1", "\xC3\x81"},  // á
    {"\xE9", "\xC3\xA9", "\xC9", "\xC3\x89"},  // é
    {"\xED", "\xC3\xAD", "\xCD", "\xC3\x8D"},  // í
    {"\xF3", "\xC3\xB3", "\xD3", "\xC3\x93"},  // ó
    {"\xF6", "\xC3\xB6", "\xD6", "\xC3\x96"},  // ö
    {"\xF5", "\xC5\x91", "\xD5", "\xC5\x90"},  // ő
    {"\xFA", "\xC3\xBA", "\xDA", "\xC3\x9A"},  // ú
    {"\xFC", "\xC3\xBC", "\xDC", "\xC3\x9C"},  // ü
    {"\xFB", "\xC5\xB1", "\xDB", "\xC5\xB0"},  // ű
    {"\x9A", "\xC5\xA1", "\x8A", "\xC5\xA0"},  // š
    {"\xE8", "\xC4\x8D", "\xC8", "\xC4\x8C"},  // č
    {"\xB3", "\xC5\x82", "\xA3", "\xC5\x81"},  // ł
    {"\xDF", "\xC3\x9F", nullptr, nullptr},    // ß
    {"7", "7", nullptr, nullptr},
    {" ", " ", nullptr, nullptr},
    {" ", " ", nullptr, nullptr},
    {",", ",", nullptr, nullptr},
    {"\x84", "\xE2\x80\x9E", nullptr, nullptr},  // low double quote
    {"\x96", "\xE2\x80\x93", nullptr, nullptr},  // en dash
};

// A text in both encodings.
struct TwoTexts {
  std::string cp1250;
  std::string utf8;
  void Add(const Symbol& s, bool capital) {
    const bool big = capital && s.capital_cp1250 != nullptr;
    cp1250 += big ? s.capital_cp1250 : s.small_cp1250;
    utf8 += big ? s.capital_utf8 : s.small_utf8;
  }
  void AddAscii(const char* text) {
    cp1250 += text;
    utf8 += text;
  }
};

// A line is a list of symbols with their case.
using SymbolLine = std::vector<std::pair<size_t, bool>>;

// Windows-1250 bytes of a run's output, transcoded to UTF-8 by the chart.
std::string Utf8Of(const std::string& cp1250) {
  std::string utf8;
  for (char c : cp1250) {
    const Symbol* found = nullptr;
    bool capital = false;
    for (const Symbol& s : kSymbols) {
      if (s.small_cp1250[0] == c) found = &s;
      if (s.capital_cp1250 != nullptr && s.capital_cp1250[0] == c) {
        found = &s;
        capital = true;
      }
    }
    if (found == nullptr) {
      utf8 += c;
    } else {
      utf8 += capital ? found->capital_utf8 : found->small_utf8;
    }
  }
  return utf8;
}

// Random Hungarian texts and key collections in Windows-1250 and their UTF-8
// transcodes, each file in either encoding: the lines reported are the same,
// in the text's encoding, and so are the notices on the console.
TEST_F(ContentScanTest, Utf8TranscodeReportsTheSameLines) {
  std::mt19937 random(1217);
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  auto below = [&](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  int reported = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    // The first word makes the UTF-8 form look like UTF-8.
    TwoTexts text;
    text.AddAscii("\xC1rv\xEDzt\xFBr\xF5 ");
    text.utf8 = "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 ";
    std::vector<SymbolLine> lines(1 + below(12));
    for (SymbolLine& line : lines) {
      const size_t length = chance(10) ? 0 : below(40);
      for (size_t i = 0; i < length; ++i) {
        line.emplace_back(below(std::size(kSymbols)), chance(20));
      }
      for (const auto& [symbol, capital] : line) {
        text.Add(kSymbols[symbol], capital);
      }
      text.AddAscii(chance(50) ? "\r\n" : "\n");
    }
    // Keys taken from the lines in order, in another case now and then,
    // with random and empty keys among them.
    TwoTexts keys;
    for (const SymbolLine& line : lines) {
      for (size_t from = 0; from < line.size(); from += 1 + below(10)) {
        if (chance(15)) {
          keys.AddAscii(chance(50) ? "" : "zzz");
        } else {
          const size_t length =
              1 + below(std::min<size_t>(5, line.size() - from));
          for (size_t i = from; i < from + length; ++i) {
            keys.Add(kSymbols[line[i].first], chance(30) != line[i].second);
          }
        }
        keys.AddAscii("\n");
      }
    }
    struct Form {
      const char* name;
      std::string text;
      std::string keys;
      bool utf8_out;
    };
    const Form forms[] = {
        {"both Windows-1250", text.cp1250, keys.cp1250, false},
        {"both UTF-8", text.utf8, keys.utf8, true},
        {"UTF-8 text, Windows-1250 keys", text.utf8, keys.cp1250, true},
        {"Windows-1250 text, UTF-8 keys", text.cp1250, keys.utf8, false},
        {"UTF-8 with byte-order marks", "\xEF\xBB\xBF" + text.utf8,
         "\xEF\xBB\xBF" + keys.utf8, true},
    };
    std::string reference_out;
    std::string reference_console;
    for (const Form& form : forms) {
      SCOPED_TRACE(form.name);
      ResetStreams();
      folder_.Write("in.txt", form.text);
      folder_.Write("keys.txt", form.keys);
      ASSERT_EQ(0, Run({"in.txt", "keys.txt", "out.txt"}));
      const std::string out = folder_.Read("out.txt");
      if (reference_out.empty()) {
        reference_out = out;
        reference_console = StdOut();
        continue;
      }
      EXPECT_EQ(form.utf8_out ? Utf8Of(reference_out) : reference_out, out);
      EXPECT_EQ(reference_console, StdOut());
    }
    if (reference_out.size() > 16) ++reported;
  }
  // The texts are no trivial ones: most of them have lines reported.
  EXPECT_GT(reported, 40);
}

// Letters outside Windows-1250 are found case-blind in a UTF-8 text, and the
// keys found are written in UTF-8 beside the line's own bytes.
TEST_F(ContentScanTest, Utf8TextWithOtherScripts) {
  struct Case {
    const char* name;
    const char* text;
    const char* keys;
    const char* out;
  };
  const Case kCases[] = {
      {"Cyrillic and Greek",
       "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C "
       "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\n",
       "\xD0\xB6\xD0\xB8\xD0\xB7\n\xCE\x9B\xCF\x8C\xCE\xB3\n",
       "--------------\r\n\xD0\x96\xD0\x98\xD0\x97, \xCE\x9B\xCE\x8C\xCE\x93: "
       "\r\n"
       "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C "
       "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r\n"
       "--------------\r\n"},
      {"o with tilde in the text",
       "Pet\xC3\xB5"
       "fi S\xC3\xA1ndor\n",
       "pet\xC5\x91"
       "fi\n",
       "--------------\r\nPET\xC5\x90"
       "FI: \r\nPet\xC3\xB5"
       "fi S\xC3\xA1ndor\r\n--------------\r\n"},
      {"Windows-1250 keys in a UTF-8 text",
       "Pet\xC5\x91"
       "fi \xE2\x82\xAC\n",
       "pet\xF5"
       "fi\n",
       "--------------\r\nPET\xC5\x90"
       "FI: \r\nPet\xC5\x91"
       "fi \xE2\x82\xAC\r\n--------------\r\n"},
      {"UTF-8 keys in a Windows-1250 text",
       "Pet\xF5"
       "fi \x80\n",
       "pet\xC5\x91"
       "fi\n\xD0\xB6\n",
       "--------------\r\nPET\xD5"
       "FI: \r\nPet\xF5"
       "fi \x80\r\n--------------\r\n"},
      {"invalid bytes kept in the line",
       "\xC3\xA1 \xFF"
       "cat\n",
       "cat\n",
       "--------------\r\nCAT: \r\n\xC3\xA1 \xFF"
       "cat\r\n--------------\r\n"},
      {"accents stay", "voil\xC3\xA0\n", "voila\n", "--------------\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    folder_.Write("in.txt", c.text);
    folder_.Write("keys.txt", c.keys);
    ASSERT_EQ(0, Run({"in.txt", "keys.txt", "out.txt"}));
    EXPECT_EQ(c.out, folder_.Read("out.txt"));
  }
}

using ContentScanDeathTest = ContentScanTest;

TEST_F(ContentScanDeathTest, LogThatCannotBeCreatedEndsWithTheOpenStatus) {
  std::filesystem::create_directory(kLogFileName);
  EXPECT_EXIT(std::exit(Run({"in.txt", "keys.txt", "out.txt"})),
              testing::ExitedWithCode(kOpenFailureStatus),
              "contentscan: create failed on @Error.txt: Is a directory");
}

TEST_F(ContentScanDeathTest, FullOutputDiskEndsWithTheIoStatus) {
  folder_.Write("in.txt", kExampleInput);
  folder_.Write("keys.txt", kExampleKeys);
  if (!folder_.MakeFullDevice("full")) GTEST_SKIP() << "no device node";
  EXPECT_EXIT(std::exit(Run({"in.txt", "keys.txt", "full"})),
              testing::ExitedWithCode(kIoFailureStatus),
              "contentscan: write failed on full: No space left on device");
}

TEST_F(ContentScanDeathTest, FullStandardOutputEndsWithTheIoStatus) {
  folder_.Write("in.txt", kExampleInput);
  if (!folder_.MakeFullDevice("full")) GTEST_SKIP() << "no device node";
  std::fclose(std_out_);
  std_out_ = std::fopen("full", "wb");
  ASSERT_NE(nullptr, std_out_);
  EXPECT_EXIT(std::exit(Run({"in.txt"}, kExampleKeys)),
              testing::ExitedWithCode(kIoFailureStatus),
              "contentscan: write failed on standard output: No space left");
}

// An output made over a file the run reads would empty it: it is refused
// as an output that cannot be created, under any name the file has, and
// nothing is emptied.
TEST_F(ContentScanDeathTest, OutputThatIsAFileReadIsRefused) {
  struct Case {
    const char* what;
    const char* links;  // a shell command run first, for other names
    std::vector<std::string> params;
    const char* message;
  };
  const Case kCases[] = {
      {"the input",
       nullptr,
       {"in.txt", "keys.txt", "in.txt"},
       "contentscan: create failed on in.txt: the same file as the input "
       "file"},
      {"the key collection",
       nullptr,
       {"in.txt", "keys.txt", "keys.txt"},
       "the same file as the key collection file"},
      {"a hard link to the input",
       "ln in.txt hard",
       {"in.txt", "keys.txt", "hard"},
       "create failed on hard: the same file as the input file"},
      {"a symbolic link to the keys",
       "ln -s keys.txt soft",
       {"in.txt", "keys.txt", "soft"},
       "the same file as the key collection file"},
      {"another spelling of the input",
       "mkdir sub",
       {"in.txt", "keys.txt", "sub/../in.txt"},
       "create failed on sub/../in.txt: the same file as the input file"},
      {"the file the keys come in from",
       nullptr,
       {"in.txt", "", "keys.txt"},
       "the same file as the key collection file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : FolderNames()) {
      std::filesystem::remove_all(name);
    }
    folder_.Write("in.txt", kExampleInput);
    folder_.Write("keys.txt", kExampleKeys);
    if (c.links != nullptr) {
      ASSERT_EQ(0, std::system(c.links));
    }
    // The keys come in from the key collection file itself.
    std::fclose(std_in_);
    std_in_ = std::fopen("keys.txt", "rb");
    ASSERT_NE(nullptr, std_in_);
    EXPECT_EXIT(std::exit(RunContentScan(c.params, std_in_, std_out_)),
                testing::ExitedWithCode(kOpenFailureStatus), c.message);
    EXPECT_EQ(kExampleInput, folder_.Read("in.txt"));
    EXPECT_EQ(kExampleKeys, folder_.Read("keys.txt"));
    EXPECT_EQ(" \r\n >> Unable to open Output File for writing...\r\n\r\n",
              folder_.Read(kLogFileName));
  }
}

// The log is made before the files read are opened: named as one of them,
// it is refused, and the file stays whole.
TEST_F(ContentScanDeathTest, LogThatIsAFileReadIsRefused) {
  folder_.Write(kLogFileName, kExampleInput);
  folder_.Write("keys.txt", kExampleKeys);
  EXPECT_EXIT(std::exit(Run({kLogFileName, "keys.txt", "out.txt"})),
              testing::ExitedWithCode(kOpenFailureStatus),
              "contentscan: create failed on @Error.txt: the same file as the "
              "input file");
  EXPECT_EQ(kExampleInput, folder_.Read(kLogFileName));
  EXPECT_FALSE(folder_.Exists("out.txt"));
}

// A write or a read of the run failing, each in turn, as a full disk, a
// device error or a read that delivers nothing early: the run ends with
// the input/output status and names the file, the files read stay as they
// were, and the output keeps every byte written to it before the failure.
class ContentScanFaultTest : public ContentScanTest {
 protected:
  void SetUp() override {
    ContentScanTest::SetUp();
    folder_.Write("in.txt", kExampleInput);
    folder_.Write("keys.txt", kExampleKeys);
    // A run without failures: what it writes and the steps it takes.
    ASSERT_EQ(0, Run(kParams, "", &good_));
    good_output_ = folder_.Read("out.txt");
    ASSERT_EQ(kExampleOutput, good_output_);
  }

  // The output as it stands before the 1-based step of the good run.
  std::string OutputBefore(size_t step) const {
    size_t bytes = 0;
    for (size_t i = 0; i + 1 < step; ++i) {
      const IoFaults::Step& s = good_.Steps[i];
      if (s.Write && s.File == "out.txt") bytes += s.Bytes;
    }
    return good_output_.substr(0, bytes);
  }

  // The 1-based step of the good run that is its nth write or read.
  size_t StepOf(bool write, int64_t n) const {
    for (size_t i = 0; i < good_.Steps.size(); ++i) {
      if (good_.Steps[i].Write == write && --n == 0) return i + 1;
    }
    return 0;
  }

  // Runs with the plan in a child; checks the status, the message and the
  // files after it.
  void ExpectFailure(IoFaults plan, size_t step, const std::string& message) {
    const IoFaults::Step& s = good_.Steps[step - 1];
    SCOPED_TRACE((s.Write ? "write " : "read ") + s.File + " at step " +
                 std::to_string(step));
    std::filesystem::remove("out.txt");
    EXPECT_EXIT(std::exit(Run(kParams, "", &plan)),
                testing::ExitedWithCode(kIoFailureStatus),
                (s.Write ? "contentscan: write failed on " + s.File
                         : "contentscan: read failed on " + s.File) +
                    ": " + message);
    EXPECT_EQ(kExampleInput, folder_.Read("in.txt"));
    EXPECT_EQ(kExampleKeys, folder_.Read("keys.txt"));
    EXPECT_EQ(OutputBefore(step), folder_.Read("out.txt"));
  }

  const std::vector<std::string> kParams = {"in.txt", "keys.txt", "out.txt"};
  IoFaults good_;
  std::string good_output_;
};

TEST_F(ContentScanFaultTest, EveryWriteFailing) {
  ASSERT_GT(good_.Writes, 10);  // the blocks, the console, the closes
  for (int64_t n = 1; n <= good_.Writes; ++n) {
    for (const auto& [fault, reason] :
         {std::pair{IoFault::kNoSpace, "No space left on device"},
          std::pair{IoFault::kIoError, "Input/output error"}}) {
      IoFaults plan;
      plan.OnWrite = fault;
      plan.WriteNumber = n;
      ExpectFailure(plan, StepOf(true, n), reason);
    }
  }
}

TEST_F(ContentScanFaultTest, EveryReadFailing) {
  ASSERT_GE(good_.Reads, 4);  // twice the input, the keys, and their ends
  for (int64_t n = 1; n <= good_.Reads; ++n) {
    IoFaults plan;
    plan.OnRead = IoFault::kIoError;
    plan.ReadNumber = n;
    ExpectFailure(plan, StepOf(false, n), "Input/output error");
  }
}

// A read that delivers nothing where the file goes on is a failure; at the
// true end of a file it is just the end, and the run is the good run.
TEST_F(ContentScanFaultTest, EveryReadShort) {
  int failed = 0;
  for (int64_t n = 1; n <= good_.Reads; ++n) {
    IoFaults plan;
    plan.OnRead = IoFault::kShortRead;
    plan.ReadNumber = n;
    const size_t step = StepOf(false, n);
    if (good_.Steps[step - 1].Bytes > 0) {
      ++failed;
      ExpectFailure(plan, step,
                    "the file ended before the size it had when it was "
                    "opened");
      continue;
    }
    std::filesystem::remove("out.txt");
    EXPECT_EQ(0, Run(kParams, "", &plan));
    EXPECT_EQ(good_output_, folder_.Read("out.txt"));
  }
  EXPECT_GE(failed, 3);  // the input twice and the keys
}

}  // namespace
// A line too long for the memory the process may have ends the run with its
// own status and message; the blocks written before it stay in the output.
TEST_F(ContentScanTest, LineTooLongForMemoryKeepsWhatWasWritten) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more memory than the limit";
#else
  folder_.Write("keys.txt", "cat\r\ndog\r\n");
  folder_.Write("in.txt", "a cat\r\na dog\r\n");
  // The third line: 1 GiB of zero bytes, a hole in the file; the memory
  // is limited to 256 MiB.
  std::filesystem::resize_file(folder_.Path("in.txt"), int64_t{1} << 30);
  auto run_limited = [&] {
    const rlim_t limit_bytes = rlim_t{256} << 20;
    struct rlimit limit = {limit_bytes, limit_bytes};
    setrlimit(RLIMIT_AS, &limit);
    std::_Exit(Run({"in.txt", "keys.txt", "out.txt"}));
  };
  EXPECT_EXIT(run_limited(), testing::ExitedWithCode(kLineTooLongStatus),
              "contentscan: a line of in.txt is too long to be held in memory");
  EXPECT_EQ(
      "--------------\r\nCAT: \r\na cat\r\n"
      "--------------\r\nDOG: \r\na dog\r\n",
      folder_.Read("out.txt"));
#endif
}

}  // namespace contentscan
