// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "engine/TTBaum.h"
#include "fields/TFloatEdit.h"
#include "toolkit/Beep.h"
#include "toolkit/Errors.h"
#include "toolkit/Locale.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Sends a press and a release straight to the widget, handled before the call returns. The text is
// given apart from the key, so a test can combine them as a platform might, such as Ctrl+V with
// "\x16" or with no text at all.
void Press(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Puts the number field next to a plain line edit that can take the focus away from it. The
// callback notes what each key press leaves behind the filter: the typed character, or a null one
// when it was refused.
class FloatEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is the parent of the layout and of both fields and deletes them, so the plain
        // pointers are valid as long as it lives.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new TFloatEdit(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->OnKeyPress = [this](QChar& c) { keys.push_back(c); };
    }

    // Shows the window and puts the focus into the number field.
    void Enter() {
        ASSERT_TRUE(ShowActive(window.get()));
        // Focus counts only in an active window, which is why the window is shown and activated
        // first.
        edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // The field holds `text` with the caret at `caret` (a selection from `selStart` of
    // `selLength` characters when selLength > 0).
    void Prepare(const QString& text, int caret, int selStart = 0, int selLength = 0) {
        // Goes through SetText, so a good text also becomes the last good value that later checks
        // rely on.
        edit->SetText(text);
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(caret);
        // Cleared last, so that a test sees the beeps, boxes and characters of its own keys and
        // none from the preparation.
        ClearTestRecords();
        keys.clear();
    }

    std::unique_ptr<QWidget> window;
    TFloatEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    std::vector<QChar> keys;
};

} // namespace

// Types one character into a prepared text and checks text, beep and callback together. For
// example "1e+5" with the caret at 2 and '-' typed gives "1e-5", because the sign behind the caret
// is replaced and not doubled.
TEST_F(FloatEdit, KeyFilter) {
    struct {
        const char* text;
        // Counts the characters in front of the caret: "25" with caret 1 and '.' typed gives
        // "2.5".
        int caret;
        // A character code, so backspace and tab can stand in the table as 8 and 9.
        char16_t typed;
        const char* after;
        // A refusal means one beep and a null character for the callback. An unchanged text is not
        // enough: backspace at the start of "12" changes nothing and still counts as accepted.
        bool refused;
    } const cases[] = {
        // digits and backspace always
        {"", 0, u'5', "5", false},
        {"12", 1, u'9', "192", false},
        {"1e", 2, u'7', "1e7", false},
        {"12", 2, 8, "1", false},
        {"12", 0, 8, "12", false}, // nothing in front: backspace does nothing, no beep
        // signs at the start or behind the exponent letter; a following sign is replaced
        {"5", 0, u'-', "-5", false},
        {"-5", 0, u'+', "+5", false},
        {"+5", 0, u'-', "-5", false},
        {"", 0, u'-', "-", false},
        {"1e", 2, u'-', "1e-", false},
        {"1E", 2, u'+', "1E+", false},
        {"1e+5", 2, u'-', "1e-5", false},
        {"5", 1, u'-', "5", true},
        {"1e5", 3, u'+', "1e5", true},
        {"-5", 1, u'-', "-5", true},
        // a decimal separator behind a digit, once, not in the exponent
        {"2", 1, u',', "2,", false},
        {"2", 1, u'.', "2.", false},
        {"-2", 2, u',', "-2,", false},
        {"2,5", 3, u',', "2,5", true},
        {"2.5", 3, u'.', "2.5", true},
        {"25", 1, u'.', "2.5", false},
        {"2,5", 1, u'.', "2,5", true}, // the text has one already, wherever it is
        {"", 0, u',', "", true},
        {"5", 0, u'.', "5", true},
        {"-", 1, u',', "-", true},
        {"1e", 2, u',', "1e", true},
        {"1e5", 3, u',', "1e5", true},
        {"1E5", 3, u'.', "1E5", true},
        // one exponent letter, not at the start
        {"12", 2, u'e', "12e", false},
        {"12", 1, u'E', "1E2", false},
        {"-", 1, u'e', "-e", false},
        {"", 0, u'e', "", true},
        {"5", 0, u'E', "5", true},
        {"1e5", 3, u'E', "1e5", true},
        {"1E5", 1, u'e', "1E5", true},
        // everything else
        {"1", 1, u'a', "1", true},
        {"1", 1, u' ', "1", true},
        {"1", 1, u'x', "1", true},
        {"1", 1, u'ä', "1", true},
        {"1", 1, u'/', "1", true},
        {"1", 1, 9, "1", true},
    };
    Enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " | " + QString(QChar(c.typed)).toStdString());
        Prepare(QString::fromUtf8(c.text), c.caret);
        TypeChar(edit, QChar(c.typed));
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.after));
        // Compares the whole log, so a second beep for the same key would fail too.
        EXPECT_EQ(BeepLog(), c.refused ? std::vector<unsigned>{MB_OK} : std::vector<unsigned>{});
        // The callback runs once per key, for refused ones as well. Asserted because the next line
        // reads the first entry.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0], c.refused ? QChar() : QChar(c.typed)) << "OnKeyPress after the filter";
    }
}

