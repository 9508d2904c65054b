// SPDX-License-Identifier: GPL-3.0-or-later
// The way of the changes with ten steps: its lines (every step by the function before and by
// f₀, its concrete term and its rule) and the way in one formula (goal: at most 1 ms together),
// for ten steps that give one formula and for ten with |f| and a second function.

#include "model/ChangeWay.h"

#include <benchmark/benchmark.h>

namespace {

using K = TChangeKind;

void Build(benchmark::State& state, std::vector<TWayStep> steps) {
    for (auto _ : state) {
        TChangeWay way(QStringLiteral("x^3-2*x+sin(x)"));
        for (const TWayStep& s : steps)
            way.Append(s);
        const std::vector<TWayStepView> views = way.StepViews();
        const TWayFormula formula = way.Formula();
        benchmark::DoNotOptimize(views.data());
        benchmark::DoNotOptimize(formula.Text.data());
    }
}

BENCHMARK_CAPTURE(Build, ten_steps_one_formula,
                  std::vector<TWayStep>{{K::NachRechts, 2, {}},
                                        {K::YStrecken, 3, {}},
                                        {K::NachOben, 1, {}},
                                        {K::XStauchen, 2.5f, {}},
                                        {K::SpiegelnXAchse, 0, {}},
                                        {K::NachLinks, 0.75f, {}},
                                        {K::YStauchen, 0.5f, {}},
                                        {K::SpiegelnYAchse, 0, {}},
                                        {K::XStrecken, 0.3f, {}},
                                        {K::NachUnten, 4.2f, {}}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Build, ten_steps_nested,
                  std::vector<TWayStep>{{K::NachRechts, 2, {}},
                                        {K::Betrag, 0, {}},
                                        {K::NachOben, 1, {}},
                                        {K::Produkt, 0, QStringLiteral("sin(x)")},
                                        {K::SpiegelnXAchse, 0, {}},
                                        {K::RechtsDoppelt, 0, {}},
                                        {K::YStauchen, 0.5f, {}},
                                        {K::Summe, 0, QStringLiteral("x")},
                                        {K::XStrecken, 0.3f, {}},
                                        {K::NachUnten, 4.2f, {}}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
