#!/usr/bin/env bash
# Fails when an include climbs a layer, crosses between TERPIX4X and
# contentscan, or reaches the tests' own files from a program source; the
# rules and how includes are resolved are in check_includes.py.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/check_includes.py "$@"
