#include "run/run_driver.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
  EXPECT_EQ(kIoFailureStatus, RunProgram(host, 1, argv));
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ("Error Message", host.boxes[0].caption);
  EXPECT_EQ(
      "The program file of TERPIX4X cannot be read: the installation may be "
      "damaged. Run stopped.",
      host.boxes[0].text);
  EXPECT_FALSE(FileExists("TERPIX4.INI"));
}

// The exit status is the code the run ended with: from the driver's steps,
// from the search of a key, or 0 for a clean run and a help request.
TEST(RunProgram, ExitStatusIsTheCodeTheRunEndedWith) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files;
    int status;
  };
  const Case kCases[] = {
      {"clean run",
       {},
       {{"$TERPIX4.KEY", "alma\r\n"}, {"$TERPIX4.SAM", "alma\r\n"}},
       0},
      {"help request", {"?"}, {}, 0},
      {"two arguments", {"a", "b"}, {}, kWrongArgumentCount},
      {"no key file", {}, {}, kKeyFileNotOpened},
      {"no sample", {}, {{"$TERPIX4.KEY", "alma\r\n"}}, kSampleNotOpened},
      {"refused value",
       {},
       {{"TERPIX4.INI", "AssociationLimit=101\r\n"}},
       kWrongParameterValue},
      {"search of a key fails",
       {},
       {{"TERPIX4.INI", "SeekingMethod=NextHit\r\n"},
        {"$TERPIX4.KEY", "alma\r\n"},
        {"$TERPIX4.SAM", "alma\r\n"},
        {"$TERPIX4.POS", "999\r\n"}},
       kPositionTooLarge},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    EXPECT_EQ(c.status, RunProgramWith(host, c.args, c.files));
    EXPECT_EQ(c.status == 0 ? 0u : 1u, host.boxes.size());
  }
}

// Every file that cannot be opened or created is named in the error box,
// in full, with the system's reason.
TEST(RunDriver, BoxNamesTheFileThatCouldNotBeOpened) {
  const std::string kKeys = "alma\r\n";
  struct Case {
    const char* ini;        // TERPIX4.INI, or null for none
    const char* directory;  // a folder made where a file is expected
    const char* file;       // the name the box must show, in the folder
    const char* reason;
    ErrorCode code;
  };
  const Case kCases[] = {
      {nullptr, "TERPIX4.INI", "TERPIX4.INI", "Is a directory", kCannotSave},
      {"KeyFile=keys.txt\r\n", nullptr, "keys.txt", "No such file or directory",
       kKeyFileNotOpened},
      {"SampleFile=no/text.txt\r\n", nullptr, "no/text.txt",
       "No such file or directory", kSampleNotOpened},
      {"ResultFile=out\r\n", "out", "out", "Is a directory", kResultNotOpened},
      {"NoteFile=log\r\n", "log", "log", "Is a directory", kNoteNotOpened},
      {"", "$TERPIX4.SSL", "$TERPIX4.SSL", "Is a directory", kAuxNotOpened},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    if (c.directory != nullptr) {
      ASSERT_EQ(0,
                system(("mkdir '" + std::string(c.directory) + "'").c_str()));
    }
    std::vector<std::pair<std::string, std::string>> files = {
        {"$TERPIX4.KEY", kKeys}, {"$TERPIX4.SAM", kKeys}};
    if (c.ini != nullptr) files.push_back({"TERPIX4.INI", c.ini});
    EXPECT_EQ(c.code, RunProgramWith(host, {}, files));
    ASSERT_EQ(1u, host.boxes.size());
    const std::string want =
        "\r\n      \"" + dir.path() + "/" + c.file + "\": " + c.reason;
    EXPECT_TRUE(host.boxes[0].text.ends_with(want)) << host.boxes[0].text;
  }
}

// Names that begin with "/" are opened as they are, on the command line and
// in the parameter file; the others stay in the run's folder.
TEST(RunDriver, AbsoluteNamesAreOpenedAsTheyAre) {
  ScopedTempDir dir;
  ASSERT_EQ(0, system("mkdir run data"));
  FakePlatform host;
  host.directory = dir.path() + "/run";
  const std::string data = dir.path() + "/data/";
  const int status = RunProgramWith(
      host, {data + "text.txt"},
      {{"run/TERPIX4.INI", "KeyFile=" + data + "keys.txt\r\nResultFile=" +
                               data + "found.txt\r\nNoteFile=note.txt\r\n"},
       {"data/keys.txt", "alma\r\n"},
       {"data/text.txt", "egy alma\r\n"}});
  EXPECT_EQ(0, status);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_NE(std::string::npos, ReadFile("data/found.txt").find("egy alma"));
  EXPECT_TRUE(FileExists("run/note.txt"));
  EXPECT_FALSE(FileExists("run/found.txt"));
}

