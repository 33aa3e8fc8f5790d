#!/usr/bin/env bash
# Builds terpix and TERPIX4X; runs terpix on the bundled demo text (its
# hits on standard output), then TERPIX4X on a copy of the demo folder, and
# shows its result file. The repository stays clean: the run happens in a
# temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target TERPIX4X terpix >/dev/null
run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cp -r demo/. "$run_dir"
echo "== terpix -f demo/\$TERPIX4.KEY demo/\$TERPIX4.SAM"
(cd "$run_dir" && "$OLDPWD/build/terpix" -f "\$TERPIX4.KEY" "\$TERPIX4.SAM")
echo "== TERPIX4X"
(cd "$run_dir" && "$OLDPWD/build/TERPIX4X")
echo "== \$TERPIX4.RES (Windows-1250 shown as UTF-8)"
iconv -f CP1250 -t UTF-8 "$run_dir/\$TERPIX4.RES" 2>/dev/null || cat "$run_dir/\$TERPIX4.RES"
echo
