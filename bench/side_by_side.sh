#!/usr/bin/env bash
# Side-by-side runs of TERPIX4X builds, in turns, on one sample: the sample
# as generated (Windows-1250) and, with --utf8, its UTF-8 transcode (key
# files transcoded too); with --key-by-key, also every key in a run of its
# own, which is what the search costs key by key (the CPU seconds of the
# runs added up, each run's start-up included). Prints the CPU seconds
# (user + system, the best of the turns), the peak memory, the result's
# lines and a checksum of the result (of the key-by-key results joined in
# key order).
#
# usage: bench/side_by_side.sh --data DIR [options]
#   --data DIR       a folder of gen_sample's output (sample.sam, keysN.key)
#   --mb N           take the sample's first N MB, cut at a line end
#                    (default: the whole sample)
#   --terpix PATH    a TERPIX4X to run; may be given more than once
#                    (default: build-bench/TERPIX4X)
#   --keys N         a key file keysN.key of the data; may be given more
#                    than once (default 100)
#   --set NAME=VAL   a setting of TERPIX4.INI, after CompareMethod=
#                    Associative2, SeekingMethod=AllHits,
#                    CollectionMode=LineMode (a later one wins); may be
#                    given more than once
#   --utf8           also run on the UTF-8 transcode
#   --key-by-key     also run every key alone and add the runs up
#   --repeat N       turns (default 1)
#
# Everything is written under $TERPIX_BENCH_CACHE (default
# /tmp/terpix-bench) and removed at the end.
set -uo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
tools="$root/build-bench/bench-tools"
cache="${TERPIX_BENCH_CACHE:-/tmp/terpix-bench}"

data=""
mb=""
programs=()
key_sets=()
settings=(CompareMethod=Associative2 SeekingMethod=AllHits CollectionMode=LineMode)
utf8=0
key_by_key=0
repeat=1

usage() { sed -n '2,28p' "$0" | sed 's/^# \{0,1\}//'; exit "${1:-2}"; }

while [ $# -gt 0 ]; do
  case "$1" in
    --data) data=$2; shift ;;
    --mb) mb=$2; shift ;;
    --terpix) programs+=("$2"); shift ;;
    --keys) key_sets+=("$2"); shift ;;
    --set) settings+=("$2"); shift ;;
    --utf8) utf8=1 ;;
    --key-by-key) key_by_key=1 ;;
    --repeat) repeat=$2; shift ;;
    -h|--help) usage 0 ;;
    *) echo "unknown option: $1" >&2; usage ;;
  esac
  shift
