#!/usr/bin/env bash
# Times one run of contentscan over a generated 100 MB input with 1,000 keys
# that occur in the text in collection order, and prints the speed in MB/s.
# Usage: bench/contentscan_bench.sh [path/to/contentscan] [size in MB]
# The input is made from a fixed seed in a temporary folder, removed at exit.
set -euo pipefail

program=$(realpath "${1:-build/contentscan}")
size_mb=${2:-100}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/contentscan-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$size_mb" <<'PY'
import random, sys
folder, size_mb = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261216)
letters = "abcdefghijklmnopqrstuvwxyz\xe1\xe9\xed\xf3\xf6\u0151\xfa\xfc\u0171"
words = ["".join(rng.choice(letters) for _ in range(rng.randint(2, 10)))
         for _ in range(5000)]
# A pool of lines of 40..120 characters, some empty, CR LF ended.
pool = []
for _ in range(2000):
    n = rng.randint(0, 16)
    pool.append((" ".join(rng.choice(words) for _ in range(n)) + "\r\n")
                .encode("cp1250"))
target = size_mb * 1000 * 1000
keys = 1000
lines = []
total = 0
while total < target:
    line = pool[rng.randrange(len(pool))]
    lines.append(line)
    total += len(line)
# Key k (1..1000) stands on one line, spread evenly over the text; the keys
# do not occur anywhere else, so each is found exactly where it stands.
step = len(lines) // (keys + 1)
with open(folder + "/keys.txt", "wb") as f:
    for k in range(1, keys + 1):
        key = "Marker%04dq" % k
        f.write(key.encode() + b"\r\n")
        i = k * step
        lines[i] = lines[i].rstrip(b"\r\n") + b" " + key.lower().encode() + b" tail\r\n"
with open(folder + "/input.txt", "wb") as f:
    f.writelines(lines)
PY

bytes=$(stat -c %s "$work/input.txt")
cd "$work"
start=$(date +%s%N)
"$program" input.txt keys.txt output.txt >/dev/null
end=$(date +%s%N)

blocks=$(grep -c -- '^--------------' output.txt || true)
awk -v b="$bytes" -v ns="$((end - start))" -v blocks="$blocks" 'BEGIN {
  s = ns / 1e9
  printf "contentscan: %.1f MB in %.3f s: %.1f MB/s (%d separator lines)\n",
         b / 1e6, s, (b / 1e6) / s, blocks
}'
