// SPDX-License-Identifier: GPL-3.0-or-later
#include "fields/TTermEdit.h"

#include "toolkit/Ansi.h"
#include "toolkit/Beep.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Quote.h"

#include <QApplication>
#include <QFocusEvent>
#include <QValidator>
#include <algorithm>
#include <climits>
#include <limits>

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

// Refuses an edit that would make the text longer than kMaxTermLength (or, for a longer text
// the program put in, longer than it was): the line edit then undoes the edit at once, and
// the field tells the user after the edit has ended (ReportRefusedLength).
class TTermEdit::TLengthValidator : public QValidator {
public:
    explicit TLengthValidator(TTermEdit* field) : QValidator(field), field_(field) {}
    State validate(QString& input, int&) const override {
        if (input.size() <= std::max<qsizetype>(kMaxTermLength, field_->keptLength_))
            return Acceptable;
        if (field_->refusedLength_ == 0) field_->RefuseLater();
        field_->refusedLength_ = input.size();
        return Invalid;
    }

private:
    TTermEdit* field_;
};

TTermEdit::TTermEdit(QWidget* parent) : QLineEdit(parent) {
    // A longer paste is refused whole, never cut: the validator sees the whole text.
    setMaxLength(INT_MAX);
    setValidator(new TLengthValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { keptLength_ = text().size(); });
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
    // The program's text is taken as it is; a too long one is refused by the check.
    keptLength_ = text.size();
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

bool TTermEdit::event(QEvent* event) {
    const bool result = QLineEdit::event(event);
    // A key, a click or an input method that brought too long a text is told at once.
    Guarded([this] { ReportRefusedLength(); });
    return result;
}

void TTermEdit::RefuseLater() {
    // An edit that came by a slot (the context menu's "Einfügen", paste()) is told when the
    // event loop runs next.
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { ReportRefusedLength(); }); }, Qt::QueuedConnection);
}

void TTermEdit::ReportRefusedLength() {
    if (refusedLength_ == 0) return;
    const qsizetype length = refusedLength_;
    refusedLength_ = 0;
    MessageBeep(MB_ICONASTERISK);
    MessageDlg(TermTooLongMessage(length), TMsgDlgType::mtError, mbOK);
}

void TTermEdit::CheckTerm() {
    const QString shown = text();
    QString message;
    int pos = 0;
    if (shown.size() > kMaxTermLength) {
        // Too long for any field and any session file: nothing is drawn from it.
        tree_->SetTerm(std::string());
        errorMsg_ = TermTooLongMessage(shown.size());
        message = errorMsg_;
    } else {
        tree_->SetTerm(ToAnsi(shown)); // EOverflow leaves here, before any beep or box
        if (tree_->IsOk()) {
            errorMsg_.clear();
            return;
        }
        errorMsg_ = EngineMessage(tree_->ErrorText());
        message = TermErrorMessage(shown, errorMsg_);
        pos = tree_->ErrorPos();
    }
    MessageBeep(MB_ICONASTERISK);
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
    if (text().size() > kMaxTermLength) return std::numeric_limits<double>::quiet_NaN();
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
