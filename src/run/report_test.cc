#include "run/report.h"

#include <string>

#include "gtest/gtest.h"
#include "params/parameter_file.h"
#include "testutil.h"

namespace seeker {
namespace {

const std::string kHeading = std::string("TERPIX Associative Text Seeker\r\n") +
                             std::string(kCopyrightNotice) + "\r\n" +
                             std::string(kWebAddress) + "\r\n\r\n";

struct ReportCase {
  ErrorCode code;
  const char* tail;  // what follows the heading
};

TEST(ReportError, BoxesByCode) {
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
  EXPECT_EQ("pending", ctx.Messages.Text());
}

TEST(ReportError, HelpRequestStartsTheHelpProgramOnly) {
  FakePlatform host;
  RunContext ctx(host);
  ReportError(ctx, kHelpRequest);
  EXPECT_TRUE(host.boxes.empty());
  ASSERT_EQ(1u, host.started.size());
  EXPECT_EQ("TERPIX4X_HLP.exe", host.started[0]);
}

TEST(ReportError, PendingTraceTextStandsAboveTheHeading) {
  FakePlatform host;
  RunContext ctx(host);
  ctx.Messages.AppendLine("trace");
  ReportError(ctx, kSampleNotOpened);
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_EQ(0u, host.boxes[0].text.find("trace\r\nTERPIX Associative"));
}

TEST(ReportError, MissingParameterFileShowsCountZeroAndEmptyLine) {
  FakePlatform host;
  RunContext ctx(host);
  ReportError(ctx, kCannotSave);
  ASSERT_EQ(1u, host.boxes.size());
  EXPECT_NE(std::string::npos,
            host.boxes[0].text.find("menteni... (0) :\r\n      \r\n"));
}

}  // namespace
}  // namespace seeker
