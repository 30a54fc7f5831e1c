#!/usr/bin/env python3
"""Runs every case of every benchmark program of a build once, briefly,
the programs side by side on the cores: one iteration and one repetition
(KORVAL2_BENCH_ONCE, --benchmark_min_time=0), so that a program that
crashes, a case that ends in an error and a case that is missing are seen
by the test run. The times are not looked at: the speed targets are read
from full runs of the programs.

The cases a program must run are the ones its source registers
(BENCHMARK(BM_...) and the macros that wrap it) and the BM_ functions it
defines; a program that is not built, ends with a failure status or a
signal, lists or runs fewer cases, or reports an error in one, fails.

Prints one line per program as it ends, the output of each failed one,
and adds the number of programs that passed (a program counts as one
test, as a fuzz target does) and the names of the failed ones to the
results folder, for the caller's last line.
"""
import argparse
import glob
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

REGISTERED = re.compile(r"\bBENCHMARK\(\s*(BM_\w+)\s*\)")
DEFINED = re.compile(r"^\s*(?:static\s+)?void\s+(BM_\w+)\s*\(\s*benchmark::State\s*&", re.M)
WRAPPER = re.compile(r"^\s*#\s*define\s+(\w+)\(\s*(\w+)\s*\)((?:[^\n]*\\\n)*[^\n]*)", re.M)


def expected_cases(source):
    """The case names (before any '/' of their arguments) that the source
    of one program registers or defines."""
    with open(source, encoding="utf-8", errors="replace") as f:
        text = f.read()
    names = set(REGISTERED.findall(text)) | set(DEFINED.findall(text))
    for macro, param, body in WRAPPER.findall(text):
        if re.search(r"\bBENCHMARK\(\s*%s\s*\)" % re.escape(param), body):
            names |= set(re.findall(r"\b%s\(\s*(BM_\w+)\s*\)" % re.escape(macro), text))
    return names


def base(name):
    return name.split("/")[0]


def run_program(program, expected, timeout, env, cwd):
    """(problems, output lines, seconds) of one program's run, from the
    build folder (the programs find the fixtures from there)."""
    start = time.monotonic()
    if not os.access(program, os.X_OK):
        return ["not built"], [], 0.0
    problems, output = [], []
    try:
        listed = subprocess.run([program, "--benchmark_list_tests=true"], env=env, cwd=cwd, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, errors="replace", timeout=timeout)
    except subprocess.TimeoutExpired:
        return ["listing its cases took longer than %d s" % timeout], [], time.monotonic() - start
    names = [line.strip() for line in listed.stdout.splitlines() if line.strip().startswith("BM_")]
    if listed.returncode != 0:
        problems.append("listing its cases ended with status %d" % listed.returncode)
        output += listed.stdout.splitlines()[-40:]
    for missing in sorted(expected - {base(n) for n in names}):
        problems.append("case %s is not registered" % missing)
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = [program, "--benchmark_min_time=0", "--benchmark_repetitions=1", "--benchmark_format=console",
               "--benchmark_out_format=json", "--benchmark_out=" + report]
        try:
            run = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                 errors="replace", timeout=timeout)
            status, lines = run.returncode, run.stdout.splitlines()
        except subprocess.TimeoutExpired as e:
            status = None
            lines = (e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else e.stdout or "").splitlines()
            problems.append("ran longer than %d s" % timeout)
        if status is not None and status < 0:
            problems.append("ended by signal %s" % signal.Signals(-status).name)
        elif status:
            problems.append("ended with status %d" % status)
        ran, errors = set(), []
        try:
            with open(report, encoding="utf-8", errors="replace") as f:
                for b in json.load(f).get("benchmarks", []):
                    name = b.get("run_name") or b.get("name", "")
                    ran.add(name)
                    if b.get("error_occurred"):
                        errors.append("case %s reported an error: %s" % (name, b.get("error_message", "")))
        except (OSError, ValueError):
            if status == 0:
                problems.append("wrote no report")
        problems += errors
        for name in names:
            if name not in ran and status == 0:
                problems.append("case %s did not run" % name)
        if problems:
            output += lines[-60:]
    return problems, output, time.monotonic() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--sources", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--results", help="folder whose 'passed' count and 'failed' list are added to")
    ap.add_argument("--timeout", type=int, default=600, help="seconds one program may run")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)

    env = dict(os.environ, KORVAL2_BENCH_ONCE="1")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    programs = []
    for source in sorted(glob.glob(os.path.join(args.sources, "*.cpp"))):
        name = "bench_" + os.path.splitext(os.path.basename(source))[0]
        programs.append((name, os.path.join(args.build, "bench", name), expected_cases(source)))

    start = time.monotonic()
    failed = []
    print("The benchmark programs, every case once:", flush=True)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [(name, pool.submit(run_program, path, cases, args.timeout, env, args.build)) for name, path, cases in programs]
        for name, future in futures:
            problems, output, seconds = future.result()
            print("  %-34s %s (%.1f s)" % (name, "failed" if problems else "passed", seconds), flush=True)
            if problems:
                failed.append(name)
                for p in problems:
                    print("    " + p)
                for line in output:
                    print("    | " + line)
                sys.stdout.flush()
    print("The benchmark programs: %d passed, %d failed (%.0f s)" %
          (len(programs) - len(failed), len(failed), time.monotonic() - start), flush=True)
    if args.results:
        path = os.path.join(args.results, "passed")
        passed = 0
        if os.path.exists(path):
            with open(path) as f:
                passed = int(f.read().strip() or 0)
        with open(path, "w") as f:
            f.write("%d\n" % (passed + len(programs) - len(failed)))
        with open(os.path.join(args.results, "failed"), "a") as f:
            for name in failed:
                f.write(name + " (benchmark)\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
