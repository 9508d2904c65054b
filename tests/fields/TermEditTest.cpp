// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "fields/TTermEdit.h"
#include "toolkit/Ansi.h"
#include "toolkit/Beep.h"
#include "toolkit/Errors.h"
#include "toolkit/Quote.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the whole message box text for a faulty term, so that tests can compare it exactly. The
// line ends are mixed on purpose of the comparison: "\r\n" after the quoted term, then "\r\n\n"
// before the message. With empty arguments the quotes and the fixed middle line remain.
QString BoxText(const QString& text, const QString& message) {
    return QLatin1Char('"') + text +
           QStringLiteral("\"\r\nist kein gültiger mathematischer Term:\r\n\n") + message;
}

const QString kFocusError =
    QStringLiteral("Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten");

// A window with the term field and a plain field to leave it for.
class TermEdit : public ::testing::Test {
protected:
    // The window is built but not shown. Until a test calls Enter or ShowActive the field
    // therefore has no focus, which is the state in which SetText checks at once. The term field
    // is created before the plain one, so Tab leads from `edit` to `other`.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new TTermEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->OnExit = [this] { ++exits; };
        edit->OnChange = [this] { ++changes; };
    }

    // Shows the window and puts the focus into the term field.
    void Enter() {
        ASSERT_TRUE(ShowActive(window.get()));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // The user types `text` into the empty field and leaves it with Tab.
    void TypeAndLeave(const QString& text) {
        // The field must be empty and no box on record when this is called, because both are
        // asserted before Tab is pressed. Tests that call it in a loop, or after other steps,
        // first empty the field with SetLayoutText, which does not check.
        Enter();
        TypeText(edit, text);
        ASSERT_EQ(edit->Text(), text);
        ASSERT_TRUE(ShownDialogs().empty()) << "typing never checks";
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Owns both fields through Qt's parent relation. The raw pointers below are valid only as long
    // as this window exists.
    std::unique_ptr<QWidget> window;
    TTermEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int exits = 0, changes = 0;
};

} // namespace

// The caret goes in front of the character at fault, or to the end when something is lacking. In
// "x)" it stands at 1, before the bracket; in "(x+1" at 4, where the closing bracket is expected.
// In "  x)" the two blanks and the x make it 3.
TEST_F(TermEdit, LeavingWithAnInvalidTermShowsTheBoxAndOkPutsTheCaretAtTheFault) {
    struct {
        const char* text;
        const char* message;
        int caret;
    } const cases[] = {
        {"x)", "Syntaxfehler !", 1},          {"(x+1", "')' erwartet !", 4},
        {"z", "Unbekannter Bezeichner !", 0}, {"x*", "Faktor erwartet !", 2},
        {"  x)", "Syntaxfehler !", 3}, // leading blanks count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClearTestRecords();
        exits = 0;
        edit->SetLayoutText(QString());
        std::size_t beepsAtBox = 0;
        // Reads the beep count while the box is opening. A count taken after the box has closed
        // would be 1 whichever of the two came first.
        OnDialog([&](const DlgRecord&) {
            beepsAtBox = BeepLog().size();
            return mrOk;
        });
        TypeAndLeave(QString::fromLatin1(c.text));
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text,
                  BoxText(QString::fromLatin1(c.text), QString::fromLatin1(c.message)));
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
        EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbOK | mbCancel));
        EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_ICONASTERISK});
        EXPECT_EQ(beepsAtBox, 1u) << "the beep sounds before the box";
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->cursorPosition(), c.caret);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(edit->ErrorMsg(), QString::fromLatin1(c.message));
        EXPECT_FALSE(edit->TermOk());
        // OnExit belongs to a leave that passed the check, so a refused term must not raise it.
        EXPECT_EQ(exits, 0);
    }
}

