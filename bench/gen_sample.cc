// Benchmark data: a seeded, Hungarian-like Windows-1250 sample and key files
// whose keys also stand in the sample misspelt.
//
//   gen_sample --out DIR [--mb N | --bytes N] [--seed N] [--long-every N]
//              [--stems DIC]
//
// Writes into DIR:
//   sample.sam   about N MB of text: CR LF lines of 40 to 120 bytes, words
//                made of a stem and a Hungarian ending (stems from the
//                Hunspell dictionary DIC, else of Hungarian syllables with
//                á é í ó ö ő ú ü ű), short stems and common endings the
//                frequent ones, so that 20 MB hold about 195,000 distinct
//                forms (case folded) like a real Hungarian text; sentence
//                capitals, some names, some words in capitals, numbers,
//                commas and full stops; about one line in --long-every
//                (default 10000; 0: none) is a very long line of 100 KB to
//                1 MB (log-uniform), cut short at the end of the file
//   keys1.key    the first key, one line
//   keys2.key, keys3.key, keys5.key, keys10.key
//                the first two, three, five and all ten keys, one a line
//   keys100.key, keys1000.key, keys10000.key, keys100000.key
//                the ten keys and more drawn the same way, one a line (only
//                the ten are planted in the sample); the keys are forms of a
//                quarter of the stems that the text does not use
//   manifest.txt what was written: sizes, lines, the number of words under
//                the Conventional alphabet, and for each key how many lines
//                carry it planted, by kind of misspelling
//
// A line carries a planted key with probability 1/150 (normal lines) and 1/10
// (long lines); each planted word is the key exact, or with a letter missing,
// a surplus letter, two neighbour letters swapped, in other case, without
// accents, or without accents and in other case.
//
// The same seed gives the same bytes wherever the C library's pow is
// correctly rounded (glibc is): the generator uses its own random number
// generator, and floating point only for the word frequencies and the
// lengths of the long lines.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// xoshiro256**: small, fast, and the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) {
    for (uint64_t& s : state_) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }
  uint64_t Next() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }
  // Uniform in [0, n).
  uint32_t Below(uint32_t n) {
    return static_cast<uint32_t>(((Next() >> 32) * n) >> 32);
  }
  // Uniform in [lo, hi].
  int64_t Between(int64_t lo, int64_t hi) {
    return lo +
           static_cast<int64_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with probability 1/n.
  bool OneIn(uint32_t n) { return Below(n) == 0; }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t state_[4];
};

// Windows-1250 bytes of the Hungarian accented vowels.
constexpr uint8_t kAacute = 0xE1, kEacute = 0xE9, kIacute = 0xED,
                  kOacute = 0xF3, kOuml = 0xF6, kOdacute = 0xF5, kUacute = 0xFA,
                  kUuml = 0xFC, kUdacute = 0xFB;

// Onsets, weighted by repetition: frequent Hungarian consonants appear more.
constexpr const char* kOnsets[] = {
    "",  "",   "",   "b",  "c",  "cs", "d",  "d",  "f",  "g",  "gy", "h",
    "j", "k",  "k",  "l",  "l",  "ly", "m",  "m",  "n",  "n",  "ny", "p",
    "r", "r",  "s",  "s",  "sz", "sz", "t",  "t",  "t",  "ty", "v",  "v",
    "z", "zs", "br", "kr", "pr", "tr", "fr", "gr", "sp", "st"};

// Vowels in Windows-1250: a e i o u, then the accented ones (E1 E9 ED F3 F6
// F5 FA FC FB).
constexpr const char* kVowels[] = {
    "a",    "a",    "a",    "e",    "e",    "e",    "e",    "i",    "i",
    "o",    "o",    "u",    "u",    "\xE1", "\xE1", "\xE9", "\xE9", "\xED",
    "\xF3", "\xF6", "\xF5", "\xFA", "\xFC", "\xFC", "\xFB"};

constexpr const char* kCodas[] = {"",   "",   "",   "",   "",   "",  "k",
                                  "l",  "n",  "r",  "s",  "t",  "z", "sz",
                                  "gy", "ny", "tt", "ll", "nk", "rt"};

