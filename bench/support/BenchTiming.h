#pragma once
// Clocks and figures the benchmarks that time two pieces of work in turn share.
#include <algorithm>
#include <ctime>
#include <vector>

// This thread's processor time: what a loaded, shared machine lends to other work does not count.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The middle value (the upper middle of an even count).
inline double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}
