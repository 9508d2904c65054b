// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the term engine against the same terms written as plain C++, the cost of SetTerm,
// and the figures of the robustness limits (stack use of the deepest accepted term, time of
// huge terms and of huge integral exponents). Prints a summary after the benchmark table.
#include "StackProbe.h"
#include "engine/TTBaum.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Points = 1001; // x from -5 to 5 in steps of 0.01

const std::vector<double>& Xs() {
    static const std::vector<double> xs = [] {
        std::vector<double> v;
        for (int i = 0; i < Points; ++i)
            v.push_back(-5 + i * 0.01);
        return v;
    }();
    return xs;
}

struct TTermCase {
    const char* Name;
    const char* Text;
    double (*Native)(double);
};

double NativeT1(double x) {
    return x * x * x - x;
}
double NativeT2(double x) {
    return std::sin(x) * std::exp(-(x * x)) + 2;
}
double NativeT3(double x) {
    return (x - 2) * (x - 2) * (x - 2) - (x - 2) + std::fabs(x);
}
double NativeT4(double x) {
    return std::sqrt(x * x - 1) / (x + 0.5);
}

const TTermCase Terms[] = {
    {"T1", "x^3-x", NativeT1},
    {"T2", "sin(x)*exp(-x^2)+2", NativeT2},
    {"T3", "(x-2)^3-(x-2)+abs(x)", NativeT3},
    {"T4", "sqrt(x^2-1)/(x+0.5)", NativeT4},
};

void BM_Engine(benchmark::State& state, const TTermCase* term) {
    TTBaum tree(term->Text);
    const std::vector<double>& xs = Xs();
    for (auto _ : state) {
        for (double x : xs)
            benchmark::DoNotOptimize(tree.Evaluate(x));
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

void BM_Native(benchmark::State& state, const TTermCase* term) {
    const std::vector<double>& xs = Xs();
    double (*const f)(double) = term->Native;
    for (auto _ : state) {
        for (double x : xs)
            benchmark::DoNotOptimize(f(x));
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

void BM_SetTerm(benchmark::State& state, const char* text) {
    TTBaum tree;
    for (auto _ : state) {
        tree.SetTerm(text);
        benchmark::DoNotOptimize(tree.Root());
    }
}

// The engine and the native code are each run this often, and the summary compares the fastest
// runs: on a machine shared with other work a run is only ever slowed down, never sped up, so
// the fastest run is the best estimate of the code's own time.
constexpr int Repetitions = 7;

// Keeps the fastest time per iteration of every benchmark for the summary. Of a repeated
// benchmark the table shows only mean, median and spread.
class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    TSummaryReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double ns = run.GetAdjustedRealTime() *
                                  benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit);
                const auto [entry, added] = Nanoseconds.emplace(run.run_name.function_name, ns);
                if (!added) entry->second = std::min(entry->second, ns);
            }
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    std::map<std::string, double> Nanoseconds;
};

// ---------------------------------------------------------------------------------------------
// Terms for the stack and size figures (the stack is measured with StackUsedBy).

std::string Repeat(const std::string& s, std::size_t n) {
    std::string result;
    result.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        result += s;
    return result;
}

template <class F> double Milliseconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void PrintRobustnessFigures() {
    const int n = TTBaum::MaxNesting;
    const std::pair<const char*, std::string> deepest[] = {
        {"(", Repeat("(", n) + "x" + Repeat(")", n)},
        {"sin(", Repeat("sin(", n) + "x" + Repeat(")", n)},
        {"x-(", Repeat("x-(", n) + "x" + Repeat(")", n)},
        {"1^-(", Repeat("1^-(", n) + "x" + Repeat(")", n)},
        {"abs(-", Repeat("abs(-", n) + "x" + Repeat(")", n)},
    };
    std::printf("\nStack (thread of 1 MiB, bytes written, including the thread start):\n");
    const std::size_t baseline = StackUsedBy(1u << 20, [] { TTBaum tree("x"); });
    std::printf("  %-8s %8zu bytes\n", "x", baseline);
    for (const auto& entry : deepest) {
        const char* name = entry.first;
        const std::string& text = entry.second;
        const std::size_t used = StackUsedBy(1u << 20, [&] {
            TTBaum tree(text);
            benchmark::DoNotOptimize(tree.Evaluate(0.5));
            tree.SetTerm(text + "+"); // fails at the very end: the whole depth unwinds
        });
        std::printf("  %-8s x %d: %8zu bytes (%.0f per level)\n", name, n, used,
                    double(used - baseline) / n);
    }

    std::printf("\nHuge terms (ms for SetTerm / one Evaluate / destruction):\n");
    const std::size_t chain = 1000000;
    const std::pair<const char*, std::string> huge[] = {
        {"x+x+...+x, 10^6 terms", Repeat("x+", chain - 1) + "x"},
        {"x*x*...*x, 10^6 terms", Repeat("x*", chain - 1) + "x"},
        {"x^x^...^x, 10^6 terms", Repeat("x^", chain - 1) + "x"},
        {"(((...x...))), 10^6 deep (refused)", Repeat("(", chain) + "x" + Repeat(")", chain)},
        {"1 MB of blanks", std::string(1u << 20, ' ')},
        {"sin(x)*... 1 MB", Repeat("sin(x)*", (1u << 20) / 7) + "1"},
    };
    for (const auto& entry : huge) {
        const char* name = entry.first;
        const std::string& text = entry.second;
        auto* tree = new TTBaum;
        const double parse = Milliseconds([&] { tree->SetTerm(text); });
        const double eval = Milliseconds([&] { benchmark::DoNotOptimize(tree->Evaluate(1)); });
        const double destroy = Milliseconds([&] { delete tree; });
        std::printf("  %-36s %8.2f %8.2f %8.2f\n", name, parse, eval, destroy);
    }

    TTBaum power("x^2000000000");
    double sum = 0;
    const double ms = Milliseconds([&] {
        for (int i = 0; i < 200; ++i)
            sum += power.Evaluate(1 + (i - 100) * 1e-11);
    });
    benchmark::DoNotOptimize(sum);
    std::printf("\n'x^2000000000' at 200 points near 1: %.3f ms\n", ms);
    TTBaum literal;
    const double lit = Milliseconds([&] { literal.SetTerm("1E-999999999"); });
    std::printf("SetTerm('1E-999999999'): %.3f ms\n", lit);
}

} // namespace

