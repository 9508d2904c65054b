#include "toolkit/Errors.h"

#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Fonts.h"

#include <QWidget>

EToolkitError::EToolkitError(const QString& message)
    : std::runtime_error(ToAnsi(message)), message_(message) {}

EFocusError::EFocusError()
    : EToolkitError(QStringLiteral(
          "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten")) {}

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
// presses of its own) and the box count when it began.
struct TPress {
    const QEvent* event = nullptr;
    unsigned boxes = 0;
};
TPress currentPress;

bool IsPress(const QEvent* event) {
    return event->spontaneous() && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonDblClick);
}

// Application filters see an event after QApplication::notify has moved the focus for it
// and before the widget gets it.
class TPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        return event == currentPress.event && MessageDlgCount() != currentPress.boxes;
    }
};

} // namespace

void ShowException(const std::exception& e) noexcept {
    QString text;
    try {
        if (const auto* own = dynamic_cast<const EToolkitError*>(&e))
            text = own->Message();
        else
            text = FromAnsi(e.what());
    } catch (...) {
        return;
    }
    ShowErrorText(text);
}

void ShowUnknownException() noexcept {
    ShowErrorText(QStringLiteral("Unbekannter Fehler"));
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

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), pressFilter_(new TPressFilter(this)) {
    InstallFontSubstitutions();
    installEventFilter(pressFilter_);
}

TApplication::~TApplication() {
    removeEventFilter(pressFilter_);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    const bool press = IsPress(event);
    const TPress outer = currentPress;
    if (press) currentPress = {event, MessageDlgCount()};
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
    return result;
}
