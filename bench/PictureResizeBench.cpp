// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate-system window resized far beyond any screen: 10000 x 10000 and 32767 x 32767
// (the largest size X11 allows), and to the screen's size for comparison. Each size runs in
// a fresh process (offscreen, one screen of 1920 x 1080) and prints the time from the resize
// until the window has drawn and painted its picture, the time of one "Neu zeichnen" with a
// graph at that size, the window's and the bitmap's size, and the resident memory afterwards
// and at its peak (VmRSS, VmHWM). "forced" lifts the window's maximum size first, as a window
// system that ignores it would do: the bitmap stays bounded, the window system's copy of the
// window does not. No target is asserted.
//   bench_picture_resize                      the sizes below
//   bench_picture_resize WIDTH HEIGHT [forced] one size

#include "Memory.h"
#include "program/ProgramWindows.h"
#include "OffscreenScreen.h"
#include "fields/TTermEdit.h"
#include "plot/TFormKS.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"

#include <QApplication>
#include <QMessageLogContext>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int Measure(int argc, char** argv, int width, int height, bool forced) {
    const TOffscreenScreen screen(1920, 1080);
    qInstallMessageHandler(QuietMessages);
    TApplication app(argc, argv);
    InstallFontSubstitutions();
    app.setQuitOnLastWindowClosed(false);
    return Guarded([&] {
        TSessionModel sessionModel;
        TFormKS form(sessionModel);
        FormKS = &form;
        form.show();
        QApplication::processEvents();
        if (forced) form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const double before = StatusMiB("VmRSS");

        const auto t0 = Clock::now();
        form.resize(width, height);
        QApplication::processEvents(); // the resize, the redraw and the repaint
        const double resizeMs = Ms(Clock::now() - t0);

        TTermEdit edit;
        edit.SetText(QStringLiteral("x^3-x"));
        const auto t1 = Clock::now();
        form.BuKSAktualisierenClick();
        form.DrawGraph(&edit, clRed, TPenMode::pmCopy, 3);
        QApplication::processEvents();
        const double redrawMs = Ms(Clock::now() - t1);

        const TImage* image = form.findChild<TImage*>(QStringLiteral("Image1"));
        if (!image) {
            std::fprintf(stderr, "the plot has no picture\n");
            FormKS = nullptr;
            return;
        }
        std::printf("resize to %5d x %5d%s: window %5d x %5d, bitmap %4d x %4d; resize %8.1f ms, "
                    "redraw with a graph %7.1f ms; resident %6.1f MiB before, %6.1f MiB after, "
                    "peak %6.1f MiB\n",
                    width, height, forced ? " forced" : "", form.width(), form.height(),
                    image->BitmapWidth(), image->BitmapHeight(), resizeMs, redrawMs,
                    before, StatusMiB("VmRSS"), StatusMiB("VmHWM"));
        std::fflush(stdout);
        FormKS = nullptr;
    })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    struct TCase {
        int width, height;
        bool forced;
    };
    std::vector<TCase> cases = {{89 + 1920, 1080, false},
                                {10000, 10000, false},
                                {32767, 32767, false},
                                {10000, 10000, true}};
    if (argc >= 3) {
        cases = {{std::atoi(argv[1]), std::atoi(argv[2]),
                  argc >= 4 && std::strcmp(argv[3], "forced") == 0}};
        argc = 1;
    }
    // Every size in its own process, so that the peak memory belongs to that size alone.
    int status = 0;
    for (const TCase& c : cases) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) _exit(Measure(argc, argv, c.width, c.height, c.forced));
        int ws = 0;
        if (waitpid(pid, &ws, 0) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) {
            std::printf("resize to %5d x %5d: the measuring process failed\n", c.width, c.height);
            status = 1;
        }
    }
    return status;
}
