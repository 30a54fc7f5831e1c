#!/usr/bin/env python3
"""Runs every test program of a build, each in one process, in a shuffled
order, the programs side by side on the cores. With more than one job, a
program of many tests runs in a few parts instead, a process each, its
tests dealt out among them, so that the cores share it (--part-size).

Each program runs with --gtest_shuffle and one seed for all, printed first,
so that an order that failed can be run again. A program that stops before
its last test (a crash, a sanitizer's finding, a test that runs longer than
the time allowed) counts the test it was in as failed and runs again for
the tests it did not reach. A program that ends with a failure status after
all its tests passed (leaks found at exit) counts as one failed test.

With --record-numbers, each program notes in that folder the tests that
turned numbers into text or text into numbers through the C library's
conversions that follow the locale (tests/support/number_probe.h); with
--numbers-from, only the tests so noted run, and a program with none is
left out. With --again-env as well, the tests a program noted run once
more, in the environment given (a locale), as soon as the program has
ended, beside the programs still running.

Prints one line per program as it ends, the output of each failed test, and
adds the number of passed tests and the names of the failed ones to the
results folder, for the caller's last line.
"""
import argparse
import os
import random
import re
import signal
import subprocess
import sys
import time

RUN = re.compile(r"^\[ RUN      \] (\S+)")
DONE = re.compile(r"^\[(       OK |  FAILED  |  SKIPPED )\] (\S+?)(?:,| \(\d+ ms\))")


def list_tests(program, env):
    """The full names of a program's tests, in their registered order."""
    out = subprocess.run([program, "--gtest_list_tests"], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, errors="replace", timeout=600)
    names, suite = [], ""
    for line in out.stdout.splitlines():
        if not line.strip() or line.startswith("Note:"):
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        else:
            name = suite + line.split("#")[0].strip()
            if "DISABLED_" not in name:
                names.append(name)
    # A program may end with a failure status after listing (leaks found at exit).
    return names if names or out.returncode == 0 else None


class Program:
    def __init__(self, path, names, logs, tag, picked=False, env=None, part=""):
        self.path = path
        self.part = part       # "i of k" when the program runs in parts
        self.picked = picked   # names is a choice of the program's tests
        self.env = env or {}   # what its environment adds
        said = ", ".join(t for t in (tag, "part " + part if part else "") if t)
        self.name = os.path.basename(path) + (" (%s)" % said if said else "")
        self.log_name = (os.path.basename(path) + ("@" + tag if tag else "") +
                         ("@part" + part.split()[0] if part else ""))
        self.names = names
        self.results = {}      # test name -> "passed" | "failed" | "skipped"
        self.output = {}       # failed test name -> its lines
        self.problems = []     # failures not of one test
        self.problem_logs = []  # the logs that tell them
        self.logs = logs
        self.runs = 0
        self.seconds = 0.0

    def remaining(self):
        return [n for n in self.names if n not in self.results]


