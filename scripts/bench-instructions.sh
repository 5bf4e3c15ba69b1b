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
  # csv rows: name,iterations,...
  row=$(QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
          --callgrind-out-file="$out" "$program" --benchmark_filter="$filter" \
          --benchmark_min_time=0.000001 --benchmark_format=csv 2>/dev/null | grep '^"BM_' | tail -1)
  name=$(cut -d, -f1 <<<"$row" | tr -d '"')
  iterations=$(cut -d, -f2 <<<"$row")
  total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  awk -v name="$name" -v t="$total" -v n="$iterations" \
    'BEGIN { printf "%-32s %8.2f M instructions per iteration (%d iterations)\n", name, t / n / 1e6, n }'
done
