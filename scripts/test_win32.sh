#!/usr/bin/env bash
# Builds both programs for 32-bit Windows from the same sources and runs the
# end-to-end cases against the .exe files under Wine. Message boxes are not
# clicked: with standard error redirected to a file or a pipe, the Windows
# build writes each box there in the same text form as the POSIX build, so
# one set of expected files serves both builds.
#
#   scripts/test_win32.sh            every case against the i686 programs;
#                                    where no 32-bit code can run, against
#                                    the 64-bit stand-in (below), with a note
#   scripts/test_win32.sh --i686     every case against the i686 programs,
#                                    failing where they cannot run
#   scripts/test_win32.sh --smoke    the i686 programs on three cases: the
#                                    demo run, one box, contentscan on the
#                                    worked example
#   scripts/test_win32.sh --x86_64   every case against the same sources
#                                    built for 64-bit Windows, under 64-bit
#                                    Wine
#
# Wine runs a 32-bit Windows program with its 32-bit part, itself a 32-bit
# Linux program. Where the kernel runs 32-bit code, that part runs natively.
# Where it does not (ia32 emulation switched off, as on our CI machines),
# it runs through the emulator qemu-i386, registered for i386 programs only
# inside a private namespace (scripts/i386_namespace.sh). The script says
# which. Where neither works, it builds the 64-bit stand-in and runs the
# cases against that instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=default
case "${1:-}" in
  "") ;;
  --i686) mode=i686 ;;
  --smoke) mode=smoke ;;
  --x86_64) mode=x86_64 ;;
  *) echo "usage: scripts/test_win32.sh [--i686 | --smoke | --x86_64]" >&2
     exit 2 ;;
esac
cases=()
if [ "$mode" = smoke ]; then
  cases=(--only demo_default_run --only driver_refused_line_7
         --only contentscan_example)
fi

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

# How this machine runs i386 Linux programs: native, emulated (through
# qemu-i386, registered here or by the host), or not at all.
i386_runs() {
  if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] &&
     /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo host-emulated
  elif /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo native
  elif bash scripts/i386_namespace.sh /usr/lib/wine/wine --version \
       >/dev/null 2>&1; then
    echo emulated
  else
    echo none
  fi
}

# Under emulation, Wine's 32-bit part gets scripts/wine_noreplace.c
# preloaded (why: see there). LD_PRELOAD reaches the 64-bit processes too
# (the emulator itself, Wine's 64-bit half), so $LIB, which each dynamic
# loader expands to its own library folder, picks the i386 library or an
# empty one of the same name.
build_preload() {
  local dir=build-win32/i386-preload
  mkdir -p "$dir/lib/i386-linux-gnu" "$dir/lib/x86_64-linux-gnu"
  gcc -m32 -O2 -fPIC -shared -nostdlib -Wall -Wextra -Werror \
    -o "$dir/lib/i386-linux-gnu/wine_noreplace.so" scripts/wine_noreplace.c
  printf '' | gcc -x c -fPIC -shared -nostdlib \
    -o "$dir/lib/x86_64-linux-gnu/wine_noreplace.so" -
  echo "$PWD/$dir/\$LIB/wine_noreplace.so"
}

if [ "$mode" != x86_64 ]; then
  how=$(i386_runs)
  case $how in
    native)
      echo "== end-to-end cases, i686 build, Wine's 32-bit part native"
      nice -n 19 bash scripts/win32_cases.sh i686 build-win32 --jobs "$jobs" "${cases[@]}"
      exit
      ;;
    host-emulated | emulated)
      WINE_I386_PRELOAD=$(build_preload)
      export WINE_I386_PRELOAD
      if [ "$how" = host-emulated ]; then
        echo "== end-to-end cases, i686 build, Wine's 32-bit part under" \
             "qemu-i386 (registered by this host)"
        nice -n 19 bash scripts/win32_cases.sh i686 build-win32 --jobs "$jobs" "${cases[@]}"
      else
        echo "== end-to-end cases, i686 build, Wine's 32-bit part under" \
             "qemu-i386 (this kernel runs no 32-bit code)"
        nice -n 19 bash scripts/i386_namespace.sh \
          bash scripts/win32_cases.sh i686 build-win32 --jobs "$jobs" "${cases[@]}"
      fi
      exit
      ;;
  esac
  echo "NOTE: this machine runs no 32-bit code, natively or through" \
       "qemu-i386 in a private namespace; the i686 programs are built but" \
       "not run."
  if [ "$mode" != default ]; then
    exit 1
  fi
fi

echo "== build for 64-bit Windows from the same sources"
build_windows build-win64 cmake/mingw-x86_64.cmake
echo "== end-to-end cases, x86_64 build under 64-bit Wine"
nice -n 10 bash scripts/win32_cases.sh x86_64 build-win64 --jobs "$jobs"
