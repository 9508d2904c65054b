// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as the screen shows it, at device pixel ratios of 1 and 2 (each in a process of
// its own, offscreen, a screen of 1920 x 1080 device-independent pixels and 1080 more rows):
//  - one new graph drawn and shown (DrawGraph and the repaint) with 0, 10, 50 and 300 graphs
//    already drawn, at the design size 402 x 432 and at 1600 x 900;
//  - the whole list drawn again: a session of 300 graphs shown after a picture of other
//    ranges (ShowDisplayList and the repaint) at 1600 x 900;
//  - the frame drawn anew for other ranges, at both sizes;
//  - the first live-preview step after a change (a graph drawn, then the preview's dashed g
//    set and the picture repainted) with 1 and 50 graphs at 1920 x 1080.
// Prints medians and the spread; no target is asserted.

#include "EachRatio.h"
#include "LessonPicture.h"
#include "OffscreenScreen.h"
#include "PlotWindowSize.h"
#include "Timing.h"
#include "fields/TTermEdit.h"
#include "model/ChangePreview.h"
#include "model/ScreenPicture.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Errors.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

void Print(double ratio, QSize size, const char* what, const std::vector<double>& v) {
    const Stats s = Summary(v);
    std::printf("ratio %.1f, %4d x %4d: %-46s median %7.3f ms (min %7.3f, max %7.3f)\n", ratio,
                size.width(), size.height(), what, s.median, s.min, s.max);
}

void NewGraph(double ratio, int width, int height) {
    TSessionModel session;
    TFormKS form(session);
    FormKS = &form;
    TImage* image = ShowWithPictureSize(form, width, height);
    TTermEdit g;
    g.SetText(QStringLiteral("2*sin(3*x)"));
    for (int before : {0, 10, 50, 300}) {
        const TDisplayList list = LessonPicture(before);
        std::vector<double> v;
        for (int run = 0; run < (before >= 300 ? 9 : 21); ++run) {
            if (run % 4 == 0) {
                form.ShowDisplayList(list);
                image->repaint();
            }
            const auto t0 = Clock::now();
            form.DrawGraph(&g, clRed, TPenMode::pmCopy, 3);
            // The picture repaints what changed, as the event loop runs it: the change is
            // scheduled, then painted.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
            v.push_back(Ms(Clock::now() - t0));
        }
        char what[64];
        std::snprintf(what, sizeof what, "new graph shown, %3d drawn before", before);
        Print(ratio, form.PictureSize(), what, v);
    }
    if (width == 1600) {
        const TDisplayList list = LessonPicture(300);
        // Shown after a picture of other ranges (as a session opened), so that all of it is
        // drawn.
        TDisplayList other;
        other.Ranges = {-10, 10, -10, 10};
        std::vector<double> v;
        for (int run = 0; run < 7; ++run) {
            form.ShowDisplayList(other);
            image->repaint();
            const auto t0 = Clock::now();
            form.ShowDisplayList(list);
            image->repaint();
            v.push_back(Ms(Clock::now() - t0));
        }
        Print(ratio, form.PictureSize(), "300 graphs drawn again and shown", v);
    }
    FormKS = nullptr;
}

// The frame drawn anew for other ranges (a zoom), with no graph: the picture alone.
void FrameChange(double ratio, QSize size) {
    TScreenPicture picture;
    TDisplayList list;
    std::vector<double> v;
    for (int run = 0; run < 15; ++run) {
        list.Ranges = run % 2 ? TRanges{-10, 10, -10, 10} : TRanges{-5, 5, -5, 5};
        const auto t0 = Clock::now();
        picture.Image(list, size, ratio);
        v.push_back(Ms(Clock::now() - t0));
    }
    Print(ratio, size, "frame drawn anew for other ranges", v);
}

void PreviewAfterChange(double ratio, int width, int height) {
    TSessionModel session;
    TFormKS form(session);
    FormKS = &form;
    TImage* image = ShowWithPictureSize(form, width, height);
    TTermEdit g;
    g.SetText(QStringLiteral("x^3-x"));
    const TPreviewTerms terms{TChangeKind::NachOben, QStringLiteral("x^3-x"), {}};
    for (int before : {1, 50}) {
        const TDisplayList list = LessonPicture(before);
        std::vector<double> v;
        for (int run = 0; run < 15; ++run) {
            form.ShowDisplayList(list);
            form.SetOverlay(TOverlayLayer::Preview, {});
            image->repaint();
            // The change: a graph drawn, not yet shown.
            form.DrawGraph(&g, clRed, TPenMode::pmCopy, 3);
            const float amount = 0.1f * (run + 1);
            const auto t0 = Clock::now();
            form.SetOverlay(TOverlayLayer::Preview, [&form, terms, amount](QPainter& p) {
                PaintPreviewCurve(p, ChangePreviewCurve(terms, amount, form.Frame()), clGreen);
            });
            image->repaint();
            v.push_back(Ms(Clock::now() - t0));
        }
        char what[64];
        std::snprintf(what, sizeof what, "first preview step after a change, %2d graphs", before);
        Print(ratio, form.PictureSize(), what, v);
    }
    FormKS = nullptr;
}

int Run(int argc, char** argv, double ratio) {
    const TOffscreenScreen screen(1920 + 200, 1080 + 200, ratio, TRatio::ScaleFactor);
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] {
        NewGraph(ratio, 402, 432);
        NewGraph(ratio, 1600, 900);
        FrameChange(ratio, QSize(402, 432));
        FrameChange(ratio, QSize(1600, 900));
        PreviewAfterChange(ratio, 1920, 1080);
    })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    return RunAtEachRatio([&](double ratio) { return Run(argc, argv, ratio); });
}
