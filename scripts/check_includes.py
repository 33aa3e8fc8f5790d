#!/usr/bin/env python3
"""Fails when an include climbs or crosses between the programs.

Every include of every C++ source under src/, tests/ and bench/ is resolved
the way the compiler resolves it: a quoted name first beside the including
file, then, as an angle-bracket name, in the folders the build puts on the
include path (src/, tests/, src/contentscan/). A name found in none of them
is the system's. "..", angle brackets and any folder under src/ are all
followed, and so is every include of an included file: a file breaks the
rules also by what it reaches through others.

The rules, over all that a file reaches:
- The folders of src/ form layers, top to bottom the programs (help,
  terpix), run, backward, search, assoc, params, text, platform. A file
  under one of them reaches only its own folder and those below it; the
  programs stand side by side and reach none of each other; a folder of
  src/ that is not a layer is neither used nor using until it is named
  here.
- contentscan/ shares no code with TERPIX4X: nothing reaches both it and
  a layer.
- The files under tests/ are the tests' own: no program source reaches
  them; tests and benches (tests/, bench/, *_test.cc) may.
- platform/device_sync.h is a switch for the tests only: of the program
  sources only platform/file.cc, which holds the switch, reaches it.

Usage: check_includes.py [ROOT]   (ROOT: the repository, by default the
folder above this script)
"""

import os
import re
import sys

LAYERS = ["platform", "text", "params", "assoc", "search", "backward", "run"]
PROGRAMS = ["help", "terpix"]
RANK = {name: i for i, name in enumerate(LAYERS)}
RANK.update({name: len(LAYERS) for name in PROGRAMS})
TEST_ONLY = {"src/platform/device_sync.h": {"src/platform/file.cc"}}
INCLUDE_PATH = ["src", "tests", "src/contentscan"]
SOURCE = re.compile(r"\.(cc|h)$")
DIRECTIVE = re.compile(r"^\s*#\s*include\b(.*)$")
FORMS = re.compile(r'^\s*(?:"([^"]+)"|<([^>]+)>)')


def sources(root):
    for top in ("src", "tests", "bench"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if SOURCE.search(name):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def resolve(root, including, name, quoted):
    """The repository file the include names, or None for a system one."""
    places = [os.path.dirname(including)] if quoted else []
    for place in places + INCLUDE_PATH:
        candidate = os.path.normpath(os.path.join(place, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def direct_includes(root, path, problems):
    found = []
    with open(os.path.join(root, path), encoding="latin-1") as text:
        for number, line in enumerate(text, 1):
            directive = DIRECTIVE.match(line)
            if not directive:
                continue
            form = FORMS.match(directive.group(1))
            if not form:
                problems.append(f"{path}:{number}: an include whose name "
                                "this check cannot read")
                continue
            quoted = form.group(1) is not None
            name = form.group(1) if quoted else form.group(2)
            target = resolve(root, path, name, quoted)
            if target is not None:
                found.append((number, name, target))
    return found


def folder_of(path):
    """("layer", name), ("contentscan",), ("tests",) or ("other", name)."""
    parts = path.split("/")
    if parts[0] == "src" and len(parts) > 2:
        if parts[1] == "contentscan":
            return ("contentscan",)
        if parts[1] in RANK:
            return ("layer", parts[1])
        return ("other", parts[1])
    if parts[0] == "src":
        return ("other", "src")
    return ("tests",)


def is_test(path):
    return not path.startswith("src/") or path.endswith("_test.cc")


def check(root):
    files = list(sources(root))
    problems = []
    graph = {path: direct_includes(root, path, problems) for path in files}

    def reach(path):
        """Every file path reaches, with the chain that leads there."""
        seen = {}
        todo = [(path, [])]
        while todo:
            current, chain = todo.pop()
            for number, name, target in graph.get(current, []):
                if target in seen or target == path:
                    continue
                step = chain + [f"{current}:{number} \"{name}\""]
                seen[target] = step
                todo.append((target, step))
        return seen

    for path in files:
        own = folder_of(path)
        test = is_test(path)
        reached = reach(path)
        if own[0] == "other":
            problems.append(f"{path}: src/{own[1]}/ is no layer; name it in "
                            "scripts/check_includes.py")
        kinds = {folder_of(t)[0] for t in reached} | {own[0]}
        # The side a file that mixes them is on: contentscan's when it is
        # under contentscan/, else the layers'.
        mixed = "layer" in kinds and "contentscan" in kinds
        other_side = "layer" if own[0] == "contentscan" else "contentscan"
        # One problem for each include of the file, by the nearest file
        # that breaks a rule through it.
        reported = set()
        for target, chain in sorted(reached.items(),
                                    key=lambda item: (len(item[1]), item[0])):
            if chain[0] in reported:
                continue
            kind = folder_of(target)
            why = None
            if kind[0] == "other":
                why = f"src/{kind[1]}/ is no layer"
            elif kind[0] == "tests" and not test:
                why = "a program source reaches the tests' own files"
            elif (kind[0] == "layer" and own[0] == "layer" and
                  RANK[kind[1]] > RANK[own[1]]):
                why = f"{own[1]}/ reaches {kind[1]}/, a layer above it"
            elif (kind[0] == "layer" and own[0] == "layer" and
                  kind[1] != own[1] and kind[1] in PROGRAMS and
                  own[1] in PROGRAMS):
                why = f"{own[1]}/ reaches {kind[1]}/, another program"
            elif mixed and kind[0] == other_side:
                why = "contentscan/ shares no code with the layers"
            elif (target in TEST_ONLY and not test and
                  path not in TEST_ONLY[target]):
                why = f"{target} is for the tests only"
            if why:
                reported.add(chain[0])
                problems.append(f"{path}: {why}: " + " -> ".join(chain) +
                                f" = {target}")
    return files, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..")
    files, problems = check(os.path.abspath(root))
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        print("Includes must run one way: " + " ".join(LAYERS) + " (each may "
              "use those before it), then the programs " + " ".join(PROGRAMS) +
              " (which share nothing); contentscan/ stays apart; tests/ is "
              "the tests' own.", file=sys.stderr)
        return 1
    print(f"includes: {len(files)} sources keep the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
