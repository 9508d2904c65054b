// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the Qt test binaries. The shared main (TestMain.cpp) picks the
// offscreen platform when none is set, creates the TApplication and installs a message-box
// hook that records every box and answers it at once, so that no box ever waits.

#include "toolkit/Dialogs.h"

#include <QAction>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <vector>

class QImage;
class QTimer;
class QWidget;

struct DlgRecord {
    QString text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
};

// Every box shown since the last ClearTestRecords(), in order.
std::vector<DlgRecord>& ShownDialogs();

// The answers (mrOk, mrCancel) for the next boxes, in order; when the queue is empty the
// box's first button is chosen ("OK").
void AnswerNextDialogs(std::vector<int> answers);

// Called for every box after it was recorded, before it is answered (while the box would be
// open); the callback's result, when not mrNone, is the answer and the queue is left alone.
void OnDialog(std::function<int(const DlgRecord&)> callback);

// The paths the next file dialogs give, in order; when the queue is empty a file dialog is
// cancelled (the empty path). Every file dialog shown is counted in FileDialogCount().
void AnswerNextFileDialogs(std::vector<QString> paths);
int FileDialogCount();

// Forgets the boxes, the queued answers and file dialogs, the program's settings, the OnDialog callback and the beeps; puts the
// test hook back in place and the decimal separator back to the system's. The shared main
// calls it before every test.
void ClearTestRecords();

// Installs the recording hook (again, after a test used the real QMessageBox), the file
// dialog's queue, and hooks that cancel the check-box question and the print dialog.
void InstallTestDialogHook();

// While it lives, MessageDlg shows the real QMessageBox.
struct TRealDialogs {
    TRealDialogs();
    ~TRealDialogs();
    TRealDialogs(const TRealDialogs&) = delete;
    TRealDialogs& operator=(const TRealDialogs&) = delete;
};

// Answers real QMessageBoxes as they appear (polled every 10 ms): `choose` gets the open
// box's text and gives the text of the button to click ("OK", "Abbrechen"). Stops when
// destroyed; a box that `choose` answers with an empty text is closed. Every box answered is
// counted in Count().
class TRealBoxAnswerer {
public:
    explicit TRealBoxAnswerer(std::function<QString(const QString& text)> choose);
    ~TRealBoxAnswerer();
    TRealBoxAnswerer(const TRealBoxAnswerer&) = delete;
    TRealBoxAnswerer& operator=(const TRealBoxAnswerer&) = delete;
    int Count() const { return count_; }
    const std::vector<QString>& Texts() const { return texts_; }

private:
    QTimer* timer_;
    int count_ = 0;
    std::vector<QString> texts_;
};

// Opens w's own context menu as a right click does and chooses the action whose object name
// or text without its mnemonic and shortcut is `action` ("Einfügen", "Rückgängig" for a line edit
// in German, Qt's own translation) the way the user does; the menu is closed when there is no such
// enabled action. Gives true when it was chosen.
bool ChooseContextMenuAction(QWidget* w, const QString& action);

// Shows w's window, makes it the active window and waits until it is (offscreen included).
// Gives false when the window did not become active.
bool ShowActive(QWidget* w);

// Sends one key press and release with `text` as the character it produces, as the
// keyboard would: key events with text (umlauts included, which QTest::keyClicks does not
// take in lower case). `key` defaults to one derived from the character.
void TypeChar(QWidget* w, QChar c, int key = 0, Qt::KeyboardModifiers mods = Qt::NoModifier);
void TypeText(QWidget* w, const QString& text);

// Where two pictures differ, for a failure message: their sizes, or how many pixels differ
// and the first of them.
std::string PictureDiff(const QImage& a, const QImage& b);

// The control (widget, action or menu) named `name` among the descendants of `window`, as
// tests reach a window's own controls: by their objectName. Fails the current test when there
// is none of that name and type.
template <class T> T* Control(const QObject* window, const char* name) {
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found) ADD_FAILURE() << "no control named " << name;
    return found;
}
