// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: a fixed dialog that stays on top and shows "Hilfe.rtf" read-only. The
// file is read again each time the window opens, so a changed help text is seen at once.

#include <QDialog>

class QTextEdit;

class TFormHilfe : public QDialog {
    Q_OBJECT
public:
    explicit TFormHilfe(QWidget* parent = nullptr);

    // Loads "Hilfe.rtf" into the text area RichEdit1. A file that is missing or cannot be
    // read throws EFileError and leaves the previous content in place.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* richEdit1_ = nullptr; // objectName "RichEdit1"
};
