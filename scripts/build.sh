#!/usr/bin/env bash
# Configures (once) and builds into ./build (or $KORVAL2_BUILD_DIR).
# Arguments are build targets; none builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${KORVAL2_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVAL2_BUILD_TYPE:-Debug} ${KORVAL2_CMAKE_ARGS:-}
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
