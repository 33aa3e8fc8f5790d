/*
 * Tests the error box by comparing its full text with the heading plus the expected tail for each
 * code. It also checks the codes that show no box, text already in the buffer, the failed-file
 * line, and how FailedFileLine shortens a name.
 */
#include "run/report.h"

#include <string>

#include "gtest/gtest.h"
#include "params/parameter_file.h"
#include "testutil.h"

namespace seeker {
namespace {

// The heading every box starts with, each line ended by CR LF and followed by an empty line.
const std::string kHeading = std::string("TERPIX Associative Text Seeker\r\n") +
                             std::string(kCopyrightNotice) + "\r\n" +
                             std::string(kWebAddress) + "\r\n\r\n";

struct ReportCase {
  ErrorCode code;
  const char* tail;  // what follows the heading
};

TEST(ReportError, BoxesByCode) {
  // A line count of 7 and a parameter line are set for every case, but only the four
  // parameter-related codes show them; the sample and position codes end at their message.
  const ReportCase kCases[] = {
      {kSampleNotOpened,
       ">> Nem lehet a MintaFile-t olvas\xE1"
       "sra megnyitni..."},
      {kWrongParameterUse,
       ">> Nem megfelel\xF5"
       " a param\xE9"
       "ter-haszn\xE1"
       "lat... (7) :\r\n"
       "      AssociationLimit=101\r\n"},
      {kWrongParameterValue,
       ">> Nem megfelel\xF5"
       " a param\xE9"
       "ter\xE9"
       "rt\xE9"
       "k... (7) :\r\n"
       "      AssociationLimit=101\r\n"},
      {kCannotSave,
       ">> A kijel\xF6"
       "lt meghajt\xF3"
       "ra nem lehet file-t menteni... (7) :\r\n"
       "      AssociationLimit=101\r\n"},
      {kAuxNotOpened,
       ">> Nem lehet a Seg\xE9"
       "dMintaFile-t \xED"
       "r\xE1"
       "sra megnyitni... (7) :\r\n"
       "      AssociationLimit=101\r\n"},
      {kPositionTooLarge,
       ">> A Poz\xED"
       "ci\xF3"
       "File tartalma t\xFA"
       "l nagy..."},
  };
  for (const ReportCase& c : kCases) {
    SCOPED_TRACE(c.code);
    FakePlatform host;
    RunContext ctx(host);
    ctx.Reading.ParameterLineCount = 7;
    ctx.Reading.ParameterLine = "AssociationLimit=101";
    ReportError(ctx, c.code);
    ASSERT_EQ(1u, host.boxes.size());
    EXPECT_EQ("Error Message", host.boxes[0].caption);
    EXPECT_EQ(kHeading + c.tail, host.boxes[0].text);
    // Showing the box leaves the message buffer empty and starts no other program.
    EXPECT_TRUE(ctx.Messages.empty());
    EXPECT_TRUE(host.started.empty());
  }
}

TEST(ReportError, ContradictionShowsNothingAndKeepsTheBuffer) {
  FakePlatform host;
  RunContext ctx(host);
  ctx.Messages.AppendText("pending");
  ReportError(ctx, kContradiction);
  EXPECT_TRUE(host.boxes.empty());
  // The contradiction code leaves pending text in the buffer untouched, as the rules have already
  // shown their own box.
  EXPECT_EQ("pending", ctx.Messages.Text());
}

TEST(ReportError, HelpRequestStartsTheHelpProgramOnly) {
  FakePlatform host;
  RunContext ctx(host);
  ReportError(ctx, kHelpRequest);
  EXPECT_TRUE(host.boxes.empty());
  // The help request shows no box and starts exactly one program.
  ASSERT_EQ(1u, host.started.size());
  EXPECT_EQ("TERPIX4X_HLP.exe", host.started[0]);
}

TEST(ReportError, PendingTraceTextStandsAboveTheHeading) {
  FakePlatform host;
  RunContext ctx(host);
  ctx.Messages.AppendLine("trace");
  ReportError(ctx, kSampleNotOpened);
  ASSERT_EQ(1u, host.boxes.size());
  // Text already in the buffer stays in front of the heading, at position 0.
  EXPECT_EQ(0u, host.boxes[0].text.find("trace\r\nTERPIX Associative"));
}

TEST(ReportError, MissingParameterFileShowsCountZeroAndEmptyLine) {
  FakePlatform host;
  RunContext ctx(host);
  ReportError(ctx, kCannotSave);
  ASSERT_EQ(1u, host.boxes.size());
  // With no parameter line read, the count is 0 and the indented line is empty.
  EXPECT_NE(std::string::npos,
            host.boxes[0].text.find("menteni... (0) :\r\n      \r\n"));
}

// The file line follows the message on a line of its own, also where the
// message ends with the count and the parameter line.
TEST(ReportError, NamesTheFailedFileUnderTheMessage) {
  const ReportCase kCases[] = {
      {kSampleNotOpened,
       ">> Nem lehet a MintaFile-t olvas\xE1"
       "sra megnyitni...\r\n"
       "      \"/data/ text.txt\": No such file or directory"},
      {kCannotSave,
       ">> A kijel\xF6"
       "lt meghajt\xF3"
       "ra nem lehet file-t menteni... (0) :\r\n"
       "      \r\n"
       "      \"/data/ text.txt\": No such file or directory"},
  };
  for (const ReportCase& c : kCases) {
    SCOPED_TRACE(c.code);
    FakePlatform host;
    RunContext ctx(host);
    EXPECT_EQ(c.code, FileNotOpened(ctx, "/data/ text.txt",
                                    "No such file or directory", c.code));
    ReportError(ctx, c.code);
    ASSERT_EQ(1u, host.boxes.size());
    EXPECT_EQ(kHeading + c.tail, host.boxes[0].text);
  }
}

TEST(ReportError, NameFromAFailedOpen) {
  ScopedTempDir dir;
  FakePlatform host;
  RunContext ctx(host);
  File file;
  // The failed open leaves the file's path and the system's reason, which FileNotOpened takes from
  // it.
  ASSERT_FALSE(file.OpenRead("no-such.key"));
  EXPECT_EQ(kKeyFileNotOpened, FileNotOpened(ctx, file, kKeyFileNotOpened));
  ReportError(ctx, kKeyFileNotOpened);
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_TRUE(host.boxes[0].text.ends_with(
      "megnyitni...\r\n      \"no-such.key\": No such file or directory"));
}

// A name too long for the box loses its front, never its end or the reason,
// and the box stays within its 1999 characters.
TEST(ReportError, LongNameKeepsItsEndAndTheReason) {
  FakePlatform host;
  RunContext ctx(host);
  const std::string name = "/" + std::string(3000, 'd') + "/end.txt";
  (void)FileNotOpened(ctx, name, "Permission denied", kResultNotOpened);
  ReportError(ctx, kResultNotOpened);
  ASSERT_EQ(1u, host.boxes.size());
  const std::string& text = host.boxes[0].text;
  // A 3000-character name cannot fit, so the box text reaches exactly kCapacity - 1 characters.
  EXPECT_EQ(MessageBuffer::kCapacity - 1, text.size());
  EXPECT_TRUE(text.ends_with("ddd/end.txt\": Permission denied")) << text;
  EXPECT_NE(std::string::npos, text.find("\r\n      \"...ddd"));
}

TEST(FailedFileLine, CutsTheFrontOfANameThatDoesNotFit) {
  struct Case {
    const char* name;
    size_t room;
    const char* line;
  };
  // The frame around the name is 6 blanks, 2 quotes, ": " and "why": 13.
  const Case kCases[] = {
      {"abcdef", 19, "      \"abcdef\": why"},   // fits exactly
      {"abcdef", 100, "      \"abcdef\": why"},  // room to spare
      {"abcdef", 18, "      \"...ef\": why"},    // one short: 2 kept
      {"abcdef", 17, "      \"...f\": why"},
      {"abcdef", 16, "      \"...\": why"},  // nothing of the name left
      {"abcdef", 5, "      \"...\": why"},   // the box cuts the rest
  };
  // For room 18, keep = 18 - 13 - 3 = 2, so "ef" is kept; at room 16 keep is 0, and at room 5,
  // below the frame, keep stays 0 instead of wrapping around.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.room));
    EXPECT_EQ(c.line, FailedFileLine(c.name, "why", c.room));
  }
}

}  // namespace
}  // namespace seeker
