#!/usr/bin/env bash
# Configures (once) and builds into ./build (or $KORVAL2_BUILD_DIR).
# Arguments are build targets; none builds everything.
# KORVAL2_BUILD_TYPE (default Debug) is the build type of a new build dir;
# KORVAL2_JOBS (default: all cores) is the number of parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${KORVAL2_BUILD_DIR:-build}
jobs=${KORVAL2_JOBS:-$(nproc)}
case "$jobs" in
  ''|*[!0-9]*|0) echo "KORVAL2_JOBS must be a positive number, not '$jobs'" >&2; exit 2 ;;
esac
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVAL2_BUILD_TYPE:-Debug} ${KORVAL2_CMAKE_ARGS:-}
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
