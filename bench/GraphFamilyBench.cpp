// SPDX-License-Identifier: GPL-3.0-or-later
// A family of graphs: the default list of five amounts read and the five members' terms,
// colours and labels made (the change's rebuild for each), for a shift of a long term and a
// factor; also the list of twenty amounts. The drawing of the members is the picture's.
#include "model/GraphFamily.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void Family(benchmark::State& state, TChangeKind kind, const QString& text) {
    const QString f = QStringLiteral("2*sin(x)^3-abs(x)/(1+x^2)");
    for (auto _ : state) {
        const TFamilyAmounts amounts = ParseFamilyAmounts(kind, text);
        if (!amounts.Ok) std::abort();
        const std::vector<TFamilyMember> members =
            FamilyMembers(kind, amounts.Amounts, f, QString(), clRed);
        benchmark::DoNotOptimize(members.data());
    }
}

void BM_FiveShifted(benchmark::State& state) {
    Family(state, TChangeKind::NachRechts, DefaultFamilyAmountsText(TChangeKind::NachRechts));
}

void BM_FiveStretched(benchmark::State& state) {
    Family(state, TChangeKind::XStrecken, DefaultFamilyAmountsText(TChangeKind::XStrecken));
}

void BM_TwentyShifted(benchmark::State& state) {
    Family(state, TChangeKind::NachRechts, QStringLiteral("1,25;").repeated(kMaxFamilyMembers));
}

} // namespace

BENCHMARK(BM_FiveShifted)->Name("Family/Terms/5/NachRechts")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiveStretched)->Name("Family/Terms/5/XStrecken")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyShifted)->Name("Family/Terms/20/NachRechts")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
