#!/usr/bin/env python3
"""Measures recall and precision of the associative search at several
limits on real Hungarian text with planted misspellings.

The text (UTF-8, one file) gets three misspelt forms of each of KEYS keys
planted into distinct lines: a letter left out, a letter doubled or put in,
two neighbours swapped, a letter replaced, the accents left off. The keys
are words of the text itself (6 to 12 letters). The text is written with
CR LF line ends, where TERPIX4X's line counting and grep's agree.

For every limit it runs TERPIX4X in WordMode with AllHits on the keys and
the text, and counts
  recall     planted forms found (at their line and column, for their key)
             out of all planted forms;
  precision  hits that are forms of their key out of all hits: a planted
             form, or a word whose accent-free, upper-case letters begin
             with the key's first max(4, length - 2) letters (the key
             itself and its inflected forms: alma, almát, almák);
  lines      the share of the text's lines that hold a hit.

Usage: limit_measure.py TERPIX4X TEXT [--keys 100] [--seed 1]
                        [--limits 70,75,80,85,90] [--method Associative2]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import unicodedata

WORD = re.compile(r"[^\W\d_]+")
HUNGARIAN = set("aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz")


def fold(word):
    """Accent-free upper case, as the AccentFree conversion compares."""
    out = []
    for ch in word.upper():
        base = unicodedata.normalize("NFD", ch)[0]
        out.append(base)
    return "".join(out)


def misspell(word, kind, rnd):
    letters = "aábcdeéfghiíjklmnoóöőprstuúüűvz"
    i = rnd.randrange(1, len(word) - 1)
    if kind == 0:  # a letter left out
        return word[:i] + word[i + 1:]
    if kind == 1:  # a letter put in
        return word[:i] + rnd.choice(letters) + word[i:]
    if kind == 2:  # two neighbours swapped
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 3:  # a letter replaced
        return word[:i] + rnd.choice(letters) + word[i + 1:]
    # the accents left off, and a capital first letter
    plain = "".join(unicodedata.normalize("NFD", c)[0] for c in word)
    return plain[0].upper() + plain[1:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("terpix4x")
    ap.add_argument("text")
    ap.add_argument("--keys", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--limits", default="70,75,80,85,90")
    ap.add_argument("--method", default="Associative2")
    args = ap.parse_args()
    rnd = random.Random(args.seed)

    with open(args.text, encoding="utf-8", errors="replace") as f:
        lines = [l.rstrip("\r\n") for l in f]
    vocabulary = sorted({w.lower() for l in lines for w in WORD.findall(l)
                         if 6 <= len(w) <= 12 and set(w.lower()) <= HUNGARIAN})
    keys, seen = [], set()
    for word in rnd.sample(vocabulary, len(vocabulary)):
        if fold(word) not in seen:
            keys.append(word)
            seen.add(fold(word))
        if len(keys) == args.keys:
            break
    words_of_text = {w.lower() for l in lines for w in WORD.findall(l)}

    # Three forms of each key, each into a line of its own.
    free = [i for i, l in enumerate(lines) if len(WORD.findall(l)) >= 3]
    rnd.shuffle(free)
    planted = {}  # (line from 1, byte column from 1) -> key index
    for k, key in enumerate(keys):
        kinds = rnd.sample(range(5), 3)
        for kind in kinds:
            form = misspell(key, kind, rnd)
            for _ in range(20):
                if form.lower() != key and form.lower() not in words_of_text:
                    break
                form = misspell(key, rnd.randrange(5), rnd)
            index = free.pop()
            line = lines[index]
            spaces = [m.start() for m in re.finditer(" ", line)] or [len(line)]
            cut = rnd.choice(spaces)
            lines[index] = line[:cut] + " " + form + " " + line[cut:]
            column = len((line[:cut] + " ").encode("utf-8")) + 1
            planted[(index + 1, column)] = k

    work = tempfile.mkdtemp(prefix="limit-measure-")
    with open(os.path.join(work, "sample.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    with open(os.path.join(work, "keys.txt"), "wb") as f:
        f.write(("\r\n".join(keys) + "\r\n").encode("utf-8"))
    by_fold = {fold(key): k for k, key in enumerate(keys)}
    record = re.compile(rb"^\s*(\d+)\s+(\d+)\s+(\d+)\s+(-?\d+)\s+(\d+)#<\"(.*?)\">(.*)$")

    print("text: %s, %d lines, %d keys, %d planted forms, %s" %
          (os.path.basename(args.text), len(lines), len(keys), len(planted),
           args.method))
    print("%5s %7s %9s %9s %10s %8s" %
          ("limit", "hits", "recall", "precision", "unrelated", "lines"))
    for limit in [int(x) for x in args.limits.split(",")]:
        with open(os.path.join(work, "TERPIX4.INI"), "w") as f:
            f.write("KeyFile=keys.txt\nSampleFile=sample.txt\n"
                    "CollectionMode=WordMode\nSeekingMethod=AllHits\n"
                    "LabelPart=withLabel\nMemoPart=KeyMemo\nHitPart=SampleHit\n"
                    "CompareMethod=%s\nAssociationLimit=%d\n" %
                    (args.method, limit))
        subprocess.run([os.path.abspath(args.terpix4x)], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "$TERPIX4.RES"), "rb") as f:
            result = f.read().split(b"\r\n")
        hits = related = 0
        found = set()
        hit_lines = set()
        for entry in result:
            m = record.match(entry)
            if not m:
                continue
            line, column = int(m.group(1)), int(m.group(2))
            k = by_fold[m.group(6).decode("utf-8")]
            word = m.group(7).decode("utf-8", "replace")
            hits += 1
            hit_lines.add(line)
            key = keys[k]
            stem = fold(key)[:max(4, len(key) - 2)]
            if planted.get((line, column)) == k:
                found.add((line, column))
                related += 1
            elif fold(word).startswith(stem):
                related += 1
        print("%5d %7d %8.1f%% %8.1f%% %10d %7.1f%%" %
              (limit, hits, 100.0 * len(found) / len(planted),
               100.0 * related / max(hits, 1), hits - related,
               100.0 * len(hit_lines) / len(lines)))
    subprocess.run(["rm", "-rf", work])
    return 0


if __name__ == "__main__":
    sys.exit(main())
