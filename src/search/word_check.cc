// The test of each word the byte rules complete: the length verdict, the
// shortcuts that turn a word away straight from the ring, the copy of the
// word, the character-set measure, the comparison and, in word mode, the
// word record.
#include <bit>
#include <cstring>

#include "search/compare_dispatch.h"
#include "search/hit_writer.h"
#include "search/prefilter.h"
#include "search/ring_text.h"
#include "search/scanner.h"

namespace seeker {

namespace {

// Whether the key, converted, stands anywhere in the s bytes from p, each
// taken through the conversion: the search of the substring comparison.
bool HoldsKey(const uint8_t* p, int32_t s, const ShortText& key,
              const std::array<uint8_t, 256>& convert) {
  const int32_t k = key.size();
  for (int32_t q = 0; q + k <= s; ++q) {
    int32_t j = 0;
    while (j < k && convert[p[q + j]] == key[j]) ++j;
    if (j == k) return true;
  }
  return false;
}

}  // namespace

// The word ended before index i. True when the search ends here.
bool Scanner::CompleteWord(int32_t i) {
  ScanState& scan = ctx_.Scan;
  scan.InWord = false;
  scan.SWord.Stop = ByteBefore(ctx_.FBuffer, i);
  const bool hit = CheckWord();
  if (stopped_) return true;
  if (!hit) return false;
  if (all_hits_) {
    scan.LineHitPending = true;
    if (ctx_.Hits != nullptr && line_mode_) {
      found_ = FoundWordOf(ctx_, scratch_);
    }
    return false;
  }
  WriteLineHit();
  return true;
}

// The test of the word SWord by the collection state. True for a hit, or
// for an absent key the match that ends the search.
bool Scanner::CheckWord() {
  return ctx_.Params.CollectionState == ValueWord::AntiKeyState
             ? CheckAbsentKeyWord()
             : CheckKeyWord();
}

// KeyState: the length measure, then the comparison of the words that
// pass it.
bool Scanner::CheckKeyWord() {
  ScanState& scan = ctx_.Scan;
  scan.Similarity = 0;
  const int32_t s = window_length_ >= 0 ? window_length_ : WordLength();
  scan.SampleLength = s;
  if (!PassLength(s)) return false;
  if (TurnedAwayInRing(s)) return false;
  return CompareWord();
}

// AntiKeyState: a match ends the search and clears HitFound, so that no
// record is written at the end.
bool Scanner::CheckAbsentKeyWord() {
  ScanState& scan = ctx_.Scan;
  scan.Similarity = 0;
  scan.SampleLength = WordLength();
  CopySampleWord();
  CompareShort(ctx_, ctx_.ActiveKey);
  if (scan.Similarity < ctx_.Params.AssociationLimit) return false;
  scan.HitFound = false;
  return true;
}

// Sets LengthScore for a word of `length` bytes, from the table where it
// holds the length; true when the word passes.
bool Scanner::PassLength(int32_t length) {
  ScanState& scan = ctx_.Scan;
  if (key_.UseLengths && length <= kLengthTableMax) {
    scan.LengthScore = key_.Lengths.Score[length];
    return key_.Lengths.Pass[length];
  }
  const LengthVerdict verdict =
      PassLengthFilter(ctx_.Params, ctx_.ActiveKey, length);
  scan.LengthScore = verdict.LengthScore;
  return verdict.Pass;
}

// For the window path: the word that ends at SWord.Stop (of `length`
// characters when the window knows it, else -1), when the length table
// turns it away, leaves what CheckKeyWord leaves for it; true then.
bool Scanner::TurnedAwayByLength(int32_t length) {
  ScanState& scan = ctx_.Scan;
  const int32_t s = length >= 0 ? length : WordLength();
  if (s > kLengthTableMax || key_.Lengths.Pass[s]) return false;
  scan.Similarity = 0;
  scan.SampleLength = s;
  scan.LengthScore = key_.Lengths.Score[s];
  return true;
}

// The shortcuts of a word that does not wrap around the ring's end: the
// key sought, or the key's characters counted, straight in the ring. True
// when the word is turned away; its copy is then left pending.
bool Scanner::TurnedAwayInRing(int32_t s) {
  const ScanState& scan = ctx_.Scan;
  // A window has measured the word already, and it passed.
  if (charset_measured_) return false;
  const Span word = scan.SWord;
  if (s > ShortText::kMax || word.Start > word.Stop) return false;
  if (utf8_) {
    return key_.CharsetFromRing &&
           TurnedAwayInUtf8Ring(word.Start, word.Stop, s);
  }
  if (key_.SubStringFromRing)
    return TurnedAwayBySubString(word.Start, word.Stop);
  return key_.CharsetFromRing && TurnedAwayByCharset(word.Start, word.Stop, s);
}

// The search for the key in the word from start to stop, which does not
// wrap around the ring's end (a Windows-1250 sample).
bool Scanner::TurnedAwayBySubString(int32_t start, int32_t stop) {
  const uint8_t* p = ctx_.FBuffer.Bytes() + start;
  if (HoldsKey(p, stop - start + 1, ctx_.ActiveKey.KeyWord, convert_)) {
    return false;
  }
  // What the copy, the measure (100 for SubString, always enough) and the
  // comparison leave for a word without the key.
  ctx_.Scan.CharsetScore = 100;
  ctx_.Scan.Offset = 0;
  pending_ = PendingCopy{true, false, Span{start, stop}, 1, 1};  // 100
  return true;
}

namespace {

// The bytes of the 16 from p whose bits `keep` sets (bit j for p[j]) that
// are key characters by in_key: a fixed number of lookups, those not kept
// masked out, so that no loop hangs on the word's length, which branches
// unpredictably. The verdicts go into a mask of 16 bits, whose bits are
// added by halves (the target has no popcount).
int32_t CountKeyBytes16(const std::array<uint8_t, 256>& in_key,
                        const uint8_t* p, uint32_t keep) {
  uint32_t in = 0;
  for (int32_t j = 0; j < 16; ++j) in |= uint32_t{in_key[p[j]]} << j;
  in &= keep;
  in = (in & 0x5555) + (in >> 1 & 0x5555);
  in = (in & 0x3333) + (in >> 2 & 0x3333);
  in = (in & 0x0F0F) + (in >> 4 & 0x0F0F);
  return static_cast<int32_t>((in & 0xFF) + (in >> 8));
}

uint32_t LowBits(int32_t n) { return n >= 32 ? ~0u : (1u << n) - 1; }

}  // namespace

// The character-set measure, on the word as the copy would hold it, of
// the word of s bytes from start to stop, which does not wrap around the
// ring's end.
bool Scanner::TurnedAwayByCharset(int32_t start, int32_t stop, int32_t s) {
  const uint8_t* p = ctx_.FBuffer.Bytes() + start;
  int32_t n = 0;
  if (s <= 16 && start + 16 <= ctx_.FBuffer.Capacity) {
    n = CountKeyBytes16(key_.InKey, p, LowBits(s));
  } else {
    for (int32_t j = 0; j < s; ++j) n += key_.InKey[p[j]];
  }
  return JudgeCharset(Span{start, stop}, n, s, false);
}

// TurnedAwayByCharset in a UTF-8 sample: the units of the word's
// characters of one and two bytes, as the copy would read them. A word
// with a longer character is left to the copy.
bool Scanner::TurnedAwayInUtf8Ring(int32_t start, int32_t stop, int32_t s) {
  const uint8_t* p = ctx_.FBuffer.Bytes() + start;
  const int32_t bytes = stop - start + 1;
  int32_t n = 0;
  for (int32_t j = 0; j < bytes;) {
    const uint8_t lead = p[j];
    if (lead < 0x80) {
      n += key_.InKey[lead];
      ++j;
      continue;
    }
    // A character of more bytes, or one whose bytes the word does not
    // hold whole (cut at the ring's end), is left to the copy.
    if (lead < 0xC2 || lead > 0xDF || j + 1 >= bytes ||
        (p[j + 1] & 0xC0) != 0x80) {
      return false;
    }
    n += TwoByteInKey(p + j);
    j += 2;
  }
  return JudgeCharset(Span{start, stop}, n, s, true);
}

// TurnedAwayInUtf8Ring for a word of a window: `bytes` bytes from start
// (whole in the ring), of s characters, whose characters of two bytes
// begin where `leads` has a bit (bit j for the byte at start + j); every
// other byte is a character of one byte.
bool Scanner::TurnedAwayInUtf8Window(int32_t start, int32_t bytes,
                                     uint32_t leads, int32_t s) {
  if (bytes > 16 || start + 16 > ctx_.FBuffer.Capacity) {
    return TurnedAwayInUtf8Ring(start, start + bytes - 1, s);
  }
  const uint8_t* p = ctx_.FBuffer.Bytes() + start;
  int32_t n =
      CountKeyBytes16(key_.InKey, p, LowBits(bytes) & ~(leads | leads << 1));
  for (; leads != 0; leads &= leads - 1) {
    n += TwoByteInKey(p + std::countr_zero(leads));
  }
  return JudgeCharset(Span{start, start + bytes - 1}, n, s, true);
}

// Whether the character of two bytes at p is a key character.
int32_t Scanner::TwoByteInKey(const uint8_t* p) const {
  return key_.InKey[tables_.TwoByteUnit[(p[0] & 0x1F) << 6 | (p[1] & 0x3F)]];
}

// The verdict of the character-set measure: n key characters in a word of
// s characters. A word turned away leaves its copy pending; one that
// passes leaves its CharsetScore for the comparison.
bool Scanner::JudgeCharset(Span word, int32_t n, int32_t s, bool utf8) {
  const int32_t base =
      CharsetBase(ctx_.ActiveKey.Plan.Joker, ctx_.ActiveKey.KeyLength, s);
  // n * 100 div base < limit, without the division.
  if (n * 100 < ctx_.Params.AssociationLimit * base) {
    pending_ = PendingCopy{true, utf8, word, n, base};
    return true;
  }
  charset_measured_ = true;
  measured_charset_ = CharsetScoreOf(n, base);
  return false;
}

// The word that passed the length measure: its copy, the character-set
// measure, the comparison and in word mode the word record. True for a
// hit.
bool Scanner::CompareWord() {
  const ParameterSet& p = ctx_.Params;
  ScanState& scan = ctx_.Scan;
  bool normal = p.WordType == ValueWord::Normal;
  // A negative TestLevel repeats the identical work, for timing.
  int64_t repeats = p.TestLevel < 0 ? -int64_t{p.TestLevel} : 1;
  for (int64_t r = 0; r < repeats; ++r) {
    if (normal) {
      CopySampleWord();
      scan.CharsetScore = charset_measured_ ? measured_charset_
                                            : MeasureCharset(p, ctx_.ActiveKey,
                                                             scan.SampleWord);
      if (scan.CharsetScore >= p.AssociationLimit) {
        if (key_.AssocBounded) {
          scan.Similarity = CompareBounded();
        } else {
          CompareShort(ctx_, ctx_.ActiveKey);
        }
      }
    } else {
      CompareLong(ctx_);
    }
  }
  charset_measured_ = false;
  if (scan.Similarity < p.AssociationLimit) return false;
  bool hit = p.CompareMethod != ValueWord::NoCompare;
  scan.HitFound = hit;
  if (p.CollectionMode == ValueWord::WordMode && normal &&
      !ctx_.ActiveKey.Plan.FrameUsage) {
    Report(false);
    if (all_hits_) {
      // The record is written; the scan goes on word by word.
      hit = false;
      scan.HitFound = false;
    }
  }
  return hit;
}

// The Similarity of SampleWord from the bounded comparison, or from the
// cache when the word was met before.
int32_t Scanner::CompareBounded() {
  const ScanState& scan = ctx_.Scan;
  int32_t similarity = key_.Known.Find(scan.SampleWord);
  if (similarity < 0) {
    ShortInput in{ctx_.Params, ctx_.ActiveKey.KeyWord, scan.SampleWord,
                  ctx_.ActiveKey.Plan, scan.Line.Num};
    similarity = CompareAssociativeBounded(in, ctx_.Work.Short);
    key_.Known.Keep(scan.SampleWord, similarity);
  }
  return similarity;
}

// The length of the word SWord: its bytes, or in a UTF-8 sample its
// characters (its bytes that are not continuation bytes: a word holds only
// valid sequences).
int32_t Scanner::WordLength() const {
  const ScanState& scan = ctx_.Scan;
  const SampleRing& ring = ctx_.FBuffer;
  if (!utf8_) return ring.RingSpan(scan.SWord.Start, scan.SWord.Stop);
  const int32_t start = scan.SWord.Start;
  const int32_t bytes = scan.SWord.Stop - start + 1;
  if constexpr (std::endian::native == std::endian::little) {
    if (bytes > 0 && bytes <= 16 && start + 16 <= ring.Capacity) {
      // The continuation bytes (10xxxxxx) of the word's 16 bytes from its
      // start, those past the word masked out, counted at once.
      const uint8_t* p = ring.Bytes() + start;
      uint64_t lo = 0;
      uint64_t hi = 0;
      std::memcpy(&lo, p, 8);
      std::memcpy(&hi, p + 8, 8);
      constexpr uint64_t kTops = 0x8080808080808080;
      // The number of continuation bytes of x, each one bit 7 of its byte
      // (the bytes' sum by one multiplication: the target has no popcount).
      auto continuations = [](uint64_t x) {
        return ((x & ~(x << 1) & kTops) >> 7) * 0x0101010101010101 >> 56;
      };
      const uint64_t all = ~uint64_t{0};
      const uint64_t keep_lo =
          bytes >= 8 ? all : (uint64_t{1} << 8 * bytes) - 1;
      const uint64_t keep_hi = bytes <= 8 ? 0
                               : bytes == 16
                                   ? all
                                   : (uint64_t{1} << 8 * (bytes - 8)) - 1;
      return bytes - static_cast<int32_t>(continuations(lo & keep_lo) +
                                          continuations(hi & keep_hi));
    }
  }
  return CountRingUnits(ring, scan.SWord.Start, scan.SWord.Stop);
}

void Scanner::CopySampleWord() {
  ScanState& scan = ctx_.Scan;
  pending_.Pending = false;  // this copy is the later one
  if (utf8_) {
    CopyRingSpanUtf8(scan.SampleWord, ctx_.FBuffer, scan.SWord.Start,
                     scan.SWord.Stop, convert_, ctx_.Sample.Letters);
    return;
  }
  CopyRingSpan(scan.SampleWord, ctx_.FBuffer, scan.SWord.Start, scan.SWord.Stop,
               convert_);
}

void Scanner::MakePendingCopy() {
  if (!pending_.Pending) return;
  pending_.Pending = false;
  if (pending_.Utf8) {
    CopyRingSpanUtf8(ctx_.Scan.SampleWord, ctx_.FBuffer, pending_.Word.Start,
                     pending_.Word.Stop, convert_, ctx_.Sample.Letters);
  } else {
    CopyRingSpan(ctx_.Scan.SampleWord, ctx_.FBuffer, pending_.Word.Start,
                 pending_.Word.Stop, convert_);
  }
  ctx_.Scan.CharsetScore = CharsetScoreOf(pending_.Count, pending_.Length);
}

// In line mode the line of the hit is written once it has ended.
void Scanner::WriteLineHit() {
  if (!line_mode_) return;
  MakePendingCopy();
  Report(true);
}

void Scanner::Report(bool line) {
  if (stopped_) return;
  // A line with a hit pending reports the word found in it.
  const bool pending =
      line && ctx_.Hits != nullptr && all_hits_ && !ctx_.Scan.DataEndedInWord;
  const Hit hit =
      pending ? LineHitOf(ctx_, found_, scratch_) : HitOf(ctx_, line, scratch_);
  if (!sink_.Take(hit)) stopped_ = true;
  if (line && ctx_.Hits != nullptr &&
      ctx_.Params.SeekingMethod == ValueWord::FirstHit) {
    stopped_ = true;  // the first hit's line
  }
}

}  // namespace seeker