template <size_t N>
const char* Pick(Random& rnd, const char* const (&table)[N]) {
  return table[rnd.Below(static_cast<uint32_t>(N))];
}

std::string MakeWord(Random& rnd, int syllables) {
  std::string w;
  for (int i = 0; i < syllables; ++i) {
    w += Pick(rnd, kOnsets);
    w += Pick(rnd, kVowels);
    if (i + 1 == syllables || rnd.OneIn(3)) w += Pick(rnd, kCodas);
  }
  return w;
}

uint8_t Upper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
    return static_cast<uint8_t>(c - 0x20);
  return c;
}

uint8_t StripAccent(uint8_t c) {
  switch (c) {
    case kAacute:
      return 'a';
    case kEacute:
      return 'e';
    case kIacute:
      return 'i';
    case kOacute:
    case kOuml:
    case kOdacute:
      return 'o';
    case kUacute:
    case kUuml:
    case kUdacute:
      return 'u';
    default:
      return c;
  }
}

bool HasAccent(const std::string& w) {
  for (char c : w)
    if (StripAccent(static_cast<uint8_t>(c)) != static_cast<uint8_t>(c))
      return true;
  return false;
}

std::string Capitalised(std::string w) {
  if (!w.empty()) w[0] = static_cast<char>(Upper(static_cast<uint8_t>(w[0])));
  return w;
}

std::string AllCaps(std::string w) {
  for (char& c : w) c = static_cast<char>(Upper(static_cast<uint8_t>(c)));
  return w;
}

std::string AccentFree(std::string w) {
  for (char& c : w) c = static_cast<char>(StripAccent(static_cast<uint8_t>(c)));
  return w;
}

// Kinds of planted key words.
enum Kind {
  kExact,
  kMissing,
  kSurplus,
  kSwapped,
  kCase,
  kNoAccent,
  kNoAccentCase,
  kKinds
};
constexpr const char* kKindNames[kKinds] = {
    "exact", "missing",  "surplus",      "swapped",
    "case",  "noaccent", "noaccent+case"};
// Out of 20.
constexpr uint32_t kKindWeights[kKinds] = {4, 3, 3, 3, 3, 3, 1};

std::string Misspell(Random& rnd, const std::string& key, Kind kind) {
  std::string w = key;
  const uint32_t n = static_cast<uint32_t>(w.size());
  switch (kind) {
    case kExact:
      break;
    case kMissing:
      w.erase(rnd.Below(n), 1);
      break;
    case kSurplus: {
      w.insert(rnd.Below(n + 1), Pick(rnd, kVowels));
      break;
    }
    case kSwapped: {
      const uint32_t i = rnd.Below(n - 1);
      std::swap(w[i], w[i + 1]);
      break;
    }
    case kCase:
      w = rnd.OneIn(2) ? AllCaps(w) : Capitalised(w);
      break;
    case kNoAccent:
      w = AccentFree(w);
      break;
    case kNoAccentCase:
      w = AllCaps(AccentFree(w));
      break;
    case kKinds:
      break;
  }
  return w;
}

