/*
 * Holds the help text and builds what terpix prints for --help and -V. The help text carries the
 * placeholder @L where the default limit goes; HelpText copies the text and puts the limit in.
 * VersionText joins the program's name with the version number the build defines.
 */
#include "terpix/usage.h"

namespace seeker::terpix {

#ifndef TERPIX_VERSION
#error "The build sets TERPIX_VERSION to the project's version number."
#endif

namespace {

// Every line stays within 80 columns. An option line is indented at most six spaces and names its
// option after its first "--", ended by a space, "=" or "[". usage_test reads the options from
// that layout and skips the continuation lines, which are indented further.
constexpr std::string_view kHelp =
    "Usage: terpix [OPTION]... KEY [FILE]...\n"
    "       terpix [OPTION]... -e KEY [-e KEY]... [FILE]...\n"
    "       terpix [OPTION]... -f KEYFILE [FILE]...\n"
    "Finds in each FILE the words that resemble the keys: with missing,\n"
    "surplus or swapped letters, another case, no accents, or a stem followed\n"
    "by anything (a joker key such as alma*). One line per hit:\n"
    "  FILE:LINE:COLUMN:SIMILARITY:KEY:WORD\n"
    "With no FILE, or when FILE is -, reads standard input.\n"
    "\n"
    "Keys:\n"
    "  -e, --regexp=KEY        a key line (words, joker keys); may be "
    "repeated\n"
    "  -f, --file=KEYFILE      the keys of a key file (- for standard input)\n"
    "Search (the settings of TERPIX4.INI):\n"
    "      --limit=PERCENT     least similarity of a hit, 0-100 (default @L)\n"
    "  -m, --method=METHOD     NoCompare, SubString, Quantitative,\n"
    "                          Associative, Associative2 (default)\n"
    "      --conversion=CONV   None, English, CentralEurope,\n"
    "                          AccentFree (default)\n"
    "      --alphabet=ALPHA    Conventional (default), Extended, Extreme\n"
    "      --prefilter=FILTER  NoFilter, byLength, byCharSet, Strong "
    "(default)\n"
    "      --min-length=N      shortest word that counts, 1-255 (default 4)\n"
    "      --frames=FACTOR     compare frames of FACTOR percent of the key's\n"
    "                          length, 1-999, instead of whole words\n"
    "      --frame-seeking=HOW FirstFrame (default), NextFrame, MaxFrame\n"
    "      --first             each key's first hit in each file only\n"
    "      --lines             report lines: FILE:LINE:SIMILARITY:KEY:LINE\n"
    "      --encoding=ENC      auto (default), utf8, windows1250\n"
    "      --ini=FILE          every setting of a TERPIX4.INI; the options\n"
    "                          after it override it\n"
    "Output:\n"
    "  -H, --with-filename     name the file in each line (the default for\n"
    "                          more than one file)\n"
    "  -h, --no-filename       never name the file\n"
    "      --json              one JSON object per hit: file, line, offset,\n"
    "                          column, length, key, word, similarity\n"
    "  -c, --count             the number of hits of each file\n"
    "  -l, --files-with-hits   the names of the files with a hit\n"
    "  -q, --quiet             nothing; the exit status says whether a hit\n"
    "                          was found\n"
    "      --max-count=N       at most N hits per file\n"
    "      --best              per line, the hit of the highest similarity\n"
    "      --color[=WHEN]      mark the hits: auto (default), always, never;\n"
    "                          NO_COLOR in the environment means never for "
    "auto\n"
    "      --output-encoding=E utf8 (default), windows1250, input\n"
    "Files:\n"
    "  -r, --recursive         search folders, their files in sorted order\n"
    "  -j, --jobs=N            search N files at once (default: the cores)\n"
    "      --help              this text\n"
    "  -V, --version           the name and version\n"
    "\n"
    "Offsets and columns count bytes. Exit status: 0 when a hit was found,\n"
    "1 when none, 2 on an error (with -q, 0 when a hit was found).\n"
    "Manual: man terpix, and share/doc/terpix/manual.md under the prefix.\n";

}  // namespace

std::string HelpText(int limit) {
  std::string text(kHelp);
  // Only the first @L is replaced: HelpText(80) gives "(default 80)" in the --limit line.
  text.replace(text.find("@L"), 2, std::to_string(limit));
  return text;
}

std::string VersionText() {
  // TERPIX_VERSION is joined as a C string, giving "terpix " followed by it and a newline.
  return std::string("terpix ") + TERPIX_VERSION + "\n";
}

}  // namespace seeker::terpix
