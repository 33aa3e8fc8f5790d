/*
 * Drives HitPrinter with the same three hits of one Windows-1250 file under each set of options,
 * and compares the bytes it writes and the answers Take gives. Each case builds a fresh StringOut
 * and printer and hands the hits over in text order. It stops at the first false answer, as the
 * search would stop reading, and then calls Finish, so hits held back by --best and the totals of
 * -c and -l come out at the end. Further tests cover a file without hits and ties under --best.
 */
#include "terpix/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seeker::terpix {
namespace {

// Collects everything written, in order, so a whole run can be compared as one string.
class StringOut : public TextOut {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// A Windows-1250 file of three lines: "Az almá és körtte\n\nalma\n".
constexpr std::string_view kLine1 = "Az alm\xe1 \xe9s k\xf6rtte";
const std::vector<std::string> kKeys = {"alma", "k\xc3\xb6rte"};

// Length is the word's byte count in the file's encoding, so hit 1 has length 6 although its UTF-8
// form is longer. Every hit is marked Windows-1250, so the printer must convert word and line to
// the output encoding.
Hit MakeHit(int32_t key, int64_t line, int64_t line_start, int64_t offset,
            std::string_view word, int32_t similarity,
            std::string_view line_text) {
  Hit hit;
  hit.Key = key;
  hit.Line = line;
  hit.LineStart = line_start;
  hit.Offset = offset;
  hit.Length = static_cast<int32_t>(word.size());
  hit.Word = word;
  hit.Similarity = similarity;
  hit.LineText = line_text;
  hit.Encoding = TextEncoding::Windows1250;
  return hit;
}

// The hits of the file, in text order: two in line 1, one in line 3.
std::vector<Hit> FileHits() {
  // Columns follow from offset minus line start plus one: 3-0+1=4, 11-0+1=12 and 19-19+1=1, the
  // numbers in the expected lines.
  return {MakeHit(0, 1, 0, 3, "alm\xe1", 75, kLine1),
          MakeHit(1, 1, 0, 11, "k\xf6rtte", 83, kLine1),
          MakeHit(0, 3, 19, 19, "alma", 100, "alma")};
}

struct Case {
  std::string Name;
  PrintStyle Style;
  std::string Want;
  std::string WantTaken;  // what Take answered for each hit: y or n
};

// Lets a case change only the fields it names; the captureless lambdas of the cases convert to
// this function pointer.
PrintStyle Style(void (*set)(PrintStyle&)) {
  PrintStyle style;
  set(style);
  return style;
}

TEST(HitPrinter, PrintsEachFormAsTheOptionsAsk) {
  const std::vector<Case> cases = {
      {"words", PrintStyle{},
       "1:4:75:alma:alm\xc3\xa1\n"
       "1:12:83:k\xc3\xb6rte:k\xc3\xb6rtte\n"
       "3:1:100:alma:alma\n",
       "yyy"},
      {"words with the file name",
       Style([](PrintStyle& s) { s.ShowName = true; }),
       "f.txt:1:4:75:alma:alm\xc3\xa1\n"
       "f.txt:1:12:83:k\xc3\xb6rte:k\xc3\xb6rtte\n"
       "f.txt:3:1:100:alma:alma\n",
       "yyy"},
      {"lines", Style([](PrintStyle& s) { s.Lines = true; }),
       "1:75:alma:Az alm\xc3\xa1 \xc3\xa9s k\xc3\xb6rtte\n"
       "1:83:k\xc3\xb6rte:Az alm\xc3\xa1 \xc3\xa9s k\xc3\xb6rtte\n"
       "3:100:alma:alma\n",
       "yyy"},
      {"Windows-1250 output",
       Style([](PrintStyle& s) { s.Output = OutputEncoding::kWindows1250; }),
       "1:4:75:alma:alm\xe1\n1:12:83:k\xf6rte:k\xf6rtte\n3:1:100:alma:alma\n",
       "yyy"},
      {"best of each line", Style([](PrintStyle& s) { s.Best = true; }),
       "1:12:83:k\xc3\xb6rte:k\xc3\xb6rtte\n3:1:100:alma:alma\n", "yyy"},
      {"max-count", Style([](PrintStyle& s) { s.MaxCount = 2; }),
       "1:4:75:alma:alm\xc3\xa1\n1:12:83:k\xc3\xb6rte:k\xc3\xb6rtte\n", "yn"},
      {"max-count of best lines", Style([](PrintStyle& s) {
         s.MaxCount = 1;
         s.Best = true;
       }),
       "1:12:83:k\xc3\xb6rte:k\xc3\xb6rtte\n", "yyn"},
      {"count", Style([](PrintStyle& s) { s.Count = true; }), "3\n", "yyy"},
      {"count with the name", Style([](PrintStyle& s) {
         s.Count = true;
         s.ShowName = true;
       }),
       "f.txt:3\n", "yyy"},
      {"count of best lines", Style([](PrintStyle& s) {
         s.Count = true;
         s.Best = true;
       }),
       "2\n", "yyy"},
      {"count up to max-count", Style([](PrintStyle& s) {
         s.Count = true;
         // The first hit reaches the limit, so Take answers n at once and the count stops at 1.
         s.MaxCount = 1;
       }),
       "1\n", "n"},
      {"files with hits", Style([](PrintStyle& s) { s.FilesWithHits = true; }),
       "f.txt\n", "n"},
      {"quiet", Style([](PrintStyle& s) { s.Quiet = true; }), "", "n"},
      {"json", Style([](PrintStyle& s) { s.Json = true; }),
       "{\"file\":\"f.txt\",\"line\":1,\"offset\":3,\"column\":4,\"length\":4,"
       "\"key\":\"alma\",\"word\":\"alm\xc3\xa1\",\"similarity\":75}\n"
       "{\"file\":\"f.txt\",\"line\":1,\"offset\":11,\"column\":12,"
       "\"length\":6,\"key\":\"k\xc3\xb6rte\",\"word\":\"k\xc3\xb6rtte\","
       "\"similarity\":83}\n"
       "{\"file\":\"f.txt\",\"line\":3,\"offset\":19,\"column\":1,\"length\":4,"
       "\"key\":\"alma\",\"word\":\"alma\",\"similarity\":100}\n",
       "yyy"},
      {"colour", Style([](PrintStyle& s) {
         // MaxCount 1 keeps only the first hit. Each field and separator gets its own escape
         // sequences, the similarity and key get none, and the word gets a further one.
         s.Color = true;
         s.ShowName = true;
         s.MaxCount = 1;
       }),
       "\33[35m\33[Kf.txt\33[m\33[K\33[36m\33[K:\33[m\33[K"
       "\33[32m\33[K1\33[m\33[K\33[36m\33[K:\33[m\33[K"
       "\33[32m\33[K4\33[m\33[K\33[36m\33[K:\33[m\33[K"
       "75\33[36m\33[K:\33[m\33[Kalma\33[36m\33[K:\33[m\33[K"
       "\33[01;31m\33[Kalm\xc3\xa1\33[m\33[K\n",
       "n"},
      {"colour marks the word in its line", Style([](PrintStyle& s) {
         // With --lines the mark is set around the word inside the converted line text, at the
         // hit's column.
         s.Color = true;
         s.Lines = true;
         s.MaxCount = 1;
       }),
       "\33[32m\33[K1\33[m\33[K\33[36m\33[K:\33[m\33[K"
       "75\33[36m\33[K:\33[m\33[Kalma\33[36m\33[K:\33[m\33[K"
       "Az \33[01;31m\33[Kalm\xc3\xa1\33[m\33[K \xc3\xa9s k\xc3\xb6rtte\n",
       "n"},
  };
  for (const Case& c : cases) {
    StringOut out;
    HitPrinter printer(c.Style, "f.txt", kKeys, out);
    std::string taken;
    for (const Hit& hit : FileHits()) {
      taken += printer.Take(hit) ? 'y' : 'n';
      // A false answer means the printer wants no more hits of the file, so the loop stops as the
      // search would.
      if (taken.back() == 'n') break;
    }
    printer.Finish();
    EXPECT_EQ(out.text, c.Want) << c.Name;
    EXPECT_EQ(taken, c.WantTaken) << c.Name;
    // Holds in every case, -q and -l included, because Reported counts found hits there even
    // though nothing or only the name is printed.
    EXPECT_GT(printer.Reported(), 0) << c.Name;
  }
}

// With -c the name and a zero count are still written; with -l a file without hits writes nothing.
TEST(HitPrinter, AFileWithoutHitsPrintsOnlyItsCount) {
  for (const bool count : {false, true}) {
    PrintStyle style;
    style.Count = count;
    style.FilesWithHits = !count;
    style.ShowName = true;
    StringOut out;
    HitPrinter printer(style, "empty.txt", kKeys, out);
    printer.Finish();
    EXPECT_EQ(out.text, count ? "empty.txt:0\n" : "");
    EXPECT_EQ(printer.Reported(), 0);
  }
}

TEST(HitPrinter, BestKeepsTheFirstOfEqualSimilarities) {
  PrintStyle style;
  style.Best = true;
  StringOut out;
  HitPrinter printer(style, "f.txt", kKeys, out);
  std::vector<Hit> hits = FileHits();
  hits[1].Similarity = hits[0].Similarity;
  for (const Hit& hit : hits) EXPECT_TRUE(printer.Take(hit));
  printer.Finish();
  EXPECT_EQ(out.text, "1:4:75:alma:alm\xc3\xa1\n3:1:100:alma:alma\n");
}

}  // namespace
}  // namespace seeker::terpix
