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
  [ -z "$(find "$1" -name 'runs.*')" ] || fail "run folders were left in $1"
}

bash "$src/scripts/terpix_batch.sh" -o all-cores params/TERPIX4.INI keys.txt corpus/* ||
  fail "the batch on all cores ended with status $?"
check_results all-cores

bash "$src/scripts/terpix_batch.sh" -S : -j 2 -o logins params/TERPIX4.INI keys.txt corpus/* ||
  fail "the batch through --sshlogin : ended with status $?"
check_results logins

# Runs that fail are named with their status and their box; nothing of
# theirs is gathered, their folders go, and the batch says how many failed.
printf 'KeyFile=keys.txt\r\nResultFile=no/such/folder/r.res\r\n' > broken.ini
if bash "$src/scripts/terpix_batch.sh" -r r.res -o broken broken.ini keys.txt corpus/* 2>err.txt; then
  fail "failed runs gave status 0"
fi
grep -q "FAILED: .*one text.txt: TERPIX4X ended with status 3" err.txt ||
  fail "the failed run was not named with its status"
grep -q ">> Nem lehet az Eredm.*File-t .*megnyitni" err.txt || fail "the failed run's box was not shown"
grep -qx "4 of 4 runs failed" err.txt || fail "the count of failed runs was not given"
[ -z "$(find broken -name '*.RES')" ] || fail "a failed run's result was gathered"
[ -z "$(find broken -mindepth 1 -type d)" ] || fail "the folders of failed runs were left"

# A run that ends with a non-zero status after writing part of its result
# (a full disk: status 74) is not gathered, and an earlier batch's result
# of the same sample goes too; the run beside it is gathered. With -k the
# failed run's folder is kept and named.
mkdir fakebin
cat >fakebin/TERPIX4X <<FAKE
#!/usr/bin/env bash
case \$1 in
  *full*) printf 'half a rec' >'\$TERPIX4.RES'
          echo "TERPIX4X: write failed: No space left on device" >&2
          exit 74 ;;
esac
exec "$terpix" "\$@"
FAKE
chmod +x fakebin/TERPIX4X
mkdir mixed mixed-corpus
cp "corpus/one text.txt" "mixed-corpus/disk full.txt"
cp "corpus/one text.txt" "mixed-corpus/fine.txt"
echo "stale" > "mixed/disk full.txt.RES"
if PATH="$work/fakebin:$PATH" bash "$src/scripts/terpix_batch.sh" -k -o mixed \
    params/TERPIX4.INI keys.txt mixed-corpus/* 2>err.txt; then
  fail "a run that ended with status 74 gave status 0"
fi
grep -q "FAILED: .*disk full.txt: TERPIX4X ended with status 74" err.txt ||
  fail "the run with status 74 was not named"
grep -q "write failed: No space left on device" err.txt || fail "its report was not shown"
grep -qx "1 of 2 runs failed" err.txt || fail "the count of failed runs was not 1 of 2"
[ ! -e "mixed/disk full.txt.RES" ] || fail "the half result (or the stale one) stands as a result"
cmp -s "$demo_res" mixed/fine.txt.RES || fail "the good run beside it was not gathered"
kept=$(sed -n 's/^ *its folder is kept: //p' err.txt)
[ -f "$kept/\$TERPIX4.RES" ] || fail "-k did not keep the failed run's folder"
[ "$(find mixed -mindepth 2 -type d -not -name sample | grep -c '')" -eq 1 ] ||
  fail "more than the failed run's folder was kept"

# Names of a run's own files are samples like any other, and a name with a
# newline is one sample.
mkdir odd
for name in "\$TERPIX4.RES" TERPIX4.INI keys.txt "two"$'\n'"lines.txt"; do
  cp "corpus/one text.txt" "odd/$name"
done
bash "$src/scripts/terpix_batch.sh" -o odd-results params/TERPIX4.INI keys.txt odd/* ||
  fail "samples named like a run's files ended with status $?"
for name in "\$TERPIX4.RES" TERPIX4.INI keys.txt "two"$'\n'"lines.txt"; do
  cmp -s "$demo_res" "odd-results/$name.RES" || fail "odd-results/$name.RES differs from the demo's result"
done
[ "$(find odd-results -name '*.RES' -print0 | tr -cd '\0' | wc -c)" -eq 4 ] ||
  fail "a newline split a sample in two"

# A sample that a result or a boxes file would overwrite is refused by name
# before anything runs.
for suffix in .RES .boxes; do
  cp "corpus/one text.txt" "odd/one text.txt$suffix"
  if bash "$src/scripts/terpix_batch.sh" -o odd params/TERPIX4.INI keys.txt "odd/keys.txt" \
      "corpus/one text.txt" "odd/one text.txt$suffix" 2>err.txt; then
    fail "a sample that a $suffix file would overwrite was accepted"
  fi
  grep -q "sample .*odd/one text.txt$suffix would be overwritten" err.txt ||
    fail "the clash with the $suffix file was not named"
  [ ! -e "odd/keys.txt.boxes" ] || fail "the batch ran before refusing the clash"
  rm "odd/one text.txt$suffix"
done

# Two samples of one name are refused before anything runs.
mkdir other && cp "corpus/one text.txt" other/
if bash "$src/scripts/terpix_batch.sh" -o twice params/TERPIX4.INI keys.txt \
    "corpus/one text.txt" "other/one text.txt" 2>err.txt; then
  fail "two samples of one name were accepted"
fi
grep -q "samples of the same name" err.txt || fail "no reason for the refusal"

# Started by sh, the script says it needs bash.
if sh "$src/scripts/terpix_batch.sh" -o viash params/TERPIX4.INI keys.txt corpus/* 2>err.txt; then
  fail "sh terpix_batch.sh gave status 0"
fi
grep -q "needs bash" err.txt || fail "sh terpix_batch.sh did not say it needs bash"
[ ! -e viash ] || fail "sh terpix_batch.sh made its results folder"
echo "batch: ok"
