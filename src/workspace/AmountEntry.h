// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact amount of the change, typed into a number field over the amount label.

#include "model/Session.h"

#include <QObject>
#include <functional>

class QLabel;
class QScrollBar;
class QWidget;
class TFloatEdit;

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
