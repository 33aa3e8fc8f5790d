#!/usr/bin/env python3
"""Runs the end-to-end cases: each case folder is copied into a fresh
temporary folder, the program runs there, and the files it leaves are
compared byte for byte with the expected ones.

A case folder holds:
  cmd           first line: the program (TERPIX4X, terpix or contentscan); further
                lines: the arguments, one per line. Default: TERPIX4X alone.
  in/           files copied into the run folder before the run.
  setup.sh      optional; run with bash in the run folder before the run
                (generated samples, symbolic links, permissions, device
                nodes). Its exit status 77 skips the case (what it makes is
                not permitted here, as mknod without root).
  stdin         optional; fed to standard input (else it is empty).
  bin/          optional; put in front of PATH for the run.
  env           optional; lines NAME=VALUE set in the run's environment,
                "@RUN@" in a value standing for the run folder as below.
  expected/     files compared byte for byte after the run.
  streams/      optional stdout, stderr (compared byte for byte), exit
                (the expected exit status, or "nonzero"; without it the
                status must be 0) and stderr-contains (text that standard
                error must hold somewhere). In stdout and stderr, "@RUN@"
                stands for the run folder followed by its separator, as the
                program names it ("/tmp/x/", or "Z:\\tmp\\x\\" under Wine).
                stderr-wine, when present, replaces stderr for a run under
                a wrapper: Windows gives other reasons for a failed open;
                stdout-wine likewise replaces stdout (Windows names the
                files of a folder with backslashes).
                stdout-json: standard output must be JSON Lines, each line
                one JSON object, equal, parsed, to the objects of this file
                in order.
  absent        optional; names that must not exist after the run.
  check.sh      optional; run with bash in the run folder after the run;
                it must exit 0. $TERPIX4X names the program and $WRAPPER
                the command that runs it (empty, or wine), so a check may
                run further steps of a walk; $TERPIX names terpix;
                $CASE_DIR names the case folder (steps that several
                checks share lie in tests/e2e/lib).
  linux-only    marker: skipped when the programs run under a wrapper.
  run-as-nobody marker: when the runner is root, the program runs as the
                user nobody (permissions do not bind root).

Usage: run_cases.py --terpix PATH [--terpix-cli PATH] [--contentscan PATH]
                    [--wrapper CMD]
                    [--only NAME]... [--jobs N] CASES_DIR

--only may be given more than once; --jobs runs that many cases at a time
(each has its own folder; the report keeps the order of the names).
"""

import argparse
import concurrent.futures
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile


def show_diff(name, want, got):
    try:
        a = want.decode("cp1250").splitlines(keepends=True)
        b = got.decode("cp1250").splitlines(keepends=True)
        lines = difflib.unified_diff(a, b, "expected/" + name, "actual/" + name)
        text = "".join(lines)
    except UnicodeDecodeError:
        text = "(binary difference)"
    return "  %s differs:\n%s" % (name, text[:4000])


def compare_json_lines(want_path, got):
    """Standard output read as JSON Lines: every line one object, equal to
    the objects of want_path in order."""
    with open(want_path, "rb") as f:
        want = [json.loads(line) for line in f.read().decode("utf-8").splitlines()]
    if not got.endswith(b"\n") and got:
        return ["  standard output does not end with a line end"]
    parsed = []
    for number, line in enumerate(got.split(b"\n")[:-1], 1):
        try:
            value = json.loads(line.decode("utf-8"))
        except (UnicodeDecodeError, ValueError) as e:
            return ["  line %d of standard output is no JSON: %s: %r" %
                    (number, e, line[:200])]
        if not isinstance(value, dict):
            return ["  line %d of standard output is no JSON object" % number]
        parsed.append(value)
    if parsed != want:
        return ["  JSON objects differ:\n    expected %s\n    got      %s" %
                (want, parsed)]
    return []


def run_folder_prefix(run_dir, wrapper):
    """The run folder and its separator as the program names it: under Wine
    the folder is on drive Z:, with backslashes."""
    real = os.path.realpath(run_dir)
    if wrapper:
        return ("Z:" + real.replace("/", "\\") + "\\").encode()
    return (real + "/").encode()


