#!/usr/bin/env bash
# Builds everything and runs every test suite; fails when any test fails.
#
# The suite runs in a test build of its own (./build-test, or
# $KORVAL2_TEST_BUILD_DIR) made with clang under the address and
# undefined-behaviour sanitizers, leak detection on. The same build makes
# every libFuzzer target of the readers of outside files (fuzz/), and each
# then runs for a short bounded time: one build serves both. The program
# that scripts/run.sh builds for users is an optimised build of its own and
# is not touched.
#
# Fuzz runs start from the target's seed corpus with a fixed seed, so a run
# can be repeated; findings are kept in <build>/fuzz-artifacts.
#   KORVAL2_SANITIZE=0   run the suite in the plain Debug build (./build or
#                        $KORVAL2_BUILD_DIR) instead, without fuzz runs
#   KORVAL2_SKIP_FUZZ=1  leave out the fuzz runs
#   KORVAL2_FUZZ_SECONDS seconds per fuzz target (default 20), KORVAL2_FUZZ_SEED (default 1)
#   KORVAL2_JOBS         parallel build jobs and test processes (default: all cores)
#
# The suites that read or write numbers (files, dialogs, imports, exports)
# then run once more under a decimal-comma locale (de_DE.UTF-8), as on a
# German desktop: Qt hands the environment's locale to the C library. The
# locale is made in the build folder when the system has none (localedef,
# Debian package locales).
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

# Runs the number suites of build $1 under de_DE.UTF-8.
number_labels='^(app|block|exchange|files|free|generators|platform|print|sheets|tables|text|undo)$'
run_decimal_comma() {
  local dir comma=de_DE.UTF-8
  case $1 in
    /*) dir=$1 ;;
    *) dir=$root/$1 ;;
  esac
  local -a env=(LC_ALL=$comma)
  if [ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" != "," ]; then
    if [ ! -d "$dir/locale/$comma" ]; then
      mkdir -p "$dir/locale"
      localedef -i de_DE -f UTF-8 "$dir/locale/$comma" || true  # warnings give status 1
    fi
    env+=(LOCPATH=$dir/locale)
  fi
  if [ "$(env "${env[@]}" locale decimal_point 2>/dev/null)" != "," ]; then
    echo "no decimal-comma locale $comma: install the package locales" >&2
    return 1
  fi
  echo "The number suites once more under $comma:"
  env "${env[@]}" ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout "$2" -L "$number_labels"
}

if [ "${KORVAL2_SANITIZE:-1}" = 0 ]; then
  bash scripts/build.sh
  ctest --test-dir "${KORVAL2_BUILD_DIR:-build}" --output-on-failure --parallel "$jobs" --timeout 600
  run_decimal_comma "${KORVAL2_BUILD_DIR:-build}" 600
  exit 0
fi

bash scripts/deps.sh
build=${KORVAL2_TEST_BUILD_DIR:-build-test}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKORVAL2_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "$jobs"
# A leak fails a test as any other finding does; the suppressions name
# only the font library's own leak.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900
run_decimal_comma "$build" 900
[ "${KORVAL2_SKIP_FUZZ:-0}" = 1 ] && exit 0
status=0
for t in drawing_files open_document settings_file user_parts undo_snapshot dxf_import jww_import psd_reader xlsx_reader; do
  run_fuzz "$build" "fuzz_$t" "$t" "${KORVAL2_FUZZ_SECONDS:-20}" || status=1
done
exit "$status"
