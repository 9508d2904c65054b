// SPDX-License-Identifier: GPL-3.0-or-later
// The picture at device pixel ratios of 1 and 2 (each in a process of its own, offscreen, a
// screen of 1920 x 1080 device-independent pixels): the repaint after a graph is drawn (at 2
// it renders the display list at the screen's resolution again), a repaint with nothing
// changed (the kept rendering, whole picture), and one zoom band mouse move with the repaint of
// what it changed. Design size
// 402 x 432 and 1600 x 900. Prints medians and the spread; no target is asserted.

#include "EachRatio.h"
#include "OffscreenScreen.h"
#include "program/ProgramWindows.h"
#include "PlotWindowSize.h"
#include "Timing.h"
#include "fields/TTermEdit.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void BenchSize(double ratio, int width, int height) {
    TSessionModel sessionModel;
    TFormKS form(sessionModel);
    FormKS = &form;
    TImage* image = ShowWithPictureSize(form, width, height);
    if (!image) {
        std::fprintf(stderr, "the plot has no picture\n");
        FormKS = nullptr;
        return;
    }
    const int w = image->width(), h = image->height();

    TTermEdit f, g;
    f.SetText(QStringLiteral("x^3-x"));
    g.SetText(QStringLiteral("2*sin(3*x)"));
    std::vector<double> afterGraph, unchanged;
    for (int run = 0; run < 100; ++run) {
        form.DrawAxes();
        form.DrawGraph(&f, clBlue, TPenMode::pmCopy, 1);
        image->repaint();
        const auto t0 = Clock::now();
        form.DrawGraph(&g, clRed, TPenMode::pmCopy, 3);
        image->repaint(); // paints at once, as the event loop would next
        afterGraph.push_back(Ms(Clock::now() - t0));
        const auto t1 = Clock::now();
        image->repaint();
        unchanged.push_back(Ms(Clock::now() - t1));
    }
    const Stats a = Summary(afterGraph), u = Summary(unchanged);
    std::printf("ratio %.1f, %4d x %4d: DrawGraph + repaint median %.3f ms (min %.3f, max "
                "%.3f); repaint unchanged %.3f ms\n",
                ratio, w, h, a.median, a.min, a.max, u.median);

    // A band from near the top-left corner following the pointer, repainted after each move.
    std::vector<double> moves;
    for (int run = 0; run < 5; ++run) {
        constexpr int kMoves = 500;
        form.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
        const auto t0 = Clock::now();
        for (int i = 0; i < kMoves; ++i) {
            const int x = w / 2 + (i * 7) % (w / 2 - 10), y = h / 2 + (i * 5) % (h / 2 - 10);
            form.Image1MouseMove(Qt::NoModifier, x, y);
            // The picture repaints what changed, as the event loop does between moves.
            QApplication::processEvents();
        }
        moves.push_back(Ms(Clock::now() - t0) * 1000 / kMoves);
        form.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10); // no zoom
    }
    const Stats m = Summary(moves);
    std::printf("ratio %.1f, %4d x %4d: zoom band move with repaint median %.1f us (min %.1f, "
                "max %.1f)\n",
                ratio, w, h, m.median, m.min, m.max);
    FormKS = nullptr;
}

int Run(int argc, char** argv, double ratio) {
    const TOffscreenScreen screen(1920, 1080, ratio, TRatio::ScaleFactor);
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] {
        BenchSize(ratio, 402, 432);
        BenchSize(ratio, 1600, 900);
    })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    return RunAtEachRatio([&](double ratio) { return Run(argc, argv, ratio); });
}