TEST_F(FloatEdit, ControlCharactersAreRefusedKeysWithoutCharactersWork) {
    Enter();
    // A marker in the clipboard: copying or cutting would overwrite it, and pasting would bring
    // 777 into the field.
    QApplication::clipboard()->setText(QStringLiteral("777"));
    struct {
        int key;
        Qt::KeyboardModifiers mods;
        // The text carried by the key event. The last row pairs Ctrl with the printable "z", so
        // the modifier alone is enough for a refusal.
        const char* text;
    } const refused[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r"},   {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b"}, {Qt::Key_C, Qt::ControlModifier, "\x03"},
        {Qt::Key_X, Qt::ControlModifier, "\x18"}, {Qt::Key_V, Qt::ControlModifier, "\x16"},
        {Qt::Key_V, Qt::ControlModifier, ""}, // as some platforms deliver it
        {Qt::Key_Z, Qt::ControlModifier, "z"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.key);
        // Everything is selected, so a cut, copy or paste that got through would have something to
        // act on.
        Prepare(QStringLiteral("12"), 0, 0, 2);
        Press(edit, r.key, r.mods, QString::fromLatin1(r.text));
        EXPECT_EQ(edit->Text(), QStringLiteral("12"));
        EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_OK});
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_TRUE(keys[0].isNull());
        // Return and Escape are refused like the others and must not move the focus out of the
        // field.
        EXPECT_TRUE(edit->hasFocus());
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("777")) << "nothing cut or copied";

    // Keys that type no character keep their effect; Alt with a character belongs to the
    // window's menus and types nothing.
    struct {
        int key;
        Qt::KeyboardModifiers mods;
        // Delete carries the character "\x7f" and must work all the same, unlike the control
        // characters above.
        const char* text;
        const char* after;
        // Where the caret stands afterwards. It starts at 2 in "123", so Left gives 1, Right gives
        // 3, and Delete removes the 3 and leaves it at 2.
        int caret;
    } const free[] = {
        {Qt::Key_Left, Qt::NoModifier, "", "123", 1},
        {Qt::Key_Right, Qt::NoModifier, "", "123", 3},
        {Qt::Key_Home, Qt::NoModifier, "", "123", 0},
        {Qt::Key_End, Qt::NoModifier, "", "123", 3},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "12", 2},
        {Qt::Key_5, Qt::AltModifier, "5", "123", 2},
        {Qt::Key_A, Qt::AltModifier, "a", "123", 2},
        {Qt::Key_Minus, Qt::MetaModifier, "-", "123", 2},
    };
    for (const auto& f : free) {
        SCOPED_TRACE(f.key);
        Prepare(QStringLiteral("123"), 2);
        Press(edit, f.key, f.mods, QString::fromLatin1(f.text));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(f.after));
        EXPECT_EQ(edit->cursorPosition(), f.caret);
        EXPECT_TRUE(BeepLog().empty());
        // These keys do not reach the filter, so the callback gets nothing, not even a null
        // character.
        EXPECT_TRUE(keys.empty());
    }
    // AltGr (Ctrl+Alt) types characters: they pass the filter.
    Prepare(QStringLiteral("123"), 3);
    Press(edit, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("e"));
    EXPECT_EQ(edit->Text(), QStringLiteral("123e"));
    Press(edit, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    EXPECT_EQ(edit->Text(), QStringLiteral("123e"));
    // The log was last cleared before the "e", so the one beep belongs to the "@".
    EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_OK});
}

