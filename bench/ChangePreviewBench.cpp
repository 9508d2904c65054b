// SPDX-License-Identifier: GPL-3.0-or-later
// Seeing the change happen, through the real windows (offscreen): one step of the amount scroll
// bar with "Live-Vorschau" on (the amount step, the rebuild of g, its evaluation and the
// picture's repaint with the dashed overlay) at the design size 402 x 432 and at 1920 x 1080,
// and the frame time of "Änderung abspielen" at both sizes (one frame: g for the frame's
// amount, evaluated and painted over the bitmap). Prints median, 95th percentile and maximum.

#include "Offscreen.h"
#include "OffscreenScreen.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Image.h"
#include "features/ChangeView.h"
#include "program/ProgramWindows.h"
#include "features/LiveChange.h"
#include "workspace/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Print(const char* what, int w, int h, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    std::printf("%-44s %4d x %4d: median %.3f ms, p95 %.3f ms, max %.3f ms (%zu runs)\n", what, w,
                h, v[v.size() / 2], p95, v.back(), v.size());
}

void BenchSize(const TSession& session, int width, int height) {
    FormKS->resize(89 + width, height + FormKS->MenuBarHeight());
    QApplication::processEvents();
    TImage* image = FormKS->findChild<TImage*>(QStringLiteral("Image1"));
    auto* bar = FormMain->findChild<QScrollBar*>(QStringLiteral("SbParameter"));
    if (!image || !bar) {
        std::fprintf(stderr, "controls not found\n");
        return;
    }
    const QSize size = FormKS->PictureSize();
    FormMain->ButtonOriginalfunktionZeichnenClick();
    QApplication::processEvents();

    // One scroll step: the handler's rebuild, then the picture's paint as the event loop runs it.
    std::vector<double> steps;
    for (int round = 0; round < 6; ++round)
        for (int p = 1; p <= 100; ++p) {
            const auto t0 = Clock::now();
            bar->setValue(round % 2 ? 100 - p : p);
            image->repaint();
            steps.push_back(Ms(Clock::now() - t0));
        }
    Print("scroll step with the live preview", size.width(), size.height(), steps);

    // Playing the change: 90 frames (1.5 s at 60 per second), each with its repaint.
    bar->setValue(60);
    std::vector<double> frames;
    for (int round = 0; round < 5; ++round) {
        LiveChange()->ChangeView()->Play();
        for (int i = 0; i <= 90; ++i) {
            const auto t0 = Clock::now();
            LiveChange()->ChangeView()->ShowFrame(i / 90.0);
            image->repaint();
            frames.push_back(Ms(Clock::now() - t0));
        }
        LiveChange()->ChangeView()->Stop();
    }
    Print("frame of \"Aenderung abspielen\" (shift)", size.width(), size.height(), frames);
    (void)session;
}

} // namespace

int main(int argc, char** argv) {
    // The user's settings stay untouched: the preview is switched on in a folder of our own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const TOffscreenScreen screen(1920 + 200, 1080 + 100);
    qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    if (!LiveChange()->LivePreview()) LiveChange()->SetLivePreview(true);
    BenchSize(session, kPictureDesignSize.width(), kPictureDesignSize.height());
    BenchSize(session, 1920, 1080);
    // The setting stays as the user had it.
    LiveChange()->SetLivePreview(false);
    CloseProgramWindows();
    return 0;
}
