#!/usr/bin/env bash
# The include check catches each kind of include that climbs or crosses:
# every plant below goes into a fresh copy of the sources, and the check
# must fail on it, naming the file; the copy without a plant passes.
# Usage: check_includes_test.sh REPOSITORY
set -euo pipefail
repo=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/include-check-XXXXXX")
trap 'rm -rf "$work"' EXIT

copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$repo/src" "$repo/tests" "$repo/bench" "$work/tree/"
}

copy
python3 "$repo/scripts/check_includes.py" "$work/tree" >/dev/null

failures=0
# file | the line planted at its end
while IFS='|' read -r file line; do
  copy
  if [[ $line == *newprog/* ]]; then
    mkdir -p "$work/tree/src/newprog"
    echo '// a folder that is no layer' >"$work/tree/src/newprog/tool.h"
  fi
  printf '%b\n' "$line" >>"$work/tree/$file"
  if errors=$(python3 "$repo/scripts/check_includes.py" "$work/tree" 2>&1); then
    echo "not caught: $line in $file" >&2
    failures=$((failures + 1))
  elif ! grep -q "^$file:" <<<"$errors"; then
    echo "caught, but $file is not named: $line" >&2
    echo "$errors" >&2
    failures=$((failures + 1))
  fi
done <<'PLANTS'
src/search/ring_text.cc|#include "../run/run_driver.h"
src/search/ring_text.cc|#include <run/run_driver.h>
src/search/ring_text.cc|#include "search/../run/run_driver.h"
src/run/report.cc|#include "contentscan/analyser.h"
src/run/report.cc|#include "newprog/tool.h"
src/run/report.cc|#include "terpix/options.h"
src/terpix/options.cc|#include "help/help_text.h"
src/help/help_text.cc|#include "terpix/options.h"
src/contentscan/main.cc|#include "../platform/file.h"
src/assoc/matcher_test.cc|#include "support/search_fixture.h"
src/run/report.cc|#include "testutil.h"
src/run/main.cc|#include "platform/device_sync.h"
bench/floor.cc|#include "../src/contentscan/analyser.h"\n#include "run/run_driver.h"
tests/fuzz/content_scan_fuzz.cc|#include "run/run_driver.h"
src/search/ring_text.cc|#include RING_HEADER
PLANTS

# A climb through a header of the folder: the header is named.
copy
printf '#include "run/run_context.h"\n' >>"$work/tree/src/search/scanner.h"
if python3 "$repo/scripts/check_includes.py" "$work/tree" >/dev/null 2>&1; then
  echo "not caught: run/ through src/search/scanner.h" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "include check: every plant caught"
exit "$failures"
