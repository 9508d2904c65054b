// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Errors.h"
#include "TestSupport.h"
#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Follows an error from the throw to the box the user sees. The error classes carry a text,
// ShowException turns it into a box, and Guarded or the application's notify catches what a
// handler lets out. The tests read the boxes back through ShownDialogs() and index it after
// asserting its size, so they rely on the list being empty when a test starts. The later tests
// need real active windows for focus and presses, and running event loops for the end of the
// application.
const QString kFocusError =
    QStringLiteral("Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten");

// An event override that lets an error escape, as a careless handler would.
class TThrowingWidget : public QWidget {
public:
    // A number from Qt's range for user events, so Qt does not send it by itself. QEvent::User,
    // one below it, takes the normal path and serves as the harmless event.
    static constexpr QEvent::Type kThrow = QEvent::Type(QEvent::User + 1);
    // Throws before QWidget::event sees the event, so the error leaves through the code that
    // delivered it.
    bool event(QEvent* e) override {
        if (e->type() == kThrow)
            throw EFileError(QStringLiteral("Die Datei „Hilfe.rtf“ kann nicht gelesen werden."));
        return QWidget::event(e);
    }
};

} // namespace

TEST(Errors, OwnErrorsCarryTheirMessage) {
    const EFocusError focus;
    EXPECT_EQ(focus.Message(), kFocusError);
    // Message() gives the Unicode text, what() the same text as ANSI bytes.
    EXPECT_EQ(std::string(focus.what()), ToAnsi(kFocusError));
    const EFileError file(QStringLiteral("„Schaubild-nach-oben.bmp“ fehlt"));
    // In Windows-1252, 0x84 is the opening quote „ and 0x93 the closing “. The hex escapes end
    // where they should because "S" and the space are not hex digits.
    EXPECT_EQ(std::string(file.what()), "\x84Schaubild-nach-oben.bmp\x93 fehlt");
}

TEST(Errors, ShowExceptionIsTheApplicationsErrorBox) {
    ShowException(EFocusError());
    ShowException(EOverflow());
    // A standard exception's bytes are read as ANSI: 0xDF comes out as "ß" in the third box.
    ShowException(std::runtime_error("Stre\xDF"));
    ASSERT_EQ(ShownDialogs().size(), 3u);
    EXPECT_EQ(ShownDialogs()[0].text, kFocusError);
    EXPECT_EQ(ShownDialogs()[1].text, QStringLiteral("Gleitkommaüberlauf"));
    EXPECT_EQ(ShownDialogs()[2].text, QStringLiteral("Streß"));
    for (const DlgRecord& box : ShownDialogs()) {
        EXPECT_EQ(box.type, TMsgDlgType::mtError);
        EXPECT_EQ(box.buttons, TMsgDlgButtons(mbOK));
    }
}

TEST(Errors, GuardedEndsTheHandlerShowsTheErrorAndGoesOn) {
    QPushButton button;
    int before = 0, after = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        Guarded([&] {
            ++before;
            // Leaves the lambda at once, so before counts the click and after stays 0.
            throw EOverflow();
            ++after; // never reached
        });
    });
    button.click();
    // The second click shows that the button still works after the first error: before reaches 2,
    // with one box per click.
    button.click();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 0);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Gleitkommaüberlauf"));

    EXPECT_TRUE(Guarded([] {}));
    // An int has no what() and does not derive from std::exception, yet it must be caught and
    // reported as well.
    EXPECT_FALSE(Guarded([] { throw 42; }));
    // Two boxes from the clicks and one from the thrown 42; the empty body adds none.
    EXPECT_EQ(ShownDialogs().size(), 3u);
}

TEST(Errors, ErrorBoxThatFailsItselfDoesNotEscape) {
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) -> int {
        throw std::runtime_error("box");
    });
    // Two errors meet here: EFocusError from the body and the hook's own while the box is shown.
    // The caller sees just the false.
    EXPECT_FALSE(Guarded([] { throw EFocusError(); }));
    // Takes the throwing hook out again; left in place, it would break later tests in the same
    // process that show a box.
    InstallTestDialogHook();
}

TEST(Errors, ApplicationNotifyIsTheLastSafetyNet) {
    // The net is in TApplication, so the test means nothing if the program runs under a plain
    // QApplication.
    ASSERT_NE(qobject_cast<TApplication*>(qApp), nullptr);
    TThrowingWidget w;
    QEvent e(TThrowingWidget::kThrow);
    // The handler never returned a result, so the event counts as not handled.
    EXPECT_FALSE(QApplication::sendEvent(&w, &e));
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("Die Datei „Hilfe.rtf“ kann nicht gelesen werden."));
    QEvent harmless(QEvent::User);
    QApplication::sendEvent(&w, &harmless); // the application goes on
}

