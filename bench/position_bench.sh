#!/usr/bin/env bash
# Position file benchmark: a FirstHit run of many keys that all hit, in line
# mode, so that every key's search ends with a hit and moves the position
# on. Runs two builds of TERPIX4X side by side, in turns, on the same data,
# and prints the wall and CPU seconds (user + system) of each run.
#
# usage: bench/position_bench.sh --before PATH --after PATH [options]
#   --before PATH   the TERPIX4X to compare against
#   --after PATH    the TERPIX4X under test
#   --keys N        number of keys, every one hitting once (default 20000)
#   --repeat N      runs of each build, taken in turns (default 3)
#
# The data and the run folders go to a temporary folder under
# $TERPIX_BENCH_CACHE (default /tmp/terpix-bench), removed at the end;
# nothing is written into the repository but build-bench/bench-tools.
set -uo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
tools="$root/build-bench/bench-tools"
cache="${TERPIX_BENCH_CACHE:-/tmp/terpix-bench}"

before=""
after=""
keys=20000
repeat=3

usage() { sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit "${1:-2}"; }

while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$2; shift ;;
    --after) after=$2; shift ;;
    --keys) keys=$2; shift ;;
    --repeat) repeat=$2; shift ;;
    -h|--help) usage 0 ;;
    *) echo "unknown option: $1" >&2; usage ;;
  esac
  shift
done
[ -n "$before" ] && [ -n "$after" ] || usage
for program in "$before" "$after"; do
  [ -x "$program" ] || { echo "not a program: $program" >&2; exit 2; }
done
# The runs start in their own folders.
before=$(realpath "$before") && after=$(realpath "$after") || exit 2
[[ $keys =~ ^[0-9]+$ ]] && [ "$keys" -gt 0 ] || usage
[[ $repeat =~ ^[0-9]+$ ]] && [ "$repeat" -gt 0 ] || usage

mkdir -p "$tools" "$cache" || exit 1
measure="$tools/measure"
if [ ! -x "$measure" ] || [ "$root/bench/measure.cc" -nt "$measure" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -o "$measure" "$root/bench/measure.cc" || exit 1
fi

work=$(mktemp -d "$cache/position-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# Keys kulcs + four letters; the sample holds each once, on a line of its
# own, in the reverse order of the keys, so the records of most keys wait
# for the earlier ones.
mkdir "$work/data"
awk -v n="$keys" 'BEGIN {
  for (k = 0; k < n; k++) {
    w = "kulcs"; m = k
    for (i = 0; i < 4; i++) { w = w sprintf("%c", 97 + m % 26); m = int(m / 26) }
    key[k] = w
    printf "%s\r\n", w > "'"$work/data"'/$TERPIX4.KEY"
  }
  for (k = n - 1; k >= 0; k--) {
    printf "egy %s sor\r\n", key[k] > "'"$work/data"'/$TERPIX4.SAM"
  }
}'
printf 'CompareMethod=SubString\r\nSeekingMethod=FirstHit\r\nCollectionMode=LineMode\r\n' \
  > "$work/data/TERPIX4.INI"

# One run in a fresh copy of the data; prints "WALL CPU STATUS".
run() {  # program folder
  rm -rf "$2" && cp -r "$work/data" "$2" || exit 1
  (cd "$2" && "$measure" --timeout 3600 --stderr "$2/.err" -- "$1") |
    awk '{ print $1, $2, $4 }'
}

echo "| build | run | wall s | CPU s (user+sys) | status | hits | position |"
echo "|---|---|---|---|---|---|---|"
declare -A wall_sum cpu_sum
for name in before after; do wall_sum[$name]=0; cpu_sum[$name]=0; done
for ((r = 1; r <= repeat; r++)); do
  for name in before after; do
    program=$before
    [ "$name" = after ] && program=$after
    dir="$work/$name"
    read -r wall cpu status < <(run "$program" "$dir")
    hits=$(grep -c '@<' "$dir/\$TERPIX4.RES" 2>/dev/null || echo 0)
    position=$(tr -d '\r\n' < "$dir/\$TERPIX4.POS" 2>/dev/null)
    echo "| $name | $r | $wall | $cpu | $status | $hits | ${position:--} |"
    wall_sum[$name]=$(awk -v a="${wall_sum[$name]}" -v b="$wall" 'BEGIN { print a + b }')
    cpu_sum[$name]=$(awk -v a="${cpu_sum[$name]}" -v b="$cpu" 'BEGIN { print a + b }')
  done
done
echo
awk -v wb="${wall_sum[before]}" -v wa="${wall_sum[after]}" \
    -v cb="${cpu_sum[before]}" -v ca="${cpu_sum[after]}" -v n="$repeat" 'BEGIN {
  printf "mean of %d runs: before %.3f s wall, %.3f s CPU; after %.3f s wall, %.3f s CPU\n",
         n, wb / n, cb / n, wa / n, ca / n
  if (wa > 0 && ca > 0)
    printf "before / after: %.1f x wall, %.1f x CPU\n", wb / wa, cb / ca
}'
