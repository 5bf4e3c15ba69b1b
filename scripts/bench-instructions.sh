#!/usr/bin/env bash
# Instructions per iteration of benchmarks, counted by callgrind between the benchmarks' own
# marks (bench/FrameCount.h): stable where wall times on a shared machine are not.
#   scripts/bench-instructions.sh build/bench/bench_app_render 'BM_TwoLayers/100$' ...
set -euo pipefail
program=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for filter in "$@"; do
  log=$(QT_QPA_PLATFORM=offscreen QOR3_COUNT_MEASURED=1 valgrind --tool=callgrind \
          --collect-atstart=no --callgrind-out-file="$out" "$program" --benchmark_filter="$filter" \
          --benchmark_min_time=0.000001 2>&1)
  name=$(grep -m1 '^BM_' <<<"$log" | awk '{print $1}')
  regions=$(sed -n 's/^measured regions: //p' <<<"$log")
  total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  awk -v name="$name" -v t="$total" -v n="$regions" \
    'BEGIN { printf "%-32s %8.2f M instructions per measured region (%d regions)\n", name, t / n / 1e6, n }'
done
