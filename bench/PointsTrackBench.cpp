// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the amount scroll bar at the picture's design size 402 x 432: the rebuild of g
// and the picture's repaint, with "Besondere Punkte" and "Punkte verfolgen" off (the first
// version) and on (special points, arrows, the rule in words and the trace cross under the
// mouse), for f of degree 5 and "Verschieben nach rechts". Offscreen; prints the median and
// the spread; no target is asserted (the goal is 2 ms a step).

#include "BenchApplication.h"
#include "fields/TTermEdit.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"
#include "program/ProgramWindows.h"
#include "features/Points.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Report(const char* what, std::vector<double> ms, TImage* image) {
    std::sort(ms.begin(), ms.end());
    std::printf("scroll step with %s (picture %dx%d): median %.3f ms, min %.3f ms, max %.3f ms "
                "over %zu steps (target < 2 ms)\n",
                what, image->BitmapWidth(), image->BitmapHeight(), ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
    std::fflush(stdout);
}

std::vector<double> Steps(QScrollBar* bar, TImage* image) {
    std::vector<double> ms;
    for (int run = 0; run < 3; ++run)
        for (int p = 1; p <= 100; ++p) {
            const auto t0 = Clock::now();
            bar->setValue(run % 2 ? 100 - p : p);
            image->repaint(); // the paint event now, overlays included
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    TBenchApplication app(argc, argv);
    TSessionModel sessionModel;
    if (!Guarded([&] { OpenProgramWindows(sessionModel); })) return 1;
    FormMain->show();
    QApplication::processEvents();
    auto* bar = FormMain->findChild<QScrollBar*>(QStringLiteral("SbParameter"));
    auto* f = FormMain->findChild<TTermEdit*>(QStringLiteral("TermEditOriginal"));
    auto* draw = FormMain->findChild<QWidget*>(QStringLiteral("ButtonOriginalfunktionZeichnen"));
    TImage* image = FormKS->findChild<TImage*>(QStringLiteral("Image1"));
    if (!bar || !f || !image || !draw) return 1;
    Guarded([&] {
        f->SetText(QStringLiteral("x^5-5*x^3+4*x"));
        FormAend->SelectChange(TChangeKind::NachRechts);
        FormMain->ButtonOriginalfunktionZeichnenClick();
        FormMain->ButtonNeueFunktionZeichnenClick();
    });
    QApplication::processEvents();

    Report("the point items off", Steps(bar, image), image);
    Guarded([&] {
        Points()->SetShowSpecialPoints(true);
        Points()->SetTrackPoints(true);
        Points()->TraceMouse(QPoint(image->BitmapWidth() / 2 + 20, image->BitmapHeight() / 2));
    });
    QApplication::processEvents();
    Report("special points, arrows, rule and trace on", Steps(bar, image), image);

    // A new f: the special points are searched again at the next paint.
    std::vector<double> ms;
    const char* const terms[] = {"x^5-5*x^3+4*x", "x^5-4*x^3+3*x"};
    for (int run = 0; run < 100; ++run) {
        const auto t0 = Clock::now();
        Guarded([&] {
            f->SetText(QString::fromLatin1(terms[run % 2]));
            FormMain->RebuildNewFunction();
        });
        image->repaint();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    Report("a new f (points searched again), items on", ms, image);
    Guarded([] {
        Points()->SetShowSpecialPoints(false);
        Points()->SetTrackPoints(false);
    });
    CloseProgramWindows();
    return 0;
}
