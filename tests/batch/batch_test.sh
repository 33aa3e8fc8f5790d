#!/usr/bin/env bash
# scripts/terpix_batch.sh on a few samples, on this machine only: once with
# all cores and once through parallel's --sshlogin with ":" (this machine,
# no ssh). Each result must be the one a single run in its own folder gives.
# Usage: batch_test.sh TERPIX4X SOURCE_DIR
set -euo pipefail
terpix=$(realpath "$1")
src=$(realpath "$2")
fail() { echo "FAIL: $*"; exit 1; }
command -v parallel >/dev/null || { echo "GNU parallel is missing: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bin corpus params
ln -s "$terpix" bin/TERPIX4X
export PATH="$work/bin:$PATH"
demo_res="$src/tests/e2e/cases/demo_default_run/expected/\$TERPIX4.RES"
# Names with a blank, a "$", and a leading "-" and "?".
cp "$src/demo/\$TERPIX4.SAM" "corpus/one text.txt"
cp "$src/demo/\$TERPIX4.SAM" "corpus/\$two.txt"
cp "$src/demo/\$TERPIX4.SAM" "corpus/-three.txt"
printf 'nothing that resembles a key\r\n' > "corpus/?four.txt"
cp "$src/demo/\$TERPIX4.KEY" keys.txt
# The parameter file holds only what differs from the defaults.
printf 'KeyFile=keys.txt\r\n' > params/TERPIX4.INI

check_results() {  # folder
  for name in "one text.txt" "\$two.txt" "-three.txt"; do
    cmp -s "$demo_res" "$1/$name.RES" || fail "$1/$name.RES differs from the demo's result"
  done
  [ -f "$1/?four.txt.RES" ] && [ ! -s "$1/?four.txt.RES" ] ||
    fail "$1/?four.txt.RES is not an empty result"
  [ -z "$(find "$1" -name '*.boxes' -size +0)" ] || fail "a run showed a box"
  [ -z "$(find "$1" -name 'run-*')" ] || fail "run folders were left in $1"
}

bash "$src/scripts/terpix_batch.sh" -o all-cores params/TERPIX4.INI keys.txt corpus/* ||
  fail "the batch on all cores ended with status $?"
check_results all-cores

bash "$src/scripts/terpix_batch.sh" -S : -j 2 -o logins params/TERPIX4.INI keys.txt corpus/* ||
  fail "the batch through --sshlogin : ended with status $?"
check_results logins

# A run that leaves no result is named, and the status says so.
printf 'KeyFile=keys.txt\r\nResultFile=no/such/folder/r.res\r\n' > broken.ini
if bash "$src/scripts/terpix_batch.sh" -r r.res -o broken broken.ini keys.txt corpus/* 2>err.txt; then
  fail "missing results gave status 0"
fi
grep -q "no result for .*one text.txt" err.txt || fail "the missing result was not named"

# Two samples of one name are refused before anything runs.
mkdir other && cp "corpus/one text.txt" other/
if bash "$src/scripts/terpix_batch.sh" -o twice params/TERPIX4.INI keys.txt \
    "corpus/one text.txt" "other/one text.txt" 2>err.txt; then
  fail "two samples of one name were accepted"
fi
grep -q "samples of the same name" err.txt || fail "no reason for the refusal"
echo "batch: ok"
