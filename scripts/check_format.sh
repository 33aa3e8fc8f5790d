#!/usr/bin/env bash
# Fails when a C++ source of the repository is not laid out as .clang-format
# says. Run `git ls-files '*.cc' '*.h' | xargs clang-format -i` to mend.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is missing (apt-get install clang-format)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cc' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "Some sources are not clang-format clean (see above)." >&2
  exit 1
fi
echo "clang-format: ${#files[@]} sources clean"
