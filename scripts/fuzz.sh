#!/usr/bin/env bash
# Builds the libFuzzer programs of tests/fuzz with clang and runs each for
# SECONDS (default 30) over its seed corpus and dictionary. New inputs go to
# build-fuzz/corpus/<name>; a crash is written to build-fuzz/ and fails the
# run: keep it in tests/fuzz/corpus/<name> as a regression input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
fuzzers=(parameter_file key_loader matcher forward_search backward_search
         content_scan)
bash scripts/setup.sh clang libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DBUILD_TESTING=OFF -DSEEKER_WERROR=ON \
  -DSEEKER_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${fuzzers[@]/%/_fuzz}"

for name in "${fuzzers[@]}"; do
  echo "== fuzz $name for ${seconds}s"
  mkdir -p "build-fuzz/corpus/$name"
  "build-fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=4096 \
    -dict="tests/fuzz/$name.dict" -artifact_prefix="build-fuzz/${name}-" \
    -print_final_stats=1 "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name"
done