TEST_F(FloatEdit, CtrlASelectsAllSoTheNextKeyReplacesTheText) {
    Enter();
    for (const char* text : {"\x01", ""}) { // with and without its control character
        SCOPED_TRACE(text);
        Prepare(QStringLiteral("-5"), 2);
        Press(edit, Qt::Key_A, Qt::ControlModifier, QString::fromLatin1(text));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("-5"));
        EXPECT_TRUE(BeepLog().empty());
        EXPECT_TRUE(keys.empty()) << "no character for the filter";
        // The digit replaces the selected "-5". Had Ctrl+A selected nothing, the text would now be
        // "-53".
        Press(edit, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        EXPECT_EQ(edit->Text(), QStringLiteral("3"));
    }
}

// The filter judges a key by where the selection starts. What happens to the selected text depends
// on the character: a sign drops the selection and keeps the text, a separator replaces it.
TEST_F(FloatEdit, TheCaretIsTheStartOfASelection) {
    Enter();
    // The start at 0 allows a sign, and the '-' behind it gives way to '+'. The 5 stays although
    // it was selected, so the result is "+5" and not "+".
    Prepare(QStringLiteral("-5"), 0, 0, 2); // all selected, caret at 0
    TypeChar(edit, u'+');
    EXPECT_EQ(edit->Text(), QStringLiteral("+5"))
        << "the old sign is replaced, the selection dropped";
    // The selection starts behind the digit 1, where a separator may stand, so "23" is replaced by
    // the comma.
    Prepare(QStringLiteral("123"), 0, 1, 2); // "23" selected behind the digit 1
    TypeChar(edit, u',');
    EXPECT_EQ(edit->Text(), QStringLiteral("1,"));
    // The same selection, but a sign may not stand behind a digit. The refused key leaves the
    // selected text in place.
    Prepare(QStringLiteral("123"), 0, 1, 2);
    TypeChar(edit, u'-');
    EXPECT_EQ(edit->Text(), QStringLiteral("123"));
    EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_OK});
    Prepare(QStringLiteral("2,5"), 0, 0, 3); // the separator counts even inside the selection
    TypeChar(edit, u',');
    EXPECT_EQ(edit->Text(), QStringLiteral("2,5"));
}

TEST_F(FloatEdit, TypingCommaOrPointGivesTheSameValue) {
    Enter();
    // All four texts amount to 2.5 apart from the sign: -0,25e1 is -2.5 and +25e-1 is 2.5. Hence
    // the absolute value below.
    for (const char* typed : {"2,5", "2.5", "-0,25e1", "+25e-1"}) {
        SCOPED_TRACE(typed);
        Prepare(QString(), 0);
        // Typed one character at a time, so the text passes through unfinished stages such as "-"
        // or "+25e-", which must raise no beep.
        TypeText(edit, QString::fromLatin1(typed));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(typed));
        EXPECT_EQ(std::abs(edit->Value()), 2.5);
        EXPECT_TRUE(BeepLog().empty());
    }
}

TEST_F(FloatEdit, ExponentBeforeFindsTheFirstSmallELetterElseTheCapital) {
    struct {
        const char* text;
        // Counted from 1, and the letter must lie before it: the e of "1e5" is at 2, so 2 gives
        // false and 3 gives true. In "1E5e" the small e at 4 wins over the capital at 2, so 3
        // gives false and 5 gives true.
        int pos;
        bool before;
    } const cases[] = {
        {"1e5", 1, false}, {"1e5", 2, false},  {"1e5", 3, true},  {"1E5", 3, true},
        {"15", 2, false},  {"1E5e", 3, false}, {"1E5e", 5, true}, {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The line edit's own setter, which does not run Change, so a text like "1E5e" is not
        // converted on the way in.
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit->ExponentBefore(c.pos), c.before);
    }
}

