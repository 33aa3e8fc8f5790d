#!/usr/bin/env python3
"""Checks that the manual quotes its examples exactly.

An example in the manual is a fenced block right after a marker line
    <!-- file: CASE/PATH -->
which names a file of an end-to-end case (tests/e2e/cases/CASE/PATH). The
block must be the file's text as a reader sees it, CR LF as a plain line
break: a file the program writes is Windows-1250 and read as such; a
standard stream (a file under streams/, or named stdout or stderr) is read
as UTF-8, as the boxes reach a terminal on Linux, unless it is not valid
UTF-8 (raw 8-bit text that contentscan passes on), when it is Windows-1250
too. A marker may instead say
    <!-- file: CASE/PATH (last N lines) -->  or  (first N lines)
to quote part of a file. The end-to-end runner runs every case, so a quoted
example cannot drift from what the program does. Every case whose name
begins with "manual_" must be quoted at least once.

Usage: check_manual.py MANUAL CASES_DIR
"""

import os
import re
import sys

MARKER = re.compile(r"^<!-- file: (\S+)(?: \((first|last) (\d+) lines\))? -->$")


NON_ASCII_RUN = re.compile(r"[^\x00-\x7f]{2,}")


def is_stream(path):
    parts = os.path.normpath(path).split(os.sep)
    return "streams" in parts[:-1] or parts[-1] in ("stdout", "stderr")


def file_text(path):
    with open(path, "rb") as f:
        data = f.read()
    text = None
    if is_stream(path):
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError:
            pass
    if text is None:
        text = data.decode("cp1250")
    return text.replace("\r\n", "\n")


def mangled(text):
    """Yields (line number, piece, what it was) for every run of non-ASCII
    characters that is UTF-8 read as Windows-1250: encoded back to
    Windows-1250 it is valid UTF-8 of other characters. Hungarian text
    never is: its accented letters stand alone between ASCII letters, and
    one Windows-1250 byte above 127 is no UTF-8 character."""
    for number, line in enumerate(text.split("\n"), 1):
        for m in NON_ASCII_RUN.finditer(line):
            try:
                was = m.group(0).encode("cp1250").decode("utf-8")
            except UnicodeError:
                continue
            yield number, m.group(0), was


def blocks(lines):
    """Yields (marker line number, path, part, count, quoted text)."""
    i = 0
    while i < len(lines):
        m = MARKER.match(lines[i])
        if not m:
            i += 1
            continue
        start = i
        i += 1
        if i >= len(lines) or not lines[i].startswith("```"):
            yield start, m.group(1), None, None, None
            continue
        fence = re.match(r"^`+", lines[i]).group(0)
        body = []
        i += 1
        while i < len(lines) and lines[i].rstrip() != fence:
            body.append(lines[i])
            i += 1
        i += 1
        count = int(m.group(3)) if m.group(3) else None
        yield start, m.group(1), m.group(2), count, "".join(l + "\n" for l in body)


def main():
    manual, cases, others = sys.argv[1], sys.argv[2], sys.argv[3:]
    errors = []
    for doc in [manual] + others:
        with open(doc, encoding="utf-8") as f:
            for number, piece, was in mangled(f.read()):
                errors.append("%s:%d: mangled encoding: %s (UTF-8 %s read as Windows-1250)"
                              % (doc, number, piece, was))
    with open(manual, encoding="utf-8") as f:
        lines = f.read().split("\n")
    quoted_cases = set()
    checked = 0
    for line_no, rel, part, count, text in blocks(lines):
        where = "%s:%d" % (manual, line_no + 1)
        if text is None:
            errors.append("%s: the marker is not followed by a fenced block" % where)
            continue
        path = os.path.join(cases, rel)
        if not os.path.isfile(path):
            errors.append("%s: %s is no file of the end-to-end cases" % (where, rel))
            continue
        quoted_cases.add(rel.split("/")[0])
        want = file_text(path)
        if part:
            parts = want.split("\n")
            if parts and parts[-1] == "":
                parts.pop()
            parts = parts[:count] if part == "first" else parts[-count:]
            want = "".join(l + "\n" for l in parts)
        elif want and not want.endswith("\n"):
            want += "\n"  # a file without a final line end
        if text != want:
            errors.append("%s: the quote of %s differs:\n--- quoted\n%s--- file\n%s"
                          % (where, rel, text, want))
        checked += 1
    for name in sorted(os.listdir(cases)):
        if name.startswith("manual_") and name not in quoted_cases:
            errors.append("case %s is not quoted in the manual" % name)
    for e in errors:
        print(e)
    print("manual: %d quoted examples checked, %d problems" % (checked, len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
