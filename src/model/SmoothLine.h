// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A smoothed solid line with round ends and round corners, drawn straight onto the pixels of
// an image: the raster picture's graphs, far cheaper than the painter's stroke of a wide
// smoothed line. Each pixel is covered by how far its centre lies inside the line: fully
// within half the width less half a pixel, not at all beyond half the width and half a pixel,
// linearly in between; the nearest of all the line's pieces counts, so that pieces meeting
// or crossing never blend twice.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QTransform>
#include <vector>

// A line's pieces in device pixels of an image of one size, ready to be drawn (by
// TSmoothLine::Draw) onto any part of it, as often as wanted.
class TSmoothPath {
public:
    bool IsEmpty() const { return pieces_.empty(); }

private:
    friend class TSmoothLine;
    struct TPiece {
        double ax, ay, dx, dy, length2;
        int firstRow, lastRow; // the image rows within reach
    };
    std::vector<TPiece> pieces_; // by their first rows
    double reach_ = 0;
};

class TSmoothLine {
public:
    // Whether the line draws onto images of this format (RGB32 and premultiplied ARGB32).
    static bool Draws(QImage::Format format);

    // The lines of `path` (moves and lines only), mapped by `transform` onto the image's
    // pixels, `width` pixels wide in `color` (not premultiplied; its alpha blends too), blended
    // over what is there; only the pixels inside `clip` change, and those the same whatever
    // the clip. Coordinates far outside the image cost next to nothing.
    void Draw(QImage& image, const QRect& clip, const QPainterPath& path,
              const QTransform& transform, QRgb color, double width);
    // The same in two steps: the pieces for an image of `size`, then drawn.
    static void Prepare(TSmoothPath& into, QSize size, const QPainterPath& path,
                        const QTransform& transform, double width);
    void Draw(QImage& image, const QRect& clip, const TSmoothPath& line, QRgb color);

private:
    struct TSpan {
        int from, to;
    };
    TSmoothPath scratch_;
    std::vector<int> active_;
    std::vector<TSpan> spans_;
    std::vector<float> coverage_; // one row, zero wherever no span of the row lies
};

// A smoothed line kept to be drawn later, on an image of the size it was prepared for.
struct TSmoothStroke {
    TSmoothPath Line;
    QRgb Color = 0;
    QRect Clip;
    // Drawn onto `image`, inside `band` (device pixels) only.
    void DrawOn(TSmoothLine& drawer, QImage& image, const QRect& band) const {
        drawer.Draw(image, Clip & band, Line, Color);
    }
};
