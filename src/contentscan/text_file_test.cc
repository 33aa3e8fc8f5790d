/*
 * Tests LineReader and LineWriter on real files in a temporary folder. The line-splitting table is
 * read with buffers of one, two and three bytes and of 64 KiB, so each line end, CR and 0x1A byte
 * falls both inside a block and on a block edge. Further tests cover line length limits, Rewind,
 * attached streams and failed opens and creates, and death tests check failures that must end the
 * program with kIoFailureStatus and a message naming the file.
 */
#include "text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/contentscan_temp_folder.h"

namespace contentscan {
namespace {

// The bytes of a file and the lines expected from it in order; a string_view row can hold a NUL
// byte when built with an explicit length.
struct ReadCase {
  const char* name;
  std::string_view bytes;
  std::vector<std::string> lines;
};

// The rows show that a CR is dropped anywhere, not only before an LF, that a last line without a
// line end is still returned, and that 0x1A ends the file at once, discarding the rest, even in
// mid-line.
const ReadCase kReadCases[] = {
    {"LF ends", "ab\ncd\n", {"ab", "cd"}},
    {"CR LF ends", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"no final line end", "ab\r\ncd", {"ab", "cd"}},
    {"lone CR dropped", "a\rb\r\r\nc\r", {"ab", "c"}},
    {"empty lines", "\n\r\n\n", {"", "", ""}},
    {"empty file", "", {}},
    {"0x1A ends a line and the file",
     "ab\x1A"
     "cd\nef\n",
     {"ab"}},
    {"0x1A at a line start", "ab\n\x1A\nef\n", {"ab"}},
    {"0x1A first",
     "\x1A"
     "ab\n",
     {}},
    {"CR before 0x1A dropped", "ab\r\x1A", {"ab"}},
    {"8-bit bytes kept",
     std::string_view("\xE1\x00\xFF\n", 4),
     {std::string("\xE1\x00\xFF", 3)}},
};

class LineReaderTest : public testing::Test {
 protected:
  // Reads the whole file with the given buffer size and checks that the
  // lines end where they should and nothing follows.
  void ExpectLines(const ReadCase& c, size_t buffer_size) {
    SCOPED_TRACE(std::string(c.name) + ", buffer " +
                 std::to_string(buffer_size));
    folder_.Write("in", c.bytes);
    LineReader reader(buffer_size);
    ASSERT_TRUE(reader.Open(folder_.Path("in")));
    // Filled beforehand, so a ReadLine that failed to clear the line would be caught.
    std::string line = "left over";
    for (const std::string& want : c.lines) {
      // AtEnd is asked before every line, to show that it consumes nothing.
      EXPECT_FALSE(reader.AtEnd());
      EXPECT_TRUE(reader.ReadLine(line));
      EXPECT_EQ(want, line);
    }
    EXPECT_TRUE(reader.AtEnd());
    // Beyond the end every line is empty.
    for (int i = 0; i < 2; ++i) {
      line = "left over";
      EXPECT_FALSE(reader.ReadLine(line));
      EXPECT_EQ("", line);
      EXPECT_TRUE(reader.AtEnd());
    }
    reader.Close();
  }

