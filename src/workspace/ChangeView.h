// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeing the change happen, wired to the windows: the live preview of g over the picture, the
// playing of the change from its neutral amount, and the field for typing the exact amount.
// What they compute is the model's (model/ChangePreview.h); nothing here writes to the log,
// the bitmap or the picture's display list.

#include "model/ChangePreview.h"
#include "model/Session.h"

#include <QObject>
#include <functional>

class QLabel;
class QScrollBar;
class QVariantAnimation;
class QWidget;
class TFloatEdit;

class TChangeView : public QObject {
    Q_OBJECT
public:
    // `terms` gives the change with f and h as the main window's fields hold them now.
    TChangeView(const TSession& session, std::function<TPreviewTerms()> terms, QObject* parent);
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
    std::function<TPreviewTerms()> terms_;
    bool previewShown_ = false; // the overlay layer is ours and shows something
    bool playing_ = false;
    TPreviewTerms played_;
    float playedAmount_ = 0;
    QVariantAnimation* animation_ = nullptr; // made at the first play
};

// The number field for the exact amount: opened by a double click on the amount label or
// Enter in the amount panel, over the label. Enter takes the typed amount when it lies in the
// change's range (else a box names the range and the field stays), Escape or leaving the
// field closes it unchanged.
class TAmountEntry : public QObject {
    Q_OBJECT
public:
    TAmountEntry(QLabel* label, QWidget* panel, QScrollBar* bar,
                 std::function<TChangeKind()> change, std::function<float()> amount,
                 std::function<void(float amount, int position)> apply, QObject* parent);

    void Open();
    // Enter in the open field.
    void Accept();
    void Close();
    // The field, once it was first opened (null before).
    TFloatEdit* Field() const { return field_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    QWidget* panel_;
    QScrollBar* bar_;
    std::function<TChangeKind()> change_;
    std::function<float()> amount_;
    std::function<void(float, int)> apply_;
    TFloatEdit* field_ = nullptr;
    bool reporting_ = false; // the box about a bad amount is open
};
