#!/usr/bin/env bash
# Scan benchmark: TERPIX4X against the byte-wise floor, on a generated
# Hungarian-like Windows-1250 sample. See bench/README.md.
#
# usage: bench/run_bench.sh [options]
#   --size MB        sample size in MB of 1,000,000 bytes (default 100)
#   --seed N         generator seed (default 1)
#   --long-every N   about one line in N is a very long line (default 10000;
#                    0: none)
#   --big [MB]       also run the 1-key and 1000-key scenarios on a sample of
#                    MB (default 400) and compare the peak memory of the sizes
#   --repeat N       run everything N times and keep the fastest (default 1)
#   --scenario NAME  run only this scenario (SubString, Quantitative,
#                    Associative, Associative2); may be given more than once
#   --keys N         run only the N-key files (1, 2, 3, 5, 10, 100, 1000,
#                    10000 or 100000; default 1, 10, 100, 1000); may be
#                    given more than once
#   --mode MODE      CollectionMode of every run: LineMode (default; hits
#                    are whole lines) or WordMode (hits are words)
#   --terpix PATH    use this TERPIX4X instead of building one
#   --perf           profile each TERPIX4X run with perf (cpu-clock) and
#                    print its top symbols
#   --keep           keep the run folders (under the cache folder)
#
# Environment: TERPIX_BENCH_CACHE (default /tmp/terpix-bench) holds the
# generated data and the run folders; nothing is written into the repository
# but the build folder build-bench/.
set -uo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cache="${TERPIX_BENCH_CACHE:-/tmp/terpix-bench}"

size_mb=100
seed=1
long_every=10000
big_mb=0
repeat=1
scenarios=()
key_sets=()
terpix=""
use_perf=0
keep=0
mode=LineMode

usage() { sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit "${1:-2}"; }

while [ $# -gt 0 ]; do
  case "$1" in
    --size) size_mb=$2; shift ;;
    --seed) seed=$2; shift ;;
    --long-every) long_every=$2; shift ;;
    --big)
      big_mb=400
      if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then big_mb=$2; shift; fi ;;
    --repeat) repeat=$2; shift ;;
    --scenario) scenarios+=("$2"); shift ;;
    --keys) key_sets+=("$2"); shift ;;
    --terpix) terpix=$2; shift ;;
    --mode) mode=$2; shift ;;
    --perf) use_perf=1 ;;
    --keep) keep=1 ;;
    -h|--help) usage 0 ;;
    *) echo "unknown option: $1" >&2; usage ;;
  esac
  shift
done
[ ${#scenarios[@]} -eq 0 ] && scenarios=(SubString Quantitative Associative Associative2)
case "$mode" in LineMode|WordMode) ;; *) echo "--mode takes LineMode or WordMode" >&2; usage ;; esac
for m in "${scenarios[@]}"; do
  case "$m" in SubString|Quantitative|Associative|Associative2) ;;
    *) echo "unknown scenario: $m" >&2; usage ;; esac
done
[ ${#key_sets[@]} -eq 0 ] && key_sets=(1 10 100 1000)
for k in "${key_sets[@]}"; do
  case "$k" in 1|2|3|5|10|100|1000|10000|100000) ;;
    *) echo "--keys takes 1, 2, 3, 5, 10, 100, 1000, 10000 or 100000" >&2; usage ;; esac
done

# Per-key target, in percent of the floor's MB/s; empty: no target. Many
# keys share one pass, so their target per key is far above the floor.
declare -A target=([SubString]=70 [Quantitative]=50 [Associative]="" [Associative2]=50)
target_of() {  # METHOD KEYS
  case "$1:$2" in
    Quantitative:100|Associative2:100) echo 500 ;;
    Quantitative:1000|Associative2:1000) echo 2000 ;;
    *) echo "${target[$1]}" ;;
  esac
}
# Peak memory allowed for a run with Normal keys: the 5 MB ring plus the
# program itself for one key; 64 MB with the keys of a shared pass, and
# 256 MB from 10,000 keys on (their index, the verdicts of a long text's
# vocabulary, and the records held for the keys after the first). With
# --big, the peak may grow by at most 1 MB between sizes.
rss_limit_kb() {
  if [ "$1" -eq 1 ]; then echo $((12 * 1024));
  elif [ "$1" -lt 10000 ]; then echo $((64 * 1024));
  else echo $((256 * 1024)); fi
}
rss_growth_kb=1024

