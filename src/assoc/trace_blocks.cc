#include "assoc/trace_blocks.h"

#include <algorithm>
#include <string_view>

namespace seeker {
namespace {

constexpr std::string_view kBlanks14 = "              ";

bool IsLong(const TraceRecord& r) { return r.Id == AcmId::kAPBF; }

std::string_view IdText(AcmId id) {
  switch (id) {
    case AcmId::kAPBF:
      return "aPBF";
    case AcmId::kAPSF:
      return "aPSF";
    case AcmId::kAPSFR:
      return "aPSF_R";
  }
  return "";
}

ShortText Rule(char c, int32_t count) {
  ShortText out;
  for (int32_t i = 0; i < count; ++i) out.Push(static_cast<uint8_t>(c));
  return out;
}

void BlankLine(TraceOutput& out) { out.TraceWriteLine(" "); }

void WriteLine(TraceOutput& out, std::string_view label, const ShortText& v) {
  ShortText line(label);
  line.Append(v);
  out.TraceWriteLine(line.view());
}

SectionKind KeyKind(const TraceRecord& r) {
  return IsLong(r) ? SectionKind::kKulcsLong : SectionKind::kKulcsShort;
}

// The key text from a to b (positions of its kind).
ShortText KeyText(const TraceRecord& r, int32_t a, int32_t b) {
  return SectionText(r.Sources, KeyKind(r), a, b - a + 1);
}
// The sample-word text from a to b (short forms).
ShortText WordText(const TraceRecord& r, int32_t a, int32_t b) {
  return SectionText(r.Sources, SectionKind::kMintaShort, a, b - a + 1);
}

int32_t Capacity(const TraceRecord& r) { return r.Sources.FBuffer->Capacity; }

// The ring index of section position i of a long comparison.
int32_t RingIndex(const TraceRecord& r, int32_t i) {
  int64_t x = int64_t{r.SectionFirst} + i - 1;
  return static_cast<int32_t>(x % Capacity(r));
}

// The sample text of the whole section: for a span that passes the end of
// the ring, its two pieces joined (and cut to 255 characters).
ShortText SectionSample(const TraceRecord& r) {
  if (!IsLong(r)) return WordText(r, r.SectionFirst, r.SectionLast);
  if (!r.Wrapped) {
    return SectionText(r.Sources, SectionKind::kMintaLong, r.SectionFirst,
                       r.SectionLast - r.SectionFirst + 1);
  }
  ShortText text = SectionText(r.Sources, SectionKind::kMintaLong,
                               r.SectionFirst, Capacity(r) - r.SectionFirst);
  text.Append(
      SectionText(r.Sources, SectionKind::kMintaLong, 0, r.SectionLast + 1));
  return text;
}

// count section positions of the sample from section position i on. A
// stretch of the ring that passes its end is written in its two pieces,
// each as a line of its own.
void WriteSampleStretch(TraceOutput& out, const TraceRecord& r, int32_t i,
                        int32_t count) {
  if (count <= 0) return;
  if (!IsLong(r)) {
    const int32_t a = r.SectionFirst + i - 1;
    out.TraceWrite(WordText(r, a, a + count - 1).view());
    return;
  }
  const int32_t begin = RingIndex(r, i);
  if (int64_t{begin} + count <= Capacity(r)) {
    out.TraceWrite(
        SectionText(r.Sources, SectionKind::kMintaLong, begin, count).view());
    return;
  }
  const int32_t before_end = Capacity(r) - begin;
  out.TraceWriteLine(
      SectionText(r.Sources, SectionKind::kMintaLong, begin, before_end)
          .view());
  out.TraceWriteLine(
      SectionText(r.Sources, SectionKind::kMintaLong, 0, count - before_end)
          .view());
}

// The work-array entry of section position i (aPSF_R: key position i).
int32_t WorkAt(const TraceRecord& r, int32_t i) {
  switch (r.Id) {
    case AcmId::kAPBF:
      return r.Work[RingIndex(r, i)];
    case AcmId::kAPSF:
      return r.Work[r.SectionFirst + i - 1];
    case AcmId::kAPSFR:
      return r.Work[i];
  }
  return 0;
}

// One character of a text, a blank where the position lies outside it.
uint8_t CharAt(const uint8_t* text, int32_t size, int32_t p) {
  return p >= 1 && p <= size ? text[p - 1] : ' ';
}
uint8_t KeyChar(const TraceRecord& r, int32_t p) {
  if (IsLong(r)) {
    return CharAt(r.Sources.LongKey->Block.get(), r.Sources.LongKey->Size, p);
  }
  return CharAt(r.Sources.KeyWord->data(), r.Sources.KeyWord->size(), p);
}
uint8_t WordChar(const TraceRecord& r, int32_t p) {
  return CharAt(r.Sources.SampleWord->data(), r.Sources.SampleWord->size(), p);
}
// The sample byte of section position i as stored (the ring's byte is not
// converted).
uint8_t SampleChar(const TraceRecord& r, int32_t i) {
  if (IsLong(r)) return r.Sources.FBuffer->Bytes()[RingIndex(r, i)];
  return WordChar(r, r.SectionFirst + i - 1);
}

void WriteKeyLine(TraceOutput& out, const TraceRecord& r) {
  out.TraceWrite("KEY        :  ");
  for (int32_t p = r.KeyFirst; p <= r.KeyLast; ++p) {
    out.TraceWrite(CharField(KeyChar(r, p), 3).view());
  }
  BlankLine(out);
}

void WriteSampleLine(TraceOutput& out, const TraceRecord& r) {
  out.TraceWrite("SAMPLE     :  ");
  for (int32_t i = 1; i <= r.SampleLength; ++i) {
    out.TraceWrite(CharField(SampleChar(r, i), 3).view());
  }
  BlankLine(out);
}

// The CommonPart and work-array lines over the section (aPSF_R: over the
// key, quoting the sample word's characters).
void WritePlacementLines(TraceOutput& out, const TraceRecord& r) {
  const bool reversed = r.Id == AcmId::kAPSFR;
  const int32_t count = reversed ? r.KeyLength : r.SampleLength;
  out.TraceWrite("CommonPart :  ");
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t f = WorkAt(r, i);
    if (f == 0) {
      out.TraceWrite("   ");
      continue;
    }
    const int32_t p = f < 0 ? -f : f;
    const uint8_t c = reversed ? WordChar(r, p) : KeyChar(r, p);
    out.TraceWrite(CharField(c, 3).view());
  }
  BlankLine(out);
  out.TraceWrite(reversed ? "KeyFunction:  " : "SampleFunct:  ");
  for (int32_t i = 1; i <= count; ++i)
    out.TraceWrite(N(WorkAt(r, i), 3).view());
  BlankLine(out);
}

void WriteDetailLines(TraceOutput& out, const TraceRecord& r) {
  BlankLine(out);
  out.TraceWrite(kBlanks14);
  const int32_t columns = std::max(r.KeyLength, r.SampleLength);
  for (int32_t i = 1; i <= columns; ++i) out.TraceWrite(N(i, 3).view());
  BlankLine(out);
  if (r.Id == AcmId::kAPSFR) {
    WriteSampleLine(out, r);
    WritePlacementLines(out, r);
    WriteKeyLine(out, r);
  } else {
    WriteKeyLine(out, r);
    WritePlacementLines(out, r);
    WriteSampleLine(out, r);
  }
}

}  // namespace

