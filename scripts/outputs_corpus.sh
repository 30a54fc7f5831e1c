#!/usr/bin/env bash
# Makes sheets from seeds and sends each to every output of the program
# (the sheet window, the printer's page and the page printed into a file,
# the print view, both PDF exports, the copied WMF picture, the DXF), reads
# every output back with an outside reader and compares it element by
# element with the screen (the test program tests/test_outputs_corpus, see
# tests/outputs_corpus/). Prints one line per difference that the outputs'
# own rules (tests/outputs_corpus/output_rules.txt) do not give, then
# "N sheets, M elements, K differences"; the run fails when K is not 0.
#
#   --seed S     the first sheet's seed (the next ones count up); default 1
#   --sheets N   sheets to make (20)
#   --jobs J     programs side by side, each on its own run of seeds (1)
#   --rules      also print the differences the rules give
#   --keep DIR   keep every output's picture and file there
#   --build DIR  the build to use ($KORVAL2_BUILD_DIR or ./build); it is
#                brought up to date first
set -euo pipefail
cd "$(dirname "$0")/.."

seed=1 sheets=20 jobs=1 rules=0 keep=""
build=${KORVAL2_BUILD_DIR:-build}
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --sheets) sheets=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --rules) rules=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$seed" "$sheets" "$jobs"; do
  case $n in ''|*[!0-9]*) echo "not a number: $n" >&2; exit 2 ;; esac
done
[ "$jobs" -ge 1 ] || jobs=1

log_build=$(mktemp)
if ! KORVAL2_BUILD_DIR=$build bash scripts/build.sh test_outputs_corpus >"$log_build" 2>&1; then
  tail -n 40 "$log_build" >&2
  rm -f "$log_build"
  exit 1
fi
rm -f "$log_build"
program=$(cd "$build" && pwd)/tests/test_outputs_corpus
[ -z "$keep" ] || { mkdir -p "$keep"; keep=$(cd "$keep" && pwd); }

out=$(mktemp -d /tmp/korval2-corpus-XXXXXX)
trap 'rm -rf "$out"' EXIT
per=$(( (sheets + jobs - 1) / jobs ))
pids=()
first=$seed left=$sheets k=0
while [ "$left" -gt 0 ]; do
  n=$(( left < per ? left : per ))
  echo "$first $n" >"$out/shard$k.seeds"
  ( env QT_QPA_PLATFORM=offscreen KORVAL2_CORPUS_SEED=$first KORVAL2_CORPUS_SHEETS=$n \
      ${keep:+KORVAL2_KEEP_PICTURES=$keep} \
      "$program" --gtest_filter=OutputsCorpus.EveryOutputShowsEachElementAsTheScreenDoes >"$out/shard$k.log" 2>&1 ||
      true ) &
  pids+=($!)
  first=$((first + n)) left=$((left - n)) k=$((k + 1))
done
for p in "${pids[@]}"; do wait "$p" || true; done

total_sheets=0 total_elements=0 total_differences=0
for ((i = 0; i < k; i++)); do
  log=$out/shard$i.log
  read -r from count <"$out/shard$i.seeds"
  grep '^DIFFERENCE ' "$log" | sed 's/^DIFFERENCE //' || true
  [ "$rules" = 1 ] && { grep '^RULE ' "$log" || true; }
  last=$(grep -E '^[0-9]+ sheets, [0-9]+ elements, [0-9]+ differences$' "$log" | tail -n 1 || true)
  if [ -z "$last" ]; then
    echo "seeds $from to $((from + count - 1)): the program ended before its count (a crash?); its log:"
    tail -n 20 "$log" | sed 's/^/  /'
    total_sheets=$((total_sheets + count)) total_differences=$((total_differences + 1))
    continue
  fi
  set -- $last
  total_sheets=$((total_sheets + $1)) total_elements=$((total_elements + $3)) total_differences=$((total_differences + $5))
done
echo "$total_sheets sheets, $total_elements elements, $total_differences differences"
[ "$total_differences" = 0 ]