note() { printf '%s\n' "$*" >&2; }

# --- tools ---------------------------------------------------------------
mkdir -p "$build/bench-tools" "$cache" || exit 1
tools="$build/bench-tools"
compile() {  # source output extra-flags...
  local src=$1 out=$2; shift 2
  if [ ! -x "$out" ] || [ "$src" -nt "$out" ] || [ "$0" -nt "$out" ]; then
    g++ -std=c++20 -O2 -Wall -Wextra -Wshadow "$@" -o "$out" "$src" || exit 1
  fi
}
compile "$root/bench/gen_sample.cc" "$tools/gen_sample"
compile "$root/bench/measure.cc" "$tools/measure"
# No vectoriser: the floor must stay one table lookup per byte.
compile "$root/bench/floor.cc" "$tools/floor" -fno-tree-vectorize -fno-tree-slp-vectorize

terpix_note=""
given_build=""  # a TERPIX4X given with --terpix, not built from this tree
[ -n "$terpix" ] && given_build=$terpix
if [ -z "$terpix" ]; then
  terpix="$build/TERPIX4X"
  log="$build/bench-build.log"
  if cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
       >"$log" 2>&1 && ninja -C "$build" -j2 TERPIX4X >>"$log" 2>&1; then
    :
  else
    terpix_note="TERPIX4X could not be built (see $log)"
    note "$terpix_note"; tail -n 15 "$log" >&2
    terpix=""
  fi
fi
if [ -n "$terpix" ]; then
  [ -x "$terpix" ] || { note "no program at $terpix"; exit 1; }
  terpix=$(cd "$(dirname "$terpix")" && pwd)/$(basename "$terpix")
fi

if [ "$use_perf" -eq 1 ] && ! command -v perf >/dev/null; then
  note "perf is not installed: --perf ignored"; use_perf=0
fi