void WriteHeaderBlock(TraceOutput& out, TraceRecord& r) {
  if (out.Level() <= 0) return;
  const ParameterSet& p = *r.Params;
  const bool frames = r.Plan.FrameUsage;
  r.RekursionNum = 0;
  out.TraceWrite("Associative Compare Method  ");
  ShortText title("(TestLevel : ");
  title.Append(N(out.Level()));
  title.Append(", ACM-ID : ");
  title.Append(IdText(r.Id));
  title.Append(")");
  out.TraceWriteLine(title.view());
  out.TraceWriteLine(Rule('=', r.Id == AcmId::kAPSFR ? 61 : 59).view());
  if (frames) {
    out.TraceWrite("FrameRelative WordChecking ");
    ShortText seeking("(");
    seeking.Append(PadLeft(ValueWordName(p.FrameSeeking), 9));
    seeking.Append(")");
    out.TraceWriteLine(seeking.view());
  } else {
    out.TraceWrite("FullWord WordChecking ");
    out.TraceWriteLine(r.Plan.Joker ? "(with Joker)" : "(without Joker)");
  }
  BlankLine(out);
  const std::string_view sample_label =
      frames ? "FrameWord    = " : "SampleWord   = ";
  if (r.Id == AcmId::kAPSFR) {
    out.TraceWrite(sample_label);
    out.TraceWriteLine(SectionSample(r).view());
    out.TraceWrite("KeyWord      = ");
    out.TraceWriteLine(KeyText(r, 1, r.KeyLength).view());
  } else {
    out.TraceWrite("KeyWord      = ");
    out.TraceWriteLine(KeyText(r, r.KeyFirst, r.KeyLast).view());
    out.TraceWrite(sample_label);
    out.TraceWriteLine(SectionSample(r).view());
  }
  // At level 1 the header waits in the buffer for the result.
  if (out.Level() <= 1) return;
  BlankLine(out);
  WriteLine(out, "LineNum      = ", N(r.LineNumber));
  const std::string_view length_label =
      frames ? "FrameLength  = " : "SampleLength = ";
  const int32_t length = frames ? r.Plan.FrameLength : r.SampleLength;
  if (r.Id == AcmId::kAPSFR) {
    WriteLine(out, length_label, N(length));
    WriteLine(out, "KeyLength    = ", N(r.KeyLength));
  } else {
    WriteLine(out, "KeyLength    = ", N(r.KeyLength));
    WriteLine(out, length_label, N(length));
  }
  out.EndBlock();
}

