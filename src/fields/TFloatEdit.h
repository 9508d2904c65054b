// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single-line field for one decimal number. It lets through only the keys of a number in
// sensible places, takes ',' and '.' as the decimal point and gives the number as Value;
// reading a text that is no number shows an error box and gives the last good value.

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>

class TFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    // Converts the current text. Not a number: the error box, the focus into the field
    // (EFocusError when it cannot take it) and LastGoodValue. Throws EOverflow for a number
    // beyond the range of a double.
    double Value();
    // Writes the value in the general format with 15 significant digits.
    void SetValue(double value);
    double LastGoodValue() const { return lastGoodValue_; }

    QString Text() const { return text(); }
    // Assigns a text; Change() runs at once when it differs (EOverflow reaches the caller).
    void SetText(const QString& text);

    // Converts `text` (',' counts as '.'): 0 on success with `value` set, else the 1-based
    // position of the first character that does not fit (1 for an empty text). Throws
    // EOverflow for a number too large for a double; a number too small reads as 0.
    int TextToValue(const QString& text, double& value) const;
    // True when the text has an exponent letter (the first 'e', else the first 'E') at a
    // 1-based position smaller than pos.
    bool ExponentBefore(int pos) const;

    std::function<void()> OnChange;         // every change, before LastGoodValue follows
    std::function<void(QChar&)> OnKeyPress; // every typed character, after the filter

protected:
    // The text has changed (typed or assigned).
    virtual void Change();
    // A character typed at the caret; sets `key` to the null character to refuse it.
    virtual void KeyPress(QChar& key);

    void keyPressEvent(QKeyEvent* event) override;

private:
    double lastGoodValue_ = 0;
};
