// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Errors.h"

#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Fonts.h"
#include "toolkit/Quote.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#ifdef KURVILO_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

EToolkitError::EToolkitError(const QString& message)
    : std::runtime_error(ToAnsi(message)), message_(message) {}

EFocusError::EFocusError()
    : EToolkitError(QCoreApplication::translate(
          "Errors", "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten")) {}

namespace {

void ShowErrorText(const QString& text) noexcept {
    try {
        MessageDlg(text, TMsgDlgType::mtError, mbOK);
    } catch (...) {
        // The error box itself failed (out of memory, a throwing test hook): nothing is
        // left that could show it, and nothing may leave this function.
    }
}

// The spontaneous mouse press being handled (innermost; a box's own event loop handles
// presses of its own), the box count when it began and the control that took it.
struct TPress {
    const QEvent* event = nullptr;
    unsigned boxes = 0;
    QPointer<QWidget> target;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool ended = false;
};
TPress currentPress;

bool ending = false;

// A key whose press was answered by a box: its auto-repeat, which runs on while the key is
// held, is no new action of the user (0: none).
int answeredKey = 0;

bool IsKeyPress(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

bool IsPress(const QEvent* event) {
    return event->spontaneous() && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonDblClick);
}

// Application filters see an event after QApplication::notify has moved the focus for it
// and before the widget gets it.
class TPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event != currentPress.event) return false;
        if (MessageDlgCount() != currentPress.boxes) return true;
        // The first widget that gets the press is the control under the mouse (the window's
        // own delivery comes first and is no widget).
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget != nullptr && currentPress.target.isNull()) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            currentPress.target = widget;
            currentPress.button = mouse->button();
            currentPress.buttons = mouse->buttons();
            currentPress.modifiers = mouse->modifiers();
        }
        return false;
    }
};

} // namespace

void ShowException(const std::exception& e) noexcept {
    QString text;
    try {
        if (const auto* own = dynamic_cast<const EToolkitError*>(&e))
            text = own->Message();
        else
            text = EngineMessage(e.what()); // the engine's overflow among them
    } catch (...) {
        return;
    }
    ShowErrorText(text);
}

void ShowUnknownException() noexcept {
    ShowErrorText(QCoreApplication::translate("Errors", "Unbekannter Fehler"));
}

bool CanFocus(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled() && w->window()->isVisible() &&
           w->window()->isEnabled();
}

void SetFocus(QWidget* w) {
    if (!CanFocus(w)) throw EFocusError();
    QWidget* window = w->window();
    if (!window->isActiveWindow()) window->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

void EndMousePress() {
    TPress& press = currentPress;
    if (press.event == nullptr || press.ended || press.target.isNull()) return;
    press.ended = true;
    QWidget* control = press.target;
    // A button let go outside itself does not click; one that is no longer down ignores
    // the release altogether.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setDown(false);
    const QPoint outside(-1, -1);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(outside),
                        QPointF(control->mapToGlobal(outside)), press.button,
                        press.buttons & ~press.button, press.modifiers);
    QApplication::sendEvent(control, &release);
}

void EndApplication() {
    ending = true;
    // Every running loop returns; quit() would first ask the windows and give up when one
    // of them stays open.
    QCoreApplication::exit(0);
}

bool ApplicationEnding() {
    return ending;
}

void DeliverCloseRequest(QWidget* window) {
    const QPointer<QWidget> guard(window);
    if (guard.isNull() || !window->isVisible()) return;
    QCloseEvent request;
    QCoreApplication::sendEvent(window, &request);
    if (request.isAccepted() && !guard.isNull()) window->close();
}

#ifdef KURVILO_HAVE_XCB
// The window manager's close request (WM_DELETE_WINDOW) for one of our windows while a modal
// box blocks it: Qt would drop it.
struct TApplication::TCloseFilter : QAbstractNativeEventFilter {
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;

    explicit TCloseFilter(xcb_connection_t* connection)
        : protocols(Atom(connection, "WM_PROTOCOLS")),
          deleteWindow(Atom(connection, "WM_DELETE_WINDOW")) {}

    static xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        if (reply == nullptr) return XCB_ATOM_NONE;
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || protocols == XCB_ATOM_NONE) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->format != 32 || client->type != protocols ||
            client->data.data32[0] != deleteWindow)
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return false; // Qt delivers it itself
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == modal || !w->isVisible() || w->internalWinId() != client->window) continue;
            QMetaObject::invokeMethod(w, [window = QPointer<QWidget>(w)] { DeliverCloseRequest(window); },
                                      Qt::QueuedConnection);
            return true;
        }
        return false;
    }
};
#endif

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), pressFilter_(new TPressFilter(this)) {
    InstallFontSubstitutions();
    installEventFilter(pressFilter_);
#ifdef KURVILO_HAVE_XCB
    if (auto* x11 = nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            closeFilter_ = new TCloseFilter(connection);
            installNativeEventFilter(closeFilter_);
        }
    }
#endif
}

TApplication::~TApplication() {
    removeEventFilter(pressFilter_);
#ifdef KURVILO_HAVE_XCB
    if (closeFilter_ != nullptr) {
        removeNativeEventFilter(closeFilter_);
        delete closeFilter_;
    }
#endif
}

int TApplication::exec() {
    ending = false;
    return QApplication::exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    unsigned boxesBeforeKey = 0;
    bool freshKey = false;
    if (IsKeyPress(event)) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->isAutoRepeat()) {
            if (answeredKey != 0 && key->key() == answeredKey) return true;
        } else if (event->type() == QEvent::KeyRelease) {
            if (key->key() == answeredKey) answeredKey = 0;
        } else {
            answeredKey = 0;
            freshKey = event->spontaneous();
            boxesBeforeKey = MessageDlgCount();
        }
    }
    const bool press = IsPress(event);
    const TPress outer = currentPress;
    if (press) {
        currentPress = TPress();
        currentPress.event = event;
        currentPress.boxes = MessageDlgCount();
    }
    bool result = false;
    // Our event overrides and slots catch their own errors (Guarded); this only keeps an
    // error that slipped through from ending the program.
    try {
        result = QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowUnknownException();
    }
    if (press) currentPress = outer;
    if (freshKey && MessageDlgCount() != boxesBeforeKey)
        answeredKey = static_cast<const QKeyEvent*>(event)->key();
    return result;
}
