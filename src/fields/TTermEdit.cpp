// SPDX-License-Identifier: GPL-3.0-or-later
#include "fields/TTermEdit.h"

#include "toolkit/Ansi.h"
#include "toolkit/Beep.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Quote.h"

#include <QApplication>
#include <QFocusEvent>
#include <climits>

namespace {

// While the error box gives the focus back to a faulty field, the control that had just
// taken it loses it again; that is no leaving by the user (and checking there could make
// two faulty fields send the focus to each other for ever).
int returningFocus = 0;

struct TFlag {
    explicit TFlag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TFlag() { flag_ = old_; }
    TFlag(const TFlag&) = delete;
    TFlag& operator=(const TFlag&) = delete;
    bool& flag_;
    bool old_;
};

// The engine counts Windows-1252 bytes; a character outside the BMP is two UTF-16 units in
// the field but one byte ('?') for the engine.
int IndexOfAnsiPos(const QString& text, int bytes) {
    int index = 0;
    for (int b = 0; b < bytes && index < text.size(); ++b) {
        if (text.at(index).isHighSurrogate() && index + 1 < text.size() &&
            text.at(index + 1).isLowSurrogate())
            ++index;
        ++index;
    }
    return index;
}

// Focus that moves because a window was (de)activated, a popup or menu opened or a modal
// box appeared does not leave the field.
bool IsLeaving(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

TTermEdit::TTermEdit(QWidget* parent) : QLineEdit(parent) {
    // A term is never cut: the engine takes texts of any length.
    setMaxLength(INT_MAX);
    // Texts come in by typing, the clipboard or the program, not by dropping (a log entry
    // dragged across the window is meant for the plot).
    setAcceptDrops(false);
    tree_ = std::make_unique<TTBaum>(ToAnsi(text()));
    connect(this, &QLineEdit::textEdited, this, [this] { Guarded([this] { Change(); }); });
}

TTermEdit::~TTermEdit() {
    tree_.reset();
}

void TTermEdit::SetText(const QString& text) {
    if (text == this->text()) return;
    QLineEdit::setText(text);
    Change();
}

void TTermEdit::SetLayoutText(const QString& text) {
    TFlag loading(loading_);
    SetText(text);
}

bool TTermEdit::HasKeyboardFocus() const {
    if (hasFocus()) return true;
    // A context menu borrows the keyboard without taking it from the field.
    return QApplication::activePopupWidget() != nullptr && window()->isActiveWindow() &&
           window()->focusWidget() == this;
}

void TTermEdit::CheckTerm() {
    const QString shown = text();
    tree_->SetTerm(ToAnsi(shown)); // EOverflow leaves here, before any beep or box
    if (tree_->IsOk()) {
        errorMsg_.clear();
        return;
    }
    errorMsg_ = EngineMessage(tree_->ErrorText());
    MessageBeep(MB_ICONASTERISK);
    const QString message = TermErrorMessage(shown, errorMsg_);
    const int pos = tree_->ErrorPos();
    if (MessageDlg(message, TMsgDlgType::mtError, mbOK | mbCancel) != mrOk) return;
    ++returningFocus;
    struct TDone {
        ~TDone() { --returningFocus; }
    } done;
    SetFocus(this);
    if (pos > 0) setCursorPosition(IndexOfAnsiPos(shown, pos - 1));
}

double TTermEdit::ValueAt(double x) {
    const TTermStatus status = tree_->Status();
    if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError) CheckTerm();
    const double result = tree_->Evaluate(x);
    if (tree_->IsOk())
        errorMsg_.clear();
    else
        errorMsg_ = EngineMessage(tree_->ErrorText());
    return result;
}

bool TTermEdit::TermOk() const {
    return tree_ && tree_->IsOk();
}

TAngleMode TTermEdit::AngleMode() const {
    return tree_->AngleMode();
}

void TTermEdit::SetAngleMode(TAngleMode mode) {
    tree_->SetAngleMode(mode);
}

void TTermEdit::Change() {
    if (OnChange) OnChange();
    if (!HasKeyboardFocus() && !loading_) CheckTerm();
}

void TTermEdit::DoExit() {
    CheckTerm();
    if (tree_->IsOk() && OnExit) OnExit();
}

void TTermEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A field that was hidden (or whose window closes) while it had the focus is not left
    // by the user.
    if (!IsLeaving(event->reason()) || returningFocus > 0 || !isVisible()) return;
    Guarded([this] { DoExit(); });
}
