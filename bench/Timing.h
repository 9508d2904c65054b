// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wall-clock figures of the window benches: milliseconds and median/min/max of a run.

#include <algorithm>
#include <chrono>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats {
    double median, min, max;
};

inline Stats Summary(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}
