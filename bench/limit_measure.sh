#!/usr/bin/env bash
# Measures recall and precision at the limits 70 to 90 on real Hungarian
# documentation text: Debian's Hungarian manual pages (the package
# manpages-hu), fetched with apt-get and rendered with groff in a
# temporary folder, never kept in the repository. See limit_measure.py for
# what is counted; the figures chose terpix's default limit (the manual
# quotes them).
#
#   bench/limit_measure.sh [BUILD_DIR] [limit_measure.py options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
work=$(mktemp -d "${TMPDIR:-/tmp}/limit-corpus-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download manpages-hu >/dev/null 2>&1 || {
  echo "limit_measure.sh: apt-get download manpages-hu failed" >&2
  exit 1
}
dpkg-deb -x manpages-hu_*.deb pages
for page in pages/usr/share/man/hu/man*/*.gz; do
  zcat "$page" | groff -man -Tutf8 -P-cbou -k 2>/dev/null
done >corpus.txt
for seed in 1 2 3; do
  python3 "$root/bench/limit_measure.py" "$build/TERPIX4X" corpus.txt \
    --seed "$seed" "$@"
  echo
done
