#!/usr/bin/env bash
# Builds everything and runs every test suite; fails when any test fails.
#
# The suite runs in a test build of its own (./build-test, or
# $KORVAL2_TEST_BUILD_DIR) made with clang under the address and
# undefined-behaviour sanitizers, leak detection on. The same build makes
# every libFuzzer target of the readers of outside files (fuzz/), and each
# then runs for a short bounded time, the targets side by side on the
# cores: one build serves both. The program
# that scripts/run.sh builds for users is an optimised build of its own and
# is not touched.
#
# Each test program runs in one process (a long one in a few parts, a
# process each, its tests dealt out among them), its tests in a shuffled order
# (scripts/run_tests.py), the programs side by side on the cores; the
# order's seed is printed first. The last line counts the tests that passed
# and failed over all programs (a fuzz target counts as one test), the
# failed ones named above it. CTest still holds every test on its own, for
# running one alone (see README).
#
# Every benchmark program (bench/) is built too, and each of its cases runs
# once, one iteration and one repetition (scripts/run_benchmarks.py): a
# program that crashes or a case that errs or is missing fails the run.
# The times are not looked at.
#
# Fuzz runs start from the target's seed corpus with a fixed seed, so a run
# can be repeated; findings are kept in <build>/fuzz-artifacts.
#   KORVAL2_SANITIZE=0   run the suite in the plain Debug build (./build or
#                        $KORVAL2_BUILD_DIR) instead, without fuzz runs
#   KORVAL2_SKIP_FUZZ=1  leave out the fuzz runs
#   KORVAL2_SKIP_BENCH=1 leave out the benchmark runs (they are still built)
#   KORVAL2_FUZZ_SECONDS seconds per fuzz target (default 20), KORVAL2_FUZZ_SEED (default 1)
#   KORVAL2_JOBS         parallel build jobs and test programs (default: all cores)
#   KORVAL2_TEST_SEED    the order's seed (1 to 99999; default: a random one)
#   KORVAL2_TEST_TIMEOUT seconds one test may run (default 900)
#
# The tests that read or write numbers run once more under a
# decimal-comma locale (de_DE.UTF-8), as on a German desktop: Qt hands the
# environment's locale to the C library. They are the tests that, in their
# first run, called one of the C library's conversions that follow the
# locale (strtod and its kin, printf with a floating format, ...), which
# every test program notes (tests/support/number_probe.h); no other test
# can come out differently there. A program's run again starts as soon as
# the program has ended. The locale is made in the build folder when the
# system has none (localedef, Debian package locales).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export QT_QPA_PLATFORM=offscreen

