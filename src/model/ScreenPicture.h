// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture at a screen's resolution (a device pixel ratio above 1), kept as an image and
// drawn the way the bitmap is: incrementally. A graph or text added to the display list is
// drawn onto the kept image alone; the whole list is drawn again only when the list was cleared
// or changed otherwise, or the size, the ranges or the ratio changed. The frame (border, grid,
// axes, ticks and numbers) is an image of its own, drawn once per size, ranges and ratio.
// The texts and the graphs' letters lie over the graphs in an image of their own: where a new
// graph, text or letter falls, they are drawn there again over the graphs' pixels, so that the
// letters, placed from the whole list, stay on top of everything.
//
// Graphs are drawn with smoothing, as vectors draw them (PaintPicture gives the same pixels for
// a list without not-xor graphs); a not-xor graph inverts what lies below it without
// smoothing, so that a graph drawn twice disappears here as on the bitmap.

#include "model/PictureRenderer.h"
#include "model/Session.h"

#include <QImage>
#include <QSize>
#include <vector>

class TScreenPicture {
public:
    // The picture of `list` on a picture of `size` bitmap pixels at the device pixel ratio
    // `ratio`: ceil(size * ratio) device pixels, with that ratio. Draws only what the list
    // holds beyond what the image holds already.
    QImage Image(const TDisplayList& list, QSize size, qreal ratio);
    // Forgets the kept images (they take memory at the screen's resolution).
    void Clear();
    // The look the picture is drawn in; another look draws it all anew at the next Image.
    void SetStyle(const TRenderStyle& style);
    const TRenderStyle& Style() const { return style_; }

    // How often the graphs of a list were all drawn again, and how often the frame (for
    // tests and figures).
    int FullDraws() const { return fullDraws_; }
    int FrameDraws() const { return frameDraws_; }

private:
    void DrawFrameLayer();
    void DrawAll(const TDisplayList& list);
    // The graphs' letters of `list` on this frame.
    std::vector<TPictureText> Letters(const TDisplayList& list) const;
    // shown_ made the graphs' image with the texts and letters over it again within `area`
    // (device pixels); null when there are neither.
    void ShowTexts(const QRect& area);
    // The device pixels a text may touch.
    QRect TextArea(const TPictureText& text) const;

    QSize size_;
    qreal ratio_ = 0;
    TRanges ranges_;
    TRenderStyle style_;
    QImage frame_;  // the frame alone
    QImage graphs_; // the frame and the graphs
    QImage shown_;  // graphs_ with the texts and letters over it; null while there are none
    TDisplayList drawn_;
    std::vector<TPictureText> letters_; // where drawn_'s letters are
    int fullDraws_ = 0, frameDraws_ = 0;
};

// The whole list drawn at once as TScreenPicture draws it.
QImage RenderScreenPicture(const TDisplayList& list, QSize size, qreal ratio,
                           const TRenderStyle& style = {});
