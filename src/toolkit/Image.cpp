// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Image.h"

#include "toolkit/Errors.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// Width and height are maximised separately, so they may come from different screens: 1920x1080 at
// ratio 1.5 and 1200x1920 at ratio 1 give 2880x1920.
QSize MaxBitmapSize() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return {kMaxBitmapSide, kMaxBitmapSide};
    double width = 1, height = 1;
    for (const QScreen* s : screens) {
        const double ratio = s->devicePixelRatio();
        width = std::max(width, std::ceil(s->size().width() * ratio));
        height = std::max(height, std::ceil(s->size().height() * ratio));
    }
    return {static_cast<int>(std::min<double>(width, kMaxBitmapSide)),
            static_cast<int>(std::min<double>(height, kMaxBitmapSide))};
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    // The control paints all of its pixels itself: what the bitmap does not cover it fills
    // with the background (so that Qt need not paint the parent's background first, under
    // the whole picture).
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetImage(&bitmap_);
    // Changes are collected and repainted together once the drawing has finished (at the
    // next turn of the event loop), as one rect per column of kDirtyColumn pixels: a region
    // of a rect per change costs Qt more to repaint than a few larger ones, and one rect
    // around a graph holds mostly pixels it left alone.
    canvas_.OnChange = [this](const QRect& r) {
        if (drawingBitmapOnly_) {
            // Over the scene only the parts DrawBitmapOnly names show the bitmap; it asks
            // for their repaint itself.
            if (ShowsScene()) return;
        } else {
            sceneStale_ = true;
        }
        // Per column of kDirtyColumn pixels: a graph's rows change within each.
        for (int c = r.left() / kDirtyColumn; c <= r.right() / kDirtyColumn; ++c) {
            if (c >= static_cast<int>(dirty_.size())) dirty_.resize(c + 1);
            dirty_[c] |= r & QRect(c * kDirtyColumn, r.top(), kDirtyColumn, r.height());
        }
        if (!updatePending_) {
            updatePending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { RequestRepaint(); }, Qt::QueuedConnection);
        }
    };
}

TImage::~TImage() {
    canvas_.SetImage(nullptr);
}

void TImage::RequestRepaint() {
    updatePending_ = false;
    QRegion dirty;
    for (const QRect& r : dirty_)
        if (!r.isEmpty()) dirty |= r;
    if (!dirty.isEmpty()) update(dirty.translated(Origin()));
    dirty_.clear();
}

const QImage& TImage::Bitmap() {
    canvas_.Flush();
    return bitmap_;
}

// The limit is applied before the comparison, so asking again for an oversized bitmap changes
// nothing. A negative side becomes 0, which leaves a null bitmap.
void TImage::SetBitmapSize(int width, int height) {
    const QSize limit = MaxBitmapSize();
    width = std::clamp(width, 0, limit.width());
    height = std::clamp(height, 0, limit.height());
    if (width == bitmap_.width() && height == bitmap_.height()) return;
    // Pending drawing has to land in the old pixels before they are copied.
    canvas_.Flush();
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!bitmap_.isNull() && !resized.isNull()) {
        QPainter p(&resized);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, bitmap_);
    }
    bitmap_ = resized;
    canvas_.SetImage(&bitmap_);
    sceneStale_ = true;
    update();
}

void TImage::SetBitmap(const QImage& image) {
    canvas_.Flush();
    bitmap_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    canvas_.SetImage(&bitmap_);
    // The scene described the bitmap that was.
    SetScene({});
}

void TImage::ChangeBitmap(const std::function<void(QImage& bitmap)>& change) {
    canvas_.Flush();
    change(bitmap_);
    sceneStale_ = true;
    update();
}

void TImage::SetCenter(bool center) {
    if (center_ != center) {
        center_ = center;
        update();
    }
}

// Negative when a centred bitmap is larger than the control: a width of 100 with a 300 pixel
// bitmap gives -100, so both edges are cut off equally.
QPoint TImage::Origin() const {
    if (!center_) return QPoint(0, 0);
    return QPoint((width() - bitmap_.width()) / 2, (height() - bitmap_.height()) / 2);
}

void TImage::SetScene(std::function<void(QPainter&)> paint) {
    scene_ = std::move(paint);
    sceneSource_ = {};
    sceneImage_ = QImage();
    sceneStale_ = true;
    fromBitmap_ = QRegion();
    update();
}

void TImage::SetSceneImage(std::function<QImage(qreal ratio)> image) {
    SetScene({});
    sceneSource_ = std::move(image);
}

