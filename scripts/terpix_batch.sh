#!/usr/bin/env bash
# Runs TERPIX4X once for each sample file with GNU parallel, each run in a
# folder of its own with a copy of the parameter file and the key file, and
# gathers the result files as RESULTS/<sample file name>.RES.
#
#   terpix_batch.sh [-j JOBS] [-S LOGIN]... [-r RESULTNAME] [-k] -o RESULTS \
#                   PARAMFILE KEYFILE SAMPLE...
#
# PARAMFILE is copied as TERPIX4.INI into every run folder; its KeyFile
# must name KEYFILE by its base name. -r names the result file when the
# parameter file sets ResultFile (default: $TERPIX4.RES). -j is the number
# of runs at a time on each machine (default: one per core). Each -S LOGIN
# is handed to parallel as --sshlogin; the machines must see the files at
# the same paths (a shared file system) and have TERPIX4X on their PATH.
# The boxes of each run go to RESULTS/<sample file name>.boxes. A run that
# ends with a non-zero status or leaves no result is named on standard
# error with its status and its boxes; its result is not gathered, and its
# folder is removed unless -k keeps it. The batch then ends with status 1
# and says how many runs failed.

# The rest is bash: say so to a shell that is not.
if [ -z "${BASH_VERSION:-}" ]; then
  echo "terpix_batch.sh needs bash: run it as bash terpix_batch.sh ..." >&2
  exit 2
fi
set -euo pipefail

# A name as it can be shown on one line: quoted the shell's way when it
# holds a newline or another control character.
shown() {
  if [[ $1 == *[[:cntrl:]]* ]]; then printf '%q' "$1"; else printf '%s' "$1"; fi
}

# The absolute name of a file, whatever characters end it.
absolute() {
  local path
  IFS= read -r -d '' path < <(realpath -z -- "$1") || true
  [ -n "$path" ] || { echo "cannot resolve $(shown "$1")" >&2; exit 1; }
  printf '%s' "$path"
}

# One run: terpix_batch.sh --job NUMBER SAMPLE PARAMFILE KEYFILE RESULTNAME
# RESULTS RUNS KEEP, every name absolute. The run's folder is RUNS/NUMBER.
# The sample is linked into the subfolder "sample" of it, so that no name
# of a sample can be one of the run's own files, and is named with a
# relative path, so that a name beginning with "?" or "-" is still a
# sample name.
if [ "${1:-}" = --job ]; then
  number=$2 sample=$3 params=$4 keys=$5 result_name=$6 results=$7 runs=$8
  keep=$9
  dir="$runs/$number"
  name=${sample##*/}
  boxes="$results/$name.boxes"
  mkdir "$dir" "$dir/sample"
  cp "$params" "$dir/TERPIX4.INI"
  cp "$keys" "$dir/${keys##*/}"
  ln -s "$sample" "$dir/sample/$name"
  status=0
  (cd "$dir" && TERPIX4X "sample/$name" </dev/null 2>"$boxes") || status=$?
  if [ "$status" -eq 0 ] && [ -f "$dir/$result_name" ] && [ ! -L "$dir/$result_name" ]; then
    mv "$dir/$result_name" "$results/$name.RES"
    rm -rf "$dir"
    exit 0
  fi
  # A failed run: no result of an earlier batch stands for it either, and
  # the batch counts its mark.
  rm -f "$results/$name.RES"
  : >"$runs/$number.failed"
  if [ "$status" -eq 0 ]; then
    echo "FAILED: $(shown "$sample"): no result file $(shown "$result_name")" >&2
  else
    echo "FAILED: $(shown "$sample"): TERPIX4X ended with status $status" >&2
  fi
  if [ -s "$boxes" ]; then
    sed 's/^/    /' "$boxes" >&2
  fi
  if [ "$keep" = keep ]; then
    echo "    its folder is kept: $(shown "$dir")" >&2
  else
    rm -rf "$dir"
  fi
  exit 1
fi

usage() {
  sed -n '2,19s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

jobs=100%
logins=()
result_name='$TERPIX4.RES'
results=
keep=remove
while getopts 'j:S:r:o:k' opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    S) logins+=(--sshlogin "$OPTARG") ;;
    r) result_name=$OPTARG ;;
    o) results=$OPTARG ;;
    k) keep=keep ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ -n "$results" ] && [ $# -ge 3 ] || usage
command -v parallel >/dev/null || { echo "GNU parallel is missing" >&2; exit 1; }
for f in "$@"; do
  [ -f "$f" ] || { echo "no such file: $(shown "$f")" >&2; exit 1; }
done
mkdir -p "$results"
params=$(absolute "$1") keys=$(absolute "$2") results=$(absolute "$results")
shift 2
samples=()
declare -A by_name=()
for f in "$@"; do
  sample=$(absolute "$f")
  name=${sample##*/}
  # The results are named after the samples: two samples of one name would
  # overwrite each other's result.
  if [ -n "${by_name[$name]+set}" ]; then
    echo "samples of the same name: $(shown "${by_name[$name]}") and $(shown "$sample")" >&2
    exit 1
  fi
  by_name[$name]=$sample
  samples+=("$sample")
done
# Nor may a run write over a sample: RESULTS/<name>.RES and .boxes are the
# batch's own files.
for sample in "${samples[@]}"; do
  name=${sample##*/}
  [ "${sample%/*}" = "$results" ] || continue
  for suffix in .RES .boxes; do
    if [ -n "${by_name[${name%"$suffix"}]+set}" ] && [ "$name" != "${name%"$suffix"}" ]; then
      echo "sample $(shown "$sample") would be overwritten by the $suffix file" \
        "of $(shown "${by_name[${name%"$suffix"}]}")" >&2
      exit 1
    fi
  done
done

runs=$(mktemp -d "$results/runs.XXXXXX")
status=0
printf '%s\0' "${samples[@]}" |
  parallel --will-cite --null --quote --jobs "$jobs" "${logins[@]}" \
    bash "$(absolute "$0")" --job '{#}' '{}' "$params" "$keys" "$result_name" \
    "$results" "$runs" "$keep" || status=$?
failed=$(find "$runs" -maxdepth 1 -name '*.failed' | grep -c '' || true)
find "$runs" -maxdepth 1 -name '*.failed' -delete
rmdir "$runs" 2>/dev/null || true
if [ "$failed" -gt 0 ]; then
  echo "$failed of ${#samples[@]} runs failed" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "parallel ended with status $status" >&2
  exit 1
fi
