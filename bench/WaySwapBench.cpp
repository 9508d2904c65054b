// SPDX-License-Identifier: GPL-3.0-or-later
// "Reihenfolge tauschen" in the window "Weg der Änderungen" at the picture's design size
// 402 x 432: the swapped way, its verdict on the frame, the dashed overlay set and the picture
// repainted, for a way of six steps from f = x^3-2*x+sin(x) with ten graphs drawn.
// Offscreen; prints the median and the spread; no target is asserted (the goal is 5 ms).

#include "BenchApplication.h"
#include "Timing.h"
#include "features/Way.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    TBenchApplication app(argc, argv);
    TSessionModel sessionModel;
    if (!Guarded([&] { OpenProgramWindows(sessionModel); })) return 1;
    FormMain->show();
    QApplication::processEvents();
    TImage* image = FormKS->findChild<TImage*>(QStringLiteral("Image1"));
    if (!image || !WayFeature()) return 1;
    using K = TChangeKind;
    Guarded([&] {
        TChangeWay way(QStringLiteral("x^3-2*x+sin(x)"));
        for (const TWayStep& s : std::vector<TWayStep>{{K::NachRechts, 2, {}},
                                                       {K::YStrecken, 3, {}},
                                                       {K::NachOben, 1, {}},
                                                       {K::XStauchen, 2.5f, {}},
                                                       {K::SpiegelnXAchse, 0, {}},
                                                       {K::NachLinks, 0.75f, {}}})
            way.Append(s);
        for (int k = 0; k < 10; ++k)
            FormKS->DrawGraph(TPictureGraph{way.TermAt(k % 7), clRed, TPenMode::pmCopy, 3});
        sessionModel.SetF(way.LastTerm());
        sessionModel.SetWay(way);
        WayFeature()->ShowWindow(true);
    });
    QApplication::processEvents();

    std::vector<double> ms;
    int swapped = 0;
    for (int run = 0; run < 300; ++run) {
        const auto t0 = Clock::now();
        Guarded([&] { swapped += WayFeature()->SwapSteps(run % 5); });
        image->repaint(); // the paint event now, the overlay included
        ms.push_back(Ms(Clock::now() - t0));
    }
    if (swapped != 300 || !FormKS->isVisible()) return 1;
    const Stats s = Summary(ms);
    std::printf("Reihenfolge tauschen and the redraw (picture %dx%d, 6 steps, 10 graphs): median "
                "%.3f ms, min %.3f ms, max %.3f ms over %zu swaps (goal <= 5 ms)\n",
                image->BitmapWidth(), image->BitmapHeight(), s.median, s.min, s.max, ms.size());
    Guarded([] { WayFeature()->ShowWindow(false); });
    CloseProgramWindows();
    return 0;
}