void TImage::DrawBitmapOnly(const std::function<void()>& draw, const QRegion& fromBitmap) {
    drawingBitmapOnly_ = true;
    try {
        draw();
    } catch (...) {
        drawingBitmapOnly_ = false;
        throw;
    }
    drawingBitmapOnly_ = false;
    // The parts shown from the bitmap before show the scene again, and those shown from it
    // now show its pixels: the rest of the screen stays as it is.
    if (ShowsScene()) update((fromBitmap_ | fromBitmap).translated(Origin()));
    fromBitmap_ = fromBitmap;
}

QImage TImage::SceneImage(qreal ratio) {
    if (sceneSource_) {
        canvas_.Flush();
        // Not kept here: a second reference to the source's image would make it copy the
        // whole image when it draws on it next.
        QImage image = sceneSource_(ratio);
        if (image.isNull()) {
            // Nothing drawn yet: white.
            image =
                QImage(static_cast<int>(std::ceil(bitmap_.width() * ratio)),
                       static_cast<int>(std::ceil(bitmap_.height() * ratio)), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
        }
        return image;
    }
    if (sceneStale_ || ratio != sceneRatio_ || sceneImage_.isNull()) {
        canvas_.Flush();
        const QSize size(static_cast<int>(std::ceil(bitmap_.width() * ratio)),
                         static_cast<int>(std::ceil(bitmap_.height() * ratio)));
        sceneImage_ = QImage(size, QImage::Format_RGB32);
        if (!sceneImage_.isNull()) {
            sceneImage_.setDevicePixelRatio(ratio);
            sceneImage_.fill(Qt::white);
            QPainter p(&sceneImage_);
            p.setClipRect(QRect(QPoint(0, 0), bitmap_.size()));
            scene_(p);
        }
        sceneRatio_ = ratio;
        sceneStale_ = false;
    }
    return sceneImage_;
}

bool TImage::ShowsScene() const {
    return (devicePixelRatioF() > 1 || sceneAtEveryRatio_) && HasScene() && !bitmap_.isNull();
}

void TImage::SetSceneAtEveryRatio(bool on) {
    if (on == sceneAtEveryRatio_) return;
    sceneAtEveryRatio_ = on;
    sceneStale_ = true;
    update();
}

QImage TImage::ScreenImage(qreal ratio) {
    if ((ratio <= 1 && !sceneAtEveryRatio_) || !HasScene() || bitmap_.isNull()) return Bitmap();
    return SceneImage(ratio);
}

namespace {

// The pixels `r` of a 32-bit `image` as an image of their own, not copied: Qt's painter
// reckons the work of drawing an image from its whole size, and spreads a large one over
// threads even where the clip leaves a few pixels to draw.
QImage Part(const QImage& image, const QRect& r) {
    return QImage(image.constScanLine(r.top()) + r.left() * 4, r.width(), r.height(),
                  image.bytesPerLine(), image.format());
}

// The image the painter draws into when it draws into one pixel for pixel (a window's
// store of device pixels under a translation by whole pixels), with that translation; null
// otherwise.
QImage* PixelTarget(QPainter& p, QPoint& offset) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* target = static_cast<QImage*>(engine->paintDevice());
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx()) ||
        device.dy() != std::round(device.dy()))
        return nullptr;
    const QImage::Format f = target->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied) return nullptr;
    offset = QPoint(static_cast<int>(device.dx()), static_cast<int>(device.dy()));
    return target;
}

// Copies `image` into the painter's device within `region` (control pixels), its top-left
// corner at `at` (control pixels), pixel for pixel: an image of device pixels (`pixelSize`
// 1) or one of control pixels, each a square of device pixels (`pixelSize` `ratio`, the
// bitmap). Qt's painter maps an image with a device pixel ratio through its scaling routine
// even where that scales by 1, and spreads the drawing of a rectangle over threads by its
// number of rows, however narrow (a zoom band's sides); where it draws into an image of
// device pixels the rows are copied into that directly. False where it does not (the corner
// not on a whole device pixel, a printer...): nothing is drawn then.
bool CopyToDevice(QPainter& p, const QImage& image, qreal pixelSize, QPoint at,
                  const QRegion& region, qreal ratio) {
    const QPointF corner = QPointF(at) * ratio;
    const QPoint whole = corner.toPoint();
    if (corner != QPointF(whole) || image.format() != QImage::Format_RGB32) return false;
    p.save();
    p.scale(1 / ratio, 1 / ratio);
    QPoint offset;
    QImage* target = PixelTarget(p, offset);
    p.restore();
    if (!target) return false;
    // The image's size in device pixels.
    const QRect inImage(0, 0, static_cast<int>(std::ceil(image.width() * pixelSize)),
                        static_cast<int>(std::ceil(image.height() * pixelSize)));
    for (const QRect& r : region) {
        // The device pixels the control's pixels r cover, in the image.
        const QRect part = QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio)
                               .toAlignedRect()
                               .translated(-whole) &
                           inImage;
        // Where they go in the target.
        const QRect to = part.translated(whole + offset) & target->rect();
        if (to.isEmpty()) continue;
        const QPoint from = to.topLeft() - whole - offset;
        for (int y = 0; y < to.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(target->scanLine(to.top() + y)) + to.left();
            if (pixelSize == 1) {
                std::memcpy(row, image.constScanLine(from.y() + y) + from.x() * 4,
                            static_cast<std::size_t>(to.width()) * 4);
                continue;
            }
            const int sy =
                std::min(static_cast<int>((from.y() + y) / pixelSize), image.height() - 1);
            const auto* source = reinterpret_cast<const quint32*>(image.constScanLine(sy));
            for (int x = 0; x < to.width(); ++x)
                row[x] = source[std::min(static_cast<int>((from.x() + x) / pixelSize),
                                         image.width() - 1)];
        }
    }
    return true;
}

} // namespace

