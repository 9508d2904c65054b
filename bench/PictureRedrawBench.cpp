// SPDX-License-Identifier: GPL-3.0-or-later
// The display list's redraw: a list of 300 graphs (and a few texts) drawn again onto a
// bitmap of 1920 x 1080 (the frame, then every graph sampled from its term), onto a fresh
// bitmap (RenderPictureImage, with the allocation), and as vectors into an SVG in memory.
// Offscreen QGuiApplication; prints the median and the spread of the runs; no target is
// asserted.

#include "Offscreen.h"
#include "model/PictureRenderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
    double median, min, max;
};

Stats Measure(int runs, const std::function<void()>& work) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        v.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void Print(const char* what, const Stats& s) {
    std::printf("%-58s median %7.2f ms  (min %7.2f, max %7.2f)\n", what, s.median, s.min, s.max);
}

// 300 graphs as a pupil's lesson draws them: shifted and stretched cubics, sines, roots and
// hyperbolas, width 3 in the colour cycle, with the blue f and the grey h of width 1 between.
TDisplayList LessonList() {
    const char* const shapes[] = {"(x-%1)^3-(x-%1)", "2*SIN(x+%1)", "1/(x-%1)",
                                  "SQRT(x+%1)", "(x+1)*(x-%1)*(x-3)/4", "ABS(x-%1)-2"};
    const TColor cycle[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack};
    TDisplayList list;
    for (int i = 0; i < 300; ++i) {
        const QString amount = QString::number((i % 41) / 10.0 - 2);
        const QString term = QString::fromLatin1(shapes[i % 6]).arg(amount);
        const bool thin = i % 10 == 0;
        list.Graphs.push_back({term, thin ? clBlue : cycle[i % 5], TPenMode::pmCopy, thin ? 1 : 3});
    }
    for (int i = 0; i < 10; ++i)
        list.Texts.push_back({QStringLiteral("%1) f(x) = x^3-x").arg(QChar(u'a' + i)), -4.5f + i,
                              4.0f - i * 0.8f});
    return list;
}

} // namespace

int main(int argc, char** argv) {
    UseQuietOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const TDisplayList list = LessonList();
    const QSize size(1920, 1080);
    const int runs = 15;

    QImage bitmap(size, QImage::Format_RGB32);
    TCanvas canvas(&bitmap);
    canvas.Font = PictureFont();
    TFrame frame;
    TCanvasSurface surface(canvas, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.Draw(list, size.width(), size.height()); // warm-up: fonts, metrics
    Print("redraw of 300 graphs onto the 1920 x 1080 bitmap", Measure(runs, [&] {
              renderer.Draw(list, size.width(), size.height());
              canvas.Flush();
          }));
    Print("the same at the design size 402 x 432", Measure(runs, [&] {
              RenderPictureImage(list, kPictureDesignSize);
          }));
    Print("RenderPictureImage 1920 x 1080 (a new bitmap)", Measure(runs, [&] {
              RenderPictureImage(list, size);
          }));
    Print("as vectors: SVG of 1920 x 1080 in memory", Measure(5, [&] {
              QBuffer buffer;
              buffer.open(QIODevice::WriteOnly);
              QSvgGenerator svg;
              svg.setOutputDevice(&buffer);
              svg.setSize(size);
              QPainter painter(&svg);
              PaintPicture(painter, list, size);
          }));
    return 0;
}
