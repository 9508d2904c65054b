// SPDX-License-Identifier: GPL-3.0-or-later
// The whole search for special points: a polynomial of degree 5 on the default frame
// -5 ... 5 (goal: at most 1 ms), and for comparison a term with poles and an oscillating one.

#include "engine/TTBaum.h"
#include "model/SpecialPoints.h"

#include <benchmark/benchmark.h>

namespace {

void Search(benchmark::State& state, const char* term) {
    TTBaum tree(term);
    std::size_t points = 0;
    for (auto _ : state) {
        const TSpecialPoints found = FindSpecialPoints(tree, -5, 5);
        points = found.Points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}

BENCHMARK_CAPTURE(Search, polynomial_degree_5, "0.05*x^5-0.8*x^3+2*x^2+x-1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, tan, "tan(x)")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, sin_of_one_over_x, "sin(1/x)")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
