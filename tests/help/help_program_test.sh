#!/usr/bin/env bash
# "TERPIX4X ?" with the real help program beside it: the help program
# writes its text to the file named by TERPIX4X_HLP_OUTPUT instead of
# showing the manual, and the test checks that it ran. Where TERPIX4X looks
# for the help program (beside itself, in lib/terpix of its prefix, on
# PATH, in that order), and the box when none is found. Then the help
# program alone, without a terminal, prints the same text.
# Usage: help_program_test.sh TERPIX4X TERPIX4X_HLP
set -euo pipefail
terpix=$(realpath "$1")
help=$(realpath "$2")
fail() { echo "FAIL: $*"; exit 1; }

run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cd "$run_dir"

# The help program is not waited for without a terminal: give it a moment.
wait_for() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Beside TERPIX4X, as the build leaves them; nothing of its own on PATH.
mkdir build
cp "$terpix" "$help" build/
PATH="$run_dir/nothing:$PATH" TERPIX4X_HLP_OUTPUT="$run_dir/help.txt" \
  build/TERPIX4X '?' </dev/null >stdout.txt 2>stderr.txt ||
  fail "TERPIX4X ? ended with status $?"
wait_for help.txt || fail "the help program did not write help.txt"
head -n 1 help.txt | grep -q '^Usage: TERPIX4X ' || fail "no usage in help.txt"
grep -q '^The manual of TERPIX4X:' help.txt || fail "help.txt names no manual"
[ -f TERPIX4.INI ] || fail "the help request did not settle the parameter file"
[ ! -s stdout.txt ] && [ ! -s stderr.txt ] || fail "TERPIX4X ? wrote a message"
# Without a terminal and without the variable: the text on standard output.
build/TERPIX4X_HLP </dev/null >direct.txt || fail "TERPIX4X_HLP ended with status $?"
cmp -s help.txt direct.txt || fail "the help program's two outputs differ"

# Installed under a prefix that is not on PATH, with other help programs
# about: the one beside TERPIX4X wins, then the one in the prefix's
# lib/terpix, then the one on PATH. Each stand-in writes its name.
stand_in() {  # file name
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho %s > "$TERPIX4X_HLP_OUTPUT"\n' "$2" >"$1"
  chmod +x "$1"
}
prefix="$run_dir/opt/terpix"
mkdir -p "$prefix/bin" "$prefix/share/doc/terpix"
cp "$terpix" "$prefix/bin/"
echo '# manual' >"$prefix/share/doc/terpix/manual.md"
stand_in "$run_dir/path/TERPIX4X_HLP" on-path
for case in "on-path" "in-prefix:$prefix/lib/terpix/TERPIX4X_HLP" \
    "beside:$prefix/bin/TERPIX4X_HLP"; do
  want=${case%%:*}
  [ "$want" = "$case" ] || stand_in "${case#*:}" "$want"
  rm -f which.txt
  PATH="$run_dir/path:/usr/bin:/bin" TERPIX4X_HLP_OUTPUT="$run_dir/which.txt" \
    "$prefix/bin/TERPIX4X" '?' </dev/null 2>stderr.txt || fail "TERPIX4X ? ($want) ended with status $?"
  wait_for which.txt || fail "no help program ran ($want)"
  [ "$(cat which.txt)" = "$want" ] || fail "the help program $(cat which.txt) ran, not the one $want"
done
# The real help program in lib/terpix finds the manual of its own prefix.
cp "$help" "$prefix/lib/terpix/TERPIX4X_HLP"
rm "$prefix/bin/TERPIX4X_HLP" help.txt
PATH="$run_dir/path:/usr/bin:/bin" TERPIX4X_HLP_OUTPUT="$run_dir/help.txt" \
  "$prefix/bin/TERPIX4X" '?' </dev/null || fail "TERPIX4X ? ended with status $?"
wait_for help.txt || fail "the help program in lib/terpix did not run"
grep -qxF "  full text: $prefix/share/doc/terpix/manual.md" help.txt ||
  fail "the help program in lib/terpix did not name its prefix's manual"

# No help program anywhere: an information box says where the manual is.
rm "$prefix/lib/terpix/TERPIX4X_HLP"
(cd "$prefix" && PATH="$run_dir/nothing" "$prefix/bin/TERPIX4X" '?' </dev/null \
  >"$run_dir/stdout.txt" 2>"$run_dir/stderr.txt") || fail "TERPIX4X ? without a help program ended with status $?"
head -n 1 stderr.txt | grep -qx '\[Information\]' || fail "no information box: $(cat stderr.txt)"
grep -q '^>> Nem található a súgóprogram (TERPIX4X_HLP)' stderr.txt || fail "the box does not say what is missing"
grep -qxF "      \"$prefix/lib/terpix\"" stderr.txt || fail "the box does not say where it looked"
grep -qxF "      \"$prefix/share/doc/terpix/manual.md\"" stderr.txt || fail "the box does not name the manual"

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