# --- data ----------------------------------------------------------------
# The stems of the Hungarian Hunspell dictionary give the sample a real
# language's vocabulary; without them the generator makes its stems of
# syllables.
stems=/usr/share/hunspell/hu_HU.dic
if [ ! -f "$stems" ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  note "installing hunspell-hu for the sample's stems"
  apt-get install -y hunspell-hu >/dev/null 2>&1 || true
fi
stem_args=()
if [ -f "$stems" ]; then stem_args=(--stems "$stems"); else note "no $stems: stems made of syllables"; fi
gen_id=$(cat "$root/bench/gen_sample.cc" "${stem_args[@]:1}" | sha1sum | cut -c1-8)
data_dir() { echo "$cache/sample-${1}mb-seed$seed-long$long_every-$gen_id"; }
make_data() {  # MB
  local dir; dir=$(data_dir "$1")
  if [ ! -f "$dir/manifest.txt" ]; then
    note "generating a $1 MB sample in $dir"
    rm -rf "$dir.tmp" && mkdir -p "$dir.tmp" &&
      "$tools/gen_sample" --out "$dir.tmp" --mb "$1" --seed "$seed" \
        --long-every "$long_every" "${stem_args[@]}" &&
      rm -rf "$dir" && mv "$dir.tmp" "$dir" || { note "generation failed"; exit 1; }
  fi
}
manifest() { awk -v k="$2" '$1 == k { print $2 }' "$(data_dir "$1")/manifest.txt"; }

work=$(mktemp -d "$cache/runs.XXXXXX")
[ "$keep" -eq 1 ] || trap 'rm -rf "$work"' EXIT

# --- timing --------------------------------------------------------------
# run_timed DIR LIMIT CMD...: runs CMD in DIR with no input, its output in
# DIR/.out and DIR/.err; sets elapsed (wall-clock s), cpu (user + system s),
# rss_kb (peak resident set size) and rc (124: the limit ended it).
run_timed() {
  local dir=$1 limit=$2 line; shift 2
  line=$(cd "$dir" && "$tools/measure" --timeout "$limit" --stdout "$dir/.out" \
           --stderr "$dir/.err" -- "$@")
  read -r elapsed cpu rss_kb rc <<<"$line"
  [ -n "$rc" ] || { elapsed=0 cpu=0 rss_kb=0 rc=127; }
}

# Results, keyed by "MB:scenario:keys".
declare -A r_sec r_net r_cpu r_rss r_status r_hits r_mbps r_ratio r_out
declare -A floor_mbps floor_scan floor_sec floor_rss floor_cpu
startup_sec=0

less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
min() { if [ -z "$1" ] || less "$2" "$1"; then echo "$2"; else echo "$1"; fi; }

run_floor() {  # MB
  local mb=$1 dir best="" best_cpu="" scan="" rss=0 i sample words
  sample="$(data_dir "$mb")/sample.sam"
  dir=$(mktemp -d "$work/floor.XXXX")
  cat "$sample" >/dev/null  # into the page cache
  for ((i = 0; i < repeat; i++)); do
    run_timed "$dir" 600 "$tools/floor" "$sample"
    if [ "$rc" -ne 0 ]; then note "floor failed: $(head -n 3 "$dir/.err")"; exit 1; fi
    best=$(min "$best" "$elapsed")
    best_cpu=$(min "$best_cpu" "$cpu")
    scan=$(min "$scan" "$(awk '$1 == "seconds" { print $2 }' "$dir/.out")")
    [ "$rss_kb" -gt "$rss" ] && rss=$rss_kb
  done
  words=$(awk '$1 == "words" { print $2 }' "$dir/.out")
  if [ "$words" != "$(manifest "$mb" words)" ]; then
    note "floor counted $words words, the generator wrote $(manifest "$mb" words)"
  fi
  floor_sec[$mb]=$best
  floor_cpu[$mb]=$best_cpu
  floor_scan[$mb]=$scan
  floor_rss[$mb]=$rss
  floor_mbps[$mb]=$(awk -v b="$(manifest "$mb" bytes)" -v s="$scan" 'BEGIN { printf "%.1f", b / 1e6 / s }')
}

write_ini() {  # DIR METHOD
  printf '%s\r\n' \
    'KeyFile=$TERPIX4.KEY' 'SampleFile=$TERPIX4.SAM' 'ResultFile=$TERPIX4.RES' \
    "CompareMethod=$2" 'SeekingMethod=AllHits' "CollectionMode=$mode" >"$1/TERPIX4.INI"
}

# The cost of a run that scans nothing: start-up, parameter file, the ring,
# one key, the files. Taken off every run's time, so that MB/s per key is the
# speed of the scan itself, like the floor's own clock.
run_startup() {
  local dir i n=$((repeat > 3 ? repeat : 3)) best=""
  dir=$(mktemp -d "$work/startup.XXXX")
  cp "$(data_dir "$size_mb")/keys1.key" "$dir/\$TERPIX4.KEY"
  : >"$dir/\$TERPIX4.SAM"
  for ((i = 0; i < n; i++)); do
    write_ini "$dir" Associative2
    run_timed "$dir" 60 "$terpix"
    best=$(min "$best" "$elapsed")
  done
  startup_sec=$best
  if [ "$rc" -ne 0 ] || [ -s "$dir/.err" ]; then
    note "the empty-sample run did not end cleanly ($rc): $(head -c 200 "$dir/.err")"
  fi
}

run_terpix() {  # MB METHOD KEYS
  local mb=$1 method=$2 keys=$3 key="$1:$2:$3"
  local data dir limit best="" best_cpu="" rss=0 status="" i hits=0 bytes
  data=$(data_dir "$mb")
  bytes=$(manifest "$mb" bytes)
  dir=$(mktemp -d "$work/run-$method-$keys.XXXX")
  cp "$data/keys$keys.key" "$dir/\$TERPIX4.KEY"
  ln -s "$data/sample.sam" "$dir/\$TERPIX4.SAM"
  # Give up below 1 MB/s per key.
  limit=$((60 + mb * keys))
  for ((i = 0; i < repeat; i++)); do
    write_ini "$dir" "$method"
    rm -f "$dir/\$TERPIX4.RES"
    run_timed "$dir" "$limit" "$terpix"
    if [ "$rc" -eq 124 ]; then status="timeout after ${limit}s"; break; fi
    if [ "$rc" -ne 0 ]; then status="exit $rc: $(head -c 120 "$dir/.err" | tr '\n' ' ')"; break; fi
    if [ -s "$dir/.err" ]; then status="box: $(grep -v '^\[' "$dir/.err" | head -n 2 | tr '\n' ' ' | cut -c1-100)"; break; fi
    if [ ! -f "$dir/\$TERPIX4.RES" ]; then status="no result file"; break; fi
    best=$(min "$best" "$elapsed")
    best_cpu=$(min "$best_cpu" "$cpu")
    [ "$rss_kb" -gt "$rss" ] && rss=$rss_kb
  done
  if [ -z "$status" ]; then
    hits=$(tr -cd '\n' <"$dir/\$TERPIX4.RES" | wc -c)
    r_out[$key]=$(awk -v b="$(stat -c %s "$dir/\$TERPIX4.RES")" 'BEGIN { printf "%.1f", b / 1e6 }')
    # Many keys on lines of a megabyte write gigabytes: free the disk.
    [ "$keep" -eq 1 ] || rm -f "$dir/\$TERPIX4.RES"
    if [ "$hits" -eq 0 ]; then status="no hits"; else status=ok; fi
    if ! head -n 1 "$dir/TERPIX4.INI" | grep -q '^\[ \$TERPIX4.INI'; then
      status="$status, INI not rewritten"
    fi
  fi
  [ -z "$best" ] && best=$elapsed && best_cpu=$cpu && rss=$rss_kb
  r_sec[$key]=$best
  r_cpu[$key]=$best_cpu
  r_net[$key]=$(awk -v a="$best" -v b="$startup_sec" 'BEGIN { d = a - b; printf "%.4f", (d > 0.0001) ? d : 0.0001 }')
  r_rss[$key]=$rss
  r_status[$key]=$status
  r_hits[$key]=$hits
  r_mbps[$key]=$(awk -v b="$bytes" -v k="$keys" -v s="${r_net[$key]}" 'BEGIN { printf "%.1f", b / 1e6 * k / s }')
  r_ratio[$key]=$(awk -v a="${r_mbps[$key]}" -v f="${floor_mbps[$mb]}" 'BEGIN { printf "%.0f", 100 * a / f }')
  if [ "$use_perf" -eq 1 ] && [[ $status == ok* ]]; then
    (cd "$dir" && perf record -q -o "$dir/perf.data" "$terpix" </dev/null >/dev/null 2>&1)
    echo "--- perf: $method, $keys key(s), ${mb} MB"
    perf report -i "$dir/perf.data" --stdio --sort symbol 2>/dev/null |
      grep -v '^#' | grep -v '^$' | sed 's/[ -]*$//' | head -n 12
  fi
}

run_suite() {  # MB KEYSETS...
  local mb=$1 m k; shift
  make_data "$mb"
  run_floor "$mb"
  [ -n "$terpix" ] || return 0
  for m in "${scenarios[@]}"; do
    for k in "$@"; do run_terpix "$mb" "$m" "$k"; done
  done
}

make_data "$size_mb"
[ -n "$terpix" ] && run_startup
run_suite "$size_mb" "${key_sets[@]}"
[ "$big_mb" -gt 0 ] && run_suite "$big_mb" 1 1000

# --- report --------------------------------------------------------------
cpu_model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
if [ -n "$given_build" ]; then
  # The tree's commit says nothing of a program built elsewhere.
  rev="the TERPIX4X given, $given_build"
else
  rev="commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null)"
  git -C "$root" diff --quiet HEAD -- src CMakeLists.txt 2>/dev/null || rev="$rev (+ uncommitted src changes)"
fi
echo
echo "Scan benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $cpu_model, $rev"
awk -v b="$(manifest "$size_mb" bytes)" -v l="$(manifest "$size_mb" lines)" \
    -v ll="$(manifest "$size_mb" long_lines)" -v lb="$(manifest "$size_mb" long_line_bytes)" \
    -v w="$(manifest "$size_mb" words)" -v p1="$(manifest "$size_mb" planted_keys1)" \
    -v p10="$(manifest "$size_mb" planted_keys10)" 'BEGIN {
  printf "Sample: %.1f MB, %d lines (%d long lines, %.0f%% of the bytes), %d words; planted key lines: %d (1 key), %d (10 keys)\n",
         b / 1e6, l, ll, 100 * lb / b, w, p1, p10 }'
