#!/usr/bin/env bash
# Builds everything and runs every test suite; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${KORVAL2_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 600

# A short bounded run of the file-reader fuzz target (clang, libFuzzer) from
# its seed corpus, with a fixed seed so a run can be repeated;
# KORVAL2_SKIP_FUZZ=1 leaves it out.
if [ "${KORVAL2_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  fuzz_build=${KORVAL2_FUZZ_BUILD_DIR:-build-fuzz}
  if [ ! -f "$fuzz_build/build.ninja" ]; then
    cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORVAL2_FUZZ=ON -DKORVAL2_TESTS=OFF >/dev/null
  fi
  cmake --build "$fuzz_build" --target fuzz_drawing_files --parallel "$(nproc)"
  corpus=$(mktemp -d)
  cp fuzz/corpus/drawing_files/* "$corpus"/
  "$fuzz_build"/fuzz/fuzz_drawing_files -max_total_time="${KORVAL2_FUZZ_SECONDS:-30}" -timeout=20 -seed="${KORVAL2_FUZZ_SEED:-1}" -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "fuzz target failed" >&2; exit 1; }
fi
