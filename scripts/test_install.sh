#!/usr/bin/env bash
# The installation stage: installs the normal build into a temporary prefix
# and runs the demo and the help program from the installed files only;
# builds the Debian package, checks its control data and its file list,
# runs lintian on it (no error and no warning may remain), installs it with apt-get from a clean folder (as root), runs the installed
# programs and removes the package again; and, when the Windows build is
# there, packs its .zip and checks the list of its files.
# Usage: test_install.sh [BUILD_DIR [WINDOWS_BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(realpath "${1:-build}")
win_build=${2:-build-win32}
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== install into a temporary prefix"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
doc="$prefix/share/doc/terpix"
for f in bin/TERPIX4X lib/terpix/TERPIX4X_HLP bin/terpix bin/contentscan \
    share/man/man1/TERPIX4X.1.gz share/man/man1/terpix.1.gz \
    share/man/man1/contentscan.1.gz share/doc/terpix/copyright share/doc/terpix/changelog.gz \
    share/doc/terpix/manual.md share/doc/terpix/batch.md \
    share/doc/terpix/README.md share/doc/terpix/examples/terpix_batch.sh \
    "share/doc/terpix/demo/\$TERPIX4.KEY" "share/doc/terpix/demo/\$TERPIX4.SAM"; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done

echo "== the demo from the installed files only"
run="$work/demo-run"
mkdir "$run"
cp "$doc/demo/"* "$run/"
(cd "$run" && env -i PATH="$prefix/bin:/usr/bin:/bin" TERPIX4X </dev/null) ||
  fail "the installed TERPIX4X ended with status $?"
cmp "$run/\$TERPIX4.RES" "$src/tests/e2e/cases/demo_default_run/expected/\$TERPIX4.RES" ||
  fail "the installed demo gave another result"
out=$(env -i PATH="$prefix/bin:/usr/bin:/bin" TERPIX4X --version)
[ "$out" = "TERPIX4X $version" ] || fail "--version gave: $out"
out=$(env -i PATH="$prefix/bin:/usr/bin:/bin" terpix --version)
[ "$out" = "terpix $version" ] || fail "terpix --version gave: $out"
echo "== the installed terpix on the demo text"
out=$(cd "$doc/demo" && env -i PATH="$prefix/bin:/usr/bin:/bin" terpix -c -f '$TERPIX4.KEY' '$TERPIX4.SAM') ||
  fail "the installed terpix found nothing in the demo text (status $?)"
[ "$out" -gt 0 ] || fail "the installed terpix counted $out hits in the demo text"
out=$(env -i PATH="$prefix/bin:/usr/bin:/bin" contentscan --version)
[ "$out" = "contentscan $version" ] || fail "contentscan --version gave: $out"

echo "== TERPIX4X '?' starts the installed help program, which finds the manual"
# The prefix is not on PATH: TERPIX4X finds the help program in its
# prefix's lib/terpix.
[ ! -e "$prefix/bin/TERPIX4X_HLP" ] || fail "the help program was installed in bin"
(cd "$run" && env -i PATH="/usr/bin:/bin" TERPIX4X_HLP_OUTPUT="$run/help.txt" \
  "$prefix/bin/TERPIX4X" '?' </dev/null) || fail "TERPIX4X ? ended with status $?"
for _ in $(seq 100); do [ -s "$run/help.txt" ] && break; sleep 0.1; done
grep -qF "man page:  $prefix/share/man/man1/TERPIX4X.1.gz" "$run/help.txt" ||
  fail "the help program did not name the installed man page"
grep -qF "full text: $doc/manual.md" "$run/help.txt" ||
  fail "the help program did not name the installed manual"
# On a terminal the help program shows the man page through the pager, and
# TERPIX4X holds on until it is closed: the pager has finished when the
# terminal session of `script` ends.
if command -v script >/dev/null; then
  (cd "$run" && rm -f pager.txt pager-done &&
    env -i PATH="/usr/bin:/bin" TERM=dumb TERPIX4X="$prefix/bin/TERPIX4X" \
      MANPAGER='sh -c "cat >pager.txt; sleep 1; touch pager-done"' \
      script -qec '"$TERPIX4X" "?"' /dev/null >/dev/null) || fail "TERPIX4X ? on a terminal failed"
  [ -f "$run/pager-done" ] || fail "TERPIX4X did not wait for the help program on a terminal"
  grep -q 'find the words of a text' "$run/pager.txt" || fail "the pager did not get the man page"
fi
for page in TERPIX4X terpix contentscan; do
  MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 | grep -q '^NAME' ||
    fail "man cannot show the installed $page.1"
done