echo "Settings: SeekingMethod=AllHits CollectionMode=$mode, all else default; best of $repeat run(s)"
printf 'Floor: %s MB/s (scan %.3f s by its own clock; %.3f s and %.3f CPU s for the whole process; peak %d KB)\n' \
  "${floor_mbps[$size_mb]}" "${floor_scan[$size_mb]}" "${floor_sec[$size_mb]}" "${floor_cpu[$size_mb]}" "${floor_rss[$size_mb]}"
if [ -z "$terpix" ]; then
  echo "TERPIX4X: not run: $terpix_note"
  exit 0
fi
printf 'TERPIX4X start-up (empty sample, 1 key): %.3f s, taken off every run below\n' "$startup_sec"
echo
echo "| CompareMethod | keys | seconds | scan seconds | MB/s per key | % of floor | target | met | CPU s | × floor CPU | peak RSS | hit lines | result MB | status |"
echo "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---|"
for m in "${scenarios[@]}"; do
  for k in "${key_sets[@]}"; do
    key="$size_mb:$m:$k"
    [ -n "${r_status[$key]+x}" ] || continue
    t=$(target_of "$m" "$k")
    met="-"
    if [[ ${r_status[$key]} != ok* ]]; then
      met="n/a" r_mbps[$key]="-" r_ratio[$key]="-"
    else
      r_ratio[$key]="${r_ratio[$key]}%"
      if [ -n "$t" ]; then
        if [ "${r_ratio[$key]%\%}" -ge "$t" ]; then met=yes; else met="NO"; fi
      fi
    fi
    rss_mark=""
    lim=$(rss_limit_kb "$k")
    [ "${r_rss[$key]}" -gt "$lim" ] && rss_mark=" (over $((lim / 1024)) MB)"
    times=$(awk -v c="${r_cpu[$key]}" -v f="${floor_cpu[$size_mb]}" 'BEGIN { if (f > 0) printf "%.1f", c / f; else printf "-" }')
    printf '| %s | %d | %.3f | %.3f | %s | %s | %s | %s | %.2f | %s | %d KB%s | %d | %s | %s |\n' \
      "$m" "$k" "${r_sec[$key]}" "${r_net[$key]}" "${r_mbps[$key]}" "${r_ratio[$key]}" \
      "${t:+>= $t%}" "$met" "${r_cpu[$key]}" "$times" "${r_rss[$key]}" "$rss_mark" "${r_hits[$key]}" \
      "${r_out[$key]:--}" "${r_status[$key]}"
  done
