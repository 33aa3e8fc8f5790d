# The run the runner made found the key in data/text.txt and wrote its hit
# to data/found.RES; a second run names another sample on the command line,
# absolutely, and finds its line there.
set -u
fail() { echo "$1"; exit 1; }
[ ! -e found.RES ] || fail "the result file was written in the run folder"
grep -q "egy alma" data/found.RES || fail "first run: $(cat data/found.RES)"
here=$(pwd -P)
if [ -n "$WRAPPER" ]; then
  other="Z:$(printf '%s' "$here" | tr '/' '\\')\\data\\other.txt"
else
  other="$here/data/other.txt"
fi
$WRAPPER "$TERPIX4X" "$other" >/dev/null 2>&1 || fail "second run: status $?"
grep -q "ot alma" data/found.RES || fail "second run: $(cat data/found.RES)"
grep -q "egy alma" data/found.RES && fail "second run kept the first sample"
exit 0
