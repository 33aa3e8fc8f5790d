#!/usr/bin/env bash
# Runs end-to-end cases against one Windows build under Wine, in a prefix
# of its own under the build folder, with one Wine server for all of them.
#
#   scripts/win32_cases.sh i686|x86_64 BUILD_DIR [run_cases.py options]
#
# i686 runs the .exe files with Wine's 32-bit loader, x86_64 with its 64-bit
# one. With WINE_I386_PRELOAD set (a library path, see scripts/test_win32.sh)
# Wine's 32-bit part runs under qemu-i386 and gets that library preloaded.
# Called by scripts/test_win32.sh, inside scripts/i386_namespace.sh when
# 32-bit code runs only under emulation.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$1
build=$2
shift 2

case $arch in
  i686) wine=/usr/lib/wine/wine ;;
  x86_64) wine=/usr/lib/wine/wine64; export WINELOADER=$wine ;;
  *) echo "win32_cases.sh: unknown architecture $arch" >&2; exit 2 ;;
esac
if [ -n "${WINE_I386_PRELOAD:-}" ]; then
  export LD_PRELOAD=$WINE_I386_PRELOAD
fi

# The prefix is a 64-bit one with its 32-bit half (as 64-bit Windows runs
# 32-bit programs), made by Wine's own wineboot: quiet, with no window to
# show on anybody's screen and without asking for Mono or Gecko. It is made
# once and kept; a prefix that was not finished, or was made by another
# Wine, is made again.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
stamp="$WINEPREFIX/.made-by"
made_by="$(/usr/lib/wine/wine64 --version) ${WINE_I386_PRELOAD:+emulated}"

# One Wine server for the whole stage, so that a program does not wait for
# one to start and stop. Wine's own background processes are started here,
# with their output on /dev/null: started by the first case, they would hold
# that case's output pipes open. The server and with it these processes end
# however the stage ends.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
trap 'exit 143' TERM INT
started=$(date +%s)
if [ "$(cat "$stamp" 2>/dev/null)" != "$made_by" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # A server of its own, which saves the registry and ends once wineboot
  # and the services it started are done.
  timeout 1200 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  timeout 300 wineserver -w
  echo "$made_by" >"$stamp"
  echo "Wine prefix made in $(( $(date +%s) - started )) s"
  started=$(date +%s)
fi
wineserver -p >/dev/null 2>&1
timeout 600 /usr/lib/wine/wine64 wineboot >/dev/null 2>&1
echo "Wine server and services up in $(( $(date +%s) - started )) s"

programs=(--terpix "$build/TERPIX4X.exe")
if [ -f "$build/terpix.exe" ]; then
  programs+=(--terpix-cli "$build/terpix.exe")
fi
if [ -f "$build/contentscan.exe" ]; then
  programs+=(--contentscan "$build/contentscan.exe")
fi
started=$(date +%s)
status=0
python3 tests/e2e/run_cases.py "${programs[@]}" --wrapper "$wine" "$@" \
  tests/e2e/cases || status=$?
echo "Cases ran in $(( $(date +%s) - started )) s"
exit $status
