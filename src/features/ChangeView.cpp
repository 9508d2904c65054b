// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/ChangeView.h"

#include "toolkit/Errors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

// ---- The preview and the playing ------------------------------------------------------------

TChangeView::TChangeView(const TSession& session, TPreviewPicture picture, QObject* parent)
    : QObject(parent), session_(session), picture_(std::move(picture)) {}

TPreviewTerms TChangeView::Terms() const {
    return TPreviewTerms{session_.Change, session_.F, session_.H};
}

TChangeView::~TChangeView() {
    if (playing_) qApp->removeEventFilter(this);
}

TColor TChangeView::PreviewColor() const {
    // The colour the next "zeichnen" takes, without moving the cycle on.
    return GraphColorAt(NextGraphColorIndex(session_.GraphColorIndex));
}

// The curve is computed anew at every paint, so it fits the frame and takes the next graph colour
// of that moment.
void TChangeView::ShowCurve(std::function<TPreviewCurve(const TFrame&)> curve) {
    previewShown_ = true;
    picture_.SetOverlay([this, curve = std::move(curve)](QPainter& p) {
        PaintPreviewCurve(p, curve(picture_.Frame()), PreviewColor());
    });
}

// While playing_ is set the played frame keeps the overlay. Stop clears the flag and calls this
// again to bring the live preview back.
void TChangeView::Refresh() {
    if (playing_) return;
    if (!picture_.PreviewOn()) {
        // Off, the picture is repainted only when a preview has to go.
        if (previewShown_) picture_.SetOverlay({});
        previewShown_ = false;
        return;
    }
    const TPreviewTerms terms = Terms();
    const float amount = session_.Amount;
    ShowCurve([terms, amount](const TFrame& frame) {
        return ChangePreviewCurve(terms, amount, frame);
    });
}

void TChangeView::Play() {
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        animation_->setDuration(kPlayMilliseconds);
        // The values run linearly from 0 to 1, so 750 ms gives t = 0.5. Nothing clears playing_ at
        // the end: the last frame stays and Refresh stays blocked until Stop.
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            Guarded([&] {
                if (playing_) ShowFrame(v.toDouble());
            });
        });
    }
    // A second call during playing starts over from 0 with the terms and amount of now; the event
    // filter is already in place then.
    animation_->stop();
    played_ = Terms();
    playedAmount_ = session_.Amount;
    if (!playing_) qApp->installEventFilter(this);
    playing_ = true;
    ShowFrame(0);
    animation_->start();
}

void TChangeView::ShowFrame(double t) {
    const TPreviewTerms terms = played_;
    const float amount = playedAmount_;
    ShowCurve([terms, amount, t](const TFrame& frame) {
        return PlayedCurve(terms, amount, t, frame);
    });
}

// playing_ has to fall first: a value still arriving from the animation then shows no frame, and
// the closing Refresh does not return early. With the preview off, that Refresh finds
// previewShown_ false and leaves the emptied overlay alone.
void TChangeView::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (animation_) animation_->stop();
    qApp->removeEventFilter(this);
    picture_.SetOverlay({});
    previewShown_ = false;
    Refresh();
}

// Installed on qApp, this sees the events of all the application's objects in the GUI thread. One
// key press may pass several times on its way; after the first, Stop returns at once.
bool TChangeView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // The input goes on to where it was meant: a click on the scroll bar also moves it.
        Guarded([&] { Stop(); });
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
