#!/usr/bin/env bash
# Checks the documentation: the man pages render without a single warning
# (groff and man), every example the manual quotes is word for word the
# file that an end-to-end case runs, as a reader sees it, and no document
# holds text whose encoding was mangled.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for page in docs/man/*.1; do
  warnings=$( { groff -man -ww -z "$page"; \
                LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null; } 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page:"; echo "$warnings"; status=1
  fi
done
python3 tests/manual/check_manual.py docs/manual.md tests/e2e/cases \
  README.md docs/batch.md docs/windows.md docs/man/*.1 || status=1
[ $status -eq 0 ] && echo "docs: man pages and manual examples clean"
exit $status