  TempFolder folder_;
};

TEST_F(LineReaderTest, SplitsLinesWithAnyBlockSize) {
  ASSERT_TRUE(folder_.ok());
  // A one-byte block puts every CR, LF and 0x1A at a block edge.
  for (size_t buffer_size : {size_t{1}, size_t{2}, size_t{3}, size_t{65536}}) {
    for (const ReadCase& c : kReadCases) ExpectLines(c, buffer_size);
  }
}

// With a 4096-byte buffer the 300000-byte line spans many blocks; its one CR is dropped, leaving
// 299999 bytes.
TEST_F(LineReaderTest, ReadsVeryLongLineWhole) {
  std::string long_line(300000, 'x');
  long_line[150000] = '\r';  // dropped
  folder_.Write("in", long_line + "\r\nend");
  LineReader reader(4096);
  ASSERT_TRUE(reader.Open(folder_.Path("in")));
  std::string line;
  reader.ReadLine(line);
  EXPECT_EQ(std::string(299999, 'x'), line);
  reader.ReadLine(line);
  EXPECT_EQ("end", line);
}

// The limit counts bytes kept after CRs are dropped: "x\ryz" with limit 3 gives "xyz", and the
// bytes past the limit are skipped up to the LF, with a one-byte buffer too.
TEST_F(LineReaderTest, KeepsOnlyTheFirstCharactersUpToTheLimit) {
  folder_.Write("in", "abcdef\r\nx\ryz\nq\rrs\n");
  for (size_t buffer_size : {size_t{1}, size_t{65536}}) {
    SCOPED_TRACE(buffer_size);
    LineReader reader(buffer_size);
    ASSERT_TRUE(reader.Open(folder_.Path("in")));
    std::string line;
    reader.ReadLine(line, 3);
    EXPECT_EQ("abc", line);  // the rest of the line is skipped
    reader.ReadLine(line, 3);
    EXPECT_EQ("xyz", line);  // a dropped CR takes no room
    reader.ReadLine(line, 2);
    EXPECT_EQ("qr", line);
    EXPECT_TRUE(reader.AtEnd());
  }
}

// With a two-byte buffer and 0x1A at the end, Rewind must clear ended_ so AtEnd is false again.
TEST_F(LineReaderTest, RewindStartsAgainAtTheFirstLine) {
  folder_.Write("in", "one\ntwo\x1A");
  LineReader reader(2);
  ASSERT_TRUE(reader.Open(folder_.Path("in")));
  std::string line;
  while (!reader.AtEnd()) reader.ReadLine(line);
  EXPECT_EQ("two", line);
  reader.Rewind();
  EXPECT_FALSE(reader.AtEnd());
  reader.ReadLine(line);
  EXPECT_EQ("one", line);
}

TEST_F(LineReaderTest, OpenFailsForMissingFileFolderAndEmptyName) {
  LineReader reader;
  EXPECT_FALSE(reader.Open(folder_.Path("missing")));
  EXPECT_FALSE(reader.Open(folder_.path()));
  EXPECT_FALSE(reader.Open(""));
}

// After the reader closes, the stream must still be usable, which the successful fseek shows.
TEST_F(LineReaderTest, ReadsAnAttachedStreamWithoutClosingIt) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(nullptr, stream);
  std::fputs("k1\r\nk2", stream);
  std::rewind(stream);
  {
    LineReader reader;
    reader.Attach(stream, "standard input");
    std::string line;
    reader.ReadLine(line);
    EXPECT_EQ("k1", line);
    reader.ReadLine(line);
    EXPECT_EQ("k2", line);
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
  }
  // Still open: seeking succeeds.
  EXPECT_EQ(0, std::fseek(stream, 0, SEEK_SET));
  std::fclose(stream);
}

// Attach bypasses the folder check Open makes, so the failure comes from the read itself.
TEST(LineReaderDeathTest, ReadFailureNamesFileAndReason) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  // Opened by hand: reading a folder fails with "Is a directory".
  EXPECT_EXIT(
      {
        LineReader reader;
        reader.Attach(std::fopen(folder.path().c_str(), "rb"), "the folder");
        std::string line;
        reader.ReadLine(line);
      },
      testing::ExitedWithCode(kIoFailureStatus),
      "contentscan: read failed on the folder: Is a directory");
}

// Write adds no line end, WriteLine adds CR LF even to empty text, and Create empties the earlier
// content.
TEST(LineWriter, WritesCrLfAndEmptiesAnExistingFile) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  folder.Write("out", "earlier content that must go");
  LineWriter writer;
  ASSERT_TRUE(writer.Create(folder.Path("out")));
  writer.Write("a, b");
  writer.WriteLine(": ");
  writer.WriteLine("");
  writer.WriteLine("\xE1");
  writer.Close();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ("a, b: \r\n\r\n\xE1\r\n", folder.Read("out"));
}

TEST(LineWriter, CreateFailsInMissingFolderAndForEmptyName) {
  TempFolder folder;
  LineWriter writer;
  EXPECT_FALSE(writer.Create(folder.Path("no/such/out")));
  EXPECT_FALSE(writer.Create(""));
  EXPECT_FALSE(writer.Create(folder.path()));
}

// The device on which writes find no space cannot be made everywhere, so the test is skipped
// there. The short line fits in the stdio buffer, so the error first shows at the flush in Close.
TEST(LineWriterDeathTest, FullDiskIsAWriteFailure) {
  TempFolder folder;
  if (!folder.MakeFullDevice("full")) GTEST_SKIP() << "no device node";
  const std::string full = folder.Path("full");
  // The small line stays in the stdio buffer: the failure shows at Close.
  EXPECT_EXIT(
      {
        LineWriter writer;
        if (!writer.Create(full)) std::_Exit(0);
        writer.WriteLine("--------------");
        writer.Close();
        std::_Exit(0);
      },
      testing::ExitedWithCode(kIoFailureStatus),
      "contentscan: write failed on .*/full: No space left on device");
}

// A 1 MiB line is larger than the stdio buffer, so fwrite itself reaches the device and the
// program ends before any Close.
TEST(LineWriterDeathTest, FullDiskFailsLongWritesAtOnce) {
  const std::string block(1 << 20, 'x');
  TempFolder folder;
  if (!folder.MakeFullDevice("full")) GTEST_SKIP() << "no device node";
  const std::string full = folder.Path("full");
  EXPECT_EXIT(
      {
        LineWriter writer;
        if (!writer.Create(full)) std::_Exit(0);
        writer.WriteLine(block);
        std::_Exit(0);  // reached only if the failed write went unnoticed
      },
      testing::ExitedWithCode(kIoFailureStatus), "write failed on .*/full");
}

}  // namespace
}  // namespace contentscan
