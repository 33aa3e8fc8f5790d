#!/usr/bin/env bash
# Installs what the Windows build and its tests need on a Debian machine:
# the MinGW-w64 cross compilers, Wine and qemu-user. The programs are built
# for 32-bit Windows and run by Wine's 32-bit part (from the i386
# architecture); on a kernel that runs no 32-bit code, that part runs
# through qemu-i386 (see scripts/test_win32.sh). Wine's 64-bit half makes
# the prefix and serves it, and the 64-bit compiler builds the stand-in for
# machines where no 32-bit code runs at all. Run as root it installs what
# is missing; otherwise it says what is missing and fails.
set -euo pipefail

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || need+=(g++-mingw-w64-i686-posix)
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null 2>&1 || need+=(wine)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
# qemu-i386 alone: qemu-user recommends qemu-user-binfmt, which would
# register the emulator for the whole machine; it is registered only inside
# a private namespace (scripts/i386_namespace.sh), hence
# --no-install-recommends below.
command -v qemu-i386 >/dev/null 2>&1 || need+=(qemu-user)

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages for the Windows build: ${need[*]}" >&2
  echo "Install them as root (dpkg --add-architecture i386; apt-get update;" \
       "apt-get install ${need[*]}) and run again." >&2
  exit 1
fi
echo "Installing: ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