// Either separator is read, blanks in front are skipped, and a blank behind or a tab is an error.
// A number too small for a double becomes 0 without complaint, while one too large throws instead
// of returning a position.
TEST_F(FloatEdit, TextToValue) {
    struct {
        const char* text;
        // 0 for success, else the position, counted from 1, where reading stopped. "1,2,3" gives 4
        // for the second comma, and "1e" gives 3, one past its end, as a digit is still expected
        // there.
        int result;
        // Compared with success rows only; on failure the variable must keep its old content.
        double value;
    } const cases[] = {
        {"2,5", 0, 2.5},
        {"2.5", 0, 2.5},
        {"-5", 0, -5},
        {"+5", 0, 5},
        {"  7", 0, 7},
        {".", 0, 0},
        {"e5", 0, 0},
        {"1e5", 0, 100000},
        {"1E-3", 0, 0.001},
        {"-.5e+2", 0, -50},
        {"5.", 0, 5},
        {",5", 0, 0.5},
        {"0.1", 0, 0.1},
        {"3.14159265358979323846", 0, 3.141592653589793},
        {"1e-400", 0, 0},
        {"4.9e-324", 0, 4.9e-324},
        {"1e-6000", 0, 0},
        {"0e99999", 0, 0},
        {"1.7976931348623157e308", 0, 1.7976931348623157e308},
        {"", 1, 0},
        {"   ", 4, 0},
        {"-", 2, 0},
        {"1e", 3, 0},
        {"1e+", 4, 0},
        {"1 ", 2, 0},
        {"1,2,3", 4, 0},
        {"abc", 1, 0},
        {"0x10", 2, 0},
        {"- 5", 2, 0},
        {"1e5.5", 4, 0},
        {"\t5", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No good row of the table expects -1, so this start value shows whether the call has
        // written anything.
        double value = -1;
        EXPECT_EQ(edit->TextToValue(QString::fromLatin1(c.text), value), c.result);
        if (c.result == 0)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, -1) << "untouched on failure";
    }
    // Covers an exponent that does not fit a 64-bit integer, a negative number, and a long integer
    // without an exponent that lies just above the largest double of the table above.
    for (const char* huge : {"1e400", "1e6000", "1e99999999999999999999", "-2e308",
                             "179769313486231580793728971405303415079934132710037826936173778980"
                             "444968292764750946649017977587207096330286416692887910946555547851"
                             "940402630657488671505820681908902000708383676273854845817711531764"
                             "475730270069855571366959622842914819860834936475292719074168444365"
                             "510704342711559699508093042880177904174497792"}) {
        SCOPED_TRACE(huge);
        double value = 0;
        EXPECT_THROW(edit->TextToValue(QString::fromLatin1(huge), value), EOverflow);
    }
}

// Made without a parent and never shown: a new field must hold a readable number from the start,
// so that Value needs no box.
TEST_F(FloatEdit, NewFieldShowsZero) {
    TFloatEdit fresh;
    EXPECT_EQ(fresh.Text(), QStringLiteral("0"));
    EXPECT_EQ(fresh.LastGoodValue(), 0);
    EXPECT_EQ(fresh.Value(), 0);
    EXPECT_TRUE(ShownDialogs().empty());
}

// A bad text is tolerated while it is being changed and reported when it is read: Value then shows
// the box, takes the focus back and returns the last good number.
TEST_F(FloatEdit, ValueOfAGoodAndABadText) {
    Enter();
    edit->SetText(QStringLiteral("-5"));
    EXPECT_EQ(edit->LastGoodValue(), -5);
    EXPECT_EQ(edit->Value(), -5);
    struct {
        const char* text;
    } const bad[] = {{"1e"}, {"-"}, {"1,5 "}, {""}, {"1,2,3"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        // Starts the record afresh for each text, so that exactly one box per reading can be
        // expected.
        ClearTestRecords();
        edit->SetText(QString::fromLatin1(b.text));
        EXPECT_TRUE(ShownDialogs().empty()) << "changing never shows a box";
        // Takes the focus away first; otherwise the focus check further down would prove nothing.
        other->setFocus();
        // Still -5 in every round, since none of the bad texts replaces the last good value.
        EXPECT_EQ(edit->Value(), -5);
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_EQ(ShownDialogs()[0].text,
                  QLatin1Char('"') + QString::fromLatin1(b.text) +
                      QStringLiteral("\" stellt keine gültige Fließkommazahl dar."));
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
        EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbOK));
        EXPECT_TRUE(edit->hasFocus()) << "after the box the field has the focus";
        EXPECT_EQ(edit->LastGoodValue(), -5);
    }
}

