#!/usr/bin/env bash
# "TERPIX4X ?" with the real help program found on PATH: the help program
# writes its text to the file named by TERPIX4X_HLP_OUTPUT instead of
# showing the manual, and the test checks that it ran. Then the help
# program alone, without a terminal, prints the same text.
# Usage: help_program_test.sh TERPIX4X TERPIX4X_HLP
set -euo pipefail
terpix=$(realpath "$1")
help=$(realpath "$2")
fail() { echo "FAIL: $*"; exit 1; }

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cd "$run_dir"

# Only the help program's own folder on PATH besides the system's.
PATH="$(dirname "$help"):$PATH" TERPIX4X_HLP_OUTPUT="$run_dir/help.txt" \
  "$terpix" '?' </dev/null >stdout.txt 2>stderr.txt ||
  fail "TERPIX4X ? ended with status $?"
# The help program is not waited for without a terminal: give it a moment.
for _ in $(seq 100); do [ -s help.txt ] && break; sleep 0.1; done
[ -s help.txt ] || fail "the help program did not write help.txt"
head -n 1 help.txt | grep -q '^Usage: TERPIX4X ' || fail "no usage in help.txt"
grep -q '^The manual of TERPIX4X:' help.txt || fail "help.txt names no manual"
[ -f TERPIX4.INI ] || fail "the help request did not settle the parameter file"
[ ! -s stdout.txt ] && [ ! -s stderr.txt ] || fail "TERPIX4X ? wrote a message"

# Without a terminal and without the variable: the text on standard output.
"$help" </dev/null >direct.txt || fail "TERPIX4X_HLP ended with status $?"
cmp -s help.txt direct.txt || fail "the help program's two outputs differ"

# A file that cannot be written: status 74, and standard error says why.
for target in "$run_dir/no/such/folder/help.txt:No such file or directory" \
    "$run_dir:Is a directory"; do
  file=${target%:*} reason=${target##*:}
  if TERPIX4X_HLP_OUTPUT="$file" "$help" </dev/null 2>err.txt; then
    fail "the unwritable output file $file gave status 0"
  else
    status=$?
    [ "$status" -eq 74 ] || fail "the unwritable output file $file gave status $status"
  fi
  grep -qxF "TERPIX4X_HLP: cannot write \"$file\": $reason" err.txt ||
    fail "no reason on standard error for $file: $(cat err.txt)"
done
echo "help program: ok"
