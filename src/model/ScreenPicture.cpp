// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ScreenPicture.h"

#include "model/ChangePreview.h"
#include "model/Frame.h"
#include "model/PictureRenderer.h"
#include "model/SmoothLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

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

// Draws `graph` onto `image`; the device pixels it may have touched. Only inside `band` (picture
// pixels) where one is given. With `record`, its smoothed solid lines are kept there instead,
// and `recordedAll` tells whether that was all it drew.
QRect DrawGraphOn(QImage& image, const TPictureGraph& graph, const TRanges& ranges, QSize size,
                  const TRenderStyle& style, const QRect& band = QRect(),
                  std::vector<TSmoothStroke>* record = nullptr, bool* recordedAll = nullptr) {
    if (recordedAll) *recordedAll = false;
    if (image.isNull()) return {};
    QPainter painter(&image);
    Prepare(painter, size);
    if (!band.isNull()) painter.setClipRect(band, Qt::IntersectClip);
    if (graph.Mode == TPenMode::pmNotXor) {
        // Raster operations work on whole pixels: each pixel the line covers is inverted once.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    TFrame frame = FrameFor(ranges, size);
    TPainterSurface surface(painter, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.SetStyle(style);
    renderer.SetGraphDetail(GraphDetail(size.width() * image.devicePixelRatio()));
    surface.RecordInto(record);
    renderer.DrawGraph(graph);
    surface.Finish();
    if (recordedAll) *recordedAll = surface.RecordedAll();
    return surface.LinesArea();
}

// The graphs `from`..`to`-1 of `graphs` drawn onto `image` one after the other: on a large
// picture by threads, so that the pixels come out as if drawn in one. First each graph is
// sampled once (the graphs shared among the threads), its smoothed lines kept; then the
// picture is drawn in bands of rows, each by a thread of its own with all the graphs in order:
// the lines kept, and a graph that drew anything else drawn again inside the band. A band's
// edges lie on whole device pixels.
void DrawGraphsOn(QImage& image, const std::vector<TPictureGraph>& graphs, std::size_t from,
                  std::size_t to, const TRanges& ranges, QSize size, const TRenderStyle& style) {
    if (image.isNull() || from >= to) return;
    const qreal ratio = image.devicePixelRatio();
    // The picture rows per step whose device rows are whole.
    int step = 0;
    for (int q = 1; q <= 8 && step == 0; ++q)
        if (q * ratio == std::round(q * ratio)) step = q;
    constexpr qint64 kLeastPixels = 200'000;
    // The lines crowd where the graphs run together: more bands than threads, each thread
    // taking the next band not yet drawn.
    const int threads = static_cast<int>(std::min(12u, std::thread::hardware_concurrency()));
    const int most = size.height() / std::max(step, 1) / 16;
    if (step == 0 || threads < 2 || most < 2 || to - from < 2 ||
        static_cast<qint64>(image.width()) * image.height() < kLeastPixels) {
        for (std::size_t i = from; i < to; ++i)
            DrawGraphOn(image, graphs[i], ranges, size, style);
        return;
    }
    struct TRecording {
        std::vector<TSmoothStroke> strokes;
        bool complete = false;
    };
    std::vector<TRecording> recordings(to - from);
    {
        std::atomic<std::size_t> next{from};
        std::vector<std::jthread> workers;
        for (int w = 0; w < std::min<int>(threads, static_cast<int>(to - from)); ++w)
            workers.emplace_back([&] {
                // Never shown: what a graph draws other than its smoothed lines lands here.
                QImage scratch(image.width(), image.height(), image.format());
                scratch.setDevicePixelRatio(ratio);
                for (std::size_t i; (i = next++) < to;) {
                    if (graphs[i].Mode != TPenMode::pmCopy) continue;
                    TRecording& r = recordings[i - from];
                    DrawGraphOn(scratch, graphs[i], ranges, size, style, QRect(), &r.strokes,
                                &r.complete);
                }
            });
    }
    // A graph drawn again in each band (not-xor, dashed) costs the whole graph each time: then
    // one band a thread.
    const bool recordedAll = std::all_of(recordings.begin(), recordings.end(),
                                         [](const TRecording& r) { return r.complete; });
    const int bands = std::min(recordedAll ? threads * 4 : threads, most);
    uchar* const bits = image.bits();
    const auto edge = [&](int b) {
        return b == bands ? size.height() : size.height() / step * b / bands * step;
    };
    std::atomic<int> nextBand{0};
    std::vector<std::jthread> workers;
    for (int w = 0; w < std::min(threads, bands); ++w)
        workers.emplace_back([&] {
            QImage view(bits, image.width(), image.height(), image.bytesPerLine(),
                        image.format());
            view.setDevicePixelRatio(ratio);
            TSmoothLine line;
            for (int b; (b = nextBand++) < bands;) {
                const QRect band(0, edge(b), size.width(), edge(b + 1) - edge(b));
                const int top = qRound(edge(b) * ratio);
                const int bottom = b + 1 == bands ? image.height() : qRound(edge(b + 1) * ratio);
                const QRect rows(0, top, image.width(), bottom - top);
                for (std::size_t i = from; i < to; ++i) {
                    const TRecording& r = recordings[i - from];
                    if (!r.complete) {
                        DrawGraphOn(view, graphs[i], ranges, size, style, band);
                        continue;
                    }
                    for (const TSmoothStroke& stroke : r.strokes)
                        stroke.DrawOn(line, view, rows);
                }
            }
        });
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
    letters_.clear();
    checkpoints_.Clear();
    size_ = QSize();
    ratio_ = 0;
}

void TScreenPicture::SetCheckpointBudget(qint64 bytes) {
    checkpoints_.SetBudget(bytes);
}

void TScreenPicture::KeepCheckpoint() {
    if (graphs_.isNull()) return;
    checkpoints_.Follow(drawn_, size_, ratio_);
    checkpoints_.Keep(drawn_.Graphs.size(), graphs_);
}

void TScreenPicture::SetStyle(const TRenderStyle& style) {
    if (style == style_) return;
    style_ = style;
    // The frame and every graph and text again, in the new look.
    size_ = QSize();
    checkpoints_.Clear();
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
    renderer.SetStyle(style_);
    renderer.DrawFrame(size_.width(), size_.height());
}

void TScreenPicture::DrawAll(const TDisplayList& list) {
    ++fullDraws_;
    checkpoints_.Follow(list, size_, ratio_);
    std::size_t from = 0;
    // Into the image kept from before where it fits: a new one of this size costs more to
    // come by than to fill.
    if (frame_.isNull() || graphs_.size() != frame_.size()) graphs_ = QImage();
    if (checkpoints_.Restore(list.Graphs.size(), graphs_)) {
        from = checkpoints_.Nearest(list.Graphs.size());
    } else if (!graphs_.isNull() && graphs_.isDetached()) {
        std::memcpy(graphs_.bits(), frame_.constBits(),
                    static_cast<std::size_t>(frame_.sizeInBytes()));
    } else {
        graphs_ = frame_.copy();
    }
    graphs_.setDevicePixelRatio(ratio_);
    const std::size_t count = list.Graphs.size();
    while (from < count) {
        // Up to the next state kept along the way, for a list of fewer graphs later.
        std::size_t to = from + 1;
        while (to < count && !checkpoints_.Due(to, count))
            ++to;
        DrawGraphsOn(graphs_, list.Graphs, from, to, ranges_, size_, style_);
        graphDraws_ += static_cast<int>(to - from);
        if (checkpoints_.Due(to, count)) checkpoints_.Keep(to, graphs_);
        from = to;
    }
    drawn_ = list;
    letters_ = Letters(list);
    ShowTexts(graphs_.rect());
}

std::vector<TPictureText> TScreenPicture::Letters(const TDisplayList& list) const {
    return EdgeLetters(list, FrameFor(ranges_, size_), size_, PictureFont(style_));
}

QRect TScreenPicture::TextArea(const TPictureText& text) const {
    const TFrame frame = FrameFor(ranges_, size_);
    const QPointF at(static_cast<double>(text.X) * frame.ScaleX + frame.OffsetX,
                     static_cast<double>(frame.OffsetY) -
                         static_cast<double>(text.Y) * frame.ScaleY);
    const QFontMetricsF fm(PictureFont(style_), &graphs_);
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

void TScreenPicture::ShowTexts(const QRect& area) {
    const QRect r = area & graphs_.rect();
    if (drawn_.Texts.empty() && letters_.empty()) {
        shown_ = QImage();
        return;
    }
    if (r.isEmpty() && !shown_.isNull()) return;
    // Within `area` the shown image becomes the graphs' one again, and every text and letter
    // that reaches into it is drawn there anew (texts first, the letters over them): outside
    // it nothing changes, so each pixel holds what drawing them all at once leaves there.
    QRect clip = r;
    if (shown_.isNull() || shown_.size() != graphs_.size()) {
        shown_ = graphs_.copy();
        clip = graphs_.rect();
    } else {
        CopyArea(graphs_, shown_, clip);
        shown_.setDevicePixelRatio(ratio_);
    }
    if (shown_.isNull()) return;
    QPainter painter(&shown_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The clip in device pixels: picture pixels are device pixels over the ratio.
    const QRectF inPicture(clip.x() / ratio_, clip.y() / ratio_, clip.width() / ratio_,
                           clip.height() / ratio_);
    painter.setClipRect(inPicture & QRectF(QPointF(0, 0), QSizeF(size_)));
    TFrame frame = FrameFor(ranges_, size_);
    TPainterSurface surface(painter, frame);
    TPictureRenderer renderer(surface, frame);
    renderer.SetStyle(style_);
    for (const auto* texts : {&drawn_.Texts, &letters_})
        for (const TPictureText& t : *texts)
            if (TextArea(t).intersects(clip)) renderer.DrawText(t);
}

bool TScreenPicture::SkippedByCheckpoint(const TDisplayList& list) {
    const std::size_t drawn = drawn_.Graphs.size(), wanted = list.Graphs.size();
    if (wanted < drawn + TPictureCheckpoints::kSkip) return false;
    checkpoints_.Follow(list, size_, ratio_);
    return checkpoints_.Nearest(wanted) >= drawn + TPictureCheckpoints::kSkip;
}

QImage TScreenPicture::Image(const TDisplayList& list, QSize size, qreal ratio) {
    const bool frameChanged = size != size_ || ratio != ratio_ || !(list.Ranges == ranges_);
    if (frameChanged) {
        size_ = size;
        ratio_ = ratio;
        ranges_ = list.Ranges;
        DrawFrameLayer();
    }
    // The list grown at its end, the graphs before maybe given letters since.
    const bool grown =
        drawn_.Graphs.size() <= list.Graphs.size() && drawn_.Texts.size() <= list.Texts.size() &&
        std::equal(drawn_.Graphs.begin(), drawn_.Graphs.end(), list.Graphs.begin(), SameLine) &&
        std::equal(drawn_.Texts.begin(), drawn_.Texts.end(), list.Texts.begin());
    if (frameChanged || !grown || SkippedByCheckpoint(list)) {
        DrawAll(list);
    } else {
        QRect changed;
        // Many graphs drawn on at once keep states along the way (a single one never waits
        // for that).
        const bool many =
            list.Graphs.size() >= drawn_.Graphs.size() + TPictureCheckpoints::kSpacing;
        if (many) checkpoints_.Follow(list, size_, ratio_);
        for (std::size_t i = drawn_.Graphs.size(); i < list.Graphs.size(); ++i) {
            changed |= DrawGraphOn(graphs_, list.Graphs[i], ranges_, size_, style_);
            ++graphDraws_;
            if (many && checkpoints_.Due(i + 1, list.Graphs.size()))
                checkpoints_.Keep(i + 1, graphs_);
        }
        for (std::size_t i = drawn_.Texts.size(); i < list.Texts.size(); ++i)
            changed |= TextArea(list.Texts[i]);
        std::vector<TPictureText> letters = Letters(list);
        if (letters != letters_) {
            // The letters that moved or came or went, where they were and where they are.
            for (const auto* ls : {&letters_, &letters})
                for (const TPictureText& t : *ls)
                    if (std::find(letters_.begin(), letters_.end(), t) == letters_.end() ||
                        std::find(letters.begin(), letters.end(), t) == letters.end())
                        changed |= TextArea(t);
            letters_ = std::move(letters);
        }
        drawn_ = list;
        ShowTexts(changed);
    }
    return shown_.isNull() ? graphs_ : shown_;
}

QImage RenderScreenPicture(const TDisplayList& list, QSize size, qreal ratio,
                           const TRenderStyle& style) {
    TScreenPicture picture;
    picture.SetStyle(style);
    return picture.Image(list, size, ratio);
}
