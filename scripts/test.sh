#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the same tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer, and the tests of the
# search in threads and of terpix's threads with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== source checks"
bash scripts/check_format.sh
bash scripts/check_includes.sh
bash scripts/check_docs.sh

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEEKER_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSEEKER_WERROR=ON \
  -DSEEKER_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The search run in several threads at once, under ThreadSanitizer: only
# the programs of those tests are built. terpix searches files on several
# threads, each with the shared settings and keys: its threaded tests and
# end-to-end cases run here again (a race ends a program with status 66).
echo "== threads under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEEKER_WERROR=ON \
  -DSEEKER_TSAN=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target thread_tests terpix terpix_tests TERPIX4X
export TSAN_OPTIONS=halt_on_error=1
build-tsan/thread_tests
build-tsan/terpix_tests --gtest_filter='SearchInOrder*:TerpixFailures*'
python3 tests/e2e/run_cases.py --terpix build-tsan/TERPIX4X \
  --terpix-cli build-tsan/terpix --only terpix_jobs_same_bytes \
  --only terpix_recursive_current_folder --only terpix_count_and_files \
  tests/e2e/cases
unset TSAN_OPTIONS

# Each fuzzer for ten seconds (about a minute for the six) on every change:
# a crash found later is kept in its seed corpus and so runs here from then
# on.
echo "== fuzz"
bash scripts/fuzz.sh 10

# The same end-to-end cases against the Windows build, run under Wine.
bash scripts/test_win32.sh

# Installation into a temporary prefix, the Debian package (installed and
# removed again when run as root) and the Windows .zip.
echo "== install and packages"
bash scripts/test_install.sh build build-win32
