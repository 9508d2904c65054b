// SPDX-License-Identifier: GPL-3.0-or-later
// "Beamer-Darstellung" switched on and off with 50 graphs drawn (offscreen, ratio 1): the
// picture's look changed and the picture repainted, at the design size 402 x 432 and at
// 1600 x 900. Prints medians and the spread; no target is asserted.

#include "OffscreenScreen.h"
#include "PlotWindowSize.h"
#include "Timing.h"
#include "model/PictureRenderer.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

// 50 graphs as a lesson draws them, width 3 in the colour cycle, every tenth the thin blue f.
TDisplayList Lesson() {
    const char* const shapes[] = {"(x-%1)^3-(x-%1)", "2*SIN(x+%1)", "1/(x-%1)", "SQRT(x+%1)",
                                  "ABS(x-%1)-2"};
    const TColor cycle[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack};
    TDisplayList list;
    for (int i = 0; i < 50; ++i) {
        const bool thin = i % 10 == 0;
        list.Graphs.push_back(
            {QString::fromLatin1(shapes[i % 5]).arg(QString::number((i % 41) / 10.0 - 2)),
             thin ? clBlue : cycle[i % 5], TPenMode::pmCopy, thin ? 1 : 3});
    }
    return list;
}

void Switch(int width, int height) {
    TSessionModel session;
    TFormKS form(session);
    FormKS = &form;
    TImage* image = ShowWithPictureSize(form, width, height);
    form.ShowDisplayList(Lesson());
    image->repaint();
    for (bool on : {true, false}) {
        std::vector<double> v;
        for (int run = 0; run < 15; ++run) {
            form.SetPictureStyle(on ? TRenderStyle{} : ProjectorStyle());
            image->repaint();
            const auto t0 = Clock::now();
            form.SetPictureStyle(on ? ProjectorStyle() : TRenderStyle{});
            image->repaint();
            v.push_back(Ms(Clock::now() - t0));
        }
        const Stats s = Summary(v);
        std::printf("%4d x %4d: projector view switched %-3s with 50 graphs  median %7.3f ms "
                    "(min %7.3f, max %7.3f)\n",
                    form.PictureSize().width(), form.PictureSize().height(), on ? "on" : "off",
                    s.median, s.min, s.max);
    }
    FormKS = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const TOffscreenScreen screen(1920 + 200, 1080 + 200, 1.0, TRatio::ScaleFactor);
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] {
        Switch(402, 432);
        Switch(1600, 900);
    })
               ? 0
               : 1;
}