def run_case(case_dir, programs, wrapper):
    errors = []
    cmd_file = os.path.join(case_dir, "cmd")
    words = ["TERPIX4X"]
    if os.path.exists(cmd_file):
        with open(cmd_file, "rb") as f:
            words = f.read().decode("utf-8").split("\n")
        if words and words[-1] == "":
            words.pop()
    program = programs.get(words[0])
    if program is None:
        return ["no program given for " + words[0]]
    argv = wrapper + [program] + words[1:]
    as_nobody = (os.path.exists(os.path.join(case_dir, "run-as-nobody"))
                 and hasattr(os, "geteuid") and os.geteuid() == 0)
    if as_nobody:
        argv = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + argv
    with tempfile.TemporaryDirectory(prefix="seeker-e2e-") as run_dir:
        if as_nobody:
            os.chmod(run_dir, 0o777)
        src = os.path.join(case_dir, "in")
        if os.path.isdir(src):
            shutil.copytree(src, run_dir, dirs_exist_ok=True, symlinks=True)
        env = dict(os.environ)
        env["CASE_DIR"] = case_dir
        env["TERPIX4X"] = programs.get("TERPIX4X", "")
        env["TERPIX"] = programs.get("terpix", "")
        env["WRAPPER"] = " ".join(wrapper)
        bin_dir = os.path.join(case_dir, "bin")
        if os.path.isdir(bin_dir):
            env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
        env_file = os.path.join(case_dir, "env")
        if os.path.exists(env_file):
            run_prefix = run_folder_prefix(run_dir, wrapper).decode()
            with open(env_file, "rb") as f:
                for line in f.read().decode("utf-8").splitlines():
                    name, _, value = line.partition("=")
                    env[name] = value.replace("@RUN@", run_prefix)
        setup = os.path.join(case_dir, "setup.sh")
        if os.path.exists(setup):
            status = subprocess.run(["bash", setup], cwd=run_dir, env=env).returncode
            if status == 77:
                return None
            if status != 0:
                return ["  setup.sh failed with status %d" % status]
        stdin_file = os.path.join(case_dir, "stdin")
        stdin = open(stdin_file, "rb") if os.path.exists(stdin_file) else subprocess.DEVNULL
        try:
            proc = subprocess.run(argv, cwd=run_dir, env=env, stdin=stdin,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=600)
        finally:
            if stdin is not subprocess.DEVNULL:
                stdin.close()
        streams = os.path.join(case_dir, "streams")
        want_exit = "0"
        if os.path.exists(os.path.join(streams, "exit")):
            with open(os.path.join(streams, "exit")) as f:
                want_exit = f.read().strip()
        if want_exit == "nonzero":
            if proc.returncode == 0:
                errors.append("  exit status 0, expected non-zero")
        elif str(proc.returncode) != want_exit:
            errors.append("  exit status %d, expected %s" % (proc.returncode, want_exit))
        run_prefix = run_folder_prefix(run_dir, wrapper)
        for name, got in (("stdout", proc.stdout), ("stderr", proc.stderr)):
            path = os.path.join(streams, name)
            if wrapper and os.path.exists(path + "-wine"):
                path += "-wine"
            if os.path.exists(path):
                with open(path, "rb") as f:
                    want = f.read().replace(b"@RUN@", run_prefix)
                # Wine may add its own notes on standard error; keep ours.
                if wrapper and name == "stderr":
                    got = b"".join(l for l in got.splitlines(keepends=True)
                                   if not l.startswith((b"wine:", b"fixme:", b"err:")))
                if want != got:
                    errors.append(show_diff(name, want, got))
        json_lines = os.path.join(streams, "stdout-json")
        if os.path.exists(json_lines):
            errors.extend(compare_json_lines(json_lines, proc.stdout))
        contains = os.path.join(streams, "stderr-contains")
        if os.path.exists(contains):
            with open(contains, "rb") as f:
                want = f.read().strip(b"\n")
            if want not in proc.stderr:
                errors.append("  stderr does not hold %r" % want)
        expected = os.path.join(case_dir, "expected")
        if os.path.isdir(expected):
            for root, _, files in os.walk(expected):
                for name in sorted(files):
                    want_path = os.path.join(root, name)
                    rel = os.path.relpath(want_path, expected)
                    got_path = os.path.join(run_dir, rel)
                    with open(want_path, "rb") as f:
                        want = f.read()
                    if not os.path.exists(got_path):
                        errors.append("  %s was not written" % rel)
                        continue
                    with open(got_path, "rb") as f:
                        got = f.read()
                    if want != got:
                        errors.append(show_diff(rel, want, got))
        absent = os.path.join(case_dir, "absent")
        if os.path.exists(absent):
            with open(absent) as f:
                for name in f.read().split("\n"):
                    if name and os.path.lexists(os.path.join(run_dir, name)):
                        errors.append("  %s exists but should not" % name)
        check = os.path.join(case_dir, "check.sh")
        if os.path.exists(check):
            res = subprocess.run(["bash", check], cwd=run_dir, env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if res.returncode != 0:
                errors.append("  check.sh failed:\n" + res.stdout.decode("utf-8", "replace"))
        if errors and proc.stderr:
            errors.append("  stderr was:\n" + proc.stderr.decode("utf-8", "replace")[:2000])
    return errors


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--terpix")
    ap.add_argument("--terpix-cli")
    ap.add_argument("--contentscan")
    ap.add_argument("--wrapper", default="")
    ap.add_argument("--only", action="append")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("cases")
    args = ap.parse_args()
    programs = {}
    if args.terpix:
        programs["TERPIX4X"] = os.path.abspath(args.terpix)
    if args.terpix_cli:
        programs["terpix"] = os.path.abspath(args.terpix_cli)
    if args.contentscan:
        programs["contentscan"] = os.path.abspath(args.contentscan)
    wrapper = args.wrapper.split() if args.wrapper else []
    names = sorted(n for n in os.listdir(args.cases)
                   if os.path.isdir(os.path.join(args.cases, n)))
    if args.only:
        unknown = sorted(set(args.only) - set(names))
        if unknown:
            print("no such case: " + ", ".join(unknown))
            return 1
        names = [n for n in names if n in args.only]
    skipped = 0
    to_run = []
    for name in names:
        case_dir = os.path.abspath(os.path.join(args.cases, name))
        if wrapper and os.path.exists(os.path.join(case_dir, "linux-only")):
            skipped += 1
        else:
            to_run.append((name, case_dir))
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        results = pool.map(lambda c: run_case(c[1], programs, wrapper), to_run)
        for (name, _), errors in zip(to_run, results):
            if errors is None:
                skipped += 1
                print("skip %s" % name, flush=True)
            elif errors:
                failed += 1
                print("FAIL %s\n%s" % (name, "\n".join(errors)), flush=True)
            else:
                passed += 1
                print("ok   %s" % name, flush=True)
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
