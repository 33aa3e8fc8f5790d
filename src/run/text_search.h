// The search of TERPIX4X for a program other than TERPIX4X: settings taken
// from a parameter file or set one by one (never written back), keys taken
// as the key loop takes them, and one call that seeks every key in one
// input and hands each hit to a sink, in text order. No parameter file,
// position file, result file or note file is touched: the caller names
// every file it wants read, and the hits go only to the sink.
//
// SeekText runs the same search as TERPIX4X (the same scan, comparisons
// and pass over all keys at once); for CollectionMode WordMode and
// SeekingMethod AllHits its hits are exactly the records TERPIX4X writes
// for the same settings and keys, in text order instead of key order.
#ifndef SEEKER_RUN_TEXT_SEARCH_H_
#define SEEKER_RUN_TEXT_SEARCH_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "params/parameter_set.h"
#include "platform/file.h"
#include "search/hit.h"
#include "search/key_index.h"
#include "text/key_record.h"
#include "text/short_text.h"
#include "text/text_encoding.h"

namespace seeker {

// The settings of a search run by a program other than TERPIX4X.
struct TextSearchSettings {
  // TERPIX4X's defaults. SeekingMethod AllHits or FirstHit; CollectionMode
  // WordMode (a hit per word) or LineMode (a hit per word, with the line's
  // bytes in Hit.LineText).
  ParameterSet Params;
  // Per file: Auto chooses as TERPIX4X does (a byte-order mark, or valid
  // UTF-8 with a multi-byte character in the first block).
  TextEncoding Encoding = TextEncoding::Auto;
};

// Reads a parameter file as TERPIX4X reads TERPIX4.INI (never writes it).
// Empty, or one English line saying what is wrong (file, line or setting,
// reason).
[[nodiscard]] std::string ReadSettingsFile(const std::string& path,
                                           TextSearchSettings& settings);

// Sets one setting by its TERPIX4.INI name (CompareMethod,
// AssociationLimit, ...; TextEncoding too) and value text, with the
// parameter file's rules. Empty, or an English message naming the
// admissible values or range.
[[nodiscard]] std::string SetSetting(TextSearchSettings& settings,
                                     std::string_view name,
                                     std::string_view value);

// TERPIX4X's consistency rules over the settings. Empty, or an English
// message.
[[nodiscard]] std::string CheckSettings(const TextSearchSettings& settings);

// Keys as TERPIX4X's key loop takes them, each with its own plan (joker,
// word checking, frame length). The keys are prepared under the settings
// they are added with (conversion, alphabet, joker state, word type):
// SeekText is to be called with the same settings.
class KeyList {
 public:
  // Every key of a key file's bytes (words, joker keys stem*, or the whole
  // file as one long key when Params.WordType is LongWords), read in the
  // file's encoding (settings.Encoding, or chosen by the bytes).
  [[nodiscard]] std::string AddKeyFile(const TextSearchSettings& settings,
                                       std::string_view bytes);
  // The keys of one command-line argument (UTF-8, or Windows-1250 when it
  // is not valid UTF-8), read as one key line.
  [[nodiscard]] std::string AddKeyLine(const TextSearchSettings& settings,
                                       std::string_view text);

  int32_t size() const { return static_cast<int32_t>(texts_.size()); }
  // Key k as given, in UTF-8, for output (a joker key with its "*").
  std::string_view Text(int32_t k) const { return texts_[k]; }

  // The prepared keys of words, in key order, each with its plan: as
  // they are sought in a Windows-1250 text, or in a UTF-8 text, where the
  // letters of other scripts the keys hold are lent units of their own
  // (Letters()).
  const KeySet& Keys(bool utf8_text = false) const {
    return utf8_text ? utf8_keys_ : keys_;
  }
  const LetterUnits& Letters() const { return letters_; }
  // The long key of a LongWords key file, or nullptr.
  const LongKeyRecord* LongKey() const { return long_key_.get(); }

 private:
  // Adds the keys of one key line: `raw` holds its bytes (at most those a
  // key line keeps), in UTF-8 or Windows-1250.
  void AddLine(const TextSearchSettings& settings, std::string_view raw,
               bool utf8);

  KeySet keys_;
  KeySet utf8_keys_;
  LetterUnits letters_;
  bool letters_started_ = false;
  std::vector<std::string> texts_;
  std::unique_ptr<LongKeyRecord> long_key_;
  // A joker key was taken: from it on every key compares whole words, as
  // in TERPIX4X's key loop.
  bool joker_taken_ = false;
};

struct SeekOutcome {
  std::string Error;  // empty, or the system's reason a read failed
  TextEncoding Encoding = TextEncoding::Windows1250;  // as the file was read
};

// Seeks every key in `input` (an open file or stream, from its start — or
// its current position for a stream — to its end) and hands every hit to
// `sink` in text order: by offset, and at one offset in key order. With
// FirstHit, each key's first hit only. A read failure of `input` ends this
// search only (the hits found before it have gone to `sink`), and the
// outcome's Error says why. Holds no state outside its arguments: several
// threads may each seek their own input at once with the same settings and
// keys.
SeekOutcome SeekText(const TextSearchSettings& settings, const KeyList& keys,
                     File& input, HitSink& sink);

// SeekText through a ring of `capacity` bytes instead of the search's own
// 5,000,000: the tests take short texts across the ring's edge with it.
SeekOutcome SeekTextThroughRing(const TextSearchSettings& settings,
                                const KeyList& keys, File& input, HitSink& sink,
                                int32_t capacity);

}  // namespace seeker

#endif  // SEEKER_RUN_TEXT_SEARCH_H_
