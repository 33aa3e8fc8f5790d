#!/usr/bin/env bash
# Builds TERPIX4X and runs it on a copy of the bundled demo folder, then
# shows the result file. The repository stays clean: the run happens in a
# temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target TERPIX4X >/dev/null
run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
cp -r demo/. "$run_dir"
(cd "$run_dir" && "$OLDPWD/build/TERPIX4X")
echo "== \$TERPIX4.RES (Windows-1250 shown as UTF-8)"
iconv -f CP1250 -t UTF-8 "$run_dir/\$TERPIX4.RES" 2>/dev/null || cat "$run_dir/\$TERPIX4.RES"
echo
