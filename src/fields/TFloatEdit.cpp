// SPDX-License-Identifier: GPL-3.0-or-later
#include "fields/TFloatEdit.h"

#include "engine/TTBaum.h"
#include "toolkit/Beep.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <QKeyEvent>
#include <climits>
#include <optional>
#include <string>
#include <system_error>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsSign(QChar c) {
    return c == u'+' || c == u'-';
}
bool IsExponentLetter(QChar c) {
    return c == u'e' || c == u'E';
}

// The character a key press types, as the keyboard driver produces it: control keys
// included (Enter 13, Escape 27, Ctrl+C 3, Ctrl+V 22, ...). None for keys that type nothing
// (arrows, Home, End, Delete, function keys) and for Alt or Meta combinations, which
// belong to menus.
std::optional<QString> TypedText(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (key == Qt::Key_Delete) return std::nullopt; // X11 gives it the text DEL; it types nothing
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(char16_t(key - Qt::Key_A + 1)));
        if (key == Qt::Key_Backspace) return QString(QChar(char16_t(0x7F)));
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).unicode() < 0x20) return text;
        return std::nullopt;
    }
    // Ctrl+Alt is AltGr on some systems and types characters.
    if ((mods & (Qt::AltModifier | Qt::MetaModifier)) != 0 &&
        mods != (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    if (event->text().isEmpty()) return std::nullopt;
    return event->text();
}

// Alt or Meta with a character (Alt+5, Alt+a): a menu's or a shortcut's key, never typing.
// The line edit would insert its character past the filter.
bool IsMenuCharacter(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (mods & (Qt::AltModifier | Qt::MetaModifier)) != 0 &&
           mods != (Qt::ControlModifier | Qt::AltModifier) && !event->text().isEmpty() &&
           event->text().at(0).isPrint();
}

} // namespace

TFloatEdit::TFloatEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(INT_MAX);
    // A dropped text would pass the key filter by; texts come by typing or the clipboard.
    setAcceptDrops(false);
    // Every character has to pass the key filter, so nothing may bypass it as an input
    // method's commit.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textEdited, this, [this] { Guarded([this] { Change(); }); });
    double value = 0;
    if (TextToValue(text(), value) == 0)
        lastGoodValue_ = value;
    else
        SetText(QStringLiteral("0"));
}

int TFloatEdit::TextToValue(const QString& text, double& value) const {
    bool overflow = false;
    const int pos = ReadNumberText(text, value, overflow);
    if (overflow) throw EOverflow();
    return pos;
}

bool TFloatEdit::ExponentBefore(int pos) const {
    const QString t = text();
    qsizetype p = t.indexOf(QLatin1Char('e'));
    if (p < 0) p = t.indexOf(QLatin1Char('E'));
    return p >= 0 && pos > p + 1;
}

double TFloatEdit::Value() {
    double value = 0;
    if (TextToValue(text(), value) == 0) {
        lastGoodValue_ = value;
        return value;
    }
    MessageDlg(tr("%1 stellt keine gültige Fließkommazahl dar.").arg(QuoteInput(text())),
               TMsgDlgType::mtError, mbOK);
    SetFocus(this);
    return lastGoodValue_;
}

void TFloatEdit::SetValue(double value) {
    SetText(FormatGeneral(value, 15, 1, 4));
}

void TFloatEdit::SetText(const QString& text) {
    if (text == this->text()) return;
    QLineEdit::setText(text);
    Change();
}

void TFloatEdit::Change() {
    if (OnChange) OnChange();
    double value = 0;
    if (TextToValue(text(), value) == 0) lastGoodValue_ = value;
}

void TFloatEdit::KeyPress(QChar& key) {
    const QString t = text();
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const QChar before = caret > 0 && caret <= t.size() ? t.at(caret - 1) : QChar();
    bool accept = false;
    if (key == QChar(char16_t(8)) || IsDigit(key)) {
        accept = true;
    } else if (IsSign(key)) {
        accept = caret == 0 || IsExponentLetter(before);
        if (accept && caret < t.size() && IsSign(t.at(caret))) {
            // The typed sign replaces the one behind the caret.
            QString rest = t;
            rest.remove(caret, 1);
            QLineEdit::setText(rest);
            setCursorPosition(caret);
            Change();
        }
    } else if (key == u',' || key == u'.') {
        accept = caret > 0 && IsDigit(before) && !t.contains(QLatin1Char('.')) &&
                 !t.contains(QLatin1Char(',')) && !ExponentBefore(caret);
    } else if (IsExponentLetter(key)) {
        accept = caret > 0 && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('E'));
    }
    if (!accept) {
        key = QChar();
        MessageBeep(MB_OK);
    }
    if (OnKeyPress) OnKeyPress(key);
}

void TFloatEdit::keyPressEvent(QKeyEvent* event) {
    // Select all works as in every other field; its control character never reaches the filter.
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        selectAll();
        return;
    }
    const std::optional<QString> typed = TypedText(event);
    if (!typed) {
        if (IsMenuCharacter(event)) {
            event->ignore(); // left to the window (menus), inserts nothing
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    Guarded([&] {
        const QString& chars = *typed;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            QChar key = chars.at(i);
            if (key.isHighSurrogate() && i + 1 < chars.size() && chars.at(i + 1).isLowSurrogate()) {
                ++i;
                key = QChar(); // beyond the characters a number field could take
                MessageBeep(MB_OK);
                if (OnKeyPress) OnKeyPress(key);
            } else {
                KeyPress(key);
            }
            if (key.isNull()) continue;
            if (key == QChar(char16_t(8))) {
                backspace(); // whatever key produced it (Backspace, Ctrl+H)
            } else if (chars.size() == 1 && key == chars.at(0) && event->text() == chars &&
                       key.isPrint()) {
                QLineEdit::keyPressEvent(event); // the control's own typing
            } else {
                insert(QString(key));
            }
        }
    });
}