done

if [ "$big_mb" -gt 0 ]; then
  echo
  echo "Peak memory against sample size (floor: ${floor_rss[$size_mb]} KB at $size_mb MB, ${floor_rss[$big_mb]} KB at $big_mb MB)"
  echo
  echo "| CompareMethod | keys | peak RSS at $size_mb MB | peak RSS at $big_mb MB | growth | within 1 MB | MB/s per key at $big_mb MB | % of floor | status at $big_mb MB |"
  echo "|---|---:|---:|---:|---:|---|---:|---:|---|"
  for m in "${scenarios[@]}"; do
    for k in 1 1000; do
      a="$size_mb:$m:$k" b="$big_mb:$m:$k"
      [ -n "${r_status[$b]+x}" ] || continue
      small=${r_rss[$a]:-0}
      growth=$((${r_rss[$b]} - small))
      ok=yes
      [ "$growth" -gt "$rss_growth_kb" ] && ok=NO
      [ -n "${r_status[$a]+x}" ] || { ok="n/a"; growth=0; }
      printf '| %s | %d | %d KB | %d KB | %d KB | %s | %s | %s%% | %s |\n' "$m" "$k" "$small" "${r_rss[$b]}" \
        "$growth" "$ok" "${r_mbps[$b]}" "${r_ratio[$b]}" "${r_status[$b]}"
    done
  done
fi
exit 0
