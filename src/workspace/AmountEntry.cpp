// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/AmountEntry.h"

#include "fields/TFloatEdit.h"
#include "model/Catalogue.h"
#include "model/ChangePreview.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

// ---- The exact amount -----------------------------------------------------------------------

TAmountEntry::TAmountEntry(QLabel* label, QWidget* panel, QScrollBar* bar,
                           std::function<TChangeKind()> change, std::function<float()> amount,
                           std::function<void(float, int)> apply, QObject* parent)
    : QObject(parent), label_(label), panel_(panel), bar_(bar), change_(std::move(change)),
      amount_(std::move(amount)), apply_(std::move(apply)) {
    // These three must exist, as they are used unchecked. The field is not among them: it gets its
    // filter in Open, where it is made.
    label_->installEventFilter(this);
    panel_->installEventFilter(this);
    bar_->installEventFilter(this);
}

void TAmountEntry::Open() {
    if (!AmountRange(change_())) return;
    if (!field_) {
        // Made once and owned by the panel. The geometry is taken from the label at this first
        // opening only.
        field_ = new TFloatEdit(panel_);
        field_->setObjectName(QStringLiteral("EditBetrag"));
        field_->setGeometry(label_->x(), 3, label_->width(), 22);
        field_->setToolTip(
            QCoreApplication::translate("ChangeView", "Betrag eingeben, mit Enter übernehmen"));
        field_->setAccessibleName(tr("Betrag der Änderung"));
        // Qt runs the filter installed last first, so Enter and Escape reach this object before
        // the field's own filter.
        field_->installEventFilter(this);
    }
    // Set at each opening, so a text left behind by Escape does not come back.
    field_->SetText(AmountText(amount_()));
    field_->show();
    field_->raise();
    field_->selectAll();
    field_->setFocus(Qt::OtherFocusReason);
}

void TAmountEntry::Accept() {
    if (!field_ || field_->isHidden()) return;
    const TTypedAmount typed = ReadTypedAmount(change_(), field_->text());
    if (!typed.Ok) {
        // The box takes the focus from the field; without the flag the FocusOut could close the
        // field that is to be corrected.
        reporting_ = true;
        MessageDlg(typed.Message, TMsgDlgType::mtError, mbOK);
        reporting_ = false;
        field_->setFocus(Qt::OtherFocusReason);
        field_->selectAll();
        return;
    }
    // The field is hidden and the focus handed back before apply_ runs, so whatever that triggers
    // no longer meets an open field.
    Close();
    apply_(typed.Amount, typed.Position);
}

void TAmountEntry::Close() {
    if (!field_ || field_->isHidden()) return;
    // Asked before hide(), which moves the focus away. The FocusOut this causes calls Close again,
    // and the isHidden test ends that call. When the user has already gone to another widget this
    // is false, and the focus stays there.
    const bool hadFocus = field_->hasFocus();
    field_->hide();
    if (hadFocus) bar_->setFocus(Qt::OtherFocusReason);
}

bool TAmountEntry::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == label_ && type == QEvent::MouseButtonDblClick) {
        Guarded([&] { Open(); });
        return true;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == field_) {
            // Before the field's key filter, which would refuse them with a beep.
            if (enter) {
                Guarded([&] { Accept(); });
                // Consumed, since an Enter passed on to the panel would open the field again.
                return true;
            }
            if (key == Qt::Key_Escape) {
                Guarded([&] { Close(); });
                return true;
            }
        } else if ((watched == bar_ || watched == panel_) && enter) {
            Guarded([&] { Open(); });
            return true;
        }
    }
    if (watched == field_ && type == QEvent::FocusOut && !reporting_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A box or a popup over it takes the focus for a moment; anything else leaves it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            Guarded([&] { Close(); });
    }
    return QObject::eventFilter(watched, event);
}
