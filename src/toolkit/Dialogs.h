#pragma once
// Modal message boxes in the manner of the program's German user interface.

#include <QString>
#include <functional>

enum class TMsgDlgType { mtError, mtInformation, mtConfirmation };

// Button flags; combine with |.
enum : unsigned { mbOK = 1, mbCancel = 2, mbSave = 4, mbDiscard = 8 };
using TMsgDlgButtons = unsigned;

// Results: the button that was chosen.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrSave = 3, mrDiscard = 4 };

// Shows a modal box with the error, information or question icon, the caption "Fehler",
// "Information" or "Bestätigen" and the buttons "Speichern", "Verwerfen", "OK" and/or
// "Abbrechen" in that order (without any of them: "OK"). Gives the button chosen; closing
// the box counts as "Abbrechen" when that button exists, else as "OK". CR LF, LF and CR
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
// the empty text when the dialog was cancelled.
QString FileDialog(bool save, const QString& caption, const QString& dir, const QString& filter);

// Replaces the real file dialog (tests choose a path without waiting). An empty hook restores
// the real QFileDialog.
using TFileDialogHook =
    std::function<QString(bool save, const QString& caption, const QString& dir, const QString& filter)>;
void SetFileDialogHook(TFileDialogHook hook);

// Another event loop runs inside the program's own (a box, a drag, a dialog): asking the
// pupil something now would open a box behind the one that is waiting.
bool InNestedEventLoop();