// Hungarian endings, each in its back-vowel and front-vowel form, the
// common ones first.
constexpr const char* kEndings[][2] = {
    {"", ""},
    {"t", "t"},
    {"ban", "ben"},
    {"nak", "nek"},
    {"val", "vel"},
    {"ok", "ek"},
    {"ra", "re"},
    {"b\xF3l", "b\xF5l"},
    {"ba", "be"},
    {"r\xF3l", "r\xF5l"},
    {"hoz", "hez"},
    {"t\xF3l", "t\xF5l"},
    {"on", "en"},
    {"n\xE1l", "n\xE9l"},
    {"ja", "je"},
    {"ig", "ig"},
    {"\xE9rt", "\xE9rt"},
    {"okat", "eket"},
    {"k\xE9nt", "k\xE9nt"},
    {"ai", "ei"},
    {"unk", "\xFCnk"},
    {"juk", "j\xFCk"},
    {"okban", "ekben"},
    {"oknak", "eknek"},
    {"j\xE1"
     "ban",
     "j\xE9"
     "ben"},
    {"s\xE1g", "s\xE9g"},
    {"s\xE1gban", "s\xE9gben"},
    {"s\xE1ggal", "s\xE9ggel"},
    {"om", "em"},
    {"od", "ed"},
    {"unkat", "\xFCnket"},
    {"aikat", "eiket"},
    {"t\xF3l", "t\xF5l"},
    {"nk\xE9nt", "nk\xE9nt"},
    {"ukra", "\xFCkre"},
    {"j\xE1val", "j\xE9vel"},
    {"aiknak", "eiknek"},
    {"os", "es"},
    {"osan", "esen"},
    {"okr\xF3l", "ekr\xF5l"},
    {"ul", "\xFCl"},
    {"\xE1t", "\xE9t"},
};
constexpr size_t kEndingCount = std::size(kEndings);

// Whether the stem's last vowel is a back vowel (a, \xE1, o, \xF3, u, \xFA).
bool BackVowels(const std::string& stem) {
  for (size_t i = stem.size(); i-- > 0;) {
    switch (static_cast<uint8_t>(stem[i])) {
      case 'a':
      case 'o':
      case 'u':
      case 0xE1:
      case 0xF3:
      case 0xFA:
        return true;
      case 'e':
      case 'i':
      case 0xE9:
      case 0xED:
      case 0xF6:
      case 0xF5:
      case 0xFC:
      case 0xFB:
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string WithEnding(const std::string& stem, size_t e) {
  return stem + kEndings[e][BackVowels(stem) ? 0 : 1];
}

// The stems of a Hunspell dictionary (UTF-8, one "stem/flags" a line after
// a count), in Windows-1250: those of lower-case letters a-z and the
// Hungarian accented vowels only, 2 to 20 bytes.
std::vector<std::string> ReadStems(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "gen_sample: cannot open %s\n", path.c_str());
    std::exit(1);
  }
  static constexpr struct {
    const char* utf8;
    char cp1250;
  } kAccented[] = {
      {"\xC3\xA1", '\xE1'}, {"\xC3\xA9", '\xE9'}, {"\xC3\xAD", '\xED'},
      {"\xC3\xB3", '\xF3'}, {"\xC3\xB6", '\xF6'}, {"\xC5\x91", '\xF5'},
      {"\xC3\xBA", '\xFA'}, {"\xC3\xBC", '\xFC'}, {"\xC5\xB1", '\xFB'}};
  std::set<std::string> seen;
  std::vector<std::string> stems;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    std::string w;
    bool ok = true;
    for (const char* p = line;
         *p && *p != '/' && *p != '\t' && *p != '\n' && *p != '\r';) {
      if (*p >= 'a' && *p <= 'z') {
        w += *p++;
        continue;
      }
      bool found = false;
      for (const auto& a : kAccented) {
        if (std::strncmp(p, a.utf8, 2) == 0) {
          w += a.cp1250;
          p += 2;
          found = true;
          break;
        }
      }
      if (!found) {
        ok = false;
        break;
      }
    }
    if (ok && w.size() >= 2 && w.size() <= 20 && seen.insert(w).second)
      stems.push_back(w);
  }
  std::fclose(f);
  return stems;
}

// Draws keys until there are `count`: forms of the key stems of 8 to 13
// bytes, each with an accented letter, none in the vocabulary and none
// twice.
void DrawKeys(Random& rnd, const std::vector<std::string>& key_stems,
              const std::set<std::string>& vocabulary, size_t count,
              std::vector<std::string>& keys) {
  std::set<std::string> drawn(keys.begin(), keys.end());
  while (keys.size() < count) {
    const std::string& stem =
        key_stems[rnd.Below(static_cast<uint32_t>(key_stems.size()))];
    std::string k = WithEnding(
        stem,
        rnd.OneIn(2) ? 0 : rnd.Below(static_cast<uint32_t>(kEndingCount)));
    if (k.size() < 8 || k.size() > 13 || !HasAccent(k) || vocabulary.count(k))
      continue;
    if (!drawn.insert(k).second) continue;
    keys.push_back(k);
  }
}

