// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ScreenPicture.h"

#include "model/Frame.h"
#include "model/PictureRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QImage NewImage(QSize size, qreal ratio) {
    QImage image(static_cast<int>(std::ceil(size.width() * ratio)),
                 static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// A painter on the image in picture pixels, clipped to the picture, smoothing on.
void Prepare(QPainter& painter, QSize size) {
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.setRenderHint(QPainter::Antialiasing, true);
}

TFrame FrameFor(const TRanges& ranges, QSize size) {
    TFrame frame;
    frame.SetRanges(ranges);
    frame.UpdateScale(size.width(), size.height());
    return frame;
}

void DrawGraphOn(QImage& image, const TPictureGraph& graph, const TRanges& ranges, QSize size) {
    if (image.isNull()) return;
    QPainter painter(&image);
    Prepare(painter, size);
    if (graph.Mode == TPenMode::pmNotXor) {
        // Raster operations work on whole pixels: each pixel the line covers is inverted once.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    TFrame frame = FrameFor(ranges, size);
    TPainterSurface surface(painter, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.SetGraphDetail(GraphDetail(size.width() * image.devicePixelRatio()));
    renderer.DrawGraph(graph);
}

void DrawTextOn(QImage& image, const TPictureText& text, const TRanges& ranges, QSize size) {
    if (image.isNull()) return;
    QPainter painter(&image);
    Prepare(painter, size);
    TFrame frame = FrameFor(ranges, size);
    TPainterSurface surface(painter, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.DrawText(text);
}

// Copies the device pixels `area` of `from` into `to` (both of one size and format).
void CopyArea(const QImage& from, QImage& to, const QRect& area) {
    const QRect r = area & to.rect();
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + r.left() * 4, from.constScanLine(y) + r.left() * 4,
                    static_cast<std::size_t>(r.width()) * 4);
}

} // namespace

void TScreenPicture::Clear() {
    frame_ = graphs_ = shown_ = QImage();
    drawn_ = TDisplayList();
    size_ = QSize();
    ratio_ = 0;
}

void TScreenPicture::DrawFrameLayer() {
    ++frameDraws_;
    frame_ = NewImage(size_, ratio_);
    if (frame_.isNull()) return;
    QPainter painter(&frame_);
    Prepare(painter, size_);
    TFrame frame;
    frame.SetRanges(ranges_);
    TPainterSurface surface(painter, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.DrawFrame(size_.width(), size_.height());
}

void TScreenPicture::DrawAll(const TDisplayList& list) {
    ++fullDraws_;
    // Into the image kept from before where it fits: a new one of this size costs more to
    // come by than to fill.
    if (graphs_.size() == frame_.size() && graphs_.isDetached() && !frame_.isNull()) {
        std::memcpy(graphs_.bits(), frame_.constBits(),
                    static_cast<std::size_t>(frame_.sizeInBytes()));
        graphs_.setDevicePixelRatio(ratio_);
    } else {
        graphs_ = frame_.copy();
    }
    shown_ = QImage();
    drawn_.Clear(list.Ranges);
    for (const TPictureGraph& g : list.Graphs)
        AddGraph(g);
    for (const TPictureText& t : list.Texts)
        AddText(t);
}

QRect TScreenPicture::TextArea(const TPictureText& text) const {
    const TFrame frame = FrameFor(ranges_, size_);
    const QPointF at(static_cast<double>(text.X) * frame.ScaleX + frame.OffsetX,
                     static_cast<double>(frame.OffsetY) -
                         static_cast<double>(text.Y) * frame.ScaleY);
    const QFontMetricsF fm(PictureFont(), &shown_);
    QRectF box(at, QSizeF(fm.horizontalAdvance(text.Text), fm.height()));
    box |= fm.boundingRect(text.Text).translated(at + QPointF(0, fm.ascent()));
    box.adjust(-2, -2, 2, 2);
    const auto lo = [&](double v) {
        return static_cast<int>(std::floor(std::max(v, -1e6) * ratio_));
    };
    const auto hi = [&](double v) {
        return static_cast<int>(std::ceil(std::min(v, 1e6) * ratio_));
    };
    return QRect(QPoint(lo(box.left()), lo(box.top())), QPoint(hi(box.right()), hi(box.bottom())));
}

void TScreenPicture::AddGraph(const TPictureGraph& graph) {
    DrawGraphOn(graphs_, graph, ranges_, size_);
    drawn_.Graphs.push_back(graph);
    if (shown_.isNull()) return;
    // Outside the texts the shown image is the graphs' one: the graph falls there alike. Where
    // the texts lie, the graphs' pixels come back and the texts are drawn over them again.
    DrawGraphOn(shown_, graph, ranges_, size_);
    for (const TPictureText& t : drawn_.Texts)
        CopyArea(graphs_, shown_, TextArea(t));
    for (const TPictureText& t : drawn_.Texts)
        DrawTextOn(shown_, t, ranges_, size_);
}

void TScreenPicture::AddText(const TPictureText& text) {
    if (shown_.isNull()) {
        shown_ = graphs_;
        shown_.detach();
    }
    DrawTextOn(shown_, text, ranges_, size_);
    drawn_.Texts.push_back(text);
}

QImage TScreenPicture::Image(const TDisplayList& list, QSize size, qreal ratio) {
    const bool frameChanged = size != size_ || ratio != ratio_ || !(list.Ranges == ranges_);
    if (frameChanged) {
        size_ = size;
        ratio_ = ratio;
        ranges_ = list.Ranges;
        DrawFrameLayer();
    }
    const auto prefix = [](const auto& drawn, const auto& now) {
        return drawn.size() <= now.size() && std::equal(drawn.begin(), drawn.end(), now.begin());
    };
    // A graph after a text would have to lie below it: the list draws texts last.
    if (frameChanged || !prefix(drawn_.Graphs, list.Graphs) || !prefix(drawn_.Texts, list.Texts))
        DrawAll(list);
    else {
        for (std::size_t i = drawn_.Graphs.size(); i < list.Graphs.size(); ++i)
            AddGraph(list.Graphs[i]);
        for (std::size_t i = drawn_.Texts.size(); i < list.Texts.size(); ++i)
            AddText(list.Texts[i]);
    }
    return shown_.isNull() ? graphs_ : shown_;
}

QImage RenderScreenPicture(const TDisplayList& list, QSize size, qreal ratio) {
    TScreenPicture picture;
    return picture.Image(list, size, ratio);
}
