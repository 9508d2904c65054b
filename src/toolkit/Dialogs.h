// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Modal message boxes in the manner of the program's German user interface.

#include <QString>
#include <functional>

class QPrinter;

enum class TMsgDlgType { mtError, mtInformation, mtConfirmation };

// Button flags; combine with |.
enum : unsigned { mbOK = 1, mbCancel = 2, mbSave = 4, mbDiscard = 8, mbRestore = 16, mbOverwrite = 32 };
using TMsgDlgButtons = unsigned;

// Results: the button that was chosen.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrSave = 3, mrDiscard = 4, mrRestore = 5, mrOverwrite = 6 };

// Shows a modal box with the error, information or question icon, the caption "Fehler",
// "Information" or "Bestätigen" and the buttons "&Speichern", "&Wiederherstellen",
// "Ü&berschreiben", "&Verwerfen", "OK" and/or "Abbrechen" in that order (without any of them:
// "OK"). Gives the button chosen; closing the box counts as "Abbrechen" when that button
// exists, else as "OK" when that exists, else as the first button. CR LF, LF and CR
// in the text all break the line. A mouse press being handled ends first (EndMousePress);
// while the program is ending (EndApplication) no box is shown and the answer is that of a
// closed box.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// Replaces the real box (tests answer boxes without waiting). An empty hook restores the
// real QMessageBox.
using TMessageDlgHook = std::function<int(const QString&, TMsgDlgType, TMsgDlgButtons)>;
void SetMessageDlgHook(TMessageDlgHook hook);

// How many boxes MessageDlg has shown so far (real or through the hook). The application
// uses it to tell whether a box came up while a mouse press was being handled.
unsigned MessageDlgCount();

// The file dialog of the program: a file to open (`save` false) or to save, starting in `dir`,
// with the name filter `filter` ("Kurvilo-Sitzungen (*.kurvilo)"). Gives the chosen path, or
// the empty text when the dialog was cancelled. With `selectedFilter` (a save dialog with
// several filters separated by ";;"), the dialog starts on *selectedFilter, a name typed
// without an ending takes the ending of the filter chosen, and *selectedFilter is that filter
// (a test hook leaves it alone).
QString FileDialog(bool save, const QString& caption, const QString& dir, const QString& filter,
                   QString* selectedFilter = nullptr);

// Replaces the real file dialog (tests choose a path without waiting). An empty hook restores
// the real QFileDialog.
using TFileDialogHook =
    std::function<QString(bool save, const QString& caption, const QString& dir, const QString& filter)>;
void SetFileDialogHook(TFileDialogHook hook);

// A question with one check box: the caption, the text, the check box `checkText` (starting as
// *checked) and the buttons `acceptText` and "Abbrechen". True when accepted, with the check
// box's state in *checked; *checked is left alone when cancelled.
bool CheckBoxDialog(const QString& caption, const QString& text, const QString& checkText,
                    const QString& acceptText, bool* checked);

// Replaces the real box (tests answer it without waiting). An empty hook restores the real one.
using TCheckBoxDialogHook = std::function<bool(const QString& caption, const QString& text,
                                               const QString& checkText, bool* checked)>;
void SetCheckBoxDialogHook(TCheckBoxDialogHook hook);

// A question with one line of text: the caption, the label and the field, starting with
// *text, with "OK" and "Abbrechen". True when accepted, with the field's text in *text;
// *text is left alone when cancelled.
bool TextDialog(const QString& caption, const QString& label, QString* text);

// Replaces the real dialog (tests answer it without waiting). An empty hook restores the real
// one.
using TTextDialogHook =
    std::function<bool(const QString& caption, const QString& label, QString* text)>;
void SetTextDialogHook(TTextDialogHook hook);

// The system's print dialog for `printer`, with a tab `tabTitle` among its options (beside Qt's
// own) that holds one check box `checkText` (starting as *checked). True when the pupil chose
// "Drucken", with the printer set up and the check box's state in *checked.
bool PrintDialog(QPrinter& printer, const QString& caption, const QString& tabTitle,
                 const QString& checkText, bool* checked);

// Replaces the real print dialog (tests set the printer up themselves, for example to write a
// PDF file, without waiting). An empty hook restores the real QPrintDialog.
using TPrintDialogHook = std::function<bool(QPrinter& printer, bool* checked)>;
void SetPrintDialogHook(TPrintDialogHook hook);

// Another event loop runs inside the program's own (a box, a drag, a dialog): asking the
// pupil something now would open a box behind the one that is waiting.
bool InNestedEventLoop();

// Ends whatever runs such a loop as if the pupil had cancelled it: every modal box or dialog
// shown is closed (a box as by Escape), an open popup menu too, and a drag is cancelled. Their
// loops return once the events come round again.
void CancelNestedLoops();
