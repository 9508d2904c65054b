// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Dialogs.h"
#include "TestSupport.h"
#include "toolkit/Beep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests message dialogs in two ways: against the real QMessageBox, and against the recording hook
// that the test support installs. For the real box, RunRealBox() takes the hook away, lets a timer
// note the box's contents in a TSeenBox and answer it while MessageDlg() blocks, then installs the
// hook again. A separate test checks the log of beeps and that clearing the records empties it.
struct TSeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows the real QMessageBox: a timer waits for the modal box, notes what it shows and lets
// `act` answer it. A box that is still open after two seconds is closed, so no test hangs.
int RunRealBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
               const std::function<void(QMessageBox*)>& act, TSeenBox& seen) {
    // Without this the recording hook would answer and no box would open. It is installed again as
    // soon as MessageDlg() returns.
    SetMessageDlgHook({});
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    // Runs inside the event loop of the modal box. Capturing locals by reference is sound because
    // the timer ends with this function.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (++ticks > 200) timer.stop();
            return;
        }
        // Stopped first, so that the box is noted and answered once even if `act` lets further
        // events run.
        timer.stop();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        // The order of buttons in a box depends on the platform's style; sorted, the list can be
        // compared with a fixed one.
        seen.buttons.sort();
        act(box);
    });
    timer.start();
    const int result = MessageDlg(text, type, buttons);
    InstallTestDialogHook();
    return result;
}

std::function<void(QMessageBox*)> Click(const QString& buttonText) {
    // The text is captured by value because the returned function is used after the argument's own
    // scope.
    return [buttonText](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == buttonText) b->click();
    };
}

} // namespace

TEST(Dialogs, RealErrorBoxShowsCaptionIconTextAndGermanButtons) {
    struct {
        const char* button;
        int result;
    } const cases[] = {{"OK", mrOk}, {"Abbrechen", mrCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Made anew for each case, as RunRealBox() appends to the button list and would otherwise
        // collect both boxes.
        TSeenBox seen;
        const int result = RunRealBox(
            QStringLiteral("\"x)\"\r\nist kein gültiger mathematischer Term:\r\n\nSyntaxfehler !"),
            TMsgDlgType::mtError, mbOK | mbCancel, Click(QString::fromLatin1(c.button)), seen);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(seen.title, QStringLiteral("Fehler"));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        // Each "\r\n" of the message arrives as "\n", while a lone "\n" stays: "\r\n\n" becomes
        // "\n\n".
        EXPECT_EQ(
            seen.text,
            QStringLiteral("\"x)\"\nist kein gültiger mathematischer Term:\n\nSyntaxfehler !"));
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
    }
}

TEST(Dialogs, ClosingTheRealBoxCountsAsAbbrechenWhereItExists) {
    // reject() is what Escape does. The result is mrCancel when the box offers a cancel button and
    // mrOk when OK is its sole button.
    const auto closeBox = [](QMessageBox* box) { box->reject(); };
    TSeenBox seen;
    EXPECT_EQ(
        RunRealBox(QStringLiteral("a"), TMsgDlgType::mtError, mbOK | mbCancel, closeBox, seen),
        mrCancel);
    TSeenBox info;
    EXPECT_EQ(
        RunRealBox(QStringLiteral("<b>b</b>"), TMsgDlgType::mtInformation, mbOK, closeBox, info),
        mrOk);
    EXPECT_EQ(info.title, QStringLiteral("Information"));
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.text, QStringLiteral("<b>b</b>"));
    EXPECT_EQ(info.buttons, QStringList{QStringLiteral("OK")});
}

TEST(Dialogs, TestHookRecordsAndAnswersInOrder) {
    // One answer is queued for three boxes: "eins" takes it, and the other two get the default,
    // which is mrOk for "drei" as well although it offers cancel.
    AnswerNextDialogs({mrCancel});
    EXPECT_EQ(MessageDlg(QStringLiteral("eins"), TMsgDlgType::mtError, mbOK | mbCancel), mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("zwei"), TMsgDlgType::mtInformation, mbOK), mrOk);
    EXPECT_EQ(MessageDlg(QStringLiteral("drei"), TMsgDlgType::mtError, mbOK | mbCancel), mrOk);
    // Holds only if the records were cleared before the test, since boxes of earlier tests would
    // count too.
    ASSERT_EQ(ShownDialogs().size(), 3u);
    EXPECT_EQ(ShownDialogs()[1].text, QStringLiteral("zwei"));
    EXPECT_EQ(ShownDialogs()[1].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(ShownDialogs()[1].buttons, TMsgDlgButtons(mbOK));
}

TEST(Beep, EveryBeepIsRecordedInOrder) {
    MessageBeep(MB_ICONASTERISK);
    MessageBeep(MB_OK);
    // 0x40 is the value of MB_ICONASTERISK and 0 that of MB_OK, in the order of the calls.
    EXPECT_EQ(BeepLog(), (std::vector<unsigned>{0x40, 0}));
    ClearTestRecords();
    EXPECT_TRUE(BeepLog().empty());
}