// Cancel differs from OK only in the focus: it stays on the control the user moved to. The term is
// still faulty, so OnExit is not raised and the error message remains in the field.
TEST_F(TermEdit, AbbrechenLeavesTheFocusWhereTheUserSentIt) {
    AnswerNextDialogs({mrCancel});
    TypeAndLeave(QStringLiteral("x)"));
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->ErrorMsg(), QStringLiteral("Syntaxfehler !"));
}

TEST_F(TermEdit, LeavingWithAValidTermRaisesOnExitOnly) {
    TypeAndLeave(QStringLiteral("x^3-x"));
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_TRUE(BeepLog().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(changes, 5); // one per typed character
    EXPECT_TRUE(edit->TermOk());
    EXPECT_TRUE(other->hasFocus());
    // The value comes from the tree parsed on leaving: 2^3 - 2 = 6.
    EXPECT_DOUBLE_EQ(edit->ValueAt(2), 6);
}

// The engine's term holds "ä" as the single byte E4, while the box quotes the field's own Unicode
// text. Comparing both sides shows that the conversion touches only what goes to the tree. The
// tree keeps the term although it was refused.
TEST_F(TermEdit, UmlautsReachTheEngineAsWindows1252) {
    AnswerNextDialogs({mrCancel});
    TypeAndLeave(QStringLiteral("2*ä"));
    EXPECT_EQ(edit->Tree().GetTerm(), "2*\xE4");
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(ShownDialogs()[0].text.startsWith(QStringLiteral("\"2*ä\"\r\n")));
}

TEST_F(TermEdit, OnlyFocusMovingToAnotherControlIsLeaving) {
    struct {
        Qt::FocusReason reason;
        bool leaves;
    } const cases[] = {
        {Qt::TabFocusReason, true},    {Qt::BacktabFocusReason, true},
        {Qt::MouseFocusReason, true},  {Qt::ShortcutFocusReason, true},
        {Qt::OtherFocusReason, true},  {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false}, {Qt::MenuBarFocusReason, false},
    };
    Enter();
    TypeText(edit, QStringLiteral("x)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reason));
        ClearTestRecords();
        // Sending the event directly runs the field's focus handling without moving the focus
        // through the window system. The faulty text stays the same in each round, so the reason
        // alone decides whether a box appears.
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(edit, &out);
        EXPECT_EQ(ShownDialogs().size(), c.leaves ? 1u : 0u);
    }
}

// Focus lost to another window or to a popup comes back by itself, so it must neither check the
// term nor raise OnExit. The field still holds a faulty term throughout, which is what makes the
// absence of a box meaningful.
TEST_F(TermEdit, DeactivatingTheWindowOrOpeningAPopupDoesNotCheck) {
    Enter();
    TypeText(edit, QStringLiteral("x)"));
    QWidget elsewhere;
    ASSERT_TRUE(ShowActive(&elsewhere));
    EXPECT_FALSE(edit->hasFocus());
    ASSERT_TRUE(ShowActive(window.get()));
    EXPECT_TRUE(edit->hasFocus());

    QMenu menu(edit);
    menu.addAction(QStringLiteral("Eintrag"));
    // popup() returns at once instead of waiting for a choice. The event loop has to run after
    // opening and again after closing, otherwise the focus changes would not have reached the
    // field before the boxes are counted.
    menu.popup(edit->mapToGlobal(QPoint(2, 2)));
    QApplication::processEvents();
    menu.close();
    QApplication::processEvents();
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(exits, 0);

    // The counter-check: a click on the other field is a real leave and does open the box, so the
    // silence before it was not due to an acceptable term.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(ShownDialogs().size(), 1u);
}

TEST_F(TermEdit, ContextMenuPasteInTheFocusedFieldDoesNotCheck) {
    Enter();
    QApplication::clipboard()->setText(QStringLiteral("x)"));
    ASSERT_TRUE(ChooseContextMenuAction(edit, QStringLiteral("Einfügen")));
    EXPECT_EQ(edit->Text(), QStringLiteral("x)"));
    // Pasting is one change however many characters come in, unlike typing, which raises OnChange
    // for each character.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ShownDialogs().empty()) << "the menu did not take the field's focus";
    // The focus comes back once the closed menu's events have run (later on a busy machine).
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    // Tab has to be pressed from the field itself, hence the wait for the focus above. The box it
    // brings shows that the pasted term was faulty all along.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(ShownDialogs().size(), 1u);
}

TEST_F(TermEdit, RealBoxAndRealFocusMoves) {
    // Two faulty fields: the box of the one that is left sends the focus back to it; the
    // other, which had just taken the focus, must not check in turn.
    auto* second = new TTermEdit(window.get());
    window->layout()->addWidget(second);
    // SetText would check this faulty term at once, since the field has no focus. SetLayoutText
    // puts it there without a box.
    second->SetLayoutText(QStringLiteral("y)"));
    // The second term field was created last, so by default Tab would go to `other`. The test
    // needs Tab to land on the second faulty field.
    window->setTabOrder(edit, second);
    Enter();
    TypeText(edit, QStringLiteral("(x+1"));
    TRealDialogs real;
    TRealBoxAnswerer answerer([](const QString&) { return QStringLiteral("OK"); });
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(answerer.Count(), 1);
    ASSERT_FALSE(answerer.Texts().empty());
    // The real box's text is read back with "\n" where BoxText has "\r\n", so the expected text is
    // written out here.
    EXPECT_EQ(answerer.Texts()[0],
              QStringLiteral("\"(x+1\"\nist kein gültiger mathematischer Term:\n\n')' erwartet !"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    EXPECT_EQ(edit->cursorPosition(), 4);
    // A check by the second field could come with a delayed focus event. This pause gives such a
    // box time to appear before the count is compared again.
    QTest::qWait(50);
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_EQ(exits, 0);
}

TEST_F(TermEdit, LeavingByClickingAButton) {
    // The click that leaves a field with an invalid term is used up by the error box: the
    // button neither clicks nor stays pressed. With a valid term it clicks.
    auto* button = new QPushButton(QStringLiteral("zeichnen"), window.get());
    window->layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    struct {
        const char* term;
        int answer;
        std::size_t boxes;
        int clicks;
        bool fieldHasFocus;
    } const cases[] = {
        {"x)", mrOk, 1, 0, true},
        {"x)", mrCancel, 1, 0, false},
        {"x^2", mrNone, 0, 1, false},
    };
    // Each round starts by putting the focus back into the field. OK returns it there after the
    // box, Cancel leaves it away, and a valid term opens no box, so mrNone in the last row only
    // fills the column.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.answer));
        ClearTestRecords();
        clicks = exits = 0;
        Enter();
        edit->SetText(QString::fromLatin1(c.term)); // the field has the focus: no check yet
        AnswerNextDialogs({c.answer});
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ShownDialogs().size(), c.boxes);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(edit->hasFocus(), c.fieldHasFocus);
        // OnExit goes with the absence of a box: one call for the valid term, none for the two
        // refused leaves, whatever the answer was.
        EXPECT_EQ(exits, c.boxes == 0 ? 1 : 0);
        QTest::mouseClick(button, Qt::LeftButton);
        // After OK the focus is in the field again with the term still faulty, so the second click
        // is another leave and is used up too: clicks stays 0. After Cancel the field has already
        // been left, and the count goes from 0 to 1. In the last round it goes from 1 to 2.
        EXPECT_EQ(clicks, c.clicks + (c.fieldHasFocus ? 0 : 1)) << "the next click works";
    }
}

TEST_F(TermEdit, RealBoxUsesUpTheClickOnAButton) {
    auto* button = new QPushButton(QStringLiteral("zeichnen"), window.get());
    window->layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    Enter();
    TypeText(edit, QStringLiteral("x)"));
    TRealDialogs real;
    TRealBoxAnswerer answerer([](const QString&) { return QStringLiteral("Abbrechen"); });
    // Only the press is sent, because the press already moves the focus and so opens the box. The
    // button must come out of it neither clicked nor held down, although it gets no release event.
    QTest::mousePress(button, Qt::LeftButton); // the release goes to the box in reality
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 0);
    // Cancel left the focus outside the field, so this click is no leave. It reaches the button
    // and brings no second box.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(answerer.Count(), 1);
}

// Without the focus there will be no leave that could check the text, so SetText does it itself.
// It acts only on a real change: assigning the same "x)" again raises neither OnChange nor a box,
// even though that text is faulty.
TEST_F(TermEdit, AssignedTextIsCheckedAtOnceWhenTheFieldHasNoFocus) {
    struct {
        const char* text;
        std::size_t boxes;
    } const cases[] = {{"x)", 1}, {"x)", 0}, {"sin(x)", 0}, {"", 1}, {"   ", 0}, {"x)", 1}};
    // -1 cannot be a real count. If the handler never ran, the comparison with `before + 1` would
    // fail.
    int changesAtBox = -1;
    OnDialog([&](const DlgRecord&) {
        changesAtBox = changes;
        return mrCancel;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ShownDialogs().clear();
        changesAtBox = -1;
        const int before = changes;
        edit->SetText(QString::fromLatin1(c.text)); // the window is not even shown
        EXPECT_EQ(ShownDialogs().size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(changesAtBox, before + 1) << "OnChange comes before the check";
        }
    }
    EXPECT_EQ(changes, 5); // the repeated "x)" changed nothing
    EXPECT_EQ(exits, 0);
}

// A refused term does not block the field: the next assignment is parsed afresh, and 3^2 gives 9.
// The box count of 1 still stems from the first assignment.
TEST_F(TermEdit, AValidTextAssignedAfterAnInvalidOneIsCheckedAndEvaluated) {
    AnswerNextDialogs({mrCancel});
    edit->SetText(QStringLiteral("x)"));
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(changes, 1);
    edit->SetText(QStringLiteral("x^2"));
    EXPECT_TRUE(edit->TermOk());
    EXPECT_DOUBLE_EQ(edit->ValueAt(3), 9);
    EXPECT_EQ(ShownDialogs().size(), 1u);
}

TEST_F(TermEdit, AssignedTextIsNotCheckedWhileTheFieldHasTheFocusOrTheFormLoads) {
    Enter();
    edit->SetText(QStringLiteral("x)"));
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit->Tree().Status(), TTermStatus::Empty) << "not parsed while focused";
    AnswerNextDialogs({mrCancel});
    // setFocus() without an argument uses Qt::OtherFocusReason, which counts as leaving. Only now
    // is the term assigned under focus parsed.
    other->setFocus(); // leaving: the box, and the focus stays away
    ASSERT_EQ(ShownDialogs().size(), 1u);
    ASSERT_FALSE(edit->hasFocus());

    ShownDialogs().clear();
    edit->SetLayoutText(QStringLiteral("(x")); // no focus, but the form is being loaded
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(edit->Text(), QStringLiteral("(x"));
    // Text and tree may differ: SetLayoutText changes the text and raises OnChange but leaves the
    // tree with the term of the last check, here "x)" against the text "(x".
    EXPECT_EQ(edit->Tree().GetTerm(), "x)") << "not parsed while loading";

    // A field as its form leaves it: the layout's text, an empty tree, no message.
    TTermEdit loaded;
    loaded.SetLayoutText(QStringLiteral("x^3-x"));
    EXPECT_EQ(loaded.Tree().Status(), TTermStatus::Empty);
    EXPECT_FALSE(loaded.TermOk());
    EXPECT_EQ(loaded.ErrorMsg(), QString());
    // An Empty tree makes ValueAt parse the text first. A field filled by its layout thus needs no
    // explicit check before use: 8 - 2 = 6.
    EXPECT_DOUBLE_EQ(loaded.ValueAt(2), 6); // its first use parses it
    EXPECT_TRUE(ShownDialogs().empty());
}

// OK means going back to the field, and a field that was never shown cannot take the focus.
// EFocusError then leaves SetText, so the caller's next statement is skipped, and Guarded reports
// it in a second box. After Cancel no focus is requested and SetText returns normally.
TEST_F(TermEdit, HiddenFieldOkRaisesTheFocusErrorAbbrechenGoesOn) {
    struct {
        int answer;
        bool callerGoesOn;
    } const cases[] = {{mrOk, false}, {mrCancel, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearTestRecords();
        TTermEdit hidden; // never shown
        AnswerNextDialogs({c.answer});
        bool wentOn = false;
        const bool completed = Guarded([&] {
            hidden.SetText(QStringLiteral("x)"));
            wentOn = true;
        });
        EXPECT_EQ(wentOn, c.callerGoesOn);
        EXPECT_EQ(completed, c.callerGoesOn);
        ASSERT_EQ(ShownDialogs().size(), c.callerGoesOn ? 1u : 2u);
        EXPECT_EQ(ShownDialogs()[0].text,
                  BoxText(QStringLiteral("x)"), QStringLiteral("Syntaxfehler !")));
        if (!c.callerGoesOn) {
            EXPECT_EQ(ShownDialogs()[1].text, kFocusError);
            EXPECT_EQ(ShownDialogs()[1].buttons, TMsgDlgButtons(mbOK));
        }
    }
    TTermEdit hidden;
    // Without Guarded the exception itself reaches the caller of SetText.
    EXPECT_THROW(hidden.SetText(QStringLiteral("(")), EFocusError);
}

// A failed parse is not remembered as done. Both calls parse again, both show the box, and both
// return 0, so the result alone does not tell a refused term from a true zero; TermOk does.
TEST_F(TermEdit, ValueAtOnAnInvalidTextShowsTheBoxEveryTime) {
    edit->SetLayoutText(QStringLiteral("x)"));
    AnswerNextDialogs({mrCancel, mrCancel});
    EXPECT_EQ(edit->ValueAt(1), 0);
    EXPECT_EQ(edit->ValueAt(2), 0);
    EXPECT_EQ(ShownDialogs().size(), 2u);
    EXPECT_FALSE(edit->TermOk());
}

TEST_F(TermEdit, ValueAtParsesOnceAndThenOnlyEvaluates) {
    edit->SetLayoutText(QStringLiteral("  x^2")); // as cut out of a log entry
    EXPECT_FALSE(edit->TermOk());
    EXPECT_DOUBLE_EQ(edit->ValueAt(3), 9);
    EXPECT_TRUE(edit->TermOk());
    // The base class's setText bypasses TTermEdit::SetText. The parsed tree is still that of x^2,
    // so ValueAt(-2) gives 4 and the faulty new text goes unnoticed.
    static_cast<QLineEdit*>(edit)->setText(QStringLiteral("x)")); // behind the field's back
    EXPECT_DOUBLE_EQ(edit->ValueAt(-2), 4);
    EXPECT_TRUE(ShownDialogs().empty());
}

// A term can parse well and still fail at a single x. Such a failure opens no box, and it lasts
// only until the next evaluation that succeeds: sqrt(x) fails at -1, then gives 2 at 4 and clears
// both the message and the state.
TEST_F(TermEdit, EvaluationErrorsShowInErrorMsgAndTermOkOnly) {
    struct {
        const char* term;
        double bad;
        const char* message;
        double good;
        double value;
    } const cases[] = {
        {"sqrt(x)", -1, "Negativer Radikand !", 4, 2},
        {"1/x+5", 0, "Division durch Null !", 1, 6},
        {"ln(x)", 0, "", 1, 0}, // an arithmetic fault has no message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        edit->SetText(QString::fromLatin1(c.term));
        edit->ValueAt(c.bad);
        EXPECT_FALSE(edit->TermOk());
        EXPECT_EQ(edit->ErrorMsg(), QString::fromLatin1(c.message));
        EXPECT_EQ(edit->Tree().Status(), TTermStatus::EvalError);
        EXPECT_DOUBLE_EQ(edit->ValueAt(c.good), c.value);
        EXPECT_TRUE(edit->TermOk());
        EXPECT_EQ(edit->ErrorMsg(), QString());
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

// The empty term is refused like a faulty one but has no message, so the box ends after its fixed
// line. An empty ErrorMsg is therefore no sign of a good term; ask TermOk.
TEST_F(TermEdit, NewFieldIsEmptyAndItsFirstValueAtReportsTheEmptyTerm) {
    TTermEdit fresh;
    EXPECT_EQ(fresh.Text(), QString());
    EXPECT_EQ(fresh.Tree().Status(), TTermStatus::Empty);
    EXPECT_FALSE(fresh.TermOk());
    EXPECT_EQ(fresh.AngleMode(), TAngleMode::Rad);
    AnswerNextDialogs({mrCancel});
    EXPECT_EQ(fresh.ValueAt(1), 0);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, BoxText(QString(), QString()));
    EXPECT_EQ(fresh.ErrorMsg(), QString());
    EXPECT_EQ(fresh.cursorPosition(), 0);
}

// 1e400 is beyond the range of a double. The parse throws EOverflow instead of reporting a syntax
// error, and the field lets it pass: no beep, no box, no new message. The tree ends up Empty,
// which is why the later ValueAt parses and throws again.
TEST_F(TermEdit, OverflowOfTheParseIsNotCaughtByTheField) {
    AnswerNextDialogs({mrCancel}); // the window is hidden: "OK" would refuse the focus
    edit->SetText(QStringLiteral("x)"));
    ClearTestRecords();
    EXPECT_THROW(edit->SetText(QStringLiteral("1e400")), EOverflow);
    EXPECT_TRUE(BeepLog().empty());
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(edit->ErrorMsg(), QStringLiteral("Syntaxfehler !")) << "left unchanged";
    EXPECT_EQ(edit->Tree().Status(), TTermStatus::Empty);
    EXPECT_THROW(edit->ValueAt(1), EOverflow) << "the next ValueAt checks again";

    // Leaving the field: the application's error box, no OnExit.
    edit->SetLayoutText(QString());
    TypeAndLeave(QStringLiteral("2*1e999"));
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Gleitkommaüberlauf"));
    EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(exits, 0);
}

TEST_F(TermEdit, ATermOfTheFieldsFullLengthIsTakenWhole) {
    QString term = QStringLiteral("x");
    // The length runs 1, 3, 5 and so on. Because the limit 32767 is odd, the loop stops exactly on
    // it and the term ends with an x, not with a plus.
    while (term.size() < kMaxTermLength)
        term += QStringLiteral("+x");
    ASSERT_EQ(term.size(), 32767);
    edit->SetText(term);
    EXPECT_EQ(edit->Text().size(), term.size());
    EXPECT_TRUE(edit->TermOk());
    // 32767 characters are 16384 times x with 16383 plus signs between them, so the sum at x = 1
    // is 16384.
    EXPECT_DOUBLE_EQ(edit->ValueAt(1), double((term.size() + 1) / 2));
    // Pasted into the empty field: taken whole, no box.
    edit->SetLayoutText(QString());
    Enter();
    QApplication::clipboard()->setText(term);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(edit->Text() == term);
    EXPECT_TRUE(ShownDialogs().empty());
}

// The reported length is the one the text would have had, not that of the pasted piece. "x^2" adds
// 3 to the megabyte, 32765 characters plus "+x+" make 32768, and a selection that would be
// replaced does not count at all.
TEST_F(TermEdit, TooLongAPasteOrKeyLeavesTheTextAsItWasAndSaysSo) {
    // Every way text comes in: the context menu's "Einfügen", Ctrl+V, Shift+Insert, and one
    // more character typed into a full field. The field keeps its text and its caret, and
    // one box tells the length.
    QString full = QStringLiteral("x");
    while (full.size() < kMaxTermLength)
        full += QStringLiteral("+x");
    QString megabyte;
    while (megabyte.size() < (1 << 20))
        megabyte += QStringLiteral("ä)€§ ß\"{|~$%&/;'!?");
    struct {
        const char* name;
        QString before;
        std::function<void(TTermEdit*)> edit;
        qsizetype length;
    } const cases[] = {
        {"context menu, a megabyte", QStringLiteral("x^2"),
         [&](TTermEdit* e) {
             QApplication::clipboard()->setText(megabyte);
             ASSERT_TRUE(ChooseContextMenuAction(e, QStringLiteral("Einfügen")));
         },
         megabyte.size() + 3},
        {"Ctrl+V, one character too many", full.left(kMaxTermLength - 2),
         [](TTermEdit* e) {
             QApplication::clipboard()->setText(QStringLiteral("+x+"));
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         kMaxTermLength + 1},
        {"Shift+Insert over a selection", QStringLiteral("sin(x)"),
         [&](TTermEdit* e) {
             e->selectAll();
             QApplication::clipboard()->setText(megabyte);
             QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
         },
         megabyte.size()},
        {"typing into a full field", full, [](TTermEdit* e) { TypeChar(e, QLatin1Char('1')); },
         kMaxTermLength + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetLayoutText(c.before);
        Enter();
        // Entering with the Tab reason makes Qt select a line edit's whole text. Placing the caret
        // drops that selection; otherwise the paste would replace the old text and the expected
        // lengths would not hold.
        edit->setCursorPosition(1);
        ClearTestRecords();
        // SetLayoutText has just raised OnChange, so the count starts again here.
        changes = 0;
        c.edit(edit);
        // The context menu's box comes on a later pass of the event loop.
        (void)QTest::qWaitFor([] { return !ShownDialogs().empty(); }, 2000);
        EXPECT_TRUE(edit->Text() == c.before) << "the field keeps its text";
        EXPECT_EQ(changes, 0);
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(
            ShownDialogs()[0].text,
            QStringLiteral("Der Text ist mit %1 Zeichen zu lang: höchstens 32767.").arg(c.length));
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
        // Leaving the field afterwards checks the kept text only.
        ClearTestRecords();
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(ShownDialogs().empty());
        // Each `before` text is a valid term. Had any part of the refused input got in, this check
        // could fail.
        EXPECT_TRUE(edit->TermOk());
    }
}

TEST_F(TermEdit, TooLongATextOfTheProgramIsKeptButRefusedByTheCheck) {
    // Taking over g's term can bring more than the field takes: nothing is lost, but the
    // check refuses it like a faulty term, and nothing can be drawn from it.
    QString term = QStringLiteral("x");
    // With "<=" the loop goes one step past the limit, from 32767 to 32769 characters.
    while (term.size() <= kMaxTermLength)
        term += QStringLiteral("+x");
    edit->SetLayoutText(QStringLiteral("x"));
    ASSERT_TRUE(ShowActive(window.get()));
    other->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    edit->SetText(term);
    EXPECT_TRUE(edit->Text() == term);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("Der Text ist mit 32769 Zeichen zu lang: höchstens 32767."));
    EXPECT_FALSE(edit->TermOk());
    EXPECT_EQ(edit->ErrorMsg(), ShownDialogs()[0].text);
    // A text that is too long gives NaN, whereas a term with a syntax error gives 0. The tree
    // stays Empty because the text is refused before it is parsed.
    EXPECT_TRUE(std::isnan(edit->ValueAt(1)));
    EXPECT_EQ(edit->Tree().Status(), TTermStatus::Empty);
    // Shortening it is an edit like any other.
    ClearTestRecords();
    edit->setFocus(Qt::TabFocusReason);
    // Drops the selection made by entering with the Tab reason and moves the caret to the end, so
    // that each Backspace removes one character and not the whole text.
    edit->end(false);
    // After the first Backspace the text is still one character too long, at 32768. Shortening
    // must be allowed even then, or the user could not get back to the limit. The second one
    // removes the plus and leaves a valid term of 32767.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text().size(), kMaxTermLength);
    TypeChar(edit, QLatin1Char('+'));
    EXPECT_EQ(edit->Text().size(), kMaxTermLength) << "no longer than the field takes";
    ASSERT_EQ(ShownDialogs().size(), 1u);
    ClearTestRecords();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_TRUE(edit->TermOk());
}

TEST_F(TermEdit, LongPasteGivesAShortBoxKeepsTheTextAndFindsTheFault) {
    // As much as the field takes, pasted through the context menu, then the field is left.
    // The box quotes the first 80 characters only; the field keeps every character, and "OK"
    // puts the caret in front of the fault however far into the text it lies.
    QString junk = QStringLiteral("2*x+");
    // The filler starts with "ä" right after "2*x+", so the unknown identifier is at 4, the
    // expected caret position.
    while (junk.size() < kMaxTermLength)
        junk += QStringLiteral("ä)€§ ß\"{|~$%&/;'!?");
    junk.truncate(kMaxTermLength);
    QString deep;
    // The loop ends at 32762 characters, and the tail "x)+x" makes 32766. The stray bracket is
    // then at 32763, which is the length minus 3.
    while (deep.size() + 2 <= kMaxTermLength - 4)
        deep += QStringLiteral("x+");
    deep += QStringLiteral("x)+x");
    struct {
        const char* name;
        QString text;
        QString message;
        int caret;
    } const cases[] = {
        {"junk", junk, QStringLiteral("Unbekannter Bezeichner !"), 4},
        {"fault at the end", deep, QStringLiteral("Syntaxfehler !"), int(deep.size()) - 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTestRecords();
        edit->SetLayoutText(QString());
        Enter();
        QApplication::clipboard()->setText(c.text);
        ASSERT_TRUE(ChooseContextMenuAction(edit, QStringLiteral("Einfügen")));
        AnswerNextDialogs({mrOk});
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(ShownDialogs().size(), 1u);
        ASSERT_LT(ShownDialogs()[0].text.size(), 200) << "the box quotes a short stretch only";
        // Only the quotation is cut, to 80 characters and an ellipsis. The caret position below
        // still counts from the start of the whole text.
        EXPECT_EQ(ShownDialogs()[0].text,
                  BoxText(c.text.left(80) + QStringLiteral("…"), c.message));
        EXPECT_TRUE(edit->Text() == c.text) << "the field keeps the whole text";
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->cursorPosition(), c.caret);
        EXPECT_EQ(edit->ErrorMsg(), c.message);
    }
}

TEST_F(TermEdit, AngleModePassesThroughToTheTree) {
    edit->SetAngleMode(TAngleMode::Deg);
    EXPECT_EQ(edit->Tree().AngleMode(), TAngleMode::Deg);
    edit->SetText(QStringLiteral("sin(x)"));
    // The angle is converted to radians before the sine is taken, so the result is compared with a
    // tolerance.
    EXPECT_NEAR(edit->ValueAt(90), 1, 1e-12);
    // Set on the tree and read back through the field: the mode is kept in one place, and the two
    // cannot disagree.
    edit->Tree().SetAngleMode(TAngleMode::Rad);
    EXPECT_EQ(edit->AngleMode(), TAngleMode::Rad);
}

TEST_F(TermEdit, ClosingOrHidingAFocusedFieldIsNoLeaving) {
    Enter();
    TypeText(edit, QStringLiteral("x)"));
    edit->hide();
    EXPECT_TRUE(ShownDialogs().empty());
    edit->show();
    // The focus has to be in the faulty field again, so that hiding and destroying the window are
    // tried on a focused field as well.
    edit->setFocus();
    window->hide();
    // Destroys both fields with the window. From here on only the records and the fixture's own
    // counters may be read, not `edit` or `other`.
    window.reset();
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(exits, 0);
}
