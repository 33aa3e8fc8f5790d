#!/usr/bin/env bash
# Fails when an include climbs: the folders of src/ form layers, top to
# bottom help (the help program, built on run/), run, backward, search,
# assoc, params, text, platform, and a source may include from its own
# folder and the folders below it only (so nothing below run/ reaches
# run/). contentscan/ includes nothing from the others.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform text params assoc search backward run help)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

bad=0
checked=0
while IFS= read -r file; do
  folder=${file#src/}
  folder=${folder%%/*}
  checked=$((checked + 1))
  # Every `#include "dir/..."`, with its line number.
  while IFS=: read -r line target; do
    [ -n "${rank[$target]+x}" ] || continue  # not one of the layers
    if [ "$folder" = contentscan ] || [ -z "${rank[$folder]+x}" ] ||
       [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
      echo "$file:$line: $folder/ includes $target/" >&2
      bad=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]*/' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"/]*)\/.*/\1:\2/')
done < <(git ls-files 'src/*.cc' 'src/*.h')

if [ "$bad" -ne 0 ]; then
  echo "Includes must run one way: ${layers[*]} (each may use those before it)." >&2
  exit 1
fi
echo "includes: $checked sources keep the layers"