Kind PickKind(Random& rnd) {
  uint32_t r = rnd.Below(20);
  for (int k = 0; k < kKinds; ++k) {
    if (r < kKindWeights[k]) return static_cast<Kind>(k);
    r -= kKindWeights[k];
  }
  return kExact;
}

// Buffered output that stops the program on a write failure.
class Output {
 public:
  explicit Output(const std::string& path)
      : path_(path), f_(std::fopen(path.c_str(), "wb")) {
    if (!f_) Fail("cannot create");
    buf_.reserve(kFlushAt + (2 << 20));
  }
  ~Output() { Close(); }
  void Append(const std::string& s) {
    buf_ += s;
    if (buf_.size() >= kFlushAt) Flush();
  }
  void Append(char c) { buf_.push_back(c); }
  void Close() {
    if (!f_) return;
    Flush();
    if (std::fclose(f_) != 0) Fail("cannot close");
    f_ = nullptr;
  }

 private:
  static constexpr size_t kFlushAt = 4 << 20;
  void Flush() {
    if (!buf_.empty() &&
        std::fwrite(buf_.data(), 1, buf_.size(), f_) != buf_.size())
      Fail("cannot write");
    buf_.clear();
  }
  [[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "gen_sample: %s %s\n", what, path_.c_str());
    std::exit(1);
  }
  std::string path_;
  std::FILE* f_;
  std::string buf_;
};

struct Options {
  std::string out;
  int64_t bytes = 100'000'000;
  uint64_t seed = 1;
  uint32_t long_every = 10'000;
  std::string stems;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: gen_sample --out DIR [--mb N | --bytes N] [--seed N] "
               "[--long-every N] [--stems DIC]\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) Usage();
    const char* v = argv[++i];
    if (a == "--out")
      o.out = v;
    else if (a == "--mb")
      o.bytes = std::strtoll(v, nullptr, 10) * 1'000'000;
    else if (a == "--bytes")
      o.bytes = std::strtoll(v, nullptr, 10);
    else if (a == "--seed")
      o.seed = std::strtoull(v, nullptr, 10);
    else if (a == "--stems")
      o.stems = v;
    else if (a == "--long-every")
      o.long_every = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
    else
      Usage();
  }
  if (o.out.empty() || o.bytes <= 0) Usage();
  return o;
}

class SampleWriter {
 public:
  SampleWriter(Random& rnd, const std::vector<std::string>& vocabulary,
               const std::vector<uint32_t>& cumulative,
               const std::vector<std::string>& keys)
      : rnd_(rnd),
        vocabulary_(vocabulary),
        cumulative_(cumulative),
        keys_(keys),
        planted_(keys.size(), std::vector<int64_t>(kKinds, 0)) {}

  // Appends one line of about `length` bytes, its CR LF included, to `line`.
  // With `plant`, one of its words is a key, maybe misspelt.
  void MakeLine(int64_t length, bool plant, std::string& line) {
    line.clear();
    const int64_t content = length - 2;
    int64_t plant_at =
        plant ? rnd_.Between(0, std::max<int64_t>(0, content - 20)) : -1;
    bool sentence_start = true;
    int misses = 0;
    while (true) {
      std::string word;
      int planted_key = -1;
      Kind planted_kind = kExact;
      if (plant_at >= 0 && static_cast<int64_t>(line.size()) >= plant_at) {
        planted_key =
            static_cast<int>(rnd_.Below(static_cast<uint32_t>(keys_.size())));
        planted_kind = PickKind(rnd_);
        word = Misspell(rnd_, keys_[static_cast<size_t>(planted_key)],
                        planted_kind);
      } else {
        word = NextWord();
        if (sentence_start) word = Capitalised(word);
      }
      const int64_t need =
          (line.empty() ? 0 : 1) + static_cast<int64_t>(word.size()) + 1;
      const int64_t have = static_cast<int64_t>(line.size());
      // A line still shorter than 40 bytes may go past its length, up to 120.
      const int64_t room =
          have + 2 < 40 ? std::max<int64_t>(content, 118) : content;
      if (have + need > room) {
        // A line that cannot take the planted word goes without it.
        if (static_cast<int64_t>(line.size()) + 2 >=
                std::min<int64_t>(length, 40) ||
            ++misses > 50)
          break;
        continue;
      }
      if (!line.empty()) line += ' ';
      line += word;
      ++words_;
      if (planted_key >= 0) {
        ++planted_[static_cast<size_t>(planted_key)][planted_kind];
        plant_at = -1;
      }
      sentence_start = false;
      const uint32_t r = rnd_.Below(100);
      if (r < 7) {
        line += '.';
        sentence_start = true;
      } else if (r < 12) {
        line += ',';
      }
    }
    line += "\r\n";
  }