# Runs fuzz target $2 of build $1 from fuzz/corpus/$3 for $4 seconds.
run_fuzz() {
  local build=$1 target=$2 corpus_name=$3 seconds=$4
  local corpus artifacts s dir largest max_len log
  case $build in
    /*) dir=$build ;;
    *) dir=$root/$build ;;
  esac
  corpus=$(mktemp -d)
  artifacts=$dir/fuzz-artifacts
  mkdir -p "$artifacts"
  cp "fuzz/corpus/$corpus_name"/* "$corpus"/
  # Inputs may grow to four times the largest seed (at least 64 kB).
  largest=$(wc -c "$corpus"/* | sort -n | tail -n 2 | head -n 1 | awk '{print $1}')
  max_len=$((largest * 4 > 65536 ? largest * 4 : 65536))
  log=$(mktemp)
  echo "$target:"
  set +e
  "$dir/fuzz/$target" -artifact_prefix="$artifacts/$corpus_name-" -max_total_time="$seconds" -timeout=20 \
      -seed="${KORVAL2_FUZZ_SEED:-1}" -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 "$corpus" >"$log" 2>&1
  s=$?
  set -e
  tail -n 12 "$log"
  echo "$target final coverage (max_len $max_len): $(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1)"
  rm -rf "$corpus" "$log"
  if [ "$s" -ne 0 ]; then
    echo "fuzz target $target failed" >&2
    return 1
  fi
}

jobs=${KORVAL2_JOBS:-$(nproc)}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
echo 0 > "$results/passed"
: > "$results/failed"
extra_passed=0
# One order for every run of the script.
seed=${KORVAL2_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}

# Runs the test programs of build $1 (further arguments go to
# run_tests.py); adds to $results.
run_programs() {
  local args=(--build "$1" --jobs "$jobs" --results "$results" --seed "$seed" --timeout "${KORVAL2_TEST_TIMEOUT:-900}")
  shift
  python3 scripts/run_tests.py "${args[@]}" "$@"
}

# The failed tests named, then the last line; fails when any failed.
summary() {
  local passed failed
  passed=$(( $(cat "$results/passed") + extra_passed ))
  failed=$(wc -l < "$results/failed")
  if [ "$failed" -gt 0 ]; then
    echo "Failed:"
    sed 's/^/  /' "$results/failed"
  fi
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# Runs every benchmark case of build $1 once; adds to $results.
run_benchmarks() {
  if [ "${KORVAL2_SKIP_BENCH:-0}" != 1 ]; then
    python3 scripts/run_benchmarks.py --build "$1" --jobs "$jobs" --results "$results"
  fi
}

# Turns the benchmark programs on in build $1 when it was configured without them.
with_benchmarks() {
  if [ -f "$1/CMakeCache.txt" ] && ! grep -q '^KORVAL2_BENCHMARKS:BOOL=ON$' "$1/CMakeCache.txt"; then
    cmake "$1" -DKORVAL2_BENCHMARKS=ON >/dev/null
  fi
}

# Runs the test programs of build $1, and the tests that read or write
# numbers once more under de_DE.UTF-8, each program's as soon as it has
# ended, beside the programs still running.
run_all_programs() {
  local dir comma=de_DE.UTF-8
  case $1 in
    /*) dir=$1 ;;
    *) dir=$root/$1 ;;
  esac
  local -a env=(LC_ALL=$comma) again=()
  if [ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" != "," ]; then
    if [ ! -d "$dir/locale/$comma" ]; then
      mkdir -p "$dir/locale"
      localedef -i de_DE -f UTF-8 "$dir/locale/$comma" || true  # warnings give status 1
    fi
    env+=(LOCPATH=$dir/locale)
  fi
  if [ "$(env "${env[@]}" locale decimal_point 2>/dev/null)" != "," ]; then
    echo "no decimal-comma locale $comma: install the package locales" >&2
    echo "the number tests under $comma (no such locale)" >> "$results/failed"
  else
    for e in "${env[@]}"; do again+=(--again-env "$e"); done
    again+=(--again-tag "$comma")
  fi
  run_programs "$1" --record-numbers "$results/numbers" "${again[@]}"
}

if [ "${KORVAL2_SANITIZE:-1}" = 0 ]; then
  with_benchmarks "${KORVAL2_BUILD_DIR:-build}"
  KORVAL2_CMAKE_ARGS="-DKORVAL2_BENCHMARKS=ON ${KORVAL2_CMAKE_ARGS:-}" bash scripts/build.sh
  run_all_programs "${KORVAL2_BUILD_DIR:-build}"
  run_benchmarks "${KORVAL2_BUILD_DIR:-build}"
  summary
  exit
fi

bash scripts/deps.sh
build=${KORVAL2_TEST_BUILD_DIR:-build-test}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKORVAL2_FUZZ=ON \
      -DKORVAL2_BENCHMARKS=ON >/dev/null
fi
with_benchmarks "$build"
cmake --build "$build" --parallel "$jobs"
# A leak fails a test as any other finding does; the suppressions name
# only the font library's own leak. Leaks are looked for when a program
# ends: one found fails that program, and the test that leaked is found by
# running the program's tests alone (CTest).
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_all_programs "$build"
run_benchmarks "$build"
if [ "${KORVAL2_SKIP_FUZZ:-0}" != 1 ]; then
  # Side by side on the cores, each for its bounded time; the reports in
  # the targets' order.
  targets=(drawing_files open_document settings_file user_parts undo_snapshot dxf_import jww_import psd_reader xlsx_reader)
  fuzz_out=$results/fuzz
  mkdir -p "$fuzz_out"
  running=0
  for t in "${targets[@]}"; do
    (if run_fuzz "$build" "fuzz_$t" "$t" "${KORVAL2_FUZZ_SECONDS:-20}" > "$fuzz_out/$t.log" 2>&1; then
       echo 0; else echo 1; fi) > "$fuzz_out/$t.status" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
  done
  wait
  for t in "${targets[@]}"; do
    cat "$fuzz_out/$t.log"
    if [ "$(cat "$fuzz_out/$t.status")" = 0 ]; then
      extra_passed=$((extra_passed + 1))
    else
      echo "fuzz_$t" >> "$results/failed"
    fi
  done
fi
summary
