#!/usr/bin/env bash
# Plays random sequences of user steps through the program's real windows
# (the test program tests/test_sequences, see tests/sequences/sequences.h)
# and checks the program after every step. A failing sequence is shrunk to
# the fewest steps that still fail and written as a list that --replay plays
# again. The last line reads "N sequences, M steps, K failures"; the run
# fails when K is not 0. Failures of the faults the program is known to have
# (tests/sequences/known_faults.cpp) are told and counted apart.
#
#   --seed S       the first sequence's seed (the next ones count up from it);
#                  default a fresh one
#   --steps N      play N steps in all (300 when neither this nor --minutes)
#   --minutes M    play for M minutes
#   --length L     steps per sequence (60)
#   --x11          under Xvfb with openbox (display --display D, default the
#                  first free one from 90) instead of offscreen
#   --replay FILE  play a list of steps again (and shrink it when it fails)
#   --shrink-known shrink the sequences of known faults too
#   --out DIR      keep the lists and the log there (default a new folder)
#   --build DIR    the build to use ($KORVAL2_BUILD_DIR or ./build); it is
#                  brought up to date first. A sanitizer build (see
#                  scripts/test.sh) adds the sanitizers' reports to the checks.
#
# KORVAL2_SEQUENCES_HANG sets the seconds a step may take before it counts
# as a hang (120); KORVAL2_SEQUENCES_CRASH_AT=<verb> makes the program crash
# at the first step of that verb, to try the handling of crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

seed="" steps="" minutes="" length=60 x11=0 replay="" shrink_known=0 out="" display=""
build=${KORVAL2_BUILD_DIR:-build}
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --steps) steps=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --length) length=$2; shift 2 ;;
    --x11) x11=1; shift ;;
    --display) display=$2; shift 2 ;;
    --replay) replay=$2; shift 2 ;;
    --shrink-known) shrink_known=1; shift ;;
    --out) out=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$length" ${seed:+"$seed"} ${steps:+"$steps"} ${minutes:+"$minutes"} ${display:+"$display"}; do
  case $n in ''|*[!0-9]*) echo "not a number: $n" >&2; exit 2 ;; esac
done
[ -n "$seed" ] || seed=$(( $(od -An -N4 -tu4 /dev/urandom) % 1000000000 + 1 ))
[ -n "$steps$minutes$replay" ] || steps=300
if [ -n "$replay" ]; then
  [ -f "$replay" ] || { echo "no such file: $replay" >&2; exit 2; }
  replay=$(cd "$(dirname "$replay")" && pwd)/$(basename "$replay")
fi

# The program, up to date.
log_build=$(mktemp)
if ! KORVAL2_BUILD_DIR=$build bash scripts/build.sh test_sequences >"$log_build" 2>&1; then
  tail -n 40 "$log_build" >&2
  rm -f "$log_build"
  exit 1
fi
rm -f "$log_build"
program=$(cd "$build" && pwd)/tests/test_sequences

out=${out:-$(mktemp -d /tmp/korval2-sequences-XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
: > "$out/log"
echo "sequences from seed $seed; lists and log in $out"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
if [ "$x11" = 1 ]; then
  for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh)" >&2; exit 1; }
  done
  if [ -z "$display" ]; then
    display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  fi
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X$display" ] || { echo "Xvfb :$display did not start" >&2; exit 1; }
  DISPLAY=":$display" openbox >"$out/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=offscreen
fi
# In a sanitizer build the leak check at exit is the test suite's, with its
# suppressions of the system libraries' own allocations.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/sanitizers/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export KORVAL2_SEQUENCES_OUT=$out KORVAL2_SEQUENCES_PROGRESS=$out/progress.steps
[ "$shrink_known" = 1 ] && export KORVAL2_SEQUENCES_SHRINK_KNOWN=1

# The test program's entry for this script, its own noise left out.
run() {
  set +e
  "$program" --gtest_also_run_disabled_tests --gtest_filter=Sequences.DISABLED_FromTheScript 2>&1 |
    grep -v -e '^This plugin does not support' -e '^\[' -e '^Note: Google Test' -e '^$' -e 'not accepted by receiving widget'
  local status=${PIPESTATUS[0]}
  set -e
  return "$status"
}

if [ -n "$replay" ]; then
  rm -f "$out/result"
  KORVAL2_SEQUENCES_REPLAY=$replay run || true
  n=$(grep -cv -e '^#' -e '^[[:space:]]*$' "$replay" || true)
  if [ ! -f "$out/result" ]; then
    echo "the program ended during the steps (a crash or a sanitizer's report above)"
    echo "1 sequences, $n steps, 1 failures"
    exit 1
  fi
  failed=0
  [ "$(cat "$out/result")" = ok ] || failed=1
  echo "1 sequences, $n steps, $failed failures"
  exit "$failed"
fi

# Sequences until the steps or the minutes are spent. A sequence that ends
# the process (a crash, a sanitizer's report, a hang) is shrunk by playing
# its steps in processes of their own, and the run goes on with the next seed.
deadline=""
[ -n "$minutes" ] && deadline=$(( $(date +%s) + minutes * 60 ))
next=$seed
while :; do
  played=$(awk '{s += $2} END {print s + 0}' "$out/log")
  left=""
  if [ -n "$steps" ]; then
    left=$((steps - played))
    [ "$left" -gt 0 ] || break
  fi
  seconds=""
  if [ -n "$deadline" ]; then
    seconds=$((deadline - $(date +%s)))
    [ "$seconds" -gt 0 ] || break
  fi
  rm -f "$out/current"
  if KORVAL2_SEQUENCES_SEED=$next KORVAL2_SEQUENCES_STEPS=${left:-0} KORVAL2_SEQUENCES_SECONDS=${seconds:-0} \
      KORVAL2_SEQUENCES_LENGTH=$length run; then
    break
  fi
  # The process ended inside a sequence, or after them (a leak report at
  # its end), or did not start.
  if [ ! -f "$out/current" ]; then
    [ -s "$out/log" ] || { echo "the test program did not start" >&2; exit 1; }
    echo "the test program ended badly after its sequences (a sanitizer's report at its end, above)"
    echo "(end) 0 failure exit" >> "$out/log"
    break
  fi
  crashed=$(cat "$out/current")
  cp "$out/progress.steps" "$out/crash-seed$crashed.played"
  n=$(wc -l < "$out/crash-seed$crashed.played")
  echo "seed$crashed $n crash" >> "$out/log"
  echo "CRASH seed$crashed after $n steps; shrinking it in processes of their own"
  KORVAL2_SEQUENCES_SHRINK_CRASH=$out/crash-seed$crashed.played KORVAL2_SEQUENCES_NAME=crash-seed$crashed run || true
  next=$((crashed + 1))
done

known=$(grep -o -e ' known [^ ]*' -e ' +[^ ]*' "$out/log" | sed 's/^ known /+/' | sort | uniq -c |
  awk '{printf "%s%s x%d", (NR > 1 ? ", " : ""), substr($2, 2), $1}' || true)
[ -n "$known" ] && echo "known faults met (not counted): $known"
read -r sequences total failures < <(awk '{if ($1 != "(end)") n++; s += $2; if ($3 == "failure" || $3 == "crash") f++}
  END {print n + 0, s + 0, f + 0}' "$out/log")
echo "$sequences sequences, $total steps, $failures failures"
[ "$failures" -eq 0 ]