void TImage::paintEvent(QPaintEvent* event) {
    canvas_.Flush();
    // The painter is clipped to the region that needs the repaint.
    QPainter p(this);
    const QRegion outside = event->region().subtracted(QRect(Origin(), bitmap_.size()));
    for (const QRect& r : outside)
        p.fillRect(r, palette().brush(backgroundRole()));
    if (bitmap_.isNull()) return;
    const qreal ratio = devicePixelRatioF();
    // Only the control's own pixels: a bitmap may reach beyond the control.
    const QRegion region = event->region() & rect();
    if ((ratio > 1 || sceneAtEveryRatio_) && HasScene()) {
        const QImage scene = SceneImage(ratio);
        if (!CopyToDevice(p, scene, 1, Origin(), region, ratio)) p.drawImage(Origin(), scene);
        // The parts shown from the bitmap (a zoom band's outline: a few thin rectangles), each
        // scaled up alone.
        const QRegion fromBitmap = fromBitmap_.translated(Origin()) & region;
        if (!CopyToDevice(p, bitmap_, ratio, Origin(), fromBitmap, ratio)) {
            for (const QRect& r : fromBitmap.translated(-Origin()))
                if (const QRect part = r & bitmap_.rect(); !part.isEmpty())
                    p.drawImage(QRectF(part.translated(Origin())), Part(bitmap_, part));
        }
    } else if (!CopyToDevice(p, bitmap_, 1, Origin(), region, 1)) {
        p.drawImage(Origin(), bitmap_);
    }
    if (OnPaintOverlay) {
        p.translate(Origin());
        p.setClipRect(QRect(QPoint(0, 0), bitmap_.size()), Qt::IntersectClip);
        Guarded([&] { OnPaintOverlay(p); });
    }
}

// Positions are not shifted by Origin(): with a centred bitmap starting at x = 50, the owner gets
// 60 for bitmap column 10.
void TImage::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        if (OnMouseDown) {
            const QPoint pos = event->position().toPoint();
            OnMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
        }
    });
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        if (OnMouseMove) {
            const QPoint pos = event->position().toPoint();
            OnMouseMove(event->modifiers(), pos.x(), pos.y());
        }
    });
}

void TImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Guarded([&] {
        if (OnMouseLeave) OnMouseLeave();
    });
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([&] {
        const QPoint pos = event->position().toPoint();
        if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
        // The popup menu opens on the release, after the band that the press started has
        // ended (X11 would send the context-menu event at the press already).
        if (event->button() == Qt::RightButton && PopupMenu)
            PopupMenu->popup(event->globalPosition().toPoint());
    });
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
    // Mouse clicks are handled by the release; only the keyboard's menu key comes here.
    if (event->reason() == QContextMenuEvent::Keyboard && PopupMenu)
        Guarded([&] { PopupMenu->popup(event->globalPos()); });
    // Accepted in either case, so that the event does not go on to the parent widget.
    event->accept();
}

// A callback that throws leaves accept false, so the drag is refused.
void TImage::DragOver(QDragMoveEvent* event) {
    bool accept = false;
    Guarded([&] { accept = OnDragOver && OnDragOver(event); });
    if (accept) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TImage::dragEnterEvent(QDragEnterEvent* event) {
    DragOver(event);
}

void TImage::dragMoveEvent(QDragMoveEvent* event) {
    DragOver(event);
}

void TImage::dropEvent(QDropEvent* event) {
    // A copy, never a move: the source keeps what was dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Guarded([&] {
        if (OnDragDrop) OnDragDrop(event);
    });
}
