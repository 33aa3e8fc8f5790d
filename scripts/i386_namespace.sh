#!/usr/bin/env bash
# Runs a command in a private user and mount namespace in which 32-bit x86
# Linux programs (i386 ELF files, Wine's 32-bit part among them) start
# through the emulator qemu-i386: for a kernel that runs no 32-bit code.
#
#   scripts/i386_namespace.sh COMMAND [ARG...]
#
# The namespace mounts its own binfmt_misc instance and registers qemu-i386
# there, so nothing outside it changes: no other process sees the
# registration, and it is gone when the command ends. Needs a kernel that
# gives each user namespace its own binfmt_misc (Linux 6.7 or later) and
# unprivileged user namespaces; it fails with a message otherwise.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  qemu=$(command -v qemu-i386 || true)
  if [ -z "$qemu" ]; then
    echo "i386_namespace.sh: qemu-i386 is missing (package qemu-user)" >&2
    exit 1
  fi
  exec unshare --user --map-root-user --mount "$BASH" "$0" --inside "$qemu" "$@"
fi
qemu=$2
shift 2

binfmt=/proc/sys/fs/binfmt_misc
if ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
  echo "i386_namespace.sh: this kernel gives a user namespace no binfmt_misc" \
       "of its own; cannot register qemu-i386 privately" >&2
  exit 1
fi
# An i386 ELF executable or shared object; the F flag opens the emulator
# now, so it is found whatever the program's own root and PATH.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf '%s' ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt/register"
exec "$@"
