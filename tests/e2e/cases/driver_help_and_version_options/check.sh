# --help, -h and --version answer without a run: the folder stays empty.
# The Windows build shows the text in a box, which Wine's captured standard
# error receives; so both streams are read.
set -u
fail() { echo "$*"; exit 1; }
test -z "$(ls -A)" || fail "files were made: $(ls -A)"
for arg in --help -h; do
  out=$($WRAPPER "$TERPIX4X" "$arg" 2>&1) || fail "$arg: status $?"
  grep -q '^Usage: TERPIX4X \[SAMPLE | ? | --help | -h | --version\]' <<<"$out" ||
    fail "$arg: no usage line in: $out"
  grep -q 'man TERPIX4X' <<<"$out" || fail "$arg: the manual is not named"
done
out=$($WRAPPER "$TERPIX4X" --version 2>&1) || fail "--version: status $?"
grep -Eq '^TERPIX4X [0-9]+\.[0-9]+\.[0-9]+$' <<<"$out" ||
  fail "--version gave: $out"
test -z "$(ls -A)" || fail "files were made: $(ls -A)"
