// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing taken back and redone on a picture of 300 graphs, at device pixel ratios of 1 and 2
// (each in a process of its own, offscreen, a screen of 1920 x 1080 device-independent pixels
// and 200 more each way), at the design size 402 x 432 and at 1600 x 900:
//  - "undo of a drawing": ShowDisplayList of the list without its last graph and the repaint,
//    30 times in a row, one graph further back each time (so that most undos fall between two
//    kept states);
//  - "redo of a drawing": the 30 graphs back one by one;
//  - the bytes the kept states take (the bitmap's and those at the screen's resolution) with
//    300 graphs, and with 800 after 500 more drawn one by one, each followed by a pause of
//    the program; the process's resident memory beside.
// Prints medians and the spread; no target is asserted.

#include "EachRatio.h"
#include "LessonPicture.h"
#include "Memory.h"
#include "OffscreenScreen.h"
#include "PlotWindowSize.h"
#include "Timing.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGraphs = 300, kSteps = 30, kMoreDrawings = 500;

void Print(double ratio, QSize size, const char* what, const std::vector<double>& v) {
    const Stats s = Summary(v);
    std::printf("ratio %.1f, %4d x %4d: %-40s median %7.3f ms (min %7.3f, max %7.3f)\n", ratio,
                size.width(), size.height(), what, s.median, s.min, s.max);
}

void PrintMemory(double ratio, QSize size, int graphs, const TFormKS& form) {
    std::printf("ratio %.1f, %4d x %4d: kept states with %3d graphs       %7.1f MiB "
                "(resident %.0f MiB)\n",
                ratio, size.width(), size.height(), graphs,
                static_cast<double>(form.CheckpointBytes()) / (1 << 20), StatusMiB("VmRSS"));
}

// The picture repaints what changed, as the event loop runs it: the change is scheduled, then
// painted.
void Painted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

TDisplayList FirstGraphs(TDisplayList list, std::size_t count) {
    list.Graphs.resize(count);
    return list;
}

void UndoRedo(double ratio, int width, int height) {
    TSessionModel session;
    TFormKS form(session);
    FormKS = &form;
    ShowWithPictureSize(form, width, height);
    const QSize size = form.PictureSize();
    const TDisplayList lesson = LessonPicture(kGraphs);
    // The lesson as opened from a file, then a pause of the program.
    form.ShowDisplayList(lesson);
    Painted();
    form.KeepCheckpoints();
    PrintMemory(ratio, size, kGraphs, form);

    std::vector<double> undo, redo;
    for (int k = 1; k <= kSteps; ++k) {
        const TDisplayList fewer = FirstGraphs(lesson, lesson.Graphs.size() - k);
        const auto t0 = Clock::now();
        form.ShowDisplayList(fewer);
        Painted();
        undo.push_back(Ms(Clock::now() - t0));
    }
    for (int k = kSteps - 1; k >= 0; --k) {
        const TDisplayList more = FirstGraphs(lesson, lesson.Graphs.size() - k);
        const auto t0 = Clock::now();
        form.ShowDisplayList(more);
        Painted();
        redo.push_back(Ms(Clock::now() - t0));
    }
    Print(ratio, size, "undo of a drawing, 300 graphs before", undo);
    Print(ratio, size, "redo of a drawing", redo);

    for (int i = 0; i < kMoreDrawings; ++i) {
        form.DrawGraph(LessonPicture(i % 60 + 1).Graphs.back());
        Painted();
        form.KeepCheckpoints();
    }
    PrintMemory(ratio, size, kGraphs + kMoreDrawings, form);
    FormKS = nullptr;
}

int Run(int argc, char** argv, double ratio) {
    const TOffscreenScreen screen(1920 + 200, 1080 + 200, ratio, TRatio::ScaleFactor);
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] {
        UndoRedo(ratio, 402, 432);
        UndoRedo(ratio, 1600, 900);
    })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    return RunAtEachRatio([&](double ratio) { return Run(argc, argv, ratio); });
}
