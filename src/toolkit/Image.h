// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture control: it holds a bitmap (QImage, RGB32) with a TCanvas on it and shows the
// bitmap, at its top-left corner or centred. On a screen with a device pixel ratio above 1 it
// shows a scene instead, when it has one: the bitmap's content as a drawing, rendered at the
// screen's resolution (crisp lines and text rather than the bitmap scaled up). Mouse, popup-menu
// and drag events are passed to the owner through the On... callbacks; each callback runs inside
// Guarded, so an exception ends only the event and is shown by the application's error box.

#include "toolkit/Canvas.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QPainter;

// The longest side a picture's bitmap may have.
constexpr int kMaxBitmapSide = 8192;

// The largest bitmap that a screen can show: the widest and the highest of the screens in
// device pixels (each screen's size times its device pixel ratio), each side at most
// kMaxBitmapSide; kMaxBitmapSide a side when there is no screen.
QSize MaxBitmapSize();

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // The drawing surface on the bitmap.
    TCanvas& Canvas() { return canvas_; }

    // The bitmap as it stands (drawing in progress is finished first).
    const QImage& Bitmap();
    // Gives the bitmap a new size, each side limited to MaxBitmapSize(): a control larger
    // than any screen keeps a bitmap that a screen can show, at its top-left corner. The
    // part that stays keeps its pixels, new parts are white.
    void SetBitmapSize(int width, int height);
    // Replaces the bitmap by a copy of `image` (converted to RGB32); a null image clears it.
    void SetBitmap(const QImage& image);
    // Changes the bitmap's pixels in place (`change` leaves its size and format), as a drawing
    // on the canvas does: the scene's rendering becomes stale and the picture is repainted.
    void ChangeBitmap(const std::function<void(QImage& bitmap)>& change);
    int BitmapWidth() const { return bitmap_.width(); }
    int BitmapHeight() const { return bitmap_.height(); }

    // Shows the bitmap centred in the control instead of at its top-left corner.
    bool Center() const { return center_; }
    void SetCenter(bool center);

    // Opened at the pointer by a right-button release (after OnMouseUp) and by the keyboard's
    // menu key. Not owned.
    QMenu* PopupMenu = nullptr;

    // X and Y are pixels of the control.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int X, int Y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseUp;
    // The pointer has left the control.
    std::function<void()> OnMouseLeave;
    // A drag enters or moves over the control: true accepts it (as a copy). Without a
    // callback drags are refused.
    std::function<bool(QDragMoveEvent*)> OnDragOver;
    // An accepted drag is dropped on the control.
    std::function<void(QDropEvent*)> OnDragDrop;
    // Paints over the bitmap after it is shown, never into it (previews, marks, arrows): the
    // painter's origin is the bitmap's top-left pixel. RepaintOverlay() asks for it again.
    std::function<void(QPainter&)> OnPaintOverlay;
    void RepaintOverlay() { update(); }

    // ---- The picture at the screen's resolution ----
    // The bitmap's content as a drawing in bitmap pixels (the painter's origin is the
    // bitmap's top-left pixel), for screens with a device pixel ratio above 1: the control
    // shows its rendering at the screen's resolution instead of the bitmap. The rendering is
    // kept and made again only when the canvas draws, the bitmap changes its size or the
    // ratio changes. An empty function (also what SetBitmap leaves): the bitmap at any ratio.
    // At a ratio of 1 the bitmap is shown as it is, whatever the scene.
    void SetScene(std::function<void(QPainter&)> paint);
    // The same from a source that keeps its rendering itself and draws only what changed:
    // `image(ratio)` gives the picture in device pixels with that ratio, asked at every paint.
    // Replaces the scene (and SetScene replaces the source).
    void SetSceneImage(std::function<QImage(qreal ratio)> image);
    bool HasScene() const { return scene_ || sceneSource_; }
    // The scene is shown at a ratio of 1 as well (a look of its own that the bitmap lacks).
    void SetSceneAtEveryRatio(bool on);
    // Runs `draw` on the canvas as a drawing that the scene does not hold (the zoom band): it
    // does not make the rendering stale; afterwards `fromBitmap` (bitmap pixels) is shown
    // from the bitmap over the rendering, until the next call.
    void DrawBitmapOnly(const std::function<void()>& draw, const QRegion& fromBitmap);
    // The picture as a screen of device pixel ratio `ratio` shows it, without the overlays:
    // the scene's rendering (device pixels, with that ratio), or the bitmap when the ratio is
    // at most 1 or there is no scene.
    QImage ScreenImage(qreal ratio);
    // The device pixel ratio the control is shown at.
    qreal ScreenRatio() const { return devicePixelRatioF(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint Origin() const;
    // The control shows the scene's rendering rather than the bitmap.
    bool ShowsScene() const;
    // Schedules the repaint of the changes collected since the last one.
    void RequestRepaint();
    void DragOver(QDragMoveEvent* event);

    QImage bitmap_;
    TCanvas canvas_;
    bool center_ = false;
    // The bitmap pixels changed and not yet scheduled for repaint, per column of pixels.
    static constexpr int kDirtyColumn = 64;
    std::vector<QRect> dirty_;
    bool updatePending_ = false; // RequestRepaint is posted

    // The rendering of scene_ is made for the bitmap's size at sceneRatio_; stale after
    // drawing on the canvas.
    QImage SceneImage(qreal ratio);
    std::function<void(QPainter&)> scene_;
    std::function<QImage(qreal)> sceneSource_;
    QImage sceneImage_;
    qreal sceneRatio_ = 0;
    bool sceneStale_ = true;
    bool sceneAtEveryRatio_ = false;
    bool drawingBitmapOnly_ = false;
    QRegion fromBitmap_; // bitmap pixels shown from the bitmap over the scene
};
