#!/usr/bin/env bash
# Builds everything and runs every test suite; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${KORVAL2_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 600
