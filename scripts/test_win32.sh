#!/usr/bin/env bash
# Builds both programs for 32-bit Windows from the same sources and runs the
# end-to-end cases against the .exe files under Wine. Message boxes are not
# clicked: with standard error redirected to a file or a pipe, the Windows
# build writes each box there in the same text form as the POSIX build, so
# one set of expected files serves both builds.
#
# A machine whose kernel runs no 32-bit code (ia32 emulation switched off)
# cannot start Wine's 32-bit part. There the 32-bit build is still made
# (it must compile and link cleanly), and the cases run against the same
# sources built for 64-bit Windows under 64-bit Wine instead; the script
# says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/setup_win32.sh

jobs=$(nproc 2>/dev/null || echo 2)

build_windows() {  # build dir, toolchain file
  cmake -S . -B "$1" -G Ninja --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE="$2" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSEEKER_WERROR=ON >/dev/null
  cmake --build "$1" -j "$jobs"
}

echo "== build for 32-bit Windows"
build_windows build-win32 cmake/mingw-i686.cmake

if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  build=build-win32
  wine=wine
  export WINEARCH=win32
  echo "== end-to-end cases, 32-bit build under Wine"
else
  echo "NOTE: this machine cannot run 32-bit code (its kernel has ia32" \
       "emulation switched off), so Wine's 32-bit part cannot start."
  echo "== build for 64-bit Windows from the same sources"
  build_windows build-win64 cmake/mingw-x86_64.cmake
  build=build-win64
  wine=/usr/lib/wine/wine64
  export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
  echo "== end-to-end cases, 64-bit build under 64-bit Wine"
fi

# A private Wine prefix under the build folder, quiet, with no window to
# show on anybody's screen and without asking for Mono or Gecko.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# One Wine server for the whole stage, so that a program starts in well
# under a second. Wine's own background processes are started here, with
# their output on /dev/null: started by the first case, they would hold
# that case's output pipes open. The server and with it these processes
# are ended however the stage ends.
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p >/dev/null 2>&1
started=$(date +%s)
timeout 600 "$wine" wineboot -i >/dev/null 2>&1
echo "Wine prefix ready in $(( $(date +%s) - started )) s"

programs=(--terpix "$build/TERPIX4X.exe")
if [ -f "$build/contentscan.exe" ]; then
  programs+=(--contentscan "$build/contentscan.exe")
fi
python3 tests/e2e/run_cases.py "${programs[@]}" --wrapper "$wine" tests/e2e/cases
