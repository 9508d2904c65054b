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
// A list that is not the drawn one grown (a drawing taken back, or shown again after that)
// starts from the nearest kept state of the graphs' image (PictureCheckpoints) at or below its
// graphs, taken along the way while many graphs are drawn and by KeepCheckpoint; so does a list
// grown by so many graphs that such a state skips them.
//
// Graphs are drawn with smoothing, as vectors draw them (PaintPicture gives the same pixels for
// a list without not-xor graphs); a not-xor graph inverts what lies below it without
// smoothing, so that a graph drawn twice disappears here as on the bitmap.

#include "model/PictureCheckpoints.h"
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

    // The graphs' image as it stands becomes a kept state (when it holds more graphs than the
    // newest one): called where it costs no time, not while a graph is being shown.
    void KeepCheckpoint();
    // The bytes the kept states may take together, and take.
    void SetCheckpointBudget(qint64 bytes);
    qint64 CheckpointBytes() const { return checkpoints_.Bytes(); }

    // How often the whole picture was made again (its graphs from the frame or from a kept
    // state, the texts and letters over all of it), how often the frame was drawn, and how many
    // graphs were drawn in all (for tests and figures).
    int FullDraws() const { return fullDraws_; }
    int FrameDraws() const { return frameDraws_; }
    int GraphDraws() const { return graphDraws_; }

private:
    void DrawFrameLayer();
    // The whole list drawn: its graphs from the nearest kept state (or the frame), then the
    // texts and letters.
    void DrawAll(const TDisplayList& list);
    // A kept state holds enough of the graphs that `list`, grown from the drawn one, has
    // beyond them to be restored rather than drawn on.
    bool SkippedByCheckpoint(const TDisplayList& list);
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
    // States of graphs_ (the budget: about 16 MiB).
    TPictureCheckpoints checkpoints_{qint64{16} << 20};
    int fullDraws_ = 0, frameDraws_ = 0, graphDraws_ = 0;
};

// The whole list drawn at once as TScreenPicture draws it.
QImage RenderScreenPicture(const TDisplayList& list, QSize size, qreal ratio,
                           const TRenderStyle& style = {});
