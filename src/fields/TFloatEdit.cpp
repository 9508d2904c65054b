#include "fields/TFloatEdit.h"

#include "engine/TTBaum.h"
#include "toolkit/Beep.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <QKeyEvent>
#include <charconv>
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

// Parses the number syntax of the field on text in which ',' already reads '.'. Gives 0 or
// the 1-based position of the first character that does not fit; on success `normal` is
// the number in the form from_chars reads.
int ParseNumber(const QString& text, std::string& normal, long long& magnitude) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (n == 0) return 1;
    while (i < n && text.at(i) == u' ')
        ++i;
    normal.clear();
    if (i < n && IsSign(text.at(i))) {
        if (text.at(i) == u'-') normal.push_back('-');
        ++i;
    }
    const qsizetype mantissaStart = i;
    std::string intDigits, fracDigits;
    while (i < n && IsDigit(text.at(i)))
        intDigits.push_back(static_cast<char>(text.at(i++).unicode()));
    bool point = false;
    if (i < n && text.at(i) == u'.') {
        point = true;
        ++i;
        while (i < n && IsDigit(text.at(i)))
            fracDigits.push_back(static_cast<char>(text.at(i++).unicode()));
    }
    std::string expDigits;
    bool expNegative = false;
    if (i < n && IsExponentLetter(text.at(i))) {
        ++i;
        if (i < n && IsSign(text.at(i))) expNegative = text.at(i++) == u'-';
        while (i < n && IsDigit(text.at(i)))
            expDigits.push_back(static_cast<char>(text.at(i++).unicode()));
        if (expDigits.empty()) return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
    } else if (i == mantissaStart && !point) {
        // Blanks only, or a lone sign: no number. (".", "e5" read as 0.)
        return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
    }
    if (i < n) return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));

    normal += intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty()) normal += '.' + fracDigits;
    // The decimal exponent of the first significant digit, to tell an overflow from an
    // underflow when from_chars reports the range exceeded.
    long long exponent = 0;
    for (const char d : expDigits) {
        exponent = exponent * 10 + (d - '0');
        if (exponent > 1'000'000'000'000LL) break; // far beyond any double; the size alone decides
    }
    if (expNegative) exponent = -exponent;
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    const std::size_t firstFrac = fracDigits.find_first_not_of('0');
    if (firstInt != std::string::npos)
        magnitude = exponent + static_cast<long long>(intDigits.size() - firstInt) - 1;
    else if (firstFrac != std::string::npos)
        magnitude = exponent - static_cast<long long>(firstFrac) - 1;
    else
        magnitude = LLONG_MIN; // zero
    if (!expDigits.empty()) normal += (expNegative ? "e-" : "e") + expDigits;
    return 0;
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
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    std::string normal;
    long long magnitude = 0;
    const int pos = ParseNumber(dotted, normal, magnitude);
    if (pos != 0) return pos;
    double result = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), result,
                                     std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) throw EOverflow();
        result = normal.front() == '-' ? -0.0 : 0.0; // too small: 0
    } else if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) {
        return 1; // cannot happen for a text that passed the syntax
    }
    value = result;
    return 0;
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
    MessageDlg(QuoteInput(text()) + QStringLiteral(" stellt keine gültige Fließkommazahl dar."),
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
