#!/usr/bin/env bash
# Installs what the build needs on a Debian machine: run as root it installs
# the missing packages with apt-get; otherwise it says what is missing.
set -euo pipefail

need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v ninja >/dev/null 2>&1 || need+=(ninja-build)
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v python3 >/dev/null 2>&1 || need+=(python3)
command -v clang-format >/dev/null 2>&1 || need+=(clang-format)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# The man page check, the package stage (lintian checks the package) and
# the batch script.
command -v groff >/dev/null 2>&1 || need+=(groff)
command -v man >/dev/null 2>&1 || need+=(man-db)
command -v dpkg-shlibdeps >/dev/null 2>&1 || need+=(dpkg-dev)
command -v parallel >/dev/null 2>&1 || need+=(parallel)
command -v lintian >/dev/null 2>&1 || need+=(lintian)
for extra in "$@"; do
  dpkg -s "$extra" >/dev/null 2>&1 || need+=("$extra")
done

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing build packages: ${need[*]}" >&2
  echo "Install them (as root: apt-get install ${need[*]}) and run again." >&2
  exit 1
fi
echo "Installing: ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${need[@]}" >/dev/null
