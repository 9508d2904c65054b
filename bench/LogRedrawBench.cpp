// SPDX-License-Identifier: GPL-3.0-or-later
// The log window's "Neu zeichnen" with 100 entries: the five windows are created as the
// program creates them (offscreen), the main window is shown (start-up), 100 entries of
// varied terms are appended as the main window appends them, and the redraw is timed.
// Prints the median and the spread of the runs; no target is asserted.

#include "BenchApplication.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"
#include "program/ProgramWindows.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Terms of the kinds a class draws: polynomials, the sixteen changes applied to them,
// functions with brackets, a few with gaps (division, roots, logarithms).
const char* const kTerms[] = {
    "x^3-x",     "(x-2)^3-(x-2)", "x^3-x + 2",       "1,5 * (x^3-x)", "(0,5*x)^3-(0,5*x)",
    "- (x^3-x)", "abs(x^3-x)",    "abs(x)^3-abs(x)", "x^3-x + (x-1)", "(x^3-x) / (x-1)",
    "sin(x)",    "2*cos(3*x)+1",  "sqrt(x+4)",       "ln(x)",         "1/x",
    "exp(-x^2)", "x^2-4*x+3",     "int(x)",          "tan(x)",        "(x+1)*(x-1)*(x-3)/4",
};

} // namespace

int main(int argc, char** argv) {
    TBenchApplication app(argc, argv);
    TSessionModel sessionModel;
    if (!Guarded([&] { OpenProgramWindows(sessionModel); })) return 1;
    FormMain->show();
    QApplication::processEvents();

    constexpr int kEntries = 100;
    constexpr size_t kTermCount = sizeof(kTerms) / sizeof(kTerms[0]);
    // The main window logs the text of the field the graph was drawn from.
    TTermEdit field;
    for (int i = 0; i < kEntries; ++i) {
        field.SetText(QString::fromUtf8(kTerms[static_cast<size_t>(i) % kTermCount]));
        FormProtokoll->AppendLogEntry(field.Text());
    }
    QApplication::processEvents();
    const auto logged = FormProtokoll->LogEntries().size();
    if (logged != kEntries) {
        std::fprintf(stderr, "the log holds %d entries instead of %d\n", int(logged), kEntries);
        return 1;
    }
    const TImage* image = FormKS->findChild<TImage*>(QStringLiteral("Image1"));
    if (!image) return 1;

    std::vector<double> ms;
    constexpr int kRuns = 25;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        Guarded([] { FormProtokoll->ButtonProtokollNeuZeichnenClick(); });
        const auto t1 = std::chrono::steady_clock::now();
        QApplication::processEvents(); // the repaint of the picture, outside the timing
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("log redraw (\"Neu zeichnen\", %d entries, picture %dx%d): median %.2f ms, "
                "min %.2f ms, max %.2f ms over %d runs (target < 20 ms)\n",
                kEntries, image->BitmapWidth(), image->BitmapHeight(), ms[ms.size() / 2],
                ms.front(), ms.back(), kRuns);
    std::fflush(stdout);
    CloseProgramWindows();
    return 0;
}
