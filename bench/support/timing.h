/*
 * Helpers for benchmarks: timeEach times repeated calls with a steady clock, percentile picks a
 * rounded-rank value from a sorted copy, and report prints the median and 99th percentile of such
 * timings.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Runs `step` `count` times and keeps each run's time in microseconds.
inline std::vector<double> timeEach(int count, const std::function<void()>& step)
{
    std::vector<double> us;
    us.reserve(std::size_t(count));
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        step();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return us;
}

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The fractional rank is rounded to the nearest index: with 5 values and p 0.5, 0.5 × 4 + 0.5
    // = 2.5 truncates to index 2.
    const auto at = std::size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

inline void report(const char* what, const std::vector<double>& us)
{
    std::printf("%-44s median %9.2f us   p99 %9.2f us   (%zu runs)\n", what, percentile(us, 0.5),
                percentile(us, 0.99), us.size());
}