echo "== the Debian package"
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null) || fail "cpack failed"
deb=$(ls "$work/pkg"/terpix_"$version"_*.deb)
info=$(dpkg-deb --info "$deb")
grep -q "^ Package: terpix$" <<<"$info" || fail "the package is not named terpix"
grep -q "^ Version: $version$" <<<"$info" || fail "the package version is not $version"
grep -q "^ Depends: .*libc6" <<<"$info" || fail "the package depends on no C library"
grep -q "^ Recommends: parallel$" <<<"$info" || fail "the package does not recommend parallel"
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/TERPIX4X ./usr/lib/terpix/TERPIX4X_HLP ./usr/bin/terpix \
    ./usr/bin/contentscan ./usr/share/man/man1/TERPIX4X.1.gz \
    ./usr/share/man/man1/terpix.1.gz ./usr/share/man/man1/contentscan.1.gz \
    ./usr/share/doc/terpix/copyright ./usr/share/doc/terpix/changelog.gz \
    ./usr/share/doc/terpix/manual.md "./usr/share/doc/terpix/demo/\$TERPIX4.SAM"; do
  grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
done
echo "$(basename "$deb"): $(grep -c '' <<<"$contents") entries"

echo "== lintian $(basename "$deb")"
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup.sh installs it)"
# Root is told that lintian would rather not run as root; nothing else.
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt" >&2; fail "lintian found errors or warnings"; }
if grep -E '^[EW]: ' "$work/lintian.txt" >&2; then
  fail "lintian found errors or warnings"
fi

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "== apt-get install ./$(basename "$deb") from a clean folder"
  clean="$work/clean"
  mkdir "$clean"
  cp "$deb" "$clean/"
  installed=false
  remove() {
    $installed || return 0
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq terpix >/dev/null 2>&1 || true
  }
  trap 'remove; rm -rf "$work"' EXIT
  # Another apt-get may hold the package lock for a while.
  for attempt in $(seq 30); do
    if (cd "$clean" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./terpix_*.deb \
        >"$work/apt.log" 2>&1); then
      installed=true
      break
    fi
    grep -qi 'lock' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
    sleep 10
  done
  $installed || fail "the package lock stayed taken"
  out=$(cd "$clean" && /usr/bin/TERPIX4X --version) || fail "TERPIX4X --version failed"
  [ "$out" = "TERPIX4X $version" ] || fail "the installed TERPIX4X --version gave: $out"
  out=$(cd "$clean" && /usr/bin/terpix --version) || fail "terpix --version failed"
  [ "$out" = "terpix $version" ] || fail "the installed terpix --version gave: $out"
  out=$(cd "$clean" && /usr/bin/contentscan --version) || fail "contentscan --version failed"
  [ "$out" = "contentscan $version" ] || fail "the installed contentscan --version gave: $out"
  [ -z "$(ls -A "$clean" | grep -v '^terpix_')" ] || fail "--version left files behind"
  (cd "$clean" && env -i PATH=/usr/bin:/bin TERPIX4X_HLP_OUTPUT="$work/apt-help.txt" \
    /usr/bin/TERPIX4X '?' </dev/null) || fail "the installed TERPIX4X ? failed"
for _ in $(seq 100); do [ -s "$work/apt-help.txt" ] && break; sleep 0.1; done
grep -qF "full text: /usr/share/doc/terpix/manual.md" "$work/apt-help.txt" ||
  fail "the installed TERPIX4X ? did not start /usr/lib/terpix/TERPIX4X_HLP"
rm -f "$clean/TERPIX4.INI" "$clean/\$TERPIX4.SSL"
  remove
  installed=false
  [ ! -e /usr/bin/TERPIX4X ] || fail "the package was not removed"
else
  echo "NOTE: not root or no apt-get: the package is not installed here"
fi

if [ -f "$win_build/CPackConfig.cmake" ]; then
  echo "== the Windows .zip"
  (cd "$win_build" && cpack -G ZIP -B "$work/zip" >/dev/null) || fail "cpack ZIP failed"
  zip=$(ls "$work/zip"/terpix-"$version"-win32.zip)
  list=$(python3 -m zipfile -l "$zip")
  for f in bin/TERPIX4X.exe bin/TERPIX4X_HLP.exe bin/terpix.exe bin/contentscan.exe \
      share/doc/terpix/manual.md share/man/man1/TERPIX4X.1 share/man/man1/terpix.1 "share/doc/terpix/demo/\$TERPIX4.SAM"; do
    grep -qF "terpix-$version-win32/$f " <<<"$list" || fail "the .zip lacks $f"
  done
  echo "$(basename "$zip"): $(grep -c '' <<<"$list") entries"
fi
echo "install stage: ok"