done
[ -n "$data" ] && [ -f "$data/sample.sam" ] || { echo "no sample.sam in '$data'" >&2; usage; }
[ ${#programs[@]} -eq 0 ] && programs=("$root/build-bench/TERPIX4X")
[ ${#key_sets[@]} -eq 0 ] && key_sets=(100)
for k in "${key_sets[@]}"; do
  [ -f "$data/keys$k.key" ] || { echo "no keys$k.key in $data" >&2; exit 2; }
done
for i in "${!programs[@]}"; do
  [ -x "${programs[$i]}" ] || { echo "not a program: ${programs[$i]}" >&2; exit 2; }
  programs[$i]=$(realpath "${programs[$i]}")
done
[[ $repeat =~ ^[0-9]+$ ]] && [ "$repeat" -gt 0 ] || usage

mkdir -p "$tools" "$cache" || exit 1
measure="$tools/measure"
if [ ! -x "$measure" ] || [ "$root/bench/measure.cc" -nt "$measure" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -o "$measure" "$root/bench/measure.cc" || exit 1
fi
work=$(mktemp -d "$cache/side-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# The samples: the prefix, cut after its last line end, and its transcode.
mkdir "$work/cp1250" "$work/utf8"
if [ -n "$mb" ]; then
  head -c "$((mb * 1000000))" "$data/sample.sam" | sed '$d' >"$work/cp1250/sample"
else
  cp "$data/sample.sam" "$work/cp1250/sample"
fi
encodings=(cp1250)
if [ "$utf8" -eq 1 ]; then
  encodings+=(utf8)
  iconv -f CP1250 -t UTF-8 "$work/cp1250/sample" >"$work/utf8/sample" || exit 1
fi
for k in "${key_sets[@]}"; do
  cp "$data/keys$k.key" "$work/cp1250/keys$k"
  [ "$utf8" -eq 1 ] && { iconv -f CP1250 -t UTF-8 "$data/keys$k.key" >"$work/utf8/keys$k" || exit 1; }
done
echo "Sample: $(wc -c <"$work/cp1250/sample") bytes (Windows-1250)$([ "$utf8" -eq 1 ] &&
  echo ", $(wc -c <"$work/utf8/sample") bytes (UTF-8)"); settings: ${settings[*]}; best of $repeat turn(s)"
echo

# One run: PROGRAM ENC KEYFILE DIR; prints "CPU RSS_KB STATUS".
run_one() {
  local dir=$4
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  cp "$3" "$dir/\$TERPIX4.KEY"
  ln -s "$work/$2/sample" "$dir/\$TERPIX4.SAM"
  printf '%s\r\n' 'KeyFile=$TERPIX4.KEY' 'SampleFile=$TERPIX4.SAM' \
    'ResultFile=$TERPIX4.RES' "${settings[@]}" >"$dir/TERPIX4.INI"
  (cd "$dir" && "$measure" --timeout 7200 --stderr "$dir/.err" -- "$1") |
    awk '{ print $2, $3, $4 }'
}

# The keys of a key file, one a line, each in a file of its own.
split_keys() {  # ENC KEYS
  local out="$work/$1/split$2"
  [ -d "$out" ] && return
  mkdir -p "$out"
  tr -d '\r' <"$work/$1/keys$2" | awk -v out="$out" 'NF { printf "%s\r\n", $0 > (out "/" sprintf("%06d", NR)); close(out "/" sprintf("%06d", NR)) }'
}

declare -A best_cpu peak lines sums
echo "| program | sample | keys | way | CPU s | peak RSS | result lines | result md5 |"
echo "|---|---|---:|---|---:|---:|---:|---|"
for ((r = 1; r <= repeat; r++)); do
  for k in "${key_sets[@]}"; do
    for enc in "${encodings[@]}"; do
      ways=(one-pass)
      [ "$key_by_key" -eq 1 ] && ways+=(key-by-key)
      for way in "${ways[@]}"; do
        for p in "${!programs[@]}"; do
          id="$p|$enc|$k|$way"
          dir="$work/run"
          if [ "$way" = one-pass ]; then
            read -r cpu rss status < <(run_one "${programs[$p]}" "$enc" "$work/$enc/keys$k" "$dir")
            [ "$status" = 0 ] && [ ! -s "$dir/.err" ] || cpu="failed($status)"
            sum=$(md5sum <"$dir/\$TERPIX4.RES" | cut -c1-8)
            n=$(wc -l <"$dir/\$TERPIX4.RES")
          else
            split_keys "$enc" "$k"
            cpu=0 rss=0 n=0
            : >"$work/joined"
            for f in "$work/$enc/split$k"/*; do
              read -r c m status < <(run_one "${programs[$p]}" "$enc" "$f" "$dir")
              [ "$status" = 0 ] && [ ! -s "$dir/.err" ] || { cpu="failed($status)"; break; }
              cpu=$(awk -v a="$cpu" -v b="$c" 'BEGIN { print a + b }')
              [ "$m" -gt "$rss" ] && rss=$m
              cat "$dir/\$TERPIX4.RES" >>"$work/joined"
            done
            sum=$(md5sum <"$work/joined" | cut -c1-8)
            n=$(wc -l <"$work/joined")
          fi
          if [ -z "${best_cpu[$id]:-}" ] || awk -v a="$cpu" -v b="${best_cpu[$id]}" 'BEGIN { exit !(a < b) }'; then
            best_cpu[$id]=$cpu
          fi
          peak[$id]=$rss lines[$id]=$n sums[$id]=$sum
          if [ "$r" -eq "$repeat" ]; then
            echo "| ${programs[$p]} | $enc | $k | $way | ${best_cpu[$id]} | ${peak[$id]} KB | ${lines[$id]} | ${sums[$id]} |"
          fi
        done
      done
    done
  done
done