  int64_t words() const { return words_; }
  const std::vector<std::vector<int64_t>>& planted() const { return planted_; }

 private:
  std::string NextWord() {
    const uint32_t r = rnd_.Below(100);
    if (r == 0) return std::to_string(rnd_.Between(1, 2024));
    const uint32_t pick = rnd_.Below(cumulative_.back());
    const size_t i = static_cast<size_t>(
        std::upper_bound(cumulative_.begin(), cumulative_.end(), pick) -
        cumulative_.begin());
    const std::string& w = vocabulary_[i];
    if (r < 4) return Capitalised(w);  // names
    if (r == 4 && rnd_.OneIn(2)) return AllCaps(w);
    return w;
  }

  Random& rnd_;
  const std::vector<std::string>& vocabulary_;
  const std::vector<uint32_t>& cumulative_;
  const std::vector<std::string>& keys_;
  std::vector<std::vector<int64_t>> planted_;
  int64_t words_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const Options opt = ParseOptions(argc, argv);
  Random rnd(opt.seed);

  // Stems: from the dictionary when one is given, else made of syllables.
  // One stem in four is set aside for the keys, so that the keys resemble
  // the text's words without standing in it.
  std::vector<std::string> stems;
  if (!opt.stems.empty()) {
    stems = ReadStems(opt.stems);
    if (stems.size() < 20'000) {
      std::fprintf(stderr, "gen_sample: only %zu stems in %s\n", stems.size(),
                   opt.stems.c_str());
      return 1;
    }
    for (size_t i = stems.size() - 1; i > 0; --i)
      std::swap(stems[i], stems[rnd.Below(static_cast<uint32_t>(i + 1))]);
  } else {
    std::set<std::string> made;
    while (made.size() < 80'000) {
      std::string w = MakeWord(rnd, 1 + static_cast<int>(rnd.Below(3)));
      if (w.size() >= 2 && made.insert(w).second) stems.push_back(w);
    }
  }
  std::vector<std::string> text_stems, key_stems;
  for (size_t i = 0; i < stems.size(); ++i)
    (i % 4 == 3 ? key_stems : text_stems).push_back(stems[i]);
  // Short stems are the frequent ones, as in any language; the rank is the
  // length with some noise.
  std::vector<std::pair<uint32_t, std::string>> ranked;
  for (std::string& stem : text_stems)
    ranked.emplace_back(static_cast<uint32_t>(stem.size()) + rnd.Below(6),
                        std::move(stem));
  std::stable_sort(
      ranked.begin(), ranked.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ranked.size(); ++i)
    text_stems[i] = std::move(ranked[i].second);

