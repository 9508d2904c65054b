// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single-line field for a function term. It owns one term tree, checks its term when the
// user leaves the field (or when the program assigns a text while the field has no focus),
// reports an invalid term in an error box and evaluates the term for the plot. It holds at
// most kMaxTermLength characters: typing or pasting beyond that leaves the text as it was and
// says so in a box; a longer text the program assigns is refused by the check.

#include "engine/TTBaum.h"

#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>

class TTermEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TTermEdit(QWidget* parent = nullptr);
    ~TTermEdit() override;

    QString Text() const { return text(); }
    // Assigns a text as the program does: the same text again does nothing; else Change()
    // runs at once (and checks when the field has no focus). Exceptions of the check
    // (EOverflow, EFocusError) reach the caller.
    void SetText(const QString& text);
    // Assigns a text as a form's layout does while the form is loaded: OnChange, no check.
    void SetLayoutText(const QString& text);

    // Parses the current text; an invalid term: asterisk beep, error box, and on "OK" the
    // focus back in the field with the caret in front of the faulty character.
    void CheckTerm();
    // The term's value at x; checks first while the tree holds no parsed term.
    double ValueAt(double x);
    bool TermOk() const;
    QString ErrorMsg() const { return errorMsg_; }
    TAngleMode AngleMode() const;
    void SetAngleMode(TAngleMode mode);
    TTBaum& Tree() { return *tree_; }

    std::function<void()> OnChange; // every change of the text, before the check
    std::function<void()> OnExit;   // the field was left with a valid term

protected:
    // The text has changed (typed or assigned).
    virtual void Change();
    // The keyboard focus went to another control.
    virtual void DoExit();

    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

    // The field has the keyboard focus (a context menu open on it does not take it away).
    bool HasKeyboardFocus() const;

private:
    class TLengthValidator;
    // The box for an edit the validator refused, once, after the edit.
    void ReportRefusedLength();
    void RefuseLater();

    std::unique_ptr<TTBaum> tree_;
    qsizetype keptLength_ = 0;    // the length of the text held
    qsizetype refusedLength_ = 0; // the length of a refused edit not yet told
    QString errorMsg_;
    bool loading_ = false; // SetLayoutText: a form is loading the text
};
