#include "backward/seek_backward.h"

#include <algorithm>
#include <string>

#include "search/compare_dispatch.h"
#include "search/hit_writer.h"
#include "search/prefilter.h"
#include "text/alphabet.h"
#include "text/text_encoding.h"

namespace seeker {

namespace {

// Hands the hit now in Scan.SampleWord (converted, reversed as collected),
// which starts at `offset` in the sample, to the run's sink, its word
// turned to reading order: to the result file's writer, which writes it
// from the run's records (WriteBackwardHit), or to another program's sink,
// for which the word's bytes are read back from the file. The backward
// search counts no lines: Line and OwnLine stay 0.
void ReportHit(SearchContext& ctx, int64_t offset) {
  ShortText& word = ctx.Scan.SampleWord;
  std::reverse(word.data(), word.data() + word.size());
  Hit hit;
  hit.Key = ctx.KeyNumber;
  hit.Offset = offset;
  hit.Length = ctx.Sample.Utf8() ? ctx.Scan.SampleLength : word.size();
  hit.Similarity = ctx.Scan.Similarity;
  hit.Encoding = ctx.Sample.Encoding;
  if (ctx.Hits == nullptr) {
    ResultFileWriter file(ctx);
    (void)file.Take(hit);
    return;
  }
  std::string bytes(static_cast<size_t>(hit.Length), '\0');
  ctx.Sample.Data.Seek(offset);
  bytes.resize(ctx.Sample.Data.Read(bytes.data(), bytes.size()));
  hit.Word = bytes;
  (void)ctx.Hits->Take(hit);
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
  ReportHit(ctx, offset);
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

// The backward walk over a UTF-8 sample: the bytes are met from the right,
// so the continuation bytes of a character are held until its first byte
// comes; the character is then decoded forwards, as the forward search
// reads it, and its units go to the word from the right. Held bytes carry
// over to the next block: a character is never cut at a block's start.
class Utf8BackwardWalk {
 public:
  Utf8BackwardWalk(SearchContext& ctx, const KeyRecord& reversed_key)
      : ctx_(ctx), key_(reversed_key), word_(ctx.Scan.SampleWord) {}

  // The byte at `offset`; true when a hit ends the search.
  bool Byte(uint8_t b, int64_t offset) {
    if ((b & 0xC0) == 0x80) {
      if (held_ == 3) {
        // The rightmost of four continuation bytes belongs to no
        // character.
        if (Unit(kSeparatorUnit, offset + 4, 1)) return true;
        held_ = 2;
      }
      for (int k = held_; k > 0; --k) tail_[k] = tail_[k - 1];
      tail_[0] = b;
      ++held_;
      return false;
    }
    // b and the held bytes, in reading order, as the forward search reads
    // them: one character, then the held bytes it does not take, each a
    // separator.
    uint8_t bytes[4] = {b, tail_[0], tail_[1], tail_[2]};
    const int n = 1 + held_;
    held_ = 0;
    int32_t length = 1;
    int32_t unit = SampleUnitAt(bytes, n, length, ctx_.Sample.Letters);
    if (unit < 0) {  // a sequence cut by the next character or the end
      unit = kSeparatorUnit;
      length = 1;
    }
    for (int k = n - 1; k >= length; --k) {
      if (Unit(kSeparatorUnit, offset + k, 1)) return true;
    }
    return Unit(static_cast<uint8_t>(unit), offset, length);
  }

  // The start of the data: held bytes are separators, and the word that
  // reaches the start is tested.
  bool End() {
    for (int k = held_ - 1; k >= 0; --k) {
      if (Unit(kSeparatorUnit, k, 1)) return true;
    }
    held_ = 0;
    if (in_word_ && count_ <= ShortText::kMax) {
      ctx_.Scan.SampleLength = bytes_;
      return TryCandidate(ctx_, key_, start_);
    }
    return false;
  }

 private:
  // A unit of `length` bytes at `offset`, met from the right.
  bool Unit(uint8_t unit, int64_t offset, int32_t length) {
    if (IsWordChar(ctx_.WordCharSet, unit)) {
      ++count_;
      if (count_ <= ShortText::kMax) {
        word_.Resize(static_cast<int>(count_));
        word_[static_cast<int>(count_) - 1] = unit;
      }
      in_word_ = true;
      start_ = offset;
      bytes_ += length;
      return false;
    }
    if (!in_word_) return false;
    in_word_ = false;
    const int64_t count = count_;
    count_ = 0;
    ctx_.Scan.SampleLength = bytes_;
    bytes_ = 0;
    // A run of more than 255 word characters is no word: skipped.
    return count <= ShortText::kMax && TryCandidate(ctx_, key_, start_);
  }

  SearchContext& ctx_;
  const KeyRecord& key_;
  ShortText& word_;
  uint8_t tail_[3] = {};
  int held_ = 0;
  bool in_word_ = false;
  int64_t count_ = 0;  // characters collected, also beyond what fits
  int64_t start_ = 0;  // the offset of the word's first byte
  int32_t bytes_ = 0;  // the word's bytes
};

bool ScanBackwardUtf8(SearchContext& ctx, const KeyRecord& reversed_key) {
  const int64_t block = ctx.FBuffer.Capacity;
  uint8_t* bytes = ctx.FBuffer.Bytes();
  int64_t end = ctx.Params.SeekingMethod == ValueWord::LastHit
                    ? ctx.SampleSize - 1
                    : std::min(ctx.Sample.WorkPos, ctx.SampleSize) - 1;
  Utf8BackwardWalk walk(ctx, reversed_key);
  while (end > 0) {
    const int64_t n = end + 1;
    const int64_t r = n % block == 0 ? block : n % block;
    const int64_t start = end - r + 1;
    ctx.Sample.Data.Seek(start);
    ctx.Sample.Data.Read(bytes, static_cast<size_t>(r));
    for (int64_t j = r - 1; j >= 0; --j) {
      if (walk.Byte(bytes[j], start + j)) return true;
    }
    end = start - 1;
  }
  return walk.End();
}

}  // namespace

ErrorCode SeekBackward(SearchContext& ctx) {
  // The words are collected from their ends, so they are compared with
  // the key reversed.
  KeyRecord reversed_key = ctx.ActiveKey;
  std::reverse(reversed_key.KeyWord.data(),
               reversed_key.KeyWord.data() + reversed_key.KeyWord.size());
  const bool found = ctx.Sample.Utf8() ? ScanBackwardUtf8(ctx, reversed_key)
                                       : ScanBackward(ctx, reversed_key);
  ctx.Scan.HitFound = found;
  if (!found && ctx.Params.CompareMethod != ValueWord::NoCompare) {
    // A later PredHit run starts from here and finds nothing.
    ctx.Sample.WorkPos = 1;
    WritePosition(ctx, 1);
  }
  return kOk;
}

}  // namespace seeker
