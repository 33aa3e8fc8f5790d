# Runs the further steps of a manual example, sourced by a case's check.sh.
# The runner has made the first run; each folder steps/N (N = 2, 3, ...)
# holds "set", lines "Name=Value" put into TERPIX4.INI before the run, and
# the files the run must leave, compared byte for byte.
set -u
steps_failed=0
for step in $(ls "$CASE_DIR/steps" | sort -n); do
  dir="$CASE_DIR/steps/$step"
  if [ -f "$dir/set" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      name=${line%%=*}
      sed -i "s/^\\( *\\)$name=.*/\\1${line//\//\\/}\r/" TERPIX4.INI
    done <"$dir/set"
  fi
  $WRAPPER "$TERPIX4X" </dev/null >/dev/null 2>stderr.txt
  for want in "$dir"/*; do
    name=$(basename "$want")
    [ "$name" = set ] && continue
    if ! cmp -s "$want" "$name"; then
      echo "step $step: $name differs"; steps_failed=1
    fi
  done
  [ -s stderr.txt ] && { echo "step $step showed a box:"; cat stderr.txt; steps_failed=1; }
done
exit $steps_failed
