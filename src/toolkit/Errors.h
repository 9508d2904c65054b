// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors of the toolkit layer and the application's error box.
//
// An error that the program's own code does not catch (a refused focus, an unreadable
// file, an overflow while a number is read) ends the event being handled and is shown by
// the application's error box; then the program goes on. Qt does not let exceptions pass
// through its frames, so every place where Qt calls our code (slots, lambdas connected to
// signals, event overrides, start-up) wraps its body in Guarded(). TApplication::notify is
// the last safety net for anything that slipped through.

#include <QApplication>
#include <QString>
#include <exception>
#include <stdexcept>

class QWidget;

class EToolkitError : public std::runtime_error {
public:
    // what() gives the message in Windows-1252 bytes, Message() as it was given.
    explicit EToolkitError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// The refused focus: "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten".
class EFocusError : public EToolkitError {
public:
    EFocusError();
};

// A file that cannot be read.
class EFileError : public EToolkitError {
public:
    using EToolkitError::EToolkitError;
};

// The application's error box: MessageDlg(mtError, mbOK) with Message() for our own
// errors and the Windows-1252 text of what() for every other exception (for the engine's
// EOverflow that is "Gleitkommaüberlauf"). Never throws.
void ShowException(const std::exception& e) noexcept;
// For an exception that is no std::exception.
void ShowUnknownException() noexcept;

// Runs f; an exception ends f and is shown by the application's error box. Gives true when
// f ran to its end. Use it as the whole body of every slot and event override:
//     connect(button, &QPushButton::clicked, this, [this] { Guarded([&] { ButtonClick(); }); });
template <class F> bool Guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowUnknownException();
    }
    return false;
}

// Gives w the keyboard focus (and activates its window). Throws EFocusError when w, one of
// its parents or its window is hidden or disabled.
void SetFocus(QWidget* w);

// True while w's window, or w itself, cannot take the focus (the test SetFocus makes).
bool CanFocus(const QWidget* w);

// Ends the mouse press being handled, as if its button had been let go: the control that
// took the press gets a release outside itself, so that it stops its auto-repeat (a scroll
// bar's arrow) and forgets the press without a click or step of its own. MessageDlg calls it
// before a box opens: the box takes the mouse, and the real release goes to the box. Does
// nothing outside a press, and only once per press.
void EndMousePress();

// Ends the program: the application's event loop and every loop running inside it (a box,
// the help window, a drag) return at once, whatever the windows say to a close. From then
// on MessageDlg shows no box and answers as a closed box does. The end holds until the
// application's loop is started again.
void EndApplication();
bool ApplicationEnding();

// The window manager's close request for `window` while a modal box blocks it: the window's
// closeEvent hears it first, and only a window that accepts it is closed. QWidget::close would
// not ask a window that is still answering an earlier close (its question box is what blocks
// it): Qt takes that for a close under way and takes the window off the screen unasked.
void DeliverCloseRequest(QWidget* window);

// A mouse press that moves the focus can make the field that loses it show a modal box
// (an invalid term). The press has then been answered by that box: as with the platform's
// own buttons, it is not delivered to the control under the mouse afterwards (a button
// would stay pressed with its release gone to the box, or click behind the user's back).
//
// In the same way a key whose press brought a box has been answered: its auto-repeat (the
// key still held) is dropped until the key is let go, so that a held Tab or arrow key does
// not bring the box again and again.
//
// Qt drops the window manager's close request for a window that a modal box blocks; here
// it reaches the window (queued, as a close event; closed when the window accepts it), so
// that closing the main window is heard even while a box is open.
class TApplication : public QApplication {
    Q_OBJECT
public:
    // Also installs the font substitutions.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
    // QApplication::exec; a fresh run clears an earlier EndApplication.
    static int exec();

private:
    QObject* pressFilter_;
    struct TCloseFilter;
    TCloseFilter* closeFilter_ = nullptr;
};
