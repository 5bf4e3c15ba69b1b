#pragma once
// Marks the measured work of a benchmark for callgrind, whose instruction counts are the
// stable speed figure on a shared machine. Run for example
//   valgrind --tool=callgrind --collect-atstart=no build/bench/bench_app_render
//     --benchmark_filter=TwoLayers/100 --benchmark_min_time=0.01
// and divide the reported instructions by the iterations the benchmark prints. Without
// valgrind's headers the marks compile to nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QOR3_MEASURE_BEGIN() CALLGRIND_TOGGLE_COLLECT
#define QOR3_MEASURE_END() CALLGRIND_TOGGLE_COLLECT
#else
#define QOR3_MEASURE_BEGIN() ((void)0)
#define QOR3_MEASURE_END() ((void)0)
#endif
