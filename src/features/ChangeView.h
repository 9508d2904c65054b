// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeing the change happen, wired to the windows: the live preview of g over the picture and the
// playing of the change from its neutral amount.
// What they compute is the model's (model/ChangePreview.h); nothing here writes to the log,
// the bitmap or the picture's display list.

#include "model/ChangePreview.h"
#include "model/Session.h"

#include <QObject>
#include <functional>

class QPainter;
class QVariantAnimation;

// What the preview needs of the picture.
struct TPreviewPicture {
    // Sets (an empty function takes away) the painter of the preview over the picture.
    std::function<void(std::function<void(QPainter&)>)> SetOverlay;
    // The picture's frame when it paints.
    std::function<TFrame()> Frame;
    // "Live-Vorschau" is on.
    std::function<bool()> PreviewOn;
};

class TChangeView : public QObject {
    Q_OBJECT
public:
    // The change with f and h come from `session`; the curves go over `picture`.
    TChangeView(const TSession& session, TPreviewPicture picture, QObject* parent);
    ~TChangeView() override;

    // The live preview follows the amount, f, h and the change: painted over the picture while
    // "Live-Vorschau" is on and nothing plays, else taken away.
    void Refresh();

    // "Änderung abspielen": 1.5 s from the neutral amount to the current one (f blended into g
    // for a change without an amount), at the display's rate. Any key, click or scroll ends
    // it, also after its last frame, which stays until then.
    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    // Shows the frame `t` (0..1) of playing the change as it stood when Play began.
    void ShowFrame(double t);
    static constexpr int kPlayMilliseconds = 1500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TColor PreviewColor() const;
    // The painter of one curve, computed on the picture's frame at paint time.
    void ShowCurve(std::function<TPreviewCurve(const TFrame&)> curve);

    const TSession& session_;
    TPreviewPicture picture_;
    TPreviewTerms Terms() const;
    bool previewShown_ = false; // the overlay layer is ours and shows something
    bool playing_ = false;
    TPreviewTerms played_;
    float playedAmount_ = 0;
    QVariantAnimation* animation_ = nullptr; // made at the first play
};
