#!/usr/bin/env bash
# Runs TERPIX4X once for each sample file with GNU parallel, each run in a
# folder of its own with a copy of the parameter file and the key file, and
# gathers the result files as RESULTS/<sample file name>.RES.
#
#   terpix_batch.sh [-j JOBS] [-S LOGIN]... [-r RESULTNAME] -o RESULTS \
#                   PARAMFILE KEYFILE SAMPLE...
#
# PARAMFILE is copied as TERPIX4.INI into every run folder; its KeyFile
# must name KEYFILE by its base name. -r names the result file when the
# parameter file sets ResultFile (default: $TERPIX4.RES). -j is the number
# of runs at a time on each machine (default: one per core). Each -S LOGIN
# is handed to parallel as --sshlogin; the machines must see the files at
# the same paths (a shared file system) and have TERPIX4X on their PATH.
# A run whose result file is missing is named on standard error and makes
# the exit status 1; the other results are still gathered.
set -euo pipefail

# One run: terpix_batch.sh --job NUMBER SAMPLE PARAMFILE KEYFILE RESULTNAME
# RESULTS, every name absolute.
if [ "${1:-}" = --job ]; then
  number=$2 sample=$3 params=$4 keys=$5 result_name=$6 results=$7
  dir="$results/run-$number"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$params" "$dir/TERPIX4.INI"
  cp "$keys" "$dir/$(basename "$keys")"
  # The sample is linked into the run folder and named with "./", so that
  # a name beginning with "?" or "-" is still a sample name. The boxes of
  # the run (its standard error) are kept beside its result.
  name=$(basename "$sample")
  ln -s "$sample" "$dir/$name"
  (cd "$dir" && TERPIX4X "./$name" </dev/null 2>"$results/$name.boxes") || true
  if [ ! -f "$dir/$result_name" ]; then
    echo "no result for $sample" >&2
    exit 1
  fi
  mv "$dir/$result_name" "$results/$name.RES"
  rm -rf "$dir"
  exit 0
fi

usage() {
  sed -n '2,17s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

jobs=100%
logins=()
result_name='$TERPIX4.RES'
results=
while getopts 'j:S:r:o:' opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    S) logins+=(--sshlogin "$OPTARG") ;;
    r) result_name=$OPTARG ;;
    o) results=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ -n "$results" ] && [ $# -ge 3 ] || usage
command -v parallel >/dev/null || { echo "GNU parallel is missing" >&2; exit 1; }
for f in "$@"; do
  [ -f "$f" ] || { echo "no such file: $f" >&2; exit 1; }
done
# The results are named after the samples: two samples of one name would
# overwrite each other's result.
dupes=$(for f in "${@:3}"; do basename "$f"; done | sort | uniq -d)
[ -z "$dupes" ] || { echo "samples of the same name: $dupes" >&2; exit 1; }
mkdir -p "$results"
params=$(realpath "$1") keys=$(realpath "$2") results=$(realpath "$results")
shift 2
samples=()
for f in "$@"; do samples+=("$(realpath "$f")"); done

parallel --will-cite --quote --jobs "$jobs" "${logins[@]}" \
  bash "$(realpath "$0")" --job '{#}' '{}' "$params" "$keys" "$result_name" \
  "$results" ::: "${samples[@]}"
