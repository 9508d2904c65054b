// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "toolkit/Beep.h"
#include "toolkit/Language.h"
#include "toolkit/Locale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>

namespace {

// Stands in for the user in GUI tests: hooks handed to the dialog layer record message boxes and
// answer them from queues, while other helpers drive real boxes, context menus and the keyboard
// through Qt events. The function-local statics are the state shared between the hooks and the
// functions tests call, so an answer queued by one test stays until a dialog takes it or
// ClearTestRecords() drops it. The hooks have to be installed before the tested code opens a
// dialog. A callback set with OnDialog() is asked first, then the queue, then a default result
// applies.
std::deque<int>& Answers() {
    static std::deque<int> answers;
    return answers;
}

std::function<int(const DlgRecord&)>& Callback() {
    static std::function<int(const DlgRecord&)> callback;
    return callback;
}

int RecordingHook(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // Recorded before the callback runs, so a callback that looks at ShownDialogs() already finds
    // the current box as its last entry.
    ShownDialogs().push_back({text, type, buttons});
    if (Callback()) {
        // A copy, because the callback may cause another box; that pushes to the same vector,
        // which can reallocate and leave a reference dangling.
        const DlgRecord copy = ShownDialogs().back();
        const int answer = Callback()(copy);
        if (answer != mrNone) return answer;
    }
    if (!Answers().empty()) {
        const int answer = Answers().front();
        Answers().pop_front();
        return answer;
    }
    // mrCancel results only when the mask has mbCancel and lacks mbOK. With mbOK | mbCancel the
    // first half is true and gives mrOk; a mask with neither bit also gives mrOk.
    return (buttons & mbOK) != 0 || (buttons & mbCancel) == 0 ? mrOk : mrCancel;
}

std::deque<QString>& FilePaths() {
    static std::deque<QString> paths;
    return paths;
}

int& FileDialogs() {
    static int count = 0;
    return count;
}

QString FileDialogHook(bool, const QString&, const QString&, const QString&) {
    // Counted before the queue is looked at, so a dialog that is cancelled for want of a path
    // counts too.
    ++FileDialogs();
    if (FilePaths().empty()) return {};
    const QString path = FilePaths().front();
    FilePaths().pop_front();
    return path;
}

} // namespace

void AnswerNextFileDialogs(std::vector<QString> paths) {
    // Replaces what is left of an earlier queue instead of appending to it.
    FilePaths().assign(paths.begin(), paths.end());
}

int FileDialogCount() {
    return FileDialogs();
}

std::vector<DlgRecord>& ShownDialogs() {
    static std::vector<DlgRecord> shown;
    return shown;
}

void AnswerNextDialogs(std::vector<int> answers) {
    Answers().assign(answers.begin(), answers.end());
}

void OnDialog(std::function<int(const DlgRecord&)> callback) {
    Callback() = std::move(callback);
}

void InstallTestDialogHook() {
    SetMessageDlgHook(RecordingHook);
    SetFileDialogHook(FileDialogHook);
    // The check-box question and the print dialog are cancelled unless a test answers them
    // with hooks of its own.
    SetCheckBoxDialogHook(
        [](const QString&, const QString&, const QString&, bool*) { return false; });
    SetPrintDialogHook([](QPrinter&, bool*) { return false; });
    SetTextDialogHook([](const QString&, const QString&, QString*) { return false; });
}

void ClearTestRecords() {
    ShownDialogs().clear();
    Answers().clear();
    Callback() = nullptr;
    BeepLog().clear();
    FilePaths().clear();
    FileDialogs() = 0;
    // No test sees the settings another one left (the settings file lies in the temporary
    // configuration folder of the test binary).
    QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo")).clear();
    SetDecimalSeparator(QChar());
    // A test that switched to English leaves German to the next.
    if (CurrentLanguage() != TLanguage::German) InstallLanguage(TLanguage::German);
    // Needed because a test may have put hooks of its own in place of these, or removed the
    // message hook.
    InstallTestDialogHook();
}

TRealDialogs::TRealDialogs() {
    // An empty function takes the recorder away. The file, check-box, print and text hooks stay as
    // they are.
    SetMessageDlgHook({});
}
TRealDialogs::~TRealDialogs() {
    // Puts the whole set back, so hooks a test installed for other dialogs during this object's
    // life are replaced as well.
    InstallTestDialogHook();
}