int main(int argc, char** argv) {
    for (const TTermCase& term : Terms) {
        for (benchmark::internal::Benchmark* b :
             {benchmark::RegisterBenchmark((std::string("Engine/") + term.Name).c_str(), BM_Engine,
                                           &term),
              benchmark::RegisterBenchmark((std::string("Native/") + term.Name).c_str(), BM_Native,
                                           &term)})
            b->Repetitions(Repetitions)->MinTime(0.1);
    }
    benchmark::RegisterBenchmark("SetTerm/T2", BM_SetTerm, Terms[1].Text);
    benchmark::RegisterBenchmark("SetTerm/T1", BM_SetTerm, Terms[0].Text);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nns per Evaluate over x in [-5, 5] (%d points), fastest of %d runs each; ratio = "
                "engine / native:\n",
                Points, Repetitions);
    std::printf("  %-4s %-24s %9s %9s %7s\n", "", "term", "engine", "native", "ratio");
    for (const TTermCase& term : Terms) {
        const auto engine = reporter.Nanoseconds.find(std::string("Engine/") + term.Name);
        const auto native = reporter.Nanoseconds.find(std::string("Native/") + term.Name);
        if (engine == reporter.Nanoseconds.end() || native == reporter.Nanoseconds.end()) continue;
        const double e = engine->second / Points, n = native->second / Points;
        std::printf("  %-4s %-24s %9.2f %9.2f %6.2fx\n", term.Name, term.Text, e, n, e / n);
    }
    const auto parse = reporter.Nanoseconds.find("SetTerm/T2");
    if (parse != reporter.Nanoseconds.end())
        std::printf("SetTerm('%s'): %.3f us\n", Terms[1].Text, parse->second / 1000);

    PrintRobustnessFigures();
    return 0;
}
