#!/usr/bin/env bash
# A run that holds more records for later keys than fits in memory, in a
# folder where every name of the spill file (<result>.held, .held1, ...
# .held999) is taken by a file of someone else's: the records stay in
# memory, and the question is what the spills that find no file cost.
# Prints the CPU seconds (user+sys) and the openat calls of each TERPIX4X
# given, run side by side on the same data.
#
#   bench/spill_names.sh [--lines N] [--repeat N] [--strace] TERPIX4X ...
#
# --strace runs each program once more under strace to count its openat
# calls.
set -euo pipefail

lines=1000000
repeat=1
count_opens=0
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --strace) count_opens=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) programs+=("$(realpath "$1")"); shift ;;
  esac
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "usage: $0 [--lines N] [--repeat N] [--strace] TERPIX4X ..." >&2
  exit 2
fi

work=$(mktemp -d /tmp/terpix-spill-names-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Every line hits both keys; the records of the second key wait for the
# first key's until the end of the pass.
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "alma korte %d\r\n", i }' \
  > "$work/sample"
printf 'alma\r\nkorte\r\n' > "$work/keys"
printf 'KeyFile=keys\r\nSampleFile=sample\r\nResultFile=result\r\n' > "$work/ini"

echo "| program | run | CPU s (user+sys) | openat calls | result bytes |"
echo "|---|---|---|---|---|"
for ((r = 1; r <= repeat; r++)); do
  for program in "${programs[@]}"; do
    run="$work/run"
    rm -rf "$run"
    mkdir "$run"
    cp "$work/ini" "$run/TERPIX4.INI"
    ln -s "$work/keys" "$run/keys"
    ln -s "$work/sample" "$run/sample"
    : > "$run/result.held"
    for ((i = 1; i < 1000; i++)); do : > "$run/result.held$i"; done
    cpu=$(cd "$run" && { /usr/bin/time -f '%U %S' "$program" 2>&1 >/dev/null \
      | tail -1 | awk '{ printf "%.2f", $1 + $2 }'; })
    opens="-"
    if [ "$count_opens" = 1 ]; then
      opens=$(cd "$run" && strace -f -c -e trace=openat -o "$work/trace" \
        "$program" >/dev/null 2>&1; awk '$NF == "openat" { print $4 }' "$work/trace")
    fi
    echo "| $program | $r | $cpu | ${opens:-0} | $(stat -c %s "$run/result") |"
  done
done
