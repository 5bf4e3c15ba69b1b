#pragma once
// Marks the measured work of a benchmark for callgrind, whose instruction counts are the
// stable speed figure on a shared machine. Run for example
//   valgrind --tool=callgrind --collect-atstart=no build/bench/bench_app_render
//     --benchmark_filter=TwoLayers/100 --benchmark_min_time=0.01
// and divide the reported instructions by the number of measured regions, which the program
// prints on leaving when QOR3_COUNT_MEASURED is set (the benchmark library may run a loop more
// than once, so its iteration count is not that number). scripts/bench-instructions.sh does
// all of this. Without valgrind's headers the marks only count.
#include <cstdio>
#include <cstdlib>

struct MeasuredRegions {
  long count = 0;
  ~MeasuredRegions() {
    if (std::getenv("QOR3_COUNT_MEASURED")) std::fprintf(stderr, "measured regions: %ld\n", count);
  }
};
inline MeasuredRegions measuredRegions;

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QOR3_MEASURE_BEGIN() \
  do {                         \
    ++measuredRegions.count;   \
    CALLGRIND_TOGGLE_COLLECT;  \
  } while (false)
#define QOR3_MEASURE_END() CALLGRIND_TOGGLE_COLLECT
// Inside one measured region: leaves out work between the two marks, counting no new region.
#define QOR3_MEASURE_PAUSE() CALLGRIND_TOGGLE_COLLECT
#define QOR3_MEASURE_RESUME() CALLGRIND_TOGGLE_COLLECT
#else
#define QOR3_MEASURE_BEGIN() ((void)++measuredRegions.count)
#define QOR3_MEASURE_END() ((void)0)
#define QOR3_MEASURE_PAUSE() ((void)0)
#define QOR3_MEASURE_RESUME() ((void)0)
#endif