// A handler that reads LastGoodValue gets the number from before the change, because it is called
// first and the value is updated afterwards.
TEST_F(FloatEdit, OnChangeComesBeforeLastGoodValueFollows) {
    std::vector<double> seen;
    edit->OnChange = [&] { seen.push_back(edit->LastGoodValue()); };
    edit->SetText(QStringLiteral("3"));
    edit->SetText(QStringLiteral("3"));
    edit->SetText(QStringLiteral("x"));
    edit->SetText(QStringLiteral("4"));
    // The first "3" reports the initial 0 and the second changes nothing, so it makes no call. The
    // "x" reports 3 and leaves it standing, so "4" reports 3 again.
    EXPECT_EQ(seen, (std::vector<double>{0, 3, 3}));
    EXPECT_EQ(edit->LastGoodValue(), 4);
}

TEST_F(FloatEdit, SetTextLetsLastGoodValueFollowTheLineEditsOwnSetterDoesNot) {
    edit->SetText(QStringLiteral("2,5")); // as a window writes its range fields
    EXPECT_EQ(edit->LastGoodValue(), 2.5);
    // After this the field shows 7 while the last good value is still 2.5; the two agree again
    // with the next SetText.
    static_cast<QLineEdit*>(edit)->setText(QStringLiteral("7"));
    EXPECT_EQ(edit->LastGoodValue(), 2.5) << "only the line edit's own setter bypasses Change";
    edit->SetText(QStringLiteral("-1e3"));
    EXPECT_EQ(edit->LastGoodValue(), -1000);
}

TEST_F(FloatEdit, SetValueWritesFifteenDigitsWithTheSystemsSeparator) {
    // Set by hand, so the expected commas do not depend on the system the test runs on.
    SetDecimalSeparator(u',');
    struct {
        // The number handed in. For 1/3 the written text has only fifteen digits and converts back
        // to a slightly smaller number.
        double v;
        const char* text;
        double readBack; // what the written text converts to
    } const cases[] = {{2.5, "2,5", 2.5},
                       {-0.1, "-0,1", -0.1},
                       {1.0 / 3, "0,333333333333333", 0.333333333333333},
                       {1e20, "1E20", 1e20},
                       {100, "100", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        edit->SetValue(c.v);
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.text));
        // The last good value follows the text as written, not the number passed in, so 1/3 comes
        // back as 0.333333333333333.
        EXPECT_EQ(edit->LastGoodValue(), c.readBack);
    }
}

TEST_F(FloatEdit, PastedTextIsNotFilteredButReportedWhenRead) {
    Enter();
    edit->SetText(QStringLiteral("1"));
    // Selected so that the paste replaces the 1 and does not add to it.
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    ASSERT_TRUE(ChooseContextMenuAction(edit, QStringLiteral("Einfügen")));
    EXPECT_EQ(edit->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(BeepLog().empty());
    // The 1 set before the paste: "abc" was put into the field but never became a good value.
    EXPECT_EQ(edit->Value(), 1);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("\"abc\" stellt keine gültige Fließkommazahl dar."));
}

TEST_F(FloatEdit, HugePasteGivesAShortBoxAndKeepsTheText) {
    // A megabyte pasted through the context menu and read as a range end: the box quotes the
    // first 80 characters only, the last good value comes back and the text stays as pasted.
    QString junk = QStringLiteral("1,5");
    // Appends the same piece until the text has at least 2^20, that is 1048576 characters,
    // including umlauts, a blank and a quotation mark.
    while (junk.size() < (1 << 20))
        junk += QStringLiteral("e+-,.0123abcäöü€ \"");
    Enter();
    edit->SetText(QStringLiteral("2,5"));
    edit->selectAll();
    QApplication::clipboard()->setText(junk);
    ASSERT_TRUE(ChooseContextMenuAction(edit, QStringLiteral("Einfügen")));
    // Compared with == inside ASSERT_TRUE, so a failure does not print the megabyte twice.
    ASSERT_TRUE(edit->Text() == junk);
    other->setFocus();
    ClearTestRecords();
    EXPECT_EQ(edit->Value(), 2.5);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    // Asserted before the comparison below: should the whole text end up in the box, the test
    // stops here and does not print it. The 80 characters and the fixed words stay well below 200.
    ASSERT_LT(ShownDialogs()[0].text.size(), 200) << "the box quotes a short stretch only";
    EXPECT_EQ(ShownDialogs()[0].text,
              QLatin1Char('"') + junk.left(80) +
                  QStringLiteral("…\" stellt keine gültige Fließkommazahl dar."));
    EXPECT_TRUE(edit->Text() == junk) << "the field keeps the whole text";
    // The context menu's window may give the activation back a little later on a busy
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    EXPECT_EQ(edit->LastGoodValue(), 2.5);
}

