// SPDX-License-Identifier: GPL-3.0-or-later
// A family of graphs: the default list of five amounts read and the five members' terms,
// colours and labels made (the change's rebuild for each), for a shift of a long term and a
// factor; also the list of twenty amounts. Then the whole "Schar zeichnen": the five members
// made and drawn onto the picture's bitmap at 402 x 432 (solid, and dashed as in the view for
// the colour-blind).
#include "Offscreen.h"
#include "model/GraphFamily.h"
#include "model/PictureRenderer.h"

#include <QGuiApplication>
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

void DrawFamily(benchmark::State& state, TGraphPalette palette) {
    const QString f = QStringLiteral("2*sin(x)^3-abs(x)/(1+x^2)");
    const TChangeKind kind = TChangeKind::NachRechts;
    QImage image(kPictureDesignSize, QImage::Format_RGB32);
    TCanvas canvas(&image);
    TFrame frame;
    TCanvasSurface surface(canvas, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.DrawFrame(image.width(), image.height());
    const TGraphLook look = CycleLook(palette, 1);
    for (auto _ : state) {
        const TFamilyAmounts amounts = ParseFamilyAmounts(kind, DefaultFamilyAmountsText(kind));
        if (!amounts.Ok) std::abort();
        for (const TFamilyMember& m : FamilyMembers(kind, amounts.Amounts, f, QString(), look.Color))
            if (!renderer.DrawGraph(
                    TPictureGraph{m.Term, m.Color, TPenMode::pmCopy, 3, m.Label, look.Dash}))
                std::abort();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DrawFive(benchmark::State& state) {
    DrawFamily(state, TGraphPalette::Normal);
}

void BM_DrawFiveDashed(benchmark::State& state) {
    DrawFamily(state, TGraphPalette::ColorBlind);
}

} // namespace

BENCHMARK(BM_DrawFive)->Name("Family/Draw/5/402x432")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFiveDashed)->Name("Family/Draw/5/402x432/dashed")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveShifted)->Name("Family/Terms/5/NachRechts")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiveStretched)->Name("Family/Terms/5/XStrecken")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyShifted)->Name("Family/Terms/20/NachRechts")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    UseQuietOffscreenPlatform();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
