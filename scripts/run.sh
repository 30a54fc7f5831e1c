#!/usr/bin/env bash
# Builds the optimised program (into ./build-release, or
# $KORVAL2_RUN_BUILD_DIR) and starts it; an optional drawing file is
# passed on. The program needs a display. On a machine without one,
# KORVAL2_XVFB=1 starts it under a virtual X server (xvfb-run) instead.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=${KORVAL2_RUN_BUILD_DIR:-build-release}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${KORVAL2_XVFB:-0}" != 1 ]; then
  cat >&2 <<'MSG'
KORVAL2 は画面 (X11 または Wayland のディスプレイ) が必要です。DISPLAY が設定されていません。
KORVAL2 needs a display (X11 or Wayland), and DISPLAY is not set.

On a machine without a display you can still try it:
  - from a desktop, or over "ssh -X", run:  bash scripts/run.sh
  - or run it on a virtual X server:        KORVAL2_XVFB=1 bash scripts/run.sh
    (it runs there unseen; a VNC server or a screenshot of that display
    shows it)
MSG
  exit 1
fi
KORVAL2_BUILD_DIR="$build" KORVAL2_BUILD_TYPE=Release bash "$here/scripts/build.sh" korval2
exe="$here/$build/src/korval2"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting under a virtual X server (xvfb-run, 1920 x 1080)." >&2
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$exe" "$@"
fi
exec "$exe" "$@"
