// Samples in two forms for the tests of UTF-8 reading: random Hungarian
// texts in Windows-1250 and the same texts in UTF-8, with characters
// Windows-1250 lacks and invalid bytes mixed in. The Windows-1250 form
// holds for each character the unit the reading rules give it, so a search
// over it is what a search over the UTF-8 form must find.
#ifndef SEEKER_TESTS_SUPPORT_UTF8_SAMPLES_H_
#define SEEKER_TESTS_SUPPORT_UTF8_SAMPLES_H_

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "text/text_encoding.h"

namespace seeker {

// A sample in both forms, character by character: ref holds one byte per
// character, utf8 its bytes, and at[o] the UTF-8 offset of the character
// at transcode offset o (at[ref.size()] = utf8.size()).
struct TwoSamples {
  std::string ref;
  std::string utf8;
  std::vector<int64_t> at;
  void Add(uint8_t unit, const std::string& bytes) {
    at.push_back(static_cast<int64_t>(utf8.size()));
    ref.push_back(static_cast<char>(unit));
    utf8 += bytes;
  }
  void AddText(const std::string& cp1250) {
    for (char c : cp1250) {
      Add(static_cast<uint8_t>(c), Cp1250ToUtf8(std::string(1, c)));
    }
  }
  void Close() { at.push_back(static_cast<int64_t>(utf8.size())); }
};

// Characters outside Windows-1250 and invalid bytes, with the unit the
// reading rules give each.
struct Extra {
  uint8_t unit;
  const char* bytes;
};
constexpr Extra kExtras[] = {
    {0xF5, "\xC3\xB5"},                    // õ read as ő
    {0xFB, "\xC3\xBB"},                    // û read as ű
    {0xD5, "\xC3\x95"},                    // Õ read as Ő
    {'n', "\xC3\xB1"},                     // ñ: its base letter
    {'A', "\xC3\x80"},                     // À
    {kOtherLetter, "\xD0\xB6"},            // Cyrillic zhe
    {kOtherLetter, "\xC3\xB8"},            // ø
    {kOtherLetter, "\xE4\xB8\xAD"},        // a CJK letter
    {kSeparatorUnit, "\xE2\x99\xA5"},      // a heart: no letter
    {kSeparatorUnit, "\xF0\x9F\x98\x80"},  // an emoji
    {kSeparatorUnit, "\xFF"},              // invalid bytes
    {kSeparatorUnit, "\x80"},
    {kSeparatorUnit, "\xC2\x85"},  // a C1 control
};

inline TwoSamples RandomTexts(std::mt19937& rng, bool extras) {
  static constexpr const char* kWords[] = {
      "alma",       "ALMA",        "\xE1lma",
      "k\xF6rte",   "K\xD6RTE",    "korte",
      "k\xF5rte",   "t\xFCk\xF6r", "\xC1rv\xEDzt\xFBr\xF5",
      "almafa",     "f\xFB",       "\x84id\xE9zet\x94",
      "v\xE9g\x85", "x",           "\xF7",
      "\xA6"};
  static constexpr const char* kGaps[] = {" ",  ",",  "  ",   ", ",   "\r\n",
                                          "\r", "\n", "\n\r", "\r\r", " - "};
  auto pick = [&rng](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
  };
  TwoSamples s;
  const int target = pick(400);
  while (static_cast<int>(s.ref.size()) < target) {
    const int what = pick(100);
    if (what < 50) {
      s.AddText(kWords[pick(std::size(kWords))]);
    } else if (what < 58) {
      const int n = 1 + pick(40);
      for (int k = 0; k < n; ++k)
        s.AddText(std::string(1, "alm\xE9\xF6z"[pick(6)]));
    } else if (what < 70 && extras) {
      const Extra& e = kExtras[pick(std::size(kExtras))];
      s.Add(e.unit, e.bytes);
    } else if (what == 70 && pick(4) == 0) {
      s.AddText("\x1A");
    } else {
      s.AddText(kGaps[pick(std::size(kGaps))]);
    }
  }
  s.Close();
  return s;
}

}  // namespace seeker

#endif  // SEEKER_TESTS_SUPPORT_UTF8_SAMPLES_H_
