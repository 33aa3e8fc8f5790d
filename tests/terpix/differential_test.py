#!/usr/bin/env python3
"""terpix against TERPIX4X on random texts, keys and settings.

Each round makes a text of Hungarian words and their misspelt, accent-free
and re-cased forms (CR LF line ends, where the two programs count lines
alike; Windows-1250 or UTF-8), a few keys (some of them joker keys), and
random settings (method, limit, conversion, alphabet, pre-filter, minimum
length). Then:

- AllHits: the hits of `terpix --json -f KEYS TEXT` must be the records
  TERPIX4X writes in WordMode with AllHits for the same settings, key by
  key: the same lines, columns, similarities, keys and words;
- FirstHit: the hits of `terpix --first --json` must be the records of
  TERPIX4X with FirstHit: for each key its first hit, with the same
  offset, similarity and word.

The JSON is read by Python's json module, line by line.

Usage: differential_test.py TERPIX4X terpix [--rounds N] [--seed S]
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import unicodedata

STEMS = ["alma", "körte", "kovács", "szilva", "barack", "cseresznye",
         "árvíztűrő", "tükörfúrógép", "ház", "kert", "kenyér", "levél",
         "erdő", "folyó", "hegy", "város", "könyv", "iskola", "tanár",
         "gyümölcs", "virág", "madár", "őszibarack", "sütemény"]
ENDINGS = ["", "", "ok", "at", "nak", "ban", "ról", "t", "k", "ja", "juk"]
PUNCT = [" ", " ", " ", ", ", ". ", " - ", "; ", "(", ")", "!"]
METHODS = ["Associative", "Associative2", "Quantitative", "SubString"]
CONVERSIONS = ["None", "English", "CentralEurope", "AccentFree"]
FILTERS = ["NoFilter", "byLength", "byCharSet", "Strong"]
ALPHABETS = ["Conventional", "Extended"]

ALL_HITS = re.compile(
    rb"^\s*(\d+)\s+(\d+)\s+(\d+)\s+(-?\d+)\s+(\d+)#(.*)$", re.S)
FIRST_HIT = re.compile(rb"^\s*(\d+)\s+(\d+)\s+(-?\d+)\s+(\d+)@(.*)$", re.S)


def misspell(word, rnd):
    if len(word) < 3:
        return word
    i = rnd.randrange(1, len(word) - 1)
    kind = rnd.randrange(6)
    if kind == 0:
        return word[:i] + word[i + 1:]
    if kind == 1:
        return word[:i] + rnd.choice("aeiolmnrst") + word[i:]
    if kind == 2:
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 3:
        return "".join(unicodedata.normalize("NFD", c)[0] for c in word)
    if kind == 4:
        return word.upper()
    return word.capitalize()


def make_text(rnd):
    lines = []
    for _ in range(rnd.randrange(1, 25)):
        if rnd.random() < 0.1:
            lines.append("")
            continue
        words = []
        for _ in range(rnd.randrange(1, 12)):
            word = rnd.choice(STEMS) + rnd.choice(ENDINGS)
            if rnd.random() < 0.5:
                word = misspell(word, rnd)
            words.append(word)
        line = ""
        for word in words:
            line += word + rnd.choice(PUNCT)
        lines.append(line.strip())
    return "\r\n".join(lines) + ("\r\n" if rnd.random() < 0.8 else "")


def fold(word):
    return "".join(unicodedata.normalize("NFD", c)[0] for c in word.upper())


def make_keys(rnd):
    keys, seen = [], set()
    for _ in range(rnd.randrange(1, 6)):
        key = rnd.choice(STEMS)
        if rnd.random() < 0.3:
            key = misspell(key, rnd)
        if rnd.random() < 0.2 and len(key) > 4:
            key = key[:rnd.randrange(3, len(key))] + "*"
        if fold(key) not in seen:
            seen.add(fold(key))
            keys.append(key)
    return keys


def run_terpix4x(program, work, settings, key, encoding, seeking):
    with open(os.path.join(work, "keys.txt"), "wb") as f:
        f.write((key + "\r\n").encode(encoding))
    ini = ["KeyFile=keys.txt", "SampleFile=text.txt", "CollectionMode=WordMode",
           "SeekingMethod=" + seeking, "LabelPart=withLabel", "MemoPart=NoMemo",
           "HitPart=SampleHit"]
    ini += ["%s=%s" % item for item in settings.items()]
    with open(os.path.join(work, "TERPIX4.INI"), "w") as f:
        f.write("\r\n".join(ini) + "\r\n")
    for name in ("$TERPIX4.POS", "$TERPIX4.RES"):
        if os.path.exists(os.path.join(work, name)):
            os.remove(os.path.join(work, name))
    proc = subprocess.run([program], cwd=work, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    if proc.returncode != 0:
        raise RuntimeError("TERPIX4X ended with %d: %s" %
                           (proc.returncode, proc.stderr.decode("utf-8", "replace")))
    with open(os.path.join(work, "$TERPIX4.RES"), "rb") as f:
        data = f.read()
    return [entry for entry in data.split(b"\r\n") if entry]


def run_terpix(program, work, settings, keys, encoding, first):
    with open(os.path.join(work, "keys.txt"), "wb") as f:
        f.write(("\r\n".join(keys) + "\r\n").encode(encoding))
    args = [program, "--json", "-f", "keys.txt",
            "--limit", str(settings["AssociationLimit"]),
            "-m", settings["CompareMethod"],
            "--conversion", settings["Conversion"],
            "--alphabet", settings["Alphabet"],
            "--prefilter", settings["PreFilter"],
            "--min-length", str(settings["MinWordLength"])]
    if first:
        args.append("--first")
    args.append("text.txt")
    proc = subprocess.run(args, cwd=work, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    if proc.returncode not in (0, 1):
        raise RuntimeError("terpix ended with %d: %s" %
                           (proc.returncode, proc.stderr.decode("utf-8", "replace")))
    hits = [json.loads(line) for line in proc.stdout.decode("utf-8").splitlines()]
    for hit in hits:
        if set(hit) != {"file", "line", "offset", "column", "length", "key",
                        "word", "similarity"}:
            raise RuntimeError("terpix printed the fields %s" % sorted(hit))
    return hits


def one_round(args, rnd, work):
    encoding = rnd.choice(["cp1250", "utf-8"])
    text = make_text(rnd)
    with open(os.path.join(work, "text.txt"), "wb") as f:
        f.write(text.encode(encoding))
    keys = make_keys(rnd)
    settings = {
        "CompareMethod": rnd.choice(METHODS),
        "AssociationLimit": rnd.choice([50, 60, 67, 70, 75, 80, 85, 90, 100]),
        "Conversion": rnd.choice(CONVERSIONS),
        "Alphabet": rnd.choice(ALPHABETS),
        "PreFilter": rnd.choice(FILTERS),
        "MinWordLength": rnd.choice([2, 3, 4, 5]),
    }
    problems = []
    # AllHits: every record of every key, in text order.
    want = []
    for k, key in enumerate(keys):
        for entry in run_terpix4x(args.terpix4x, work, settings, key,
                                  encoding, "AllHits"):
            m = ALL_HITS.match(entry)
            if not m:
                raise RuntimeError("a record TERPIX4X wrote: %r" % entry)
            want.append((int(m.group(1)), int(m.group(2)), k,
                         int(m.group(5)), m.group(6).decode(encoding)))
    want.sort(key=lambda r: (r[0], r[1], r[2]))
    hits = run_terpix(args.terpix, work, settings, keys, encoding, False)
    got = [(h["line"], h["column"], keys.index(h["key"]), h["similarity"],
            h["word"]) for h in hits]
    if got != want:
        problems.append("AllHits:\n    TERPIX4X %s\n    terpix   %s" % (want, got))
    # FirstHit: each key's first hit.
    want = []
    for k, key in enumerate(keys):
        for entry in run_terpix4x(args.terpix4x, work, settings, key,
                                  encoding, "FirstHit"):
            m = FIRST_HIT.match(entry)
            if not m:
                raise RuntimeError("a FirstHit record TERPIX4X wrote: %r" % entry)
            offset = int(m.group(3))
            if settings["CompareMethod"] == "SubString":
                offset = None  # the place of the key inside the word
            want.append((k, offset, int(m.group(4)), m.group(5).decode(encoding)))
    want.sort(key=lambda r: r[0])
    hits = run_terpix(args.terpix, work, settings, keys, encoding, True)
    got = sorted(((keys.index(h["key"]),
                   None if settings["CompareMethod"] == "SubString" else h["offset"],
                   h["similarity"], h["word"]) for h in hits),
                 key=lambda r: r[0])
    if got != want:
        problems.append("FirstHit:\n    TERPIX4X %s\n    terpix   %s" % (want, got))
    if problems:
        return ("text %r (%s)\nkeys %s\nsettings %s\n" %
                (text, encoding, keys, settings)) + "\n".join(problems)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("terpix4x")
    ap.add_argument("terpix")
    ap.add_argument("--rounds", type=int, default=100)
    ap.add_argument("--seed", type=int, default=2026)
    args = ap.parse_args()
    args.terpix4x = os.path.abspath(args.terpix4x)
    args.terpix = os.path.abspath(args.terpix)
    rnd = random.Random(args.seed)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="terpix-differential-") as work:
        for number in range(args.rounds):
            problem = one_round(args, rnd, work)
            if problem:
                failures += 1
                print("round %d differs:\n%s\n" % (number, problem))
                if failures >= 3:
                    break
    if failures:
        print("terpix and TERPIX4X differ")
        return 1
    print("terpix and TERPIX4X agree in %d rounds" % args.rounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
