#!/usr/bin/env bash
# Writes the expected files of a manual example from a run of the program:
# make_steps.sh TERPIX4X CASE_DIR FILE... runs the case's first run and its
# steps (steps/N/set) in a scratch folder and stores the named files the
# runs leave as expected/FILE and steps/N/FILE. Used when an example is
# written; the result is read over before it is committed.
set -euo pipefail
terpix=$(realpath "$1"); case_dir=$(realpath "$2"); shift 2
run=$(mktemp -d); trap 'rm -rf "$run"' EXIT
cp -r "$case_dir/in/." "$run/"
cd "$run"
"$terpix" </dev/null >/dev/null 2>&1 || true
mkdir -p "$case_dir/expected"
for f in "$@"; do [ -f "$f" ] && cp "$f" "$case_dir/expected/"; done
[ -d "$case_dir/steps" ] || exit 0
for step in $(ls "$case_dir/steps" | sort -n); do
  dir="$case_dir/steps/$step"
  while IFS= read -r line || [ -n "$line" ]; do
    sed -i "s/^\\( *\\)${line%%=*}=.*/\\1${line//\//\\/}\r/" TERPIX4.INI
  done <"$dir/set"
  "$terpix" </dev/null >/dev/null 2>&1 || true
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
done