// An output that is an input of the run, under its own name or another, is
// refused before anything is emptied: with the code of that output's
// creation, the box naming it, and every input byte for byte as it was.
// The position file is refused as one that cannot be created: the run goes
// on without it.
TEST(RunDriver, OutputThatIsAnInputIsRefused) {
  const std::string kKeys = "alma\r\n";
  const std::string kSample = "egy alma\r\nket korte\r\n";
  const std::string kHits = "elozo talalat\r\n";
  struct Case {
    const char* what;
    std::string ini;
    std::vector<std::string> args;
    const char* links;  // a shell command run first, for other names
    int status;
    const char* named;  // the name the box shows, in the folder
    const char* reason;
  };
  const Case kCases[] = {
      {"result file is the sample",
       "ResultFile=$TERPIX4.SAM\r\n",
       {},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.SAM",
       "the same file as the sample file"},
      {"result file is the key file",
       "ResultFile=$TERPIX4.KEY\r\n",
       {},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.KEY",
       "the same file as the key file"},
      {"result file is the long key file",
       "WordType=LongWords\r\nCompareMethod=Associative\r\nKeyMemo="
       "KeyFileName\r\nSampleMemo=SampleFileName\r\n"
       "ResultFile=$TERPIX4.KEY\r\n",
       {},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.KEY",
       "the same file as the key file"},
      {"result file is the parameter file",
       "ResultFile=TERPIX4.INI\r\n",
       {},
       nullptr,
       kResultNotOpened,
       "TERPIX4.INI",
       "the same file as the parameter file"},
      {"searching the previous hits",
       "",
       {"$TERPIX4.RES"},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.RES",
       "the same file as the sample file"},
      {"keys and sample swapped",
       "InputChange=On\r\nResultFile=$TERPIX4.KEY\r\n",
       {"$TERPIX4.SAM"},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.KEY",
       "the same file as the sample file"},
      {"note file is the sample",
       "NoteFile=$TERPIX4.SAM\r\n",
       {},
       nullptr,
       kNoteNotOpened,
       "$TERPIX4.SAM",
       "the same file as the sample file"},
      {"auxiliary file is the sample",
       "",
       {"$TERPIX4.SSL"},
       "cp '$TERPIX4.SAM' '$TERPIX4.SSL'",
       kAuxNotOpened,
       "$TERPIX4.SSL",
       "the same file as the sample file"},
      {"a hard link to the sample",
       "ResultFile=hard\r\n",
       {},
       "ln '$TERPIX4.SAM' hard",
       kResultNotOpened,
       "hard",
       "the same file as the sample file"},
      {"a symbolic link to the key file",
       "ResultFile=soft\r\n",
       {},
       "ln -s '$TERPIX4.KEY' soft",
       kResultNotOpened,
       "soft",
       "the same file as the key file"},
      {"another spelling of the sample",
       "ResultFile=sub/../$TERPIX4.SAM\r\n",
       {},
       "mkdir sub",
       kResultNotOpened,
       "sub/../$TERPIX4.SAM",
       "the same file as the sample file"},
      // The hit stands and the results are kept, but a position that cannot
      // be saved is reported.
      {"position file is the sample",
       "SeekingMethod=FirstHit\r\nPositionFile=$TERPIX4.SAM\r\n",
       {},
       nullptr,
       kPositionNotSaved,
       "$TERPIX4.SAM",
       "the same file as the sample file"},
      {"position file is the parameter file",
       "SeekingMethod=FirstHit\r\nPositionFile=TERPIX4.INI\r\n",
       {},
       nullptr,
       kPositionNotSaved,
       "TERPIX4.INI",
       "the same file as the parameter file"},
      // Refused before the result file, which holds the position, is
      // emptied.
      {"position file is the result file",
       "SeekingMethod=FirstHit\r\nPositionFile=$TERPIX4.RES\r\n",
       {},
       nullptr,
       kResultNotOpened,
       "$TERPIX4.RES",
       "the same file as the position file \"@RUN@$TERPIX4.RES\""},
      {"backward position file is a link to the key file",
       "SeekingMethod=LastHit\r\nPositionFile=soft\r\n",
       {},
       "ln -s '$TERPIX4.KEY' soft",
       kPositionNotSaved,
       "soft",
       "the same file as the key file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    FakePlatform host;
    host.directory = dir.path();
    WriteFile("$TERPIX4.KEY", kKeys);
    WriteFile("$TERPIX4.SAM", kSample);
    WriteFile("$TERPIX4.RES", kHits);
    if (c.links != nullptr) {
      ASSERT_EQ(0, system(c.links));
    }
    EXPECT_EQ(c.status, RunProgramWith(host, c.args, {{"TERPIX4.INI", c.ini}}));
    EXPECT_EQ(kKeys, ReadFile("$TERPIX4.KEY"));
    EXPECT_EQ(kSample, ReadFile("$TERPIX4.SAM"));
    // The parameter file is written back in its standard layout, but never
    // replaced by an output.
    const std::string ini = ReadFile("TERPIX4.INI");
    EXPECT_TRUE(ini.starts_with("[ $TERPIX4.INI")) << ini;
    EXPECT_EQ(std::string::npos, ini.find("alma")) << ini;
    const bool went_on = c.status == 0 || c.status == kPositionNotSaved;
    if (went_on) {
      // The run went on and wrote its hit.
      EXPECT_NE(std::string::npos,
                ReadFile("$TERPIX4.RES").find("@<\"ALMA\">"));
    }
    if (c.status == 0) {
      EXPECT_TRUE(host.boxes.empty());
      continue;
    }
    if (c.args.empty() && !went_on) {
      EXPECT_FALSE(FileExists("$TERPIX4.SSL"));
    }
    if (c.status == kResultNotOpened) {
      EXPECT_EQ(kHits, ReadFile("$TERPIX4.RES"));
    }
    ASSERT_EQ(1u, host.boxes.size());
    // "@RUN@" in a reason stands for the folder of the run.
    std::string reason = c.reason;
    if (const size_t at = reason.find("@RUN@"); at != std::string::npos) {
      reason.replace(at, 5, dir.path() + "/");
    }
    const std::string want =
        "\r\n      \"" + dir.path() + "/" + c.named + "\": " + reason;
    EXPECT_TRUE(host.boxes[0].text.ends_with(want)) << host.boxes[0].text;
  }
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
