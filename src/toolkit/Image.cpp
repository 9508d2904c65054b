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
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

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
    canvas_.SetImage(&bitmap_);
    // Changes are collected and repainted together once the drawing has finished (at the
    // next turn of the event loop), as one rect: a region of many small rects costs Qt more
    // to repaint than their bounding rect.
    canvas_.OnChange = [this](const QRect& r) {
        if (!drawingBitmapOnly_) sceneStale_ = true;
        dirty_ |= r;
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
    if (!dirty_.isEmpty()) update(dirty_.translated(Origin()));
    dirty_ = QRect();
}

const QImage& TImage::Bitmap() {
    canvas_.Flush();
    return bitmap_;
}

void TImage::SetBitmapSize(int width, int height) {
    const QSize limit = MaxBitmapSize();
    width = std::clamp(width, 0, limit.width());
    height = std::clamp(height, 0, limit.height());
    if (width == bitmap_.width() && height == bitmap_.height()) return;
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

void TImage::SetCenter(bool center) {
    if (center_ != center) {
        center_ = center;
        update();
    }
}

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
    // The parts that leave the bitmap's view show the scene again.
    if (HasScene()) update((fromBitmap_ ^ fromBitmap).translated(Origin()));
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
            image = QImage(static_cast<int>(std::ceil(bitmap_.width() * ratio)),
                           static_cast<int>(std::ceil(bitmap_.height() * ratio)),
                           QImage::Format_RGB32);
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

QImage TImage::ScreenImage(qreal ratio) {
    if (ratio <= 1 || !HasScene() || bitmap_.isNull()) return Bitmap();
    return SceneImage(ratio);
}

void TImage::paintEvent(QPaintEvent* event) {
    canvas_.Flush();
    if (bitmap_.isNull()) return;
    // The painter is clipped to the region that needs the repaint.
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio > 1 && HasScene()) {
        p.drawImage(Origin(), SceneImage(ratio));
        // The parts shown from the bitmap (a zoom band's outline: a few thin rectangles), each
        // scaled up alone.
        const QRect repaint = event->rect().translated(-Origin());
        for (const QRect& r : fromBitmap_)
            if (const QRect part = r & repaint; !part.isEmpty())
                p.drawImage(QRectF(part.translated(Origin())), bitmap_, QRectF(part));
    } else {
        p.drawImage(Origin(), bitmap_);
    }
    if (OnPaintOverlay) {
        p.translate(Origin());
        p.setClipRect(QRect(QPoint(0, 0), bitmap_.size()), Qt::IntersectClip);
        Guarded([&] { OnPaintOverlay(p); });
    }
}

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
    event->accept();
}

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