// A number too large is an error of its own, not a bad text: the conversion throws, the box names
// the overflow, and the last good value stays.
TEST_F(FloatEdit, OverflowReachesTheApplicationsErrorBox) {
    Enter();
    // Makes 1e40 the last good value, which the following key must not disturb.
    Prepare(QStringLiteral("1e40"), 4);
    TypeChar(edit, u'0'); // 1e400 while typing
    EXPECT_EQ(edit->Text(), QStringLiteral("1e400"));
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Gleitkommaüberlauf"));
    EXPECT_EQ(edit->LastGoodValue(), 1e40);

    ClearTestRecords();
    bool wentOn = false;
    // Guarded turns the exception into the box and returns false. wentOn stays false because Value
    // throws before the next statement is reached.
    EXPECT_FALSE(Guarded([&] {
        edit->Value();
        wentOn = true;
    }));
    EXPECT_FALSE(wentOn);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Gleitkommaüberlauf"));
    EXPECT_EQ(edit->LastGoodValue(), 1e40);

    // Called without Guarded, so the exception arrives at the caller itself.
    EXPECT_THROW(edit->SetText(QStringLiteral("-1e6000")), EOverflow);
    // The opposite end is no error: a number too small for a double is read as 0.
    edit->SetText(QStringLiteral("1e-6000"));
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(FloatEdit, HiddenFieldRefusesTheFocusAfterItsBox) {
    // Without a parent and never shown, so the box for its bad text comes up but the focus cannot
    // be set afterwards.
    TFloatEdit hidden;
    hidden.SetText(QStringLiteral("1e"));
    bool wentOn = false;
    // The failed focus raises an error of its own, so Value returns no number here, not even the
    // last good one, and the caller's next statement is not reached.
    EXPECT_FALSE(Guarded([&] {
        hidden.Value();
        wentOn = true;
    }));
    EXPECT_FALSE(wentOn);
    // First the box for the bad text, then the one Guarded shows for the focus.
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("\"1e\" stellt keine gültige Fließkommazahl dar."));
    EXPECT_EQ(ShownDialogs()[1].text,
              QStringLiteral(
                  "Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten"));
}

// Runs under LC_ALL=de_DE.UTF-8 as its own ctest entry; skipped elsewhere. Qt has set the C
// locale from the environment, which must not change how numbers are read or written.
TEST(GermanLocaleFloatEdit, ReadsBothSeparatorsAndWritesTheComma) {
    // Asks the system for its separator and not for its name, so any system with a decimal comma
    // runs the test.
    if (QLocale::system().decimalPoint() != QStringLiteral(","))
        GTEST_SKIP() << "no German locale in this environment";
    TFloatEdit edit;
    struct {
        const char* text;
        // Number functions that follow a German C locale would stop at the point of "2.5" and give
        // 2. Point and comma must both be read to the end here, which the result 0 confirms.
        double value;
    } const cases[] = {
        {"2.5", 2.5},      {"2,5", 2.5},
        {"-1,5e3", -1500}, {"3.14159265358979323846264338327950288", 3.141592653589793},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(edit.TextToValue(QString::fromLatin1(c.text), value), 0);
        EXPECT_EQ(value, c.value);
    }
    // No separator is set here, unlike in the test of SetValue above: the comma has to come from
    // the system.
    edit.SetValue(-0.25);
    EXPECT_EQ(edit.Text(), QStringLiteral("-0,25"));
    // The text just written with a comma is read back to the same number, which fifteen digits
    // hold exactly.
    EXPECT_EQ(edit.LastGoodValue(), -0.25);
}