TRealBoxAnswerer::TRealBoxAnswerer(std::function<QString(const QString&)> choose)
    : timer_(new QTimer) {
    timer_->setInterval(10);
    // The timer fires from the event loop that the modal box itself runs, while the test is still
    // blocked in the call that opened it. The lambda holds `this`, so the timer must not outlive
    // the object; the destructor deletes it.
    QObject::connect(timer_, &QTimer::timeout, [this, choose = std::move(choose)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Count and text are stored before `choose` is called, so a `choose` that reads them sees
        // the present box included.
        ++count_;
        texts_.push_back(box->text());
        const QString button = choose(box->text());
        for (QAbstractButton* b : box->buttons())
            if (!button.isEmpty() && b->text() == button) {
                // Leaves at once after the click: the box has its answer, and the rejection below
                // must not follow.
                b->click();
                return;
            }
        // Reached for an empty choice and also when no button bears the chosen text, so a mistyped
        // name closes the box instead of leaving it open.
        box->reject();
    });
    timer_->start();
}

TRealBoxAnswerer::~TRealBoxAnswerer() {
    delete timer_;
}

namespace {

// "&Paste\tCtrl+V" -> "Paste", "&Einfügen\tStrg+V" -> "Einfügen"
QString MenuText(const QAction* a) {
    QString text = a->text().section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text;
}

} // namespace

bool ChooseContextMenuAction(QWidget* w, const QString& action) {
    bool chosen = false;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    // Connected and started before the event is sent, since a widget that runs its menu modally
    // does not return from sendEvent() until the menu is closed.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            // 200 ticks of 10 ms are about two seconds, which keeps this limit below the 3000 ms
            // wait further down.
            if (++ticks > 200) timer.stop(); // no menu came: give up instead of waiting
            return;
        }
        // Stopped before the action is triggered: an action may run an event loop of its own, and
        // another tick there would look for a menu again.
        timer.stop();
        for (QAction* a : menu->actions())
            if (a->isEnabled() && (a->objectName() == action || MenuText(a) == action)) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    timer.start();
    // The action may delete the focused widget. QPointer then turns null, which ends the wait for
    // the focus below.
    QPointer<QWidget> focused = QApplication::focusWidget();
    const QPoint at(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    // A line edit pops its menu up and returns; other widgets may run it modally, in which
    // case the timer has done its work by now.
    (void)QTest::qWaitFor([&] { return !timer.isActive(); }, 3000);
    // The closed menu gives the focus back a few events later (later still on a busy
    // machine): the caller goes on as a user would, once the field has it again.
    if (chosen && focused)
        (void)QTest::qWaitFor(
            [&] { return !QApplication::activePopupWidget() && (!focused || focused->hasFocus()); },
            1000);
    return chosen;
}

bool ShowActive(QWidget* w) {
    QWidget* window = w->window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, 2000);
}

void TypeChar(QWidget* w, QChar c, int key, Qt::KeyboardModifiers mods) {
    if (key == 0) {
        // Letter key codes equal the capital's ASCII code: 'a' becomes 'A', 0x41, which is
        // Qt::Key_A. For 'ä' the capital is 0xC4, outside 0x20 to 0x7F, so the key is Key_unknown
        // and the character travels only in the event's text.
        const QChar upper = c.toUpper();
        key = upper.unicode() < 0x80 && upper.unicode() >= 0x20 ? int(upper.unicode())
                                                                : int(Qt::Key_unknown);
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
    QApplication::sendEvent(w, &release);
}

void TypeText(QWidget* w, const QString& text) {
    for (const QChar c : text)
        TypeChar(w, c);
}

std::string PictureDiff(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    // n++ is evaluated only for a differing pixel, so fx and fy are set once, at the first
    // difference in row order. Equal pictures give "0 pixels differ, the first at -1,-1".
    int n = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) {
                fx = x;
                fy = y;
            }
    return std::to_string(n) + " pixels differ, the first at " + std::to_string(fx) + "," +
           std::to_string(fy);
}
