#!/usr/bin/env bash
# terpix beside TERPIX4X, in one sitting:
#   1. one file (a generated Hungarian sample, --mb MB, default 20), 1, 100
#      and 1,000 keys: the CPU seconds (user + system) of TERPIX4X in
#      WordMode with AllHits (its result file /dev/null) and of terpix with
#      the same settings (its output to /dev/null), best of --repeat runs;
#   2. 50 files of 2 MB (the same generator's text cut in pieces), ten
#      keys: the wall time of terpix -j 2 over that of -j 1, best of
#      --repeat runs each, taken in turns.
# Builds both programs in Release in build-bench/ and keeps the data in
# /tmp/terpix-bench-cli (or $TERPIX_BENCH_CACHE).
#
#   bench/terpix_bench.sh [--mb MB] [--repeat N] [--limit PERCENT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mb=20
repeat=3
limit=70
while [ $# -gt 0 ]; do
  case $1 in
    --mb) mb=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    *) echo "usage: bench/terpix_bench.sh [--mb MB] [--repeat N] [--limit PERCENT]" >&2
       exit 2 ;;
  esac
done
build=$root/build-bench
cache=${TERPIX_BENCH_CACHE:-/tmp/terpix-bench-cli}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target TERPIX4X terpix >/dev/null
mkdir -p "$build/bench-tools" "$cache"
g++ -std=c++20 -O2 -o "$build/bench-tools/gen_sample" "$root/bench/gen_sample.cc"
one=$cache/one-$mb
if [ ! -f "$one/sample.sam" ]; then
  mkdir -p "$one"
  "$build/bench-tools/gen_sample" --out "$one" --mb "$mb" --seed 7 \
    --long-every 0 >/dev/null
fi
many=$cache/many
if [ ! -f "$many/part-49.txt" ]; then
  rm -rf "$many" "$cache/many-source"
  mkdir -p "$cache/many-source"
  "$build/bench-tools/gen_sample" --out "$cache/many-source" --mb 100 \
    --seed 8 --long-every 0 >/dev/null
  mkdir -p "$many"
  split -C 2000000 -d -a 2 --additional-suffix=.txt \
    "$cache/many-source/sample.sam" "$many/part-"
  cp "$cache/many-source/keys10.key" "$many/keys10.key"
  rm -rf "$cache/many-source"
fi

# The CPU seconds (user + system) of a command, its output thrown away.
cpu() {
  local TIMEFORMAT='%U %S' t
  t=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk '{printf "%.2f", $1 + $2}' <<<"$t"
}
best() {  # the smallest of the numbers given
  printf '%s\n' "$@" | sort -g | head -n 1
}
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f", b - a}'
}

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
echo "== one file of $mb MB, WordMode, AllHits, limit $limit: CPU seconds (user + system), best of $repeat"
printf '%6s %10s %10s %7s\n' keys TERPIX4X terpix ratio
for keys in 1 100 1000; do
  cat >"$run/TERPIX4.INI" <<INI
KeyFile=$one/keys$keys.key
SampleFile=$one/sample.sam
ResultFile=/dev/null
CollectionMode=WordMode
SeekingMethod=AllHits
AssociationLimit=$limit
INI
  old=() new=()
  for _ in $(seq "$repeat"); do
    old+=("$(cd "$run" && cpu "$build/TERPIX4X")")
    new+=("$(cpu "$build/terpix" --limit "$limit" -f "$one/keys$keys.key" "$one/sample.sam")")
  done
  o=$(best "${old[@]}")
  n=$(best "${new[@]}")
  printf '%6s %10s %10s %7s\n' "$keys" "$o" "$n" \
    "$(awk -v a="$o" -v b="$n" 'BEGIN {printf "%.2f", (a > 0 ? b / a : 0)}')"
done

echo "== 50 files of 2 MB, 10 keys: wall seconds, best of $repeat, in turns"
j1=() j2=()
for _ in $(seq "$repeat"); do
  j1+=("$(wall "$build/terpix" -j 1 --limit "$limit" -f "$many/keys10.key" "$many"/part-*.txt)")
  j2+=("$(wall "$build/terpix" -j 2 --limit "$limit" -f "$many/keys10.key" "$many"/part-*.txt)")
done
a=$(best "${j1[@]}")
b=$(best "${j2[@]}")
printf '%-6s %8s\n' "-j 1" "$a" "-j 2" "$b"
printf 'ratio -j 2 / -j 1: %s\n' "$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')"
