// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate-system window's drawing: DrawAxes followed by five DrawGraph calls at the
// design size 402 x 432 and at 1920 x 1080, and the cost of one mouse move while the zoom
// band is dragged (the handler alone, and with the picture's repaint). Offscreen; prints
// the median and the spread of the runs; no target is asserted.

#include "OffscreenScreen.h"
#include "program/ProgramWindows.h"
#include "PlotWindowSize.h"
#include "Timing.h"
#include "fields/TTermEdit.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char* const kTerms[] = {"x^3-x", "2*sin(3*x)", "1/x", "sqrt(x+4)", "(x+1)*(x-1)*(x-3)/4"};

void BenchSize(int width, int height) {
    TSessionModel sessionModel;
    TFormKS form(sessionModel);
    FormKS = &form;
    form.resize(89 + width, height);
    TImage* image = ShowWithPictureSize(form, width, height);
    if (!image) {
        std::fprintf(stderr, "the plot has no picture\n");
        FormKS = nullptr;
        return;
    }
    const int w = image->width(), h = image->height();

    std::vector<std::unique_ptr<TTermEdit>> edits;
    for (const char* t : kTerms) {
        edits.push_back(std::make_unique<TTermEdit>());
        edits.back()->SetText(QString::fromLatin1(t));
    }
    const TColor colors[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack};

    std::vector<double> frame;
    for (int run = 0; run < 200; ++run) {
        const auto t0 = Clock::now();
        form.DrawAxes();
        for (std::size_t i = 0; i < edits.size(); ++i)
            form.DrawGraph(edits[i].get(), colors[i], TPenMode::pmCopy, 3);
        image->Bitmap(); // finish the painting
        frame.push_back(Ms(Clock::now() - t0));
    }
    const Stats f = Summary(frame);
    std::printf("DrawAxes + 5 DrawGraph at %4d x %4d: median %.3f ms (min %.3f, max %.3f)\n", w, h,
                f.median, f.min, f.max);

    // A band from near the top-left corner following the pointer over most of the picture.
    auto moves = [&](bool repaint) {
        constexpr int kMoves = 2000;
        form.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
        const auto t0 = Clock::now();
        for (int i = 0; i < kMoves; ++i) {
            const int x = w / 2 + (i * 7) % (w / 2 - 10), y = h / 2 + (i * 5) % (h / 2 - 10);
            form.Image1MouseMove(Qt::NoModifier, x, y);
            // The picture repaints what changed, as the event loop does between moves.
            if (repaint) QApplication::processEvents();
        }
        const double us = Ms(Clock::now() - t0) * 1000 / kMoves;
        form.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10); // on the press column: no zoom
        return us;
    };
    std::vector<double> plain, painted;
    for (int run = 0; run < 5; ++run) {
        plain.push_back(moves(false));
        painted.push_back(moves(true));
    }
    const Stats m = Summary(plain), p = Summary(painted);
    std::printf("zoom band mouse move at %4d x %4d: median %.2f us (min %.2f, max %.2f); "
                "with repaint %.2f us\n",
                w, h, m.median, m.min, m.max, p.median);
    FormKS = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // A screen as large as the larger picture: the picture's bitmap never outgrows the screens.
    const TOffscreenScreen screen(1920 + 200, 1080 + 100);
    TApplication app(argc, argv);
    InstallFontSubstitutions();
    app.setQuitOnLastWindowClosed(false);
    return Guarded([] {
        BenchSize(402, 432);
        BenchSize(1920, 1080);
    })
               ? 0
               : 1;
}