  // The vocabulary: every text stem with every ending, ranked so that a
  // stem's frequency falls with its rank (Zipf) and, within a stem, the
  // bare form and the common endings come first. A real text of 20 MB has
  // about 150,000 to 200,000 distinct forms; so has this one.
  std::set<std::string> seen;
  std::vector<std::string> vocabulary;
  std::vector<uint32_t> cumulative;
  uint64_t total = 0;
  for (size_t r = 0; r < text_stems.size(); ++r) {
    const double stem_weight =
        2.0e9 / std::pow(static_cast<double>(r) + 30.0, 1.5);
    const std::string& stem = text_stems[r];
    for (size_t e = 0; e < kEndingCount; ++e) {
      std::string form = WithEnding(stem, e);
      if (!seen.insert(form).second) continue;
      const double w =
          stem_weight / std::pow(static_cast<double>(e) + 1.0, 1.6);
      if (w < 1.0) break;
      total += static_cast<uint64_t>(w);
      vocabulary.push_back(std::move(form));
      cumulative.push_back(static_cast<uint32_t>(total));
    }
  }
  if (total >= UINT32_MAX) {
    std::fprintf(stderr, "gen_sample: the frequencies overflow\n");
    return 1;
  }

  // Ten keys of 8 to 13 bytes, each with an accented letter, none in the
  // vocabulary.
  std::vector<std::string> keys;
  DrawKeys(rnd, key_stems, seen, 10, keys);

  SampleWriter writer(rnd, vocabulary, cumulative, keys);
  Output sample(opt.out + "/sample.sam");
  std::string line;
  int64_t written = 0, lines = 0, long_lines = 0, long_bytes = 0;
  while (written < opt.bytes) {
    int64_t length;
    bool plant;
    const bool is_long = opt.long_every > 0 && rnd.OneIn(opt.long_every);
    if (is_long) {
      // Log-uniform between 100 KB and 1 MB.
      const double f = static_cast<double>(rnd.Below(1'000'000)) / 1'000'000.0;
      length = static_cast<int64_t>(100'000.0 * std::pow(10.0, f));
      plant = rnd.OneIn(10);
    } else {
      length = rnd.Between(40, 120);
      plant = rnd.OneIn(150);
    }
    length = std::min(length, std::max<int64_t>(opt.bytes - written, 40));
    writer.MakeLine(length, plant, line);
    sample.Append(line);
    written += static_cast<int64_t>(line.size());
    ++lines;
    if (is_long) {
      ++long_lines;
      long_bytes += static_cast<int64_t>(line.size());
    }
  }
  sample.Close();

  for (size_t count :
       {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{10}}) {
    Output file(opt.out + "/keys" + std::to_string(count) + ".key");
    for (size_t k = 0; k < count; ++k) file.Append(keys[k] + "\r\n");
    file.Close();
  }

  // More keys drawn the same way, from a generator of their own so that the
  // sample stays the same; the first ten are those above. Only the ten are
  // planted in the sample.
  Random more_rnd(opt.seed ^ 0x6B657973ull);
  std::vector<std::string> many = keys;
  DrawKeys(more_rnd, key_stems, seen, 100000, many);
  for (size_t count :
       {size_t{100}, size_t{1000}, size_t{10000}, size_t{100000}}) {
    Output file(opt.out + "/keys" + std::to_string(count) + ".key");
    for (size_t k = 0; k < count; ++k) file.Append(many[k] + "\r\n");
    file.Close();
  }

  Output manifest(opt.out + "/manifest.txt");
  char text[256];
  std::snprintf(text, sizeof text,
                "seed %" PRIu64 "\nbytes %" PRId64 "\nlines %" PRId64
                "\nlong_lines %" PRId64 "\nlong_line_bytes %" PRId64
                "\nwords %" PRId64 "\n",
                opt.seed, written, lines, long_lines, long_bytes,
                writer.words());
  manifest.Append(std::string(text));
  int64_t all = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    int64_t sum = 0;
    std::string row = "key " + std::to_string(k);
    for (int kind = 0; kind < kKinds; ++kind) {
      sum += writer.planted()[k][kind];
      row += std::string(" ") + kKindNames[kind] + "=" +
             std::to_string(writer.planted()[k][kind]);
    }
    all += sum;
    manifest.Append(row + " total=" + std::to_string(sum) + "\n");
    if (k == 0) manifest.Append("planted_keys1 " + std::to_string(sum) + "\n");
  }
  manifest.Append("planted_keys10 " + std::to_string(all) + "\n");
  manifest.Close();
  return 0;
}