def parts_of(names, most):
    """The tests dealt out into as few parts of about `most` tests each as
    that takes, in turn (the first test to the first part, the second to
    the second, ...): the long tests of a suite, which stand side by side,
    go to different parts, so that the parts take about as long."""
    k = -(-len(names) // most) if most > 0 else 1
    return [names[i::k] for i in range(max(k, 1))]


def read_run(program, log_path, timed_out_test):
    """Takes the results of one run from its log; the test a stopped run was
    in is failed."""
    current, lines = None, []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            m = RUN.match(line)
            # A test starts only after the one before it ended: a start
            # inside a test is text it printed (the log of a program it ran).
            if m and current is None:
                current, lines = m.group(1), [line]
                continue
            if current is not None:
                lines.append(line)
            d = DONE.match(line)
            if d and d.group(2) == current:
                kind = {"       OK ": "passed", "  FAILED  ": "failed", "  SKIPPED ": "skipped"}[d.group(1)]
                program.results[current] = kind
                if kind == "failed":
                    program.output[current] = lines
                current, lines = None, []
    if current is not None:
        program.results[current] = "failed"
        why = "ran longer than allowed" if current == timed_out_test else "the program stopped in it"
        program.output[current] = lines + ["(%s)" % why]
    return current


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--seed", type=int)
    ap.add_argument("--timeout", type=int, default=900, help="seconds one test may run")
    ap.add_argument("--results", required=True, help="folder for the counts")
    ap.add_argument("--programs", default="", help="only the programs test_<folder> whose folder matches")
    ap.add_argument("--tag", default="", help="what sets this run apart (a locale), in names and logs")
    ap.add_argument("--record-numbers", default="", help="folder where each program notes its tests that convert numbers")
    ap.add_argument("--numbers-from", default="", help="run only the tests noted in this folder by --record-numbers")
    ap.add_argument("--again-env", action="append", default=[], metavar="NAME=VALUE",
                    help="with --record-numbers: run the noted tests again with this in the environment")
    ap.add_argument("--again-tag", default="", help="what sets the run again apart, in names and logs")
    ap.add_argument("--part-size", type=int, default=60,
                    help="with more than one job, a program of more tests runs in parts of about this many, "
                         "side by side (0: every program whole)")
    a = ap.parse_args()
    again_env = dict(e.split("=", 1) for e in a.again_env)

    tests_dir = os.path.join(a.build, "tests")
    paths = sorted(os.path.join(tests_dir, f) for f in os.listdir(tests_dir)
                   if f.startswith("test_") and os.path.isfile(os.path.join(tests_dir, f))
                   and os.access(os.path.join(tests_dir, f), os.X_OK)
                   and re.search(a.programs, f[len("test_"):]))
    seed = a.seed if a.seed is not None else random.randint(1, 99999)
    print("Test order seed %d (KORVAL2_TEST_SEED=%d runs this order again)" % (seed, seed), flush=True)
    logs = os.path.join(a.build, "test-logs")
    os.makedirs(logs, exist_ok=True)
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")

    if a.record_numbers:
        os.makedirs(a.record_numbers, exist_ok=True)
    programs = []
    failed_programs = []
    listed = picked = 0
    for p in paths:
        names = list_tests(p, env)
        program = Program(p, names or [], logs, a.tag, picked=bool(a.numbers_from))
        log_names = [program.log_name] + ([Program(p, [], logs, a.again_tag).log_name] if again_env else [])
        for f in os.listdir(logs):
            if any(re.fullmatch(re.escape(n) + r"\.\d+\.(log|flags)", f) for n in log_names):
                os.remove(os.path.join(logs, f))
        if names is None:
            failed_programs.append(program.name + " (does not list its tests)")
            continue
        if a.record_numbers:
            for f in os.listdir(a.record_numbers):
                if re.fullmatch(re.escape(os.path.basename(numbers_record(a.record_numbers, p))) + r"(\.part\d+)?", f):
                    os.remove(os.path.join(a.record_numbers, f))
        if a.numbers_from:
            listed += len(names)
            noted = set()
            if os.path.exists(numbers_record(a.numbers_from, p)):
                with open(numbers_record(a.numbers_from, p), encoding="utf-8", errors="replace") as f:
                    noted = {line.strip() for line in f if line.strip()}
            program.names = [n for n in names if n in noted]
            picked += len(program.names)
            if not program.names:
                continue
        # A long program in parts, so that the cores share it; each part is
        # a process of its own, as the program whole would be (each test
        # starts from the program's start state whatever ran before it).
        chunks = parts_of(names, a.part_size) if a.jobs > 1 and a.part_size > 0 and not a.numbers_from else [names]
        if len(chunks) > 1:
            for i, chunk in enumerate(chunks):
                programs.append(Program(p, chunk, logs, a.tag, picked=True,
                                        part="%d of %d" % (i + 1, len(chunks))))
            continue
        programs.append(program)
    if a.numbers_from:
        print("%d of %d tests read or write numbers through the locale's conversions" % (picked, listed), flush=True)
    # The biggest first, so that the last to end is a small one.
    programs.sort(key=lambda p: -len(p.names))
    waiting = list(programs)
    again = []
    width = max([len(q.name) for q in programs], default=0) + (len(" (%s)" % a.again_tag) if again_env else 0)

    def run_again(p):
        """Queues the tests program p noted, in the environment given, among
        the waiting programs by size."""
        nonlocal listed, picked
        listed += len(p.names)
        noted = set()
        if os.path.exists(record_of(p)):
            with open(record_of(p), encoding="utf-8", errors="replace") as f:
                noted = {line.strip() for line in f if line.strip()}
        twin = Program(p.path, [n for n in p.names if n in noted], logs, a.again_tag, picked=True, env=again_env,
                       part=p.part)
        picked += len(twin.names)
        if twin.names:
            again.append(twin)
            at = next((i for i, w in enumerate(waiting) if len(w.names) < len(twin.names)), len(waiting))
            waiting.insert(at, twin)
    def record_of(p):
        """Where program p (or a part of it) notes its number tests."""
        return numbers_record(a.record_numbers, p.path) + (".part" + p.part.split()[0] if p.part else "")
    running = []  # (program, process, log path, started, current test, its start, log offset, results before)

    def stop(signum, frame):
        # The programs run in sessions of their own: they go with the runner.
        for r in running:
            try:
                os.killpg(r[1].pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        sys.exit(128 + signum)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    while waiting or running:
        while waiting and len(running) < a.jobs:
            p = waiting.pop(0)
            p.runs += 1
            log_path = os.path.join(logs, "%s.%d.log" % (p.log_name, p.runs))
            args = [p.path, "--gtest_shuffle", "--gtest_random_seed=%d" % seed]
            if p.picked or p.results:
                # In a file: the names may be longer than a command line takes.
                flags_path = os.path.join(logs, "%s.%d.flags" % (p.log_name, p.runs))
                with open(flags_path, "w") as flags:
                    flags.write("--gtest_filter=" + (":".join(p.remaining()) if p.picked else "-" + ":".join(p.results)))
                    flags.write("\n")
                args.append("--gtest_flagfile=" + flags_path)
            program_env = dict(env, **p.env)
            if a.record_numbers and not p.env:
                program_env["KORVAL2_NUMBER_TESTS"] = record_of(p)
            log = open(log_path, "w")
            proc = subprocess.Popen(args, env=program_env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
            log.close()
            running.append([p, proc, log_path, time.time(), None, time.time(), 0, len(p.results)])
        time.sleep(0.5)
        for r in list(running):
            p, proc, log_path, started, current, since, offset, known = r
            timed_out = None
            if proc.poll() is None:
                # The test in progress: the last one the log started.
                with open(log_path, "rb") as log:
                    log.seek(offset)
                    chunk = log.read()
                end = chunk.rfind(b"\n") + 1
                r[6] = offset + end
                for line in chunk[:end].decode("utf-8", errors="replace").splitlines():
                    m = RUN.match(line)
                    if m:
                        r[4], r[5] = m.group(1), time.time()
                if r[4] is None or time.time() - r[5] < a.timeout:
                    continue
                timed_out = r[4]
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
            running.remove(r)
            p.seconds += time.time() - started
            stopped_in = read_run(p, log_path, timed_out)
            if p.remaining() and len(p.results) > known:
                waiting.insert(0, p)
                continue
            if p.remaining():
                # Ended without starting what was left: nothing more to learn by running it again.
                for n in p.remaining():
                    p.results[n] = "failed"
                    p.output[n] = ["(not run: %s ended with status %d, see %s)" % (p.name, proc.returncode, log_path)]
            elif stopped_in is None and (proc.returncode not in (0, 1) or
                                         (proc.returncode == 1 and "failed" not in p.results.values())):
                # Not a failed test's status (1): what the sanitizers found at exit, leaks above all.
                p.problems.append("%s ended with status %d after its tests (see %s)"
                                  % (p.name, proc.returncode, log_path))
                p.problem_logs.append(log_path)
            report(p, width)
            if again_env and p in programs:
                run_again(p)

    if again_env:
        print("%d of %d tests read or write numbers through the locale's conversions and ran again (%s)"
              % (picked, listed, a.again_tag or " ".join(a.again_env)), flush=True)
    programs += again
    passed = sum(list(p.results.values()).count("passed") for p in programs)
    skipped = sum(list(p.results.values()).count("skipped") for p in programs)
    failed = [p.name + ": " + n for p in programs for n in p.names if p.results.get(n) == "failed"]
    failed += [q for p in programs for q in p.problems] + failed_programs
    if skipped:
        print("%d skipped" % skipped)
    os.makedirs(a.results, exist_ok=True)
    counted = os.path.join(a.results, "passed")
    if os.path.exists(counted):
        with open(counted) as f:
            passed += int(f.read().strip() or 0)
    with open(counted, "w") as f:
        f.write("%d\n" % passed)
    with open(os.path.join(a.results, "failed"), "a") as f:
        f.writelines(n + "\n" for n in failed)
    if failed:
        locale = "LC_ALL=%s " % os.environ["LC_ALL"] if a.tag and os.environ.get("LC_ALL") else ""
        print("One failed test runs alone with: %sQT_QPA_PLATFORM=offscreen %s/<program> --gtest_filter=<test>"
              % (locale, tests_dir))
        print("(or %sctest --test-dir %s -R '^<test>$' --output-on-failure)" % (locale, a.build))
        if any(n.startswith(p.name + ": ") for p in again for n in failed):
            print("(those run again: with %s in front)" % " ".join(a.again_env))
    return 0


def numbers_record(folder, program):
    return os.path.join(folder, os.path.basename(program) + ".numbers")


def report(p, width):
    values = list(p.results.values())
    runs = "" if p.runs == 1 else ", %d runs" % p.runs
    print("%-*s %4d passed, %d failed, %d skipped (%d s%s)" % (
        width, p.name, values.count("passed"), values.count("failed"), values.count("skipped"), p.seconds, runs),
        flush=True)
    for n in p.names:
        if p.results.get(n) == "failed":
            lines = p.output.get(n, [])
            if len(lines) > 300:
                lines = lines[:100] + ["... (%d lines left out)" % (len(lines) - 200)] + lines[-100:]
            print("\n".join("    " + line for line in lines), flush=True)
    for q in p.problems:
        print("    " + q, flush=True)
    for log_path in p.problem_logs:
        # What came after the last test: the report of the finding.
        with open(log_path, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
        last = max((i for i, line in enumerate(lines) if DONE.match(line)), default=-1)
        tail = [line for line in lines[last + 1:] if line.strip() and not line.startswith("[")
                and "FAILED TEST" not in line and "DISABLED TEST" not in line][:200]
        if tail:
            print("\n".join("    " + line for line in tail), flush=True)


if __name__ == "__main__":
    sys.exit(main())
