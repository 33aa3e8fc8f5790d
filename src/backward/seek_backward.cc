#include "backward/seek_backward.h"

#include <algorithm>

#include "search/compare_dispatch.h"
#include "search/hit_writer.h"
#include "search/prefilter.h"
#include "text/alphabet.h"

namespace seeker {

namespace {

// Writes the hit now in Scan.SampleWord: its record head and, unless the
// record is a label alone, the converted word in reading order and CR LF.
void WriteBackwardHit(SearchContext& ctx) {
  ShortText& word = ctx.Scan.SampleWord;
  std::reverse(word.data(), word.data() + word.size());
  WriteHitRecord(ctx);
  if (ctx.Params.LabelPart != ValueWord::OnlyLabel) {
    ctx.Result.Write(word.view());
    ctx.Result.Write("\r\n");
  }
}

// Tests the word now in Scan.SampleWord (reversed, as collected), which
// starts at `offset` in the sample, against the reversed key: length, then
// conversion, character set and comparison, each against the limit. On a
// hit writes it and the position file.
bool TryCandidate(SearchContext& ctx, const KeyRecord& reversed_key,
                  int64_t offset) {
  ScanState& scan = ctx.Scan;
  const ParameterSet& p = ctx.Params;
  scan.Similarity = 0;
  if (p.CompareMethod == ValueWord::NoCompare) return false;
  scan.LengthScore = MeasureLength(p, reversed_key, scan.SampleWord.size());
  if (scan.LengthScore < p.AssociationLimit) return false;
  ConvertSampleWord(p.Conversion, scan.SampleWord);
  scan.CharsetScore = MeasureCharset(p, reversed_key, scan.SampleWord);
  if (scan.CharsetScore < p.AssociationLimit) return false;
  CompareShort(ctx, reversed_key);
  if (scan.Similarity < p.AssociationLimit) return false;
  ctx.Sample.WorkPos = offset;
  WriteBackwardHit(ctx);
  WritePosition(ctx, ctx.Sample.WorkPos);
  return true;
}

// Reads the sample from the end point towards its start in blocks aligned
// at multiples of the ring's size and tests each word as soon as its left
// end is reached. A word crossing a block boundary is collected whole: the
// collected characters carry over to the next block.
bool ScanBackward(SearchContext& ctx, const KeyRecord& reversed_key) {
  const int64_t block = ctx.FBuffer.Capacity;
  uint8_t* bytes = ctx.FBuffer.Bytes();
  ShortText& word = ctx.Scan.SampleWord;
  // A position beyond the end of the sample starts at its end: the blocks
  // past it hold nothing, and reading them would take the ring's old bytes
  // for data.
  int64_t end = ctx.Params.SeekingMethod == ValueWord::LastHit
                    ? ctx.SampleSize - 1
                    : std::min(ctx.Sample.WorkPos, ctx.SampleSize) - 1;
  bool in_word = false;
  int64_t count = 0;  // characters collected, also beyond what the word holds
  while (end > 0) {
    const int64_t n = end + 1;
    const int64_t r = n % block == 0 ? block : n % block;
    const int64_t start = end - r + 1;
    ctx.Sample.Data.Seek(start);
    ctx.Sample.Data.Read(bytes, static_cast<size_t>(r));
    for (int64_t j = r - 1; j >= 0; --j) {
      const uint8_t c = bytes[j];
      if (IsWordChar(ctx.WordCharSet, c)) {
        ++count;
        if (count <= ShortText::kMax) {
          word.Resize(static_cast<int>(count));
          word[static_cast<int>(count) - 1] = c;
        }
        in_word = true;
      } else if (in_word) {
        in_word = false;
        // A run of more than 255 word characters is no word: skipped.
        if (count <= ShortText::kMax &&
            TryCandidate(ctx, reversed_key, start + j + 1)) {
          return true;
        }
        count = 0;
      }
    }
    end = start - 1;
  }
  if (in_word && count <= ShortText::kMax)
    return TryCandidate(ctx, reversed_key, 0);
  return false;
}

}  // namespace

ErrorCode SeekBackward(SearchContext& ctx) {
  // The words are collected from their ends, so they are compared with
  // the key reversed.
  KeyRecord reversed_key = ctx.ActiveKey;
  std::reverse(reversed_key.KeyWord.data(),
               reversed_key.KeyWord.data() + reversed_key.KeyWord.size());
  const bool found = ScanBackward(ctx, reversed_key);
  ctx.Scan.HitFound = found;
  if (!found && ctx.Params.CompareMethod != ValueWord::NoCompare) {
    // A later PredHit run starts from here and finds nothing.
    ctx.Sample.WorkPos = 1;
    WritePosition(ctx, 1);
  }
  return kOk;
}

}  // namespace seeker
