// The texts terpix writes, in the encoding the user asked for: the words
// and lines of a file (Windows-1250 or UTF-8 as the file was read), the
// keys (UTF-8), and JSON strings, which are UTF-8 whatever the file holds.
#ifndef SEEKER_TERPIX_OUTPUT_TEXT_H_
#define SEEKER_TERPIX_OUTPUT_TEXT_H_

#include <string>
#include <string_view>

#include "terpix/options.h"
#include "text/text_encoding.h"

namespace seeker::terpix {

// UTF-8 as Windows-1250: each character the code page has becomes its
// byte; any other character, and each byte that is not valid UTF-8, "?".
std::string Utf8ToWindows1250(std::string_view text);

// Bytes of a file read in `encoding` (Windows1250 or Utf8), as `output`
// asks: UTF-8 (a UTF-8 file's own bytes, never re-encoded), Windows-1250,
// or the file's bytes as they stand.
std::string FileTextFor(std::string_view bytes, TextEncoding encoding,
                        OutputEncoding output);

// A key (UTF-8) for the output of a file read in `encoding`.
std::string KeyTextFor(std::string_view key, TextEncoding encoding,
                       OutputEncoding output);

// Bytes of a file as UTF-8: Windows-1250 converted, UTF-8 as it is.
std::string FileTextAsUtf8(std::string_view bytes, TextEncoding encoding);

// Appends `text` as a JSON string, quotes included: '"' and '\' escaped,
// control characters as \n, \r, \t, \b, \f or \u00XX, and every byte that
// is not part of valid UTF-8 as U+FFFD, so that the line is valid JSON
// whatever the bytes.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace seeker::terpix

#endif  // SEEKER_TERPIX_OUTPUT_TEXT_H_