void WriteStepBlock(TraceOutput& out, TraceRecord& r, int32_t from, int32_t to,
                    int32_t start) {
  if (out.Level() <= 2) return;
  // The short forms count in 8 bits, wrapping from 255 to 0.
  r.RekursionNum = IsLong(r) ? r.RekursionNum + 1 : (r.RekursionNum + 1) & 0xFF;
  BlankLine(out);
  WriteLine(out, "RekursionNum = ", N(r.RekursionNum));
  if (r.Id == AcmId::kAPSFR) {
    ShortText line("  >> Checked SampleSection : ");
    line.Append(WordText(r, r.SectionFirst, from - 1));
    line.Append("(");
    line.Append(WordText(r, from, to));
    line.Append(")");
    line.Append(WordText(r, to + 1, r.SectionLast));
    out.TraceWrite(line.view());
    BlankLine(out);
    out.TraceWrite("  >> Checked KeySection    : ");
    out.TraceWrite(KeyText(r, 1, start - 1).view());
    out.TraceWrite("<");
    out.TraceWrite(KeyText(r, start, r.KeyLength).view());
  } else {
    ShortText line("  >> Checked KeySection    : ");
    line.Append(KeyText(r, r.KeyFirst, from - 1));
    line.Append("(");
    line.Append(KeyText(r, from, to));
    line.Append(")");
    line.Append(KeyText(r, to + 1, r.KeyLast));
    out.TraceWrite(line.view());
    BlankLine(out);
    out.TraceWrite("  >> Checked SampleSection : ");
    WriteSampleStretch(out, r, 1, start - 1);
    out.TraceWrite("<");
    WriteSampleStretch(out, r, start, r.SampleLength - start + 1);
  }
  // The line stays open: the blank line that begins the next block ends it.
  out.EndBlock();
}

void WriteResultBlock(TraceOutput& out, const TraceRecord& r,
                      const CompareTerms& terms) {
  if (out.Level() <= 0) return;
  if (out.Level() > 1) {
    BlankLine(out);
    WriteLine(out, "BaseLength   = ", N(terms.BaseLength));
    WriteLine(out, "CommonPartLgt= ", N(terms.CommonPartLgt));
    WriteLine(out, "DefectNumber = ", N(terms.DefectNumber));
  }
  if (out.Level() > 3) WriteDetailLines(out, r);
  BlankLine(out);
  WriteLine(out, "Similarity   = ", N(terms.Similarity, 3));
  out.TraceWriteLine(Rule('-', r.Id == AcmId::kAPBF ? 59 : 61).view());
  BlankLine(out);
  out.EndBlock();
}

}  // namespace seeker
