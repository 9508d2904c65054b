// SPDX-License-Identifier: GPL-3.0-or-later
// Taking back and doing again, with every window of the program (offscreen, at device pixel
// ratios 1 and 2, the picture at its design size 402 x 432):
//  - the memory the steps keep: 300 graphs on the picture, then 500 drawings of g (each a step:
//    graph, log entry, colour), each looked at before the next (the picture keeps its state);
//    what the steps hold by their own count, the picture's kept states, and the process's
//    growth over the drawings;
//  - one undo and one redo of a drawing, shown (the step and the repaint), 30 in a row each,
//    with 800 graphs on the picture.
// Prints medians and the spread; no target is asserted.

#include "EachRatio.h"
#include "LessonPicture.h"
#include "Memory.h"
#include "OffscreenScreen.h"
#include "Timing.h"
#include "features/Undo.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// The lesson's picture with a log entry for each graph.
TSession Lesson(int count) {
    TSession s;
    s.Picture = LessonPicture(count);
    for (const TPictureGraph& g : s.Picture.Graphs)
        s.AppendLogEntry(g.Term);
    return s;
}

void Print(double ratio, const char* what, const std::vector<double>& v) {
    const Stats s = Summary(v);
    std::printf("ratio %.1f, 402 x 432: %-40s median %7.3f ms (min %7.3f, max %7.3f)\n", ratio,
                what, s.median, s.min, s.max);
}

double MiB() {
    malloc_trim(0);
    return StatusMiB("VmRSS");
}

void Shown() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

void Steps(double ratio) {
    TSessionModel session;
    OpenProgramWindows(session, {});
    FormMain->show();
    QApplication::processEvents();
    FormMain->LoadSession(Lesson(300));
    session.ForgetSteps();
    Shown();
    TUndoHistory& history = UndoFeature()->History();
    const double before = MiB();
    for (int i = 0; i < 500; ++i) {
        FormMain->ButtonNeueFunktionZeichnenClick();
        Shown();
        // The pupil looks at the picture before the next step: the picture keeps its state.
        FormKS->KeepCheckpoints();
    }
    const double with = MiB();
    const std::size_t held = history.Bytes();
    const double states = FormKS->CheckpointBytes() / 1048576.0;
    const int kept = history.Stack().count();

    std::vector<double> undo, redo;
    for (int i = 0; i < 30; ++i) {
        const auto t0 = Clock::now();
        UndoFeature()->RueckgaengigClick();
        FormKS->findChild<TImage*>(QStringLiteral("Image1"))->repaint();
        undo.push_back(Ms(Clock::now() - t0));
    }
    for (int i = 0; i < 30; ++i) {
        const auto t0 = Clock::now();
        UndoFeature()->WiederholenClick();
        FormKS->findChild<TImage*>(QStringLiteral("Image1"))->repaint();
        redo.push_back(Ms(Clock::now() - t0));
    }
    Print(ratio, "undo of a drawing, 800 graphs", undo);
    Print(ratio, "redo of a drawing, 800 graphs", redo);

    std::printf("ratio %.1f, 402 x 432: 500 drawing steps on 300 graphs: %d steps kept, "
                "%.2f MiB by their own count, %.1f MiB of kept picture states; the process grew "
                "by %.1f MiB over the 500 drawings (%.1f to %.1f MiB)\n",
                ratio, kept, held / 1048576.0, states, with - before, before, with);
    CloseProgramWindows();
}

int Run(int argc, char** argv, double ratio) {
    const TOffscreenScreen screen(1920 + 200, 1080 + 200, ratio, TRatio::ScaleFactor);
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] { Steps(ratio); }) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return RunAtEachRatio([&](double ratio) { return Run(argc, argv, ratio); });
}