TEST(Errors, SetFocusRefusesHiddenAndDisabledWidgets) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new QLineEdit(&window);
    auto* hidden = new QLineEdit(&window);
    auto* disabled = new QLineEdit(&window);
    auto* box = new QWidget(&window);
    // Is not disabled itself; it becomes so through its parent when box is disabled below.
    auto* inDisabledBox = new QLineEdit(box);
    for (QWidget* w : {static_cast<QWidget*>(shown), static_cast<QWidget*>(hidden),
                       static_cast<QWidget*>(disabled), box})
        layout->addWidget(w);
    // Never shown, so its field is invisible although nobody hid the field.
    QWidget hiddenWindow;
    auto* onHiddenWindow = new QLineEdit(&hiddenWindow);

    ASSERT_TRUE(ShowActive(&window));
    hidden->hide();
    disabled->setEnabled(false);
    box->setEnabled(false);

    for (QWidget* w : {static_cast<QWidget*>(hidden), static_cast<QWidget*>(disabled),
                       static_cast<QWidget*>(inDisabledBox), static_cast<QWidget*>(onHiddenWindow),
                       static_cast<QWidget*>(nullptr)}) {
        EXPECT_THROW(SetFocus(w), EFocusError);
        EXPECT_FALSE(CanFocus(w));
    }
    SetFocus(shown);
    EXPECT_TRUE(shown->hasFocus());
}

TEST(Errors, SetFocusActivatesTheFieldsWindow) {
    QWidget first, second;
    auto* field = new QLineEdit(&first);
    // Gives the second window a field of its own to hold the focus.
    new QLineEdit(&second);
    ASSERT_TRUE(ShowActive(&first));
    ASSERT_TRUE(ShowActive(&second));
    SetFocus(field);
    // Activation comes from the window system some time after the request, and hasFocus() is true
    // only in the active window, hence the wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first, 2000));
    EXPECT_TRUE(field->hasFocus());
}

// A box that opens while a control is pressed ends the press: the control is let go without
// a click of its own, and the real release that follows (the box took it) clicks nothing.
TEST(Errors, BoxDuringAPressEndsThePressWithoutAClick) {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("zeichnen"), &window);
    // Makes (50, 15), the point of the mouse events below, the middle of the button.
    button->resize(100, 30);
    ASSERT_TRUE(ShowActive(&window));
    int clicks = 0;
    // pressed is emitted inside mousePress, so the box has come and gone before that call returns.
    QObject::connect(button, &QPushButton::pressed, [] {
        MessageDlg(QStringLiteral("Fehler beim Drücken"), TMsgDlgType::mtError, mbOK);
    });
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(clicks, 0);
    // A press without a box is the button's as before.
    QObject::disconnect(button, &QPushButton::pressed, nullptr, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ShownDialogs().size(), 1u);
}

// The end of the program from inside a box's own loop: the box and the application's loop
// return, the box counts as closed, and nothing is asked afterwards.
TEST(Errors, EndApplicationEndsEveryLoopAndAsksNothingMore) {
    TRealDialogs real;
    int answer = mrNone;
    int after = mrNone;
    unsigned boxesAfter = 0;
    QTimer::singleShot(0, [&] {
        // Fires inside the loop of the box opened on the next line, which blocks this handler
        // until the box closes.
        QTimer::singleShot(50, [] { EndApplication(); });
        answer = MessageDlg(QStringLiteral("offen"), TMsgDlgType::mtError, mbOK | mbCancel);
        // Taken after the first box has closed, so the difference counts the second call alone.
        const unsigned before = MessageDlgCount();
        after = MessageDlg(QStringLiteral("danach"), TMsgDlgType::mtError, mbOK | mbCancel);
        boxesAfter = MessageDlgCount() - before;
    });
    QTimer guard; // a loop that does not end fails the test instead of hanging it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(TApplication::exec(), 0);
    EXPECT_TRUE(ApplicationEnding());
    EXPECT_EQ(answer, mrCancel);
    EXPECT_EQ(after, mrCancel);
    EXPECT_EQ(boxesAfter, 0u);
    // Without a Cancel button the answer for an ending application is mrOk instead of mrCancel.
    EXPECT_EQ(MessageDlg(QStringLiteral("OK allein"), TMsgDlgType::mtError, mbOK), mrOk);
    // A fresh run of the loop clears the end.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    TApplication::exec();
    EXPECT_FALSE(ApplicationEnding());
}
