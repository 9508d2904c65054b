#pragma once
// Modal message boxes in the manner of the program's German user interface.

#include <QString>
#include <functional>

enum class TMsgDlgType { mtError, mtInformation };

// Button flags; combine with |.
enum : unsigned { mbOK = 1, mbCancel = 2 };
using TMsgDlgButtons = unsigned;

// Results: the button that was chosen.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Shows a modal box with the error or information icon, the caption "Fehler" or
// "Information" and the buttons "OK" and/or "Abbrechen". Gives the button chosen; closing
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
