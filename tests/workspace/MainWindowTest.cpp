// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: draw buttons, log entries, the colour cycle, taking a change over, the
// information boxes, and the road of one change through all windows.

#include "WindowsFixture.h"

#include "model/Mnemonics.h"
#include "toolkit/Errors.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using MainWindowTest = WindowsTest;

TEST(GraphColorCycle, FiveColoursBlackIncludedThenRedAgain) {
    const struct {
        int index;
        int next;
        TColor color; // colour of `next`
    } cases[] = {
        {0, 1, clRed},   {1, 2, clGreen}, {2, 3, clFuchsia}, {3, 4, clMaroon},
        {4, 5, clBlack}, {5, 1, clRed},   {-7, 1, clRed}, // a position outside the cycle starts it
                                                          // again
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextGraphColorIndex(c.index), c.next) << c.index;
        EXPECT_EQ(GraphColorAt(c.next), c.color) << c.next;
    }
    EXPECT_EQ(clRed, 0x0000FFu);
    EXPECT_EQ(clGreen, 0x008000u);
    EXPECT_EQ(clFuchsia, 0xFF00FFu);
    EXPECT_EQ(clMaroon, 0x000080u);
}

TEST_F(MainWindowTest, DrawingFAndHLogsBothAsFOfX) {
    const int blueBefore = PlotPixels(clBlue);
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    EXPECT_GT(PlotPixels(clBlue), blueBefore);
    const int grayBefore = PlotPixels(clGray);
    MainButton("ButtonFktHzeichnen")->click();
    EXPECT_GT(PlotPixels(clGray), grayBefore);
    EXPECT_EQ(LogEntries(),
              (QStringList{QStringLiteral("a) f(x) = x^3-x"), QStringLiteral("b) f(x) = x-1")}));
    EXPECT_EQ(session.LogLetter, 'c');
    // f and h are not new functions: the colour cycle has not moved.
    EXPECT_EQ(session.GraphColorIndex, 0);
}

TEST_F(MainWindowTest, NewFunctionsCycleThroughFiveColours) {
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    MainBar("SbParameter")->setValue(40); // g = x^3-x + 2
    const TColor expected[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack, clRed};
    int index = 0;
    for (const TColor color : expected) {
        FormKS->DrawAxes();
        const int before = PlotPixels(color);
        MainButton("ButtonNeueFunktionZeichnen")->click();
        EXPECT_GT(PlotPixels(color), before) << "graph " << index;
        ++index;
    }
    EXPECT_EQ(session.GraphColorIndex, 1);
    ASSERT_EQ(LogEntries().size(), 6);
    EXPECT_EQ(LogEntries().at(0), QStringLiteral("a) f(x) = x^3-x + 2"));
    EXPECT_EQ(LogEntries().at(5), QStringLiteral("f) f(x) = x^3-x + 2"));
    // The log window's redraw continues the same cycle.
    EXPECT_EQ(sessionModel.NextGraphColor(), clGreen);
}

TEST_F(MainWindowTest, AnUnreadableFIsReportedOnceAndStillLogged) {
    AnswerNextDialogs({mrCancel});
    MainField("TermEditOriginal")->SetText(QStringLiteral("x+*"));
    ClearTestRecords();
    AnswerNextDialogs({mrCancel});
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("a) f(x) = x+*")});
}

TEST_F(MainWindowTest, LettersRunOnPastZ) {
    for (int i = 0; i < 27; ++i)
        FormMain->AppendLogEntry(MainField("TermEditOriginal"));
    const QStringList entries = LogEntries();
    ASSERT_EQ(entries.size(), 27);
    EXPECT_EQ(entries.at(25), QStringLiteral("z) f(x) = x^3-x"));
    EXPECT_EQ(entries.at(26), QStringLiteral("{) f(x) = x^3-x"));
}

TEST_F(MainWindowTest, TakingTheChangeOverSetsFOnly) {
    Choose(PaletteGroup("RadioGroupAenderung"), 4); // - (x^3-x)
    // The click takes the focus from f (which rebuilds g from the same f), then f is set.
    ASSERT_TRUE(ShowActive(FormMain));
    SetFocus(MainField("TermEditOriginal"));
    QTest::mouseClick(MainButton("ButtonAenderungUebernehmen"), Qt::LeftButton);
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), QStringLiteral("- (x^3-x)"));
    EXPECT_TRUE(MainField("TermEditOriginal")->TermOk());
    // Nothing drawn, logged or rebuilt: the labels still show the previous g.
    EXPECT_TRUE(LogEntries().isEmpty());
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= - (x^3-x)"));
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = -f(x)"));
    // The next rebuild starts from the new f.
    FormMain->RebuildNewFunction();
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= - (- (x^3-x))"));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(MainWindowTest, DrawAndTakeOverDrawsLogsThenTakesOver) {
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    MainBar("SbParameter")->setValue(20); // + 1
    MainButton("ButtonZeichnenUndUebernehmen")->click();
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("a) f(x) = x^3-x + 1")});
    EXPECT_EQ(session.GraphColorIndex, 1);
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), QStringLiteral("x^3-x + 1"));
}

TEST_F(MainWindowTest, EmptyGDrawsNothingAndKeepsTheCycle) {
    // An empty f is refused by its field (box answered "Abbrechen"); g built from it is empty
    // too, and the hidden field's box is left with "Abbrechen" as well.
    AnswerNextDialogs({mrCancel, mrCancel});
    MainField("TermEditOriginal")->SetText(QString());
    Choose(PaletteGroup("RadioGroupAenderung"), 4); // "- ()": not empty
    ClearTestRecords();
    AnswerNextDialogs({mrCancel});
    MainItem("MenuXErsetzen")->trigger();
    Choose(PaletteGroup("RadioGroupXErsetzen"), 4); // each x -> (-x) of an empty f: empty
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= "));
    EXPECT_EQ(MainField("TermEditNeu")->Text(), QString());
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(-x)"));

    const int index = session.GraphColorIndex;
    MainButton("ButtonNeueFunktionZeichnen")->click();
    EXPECT_TRUE(LogEntries().isEmpty());
    EXPECT_EQ(session.GraphColorIndex, index);
    MainButton("ButtonZeichnenUndUebernehmen")->click();
    EXPECT_TRUE(LogEntries().isEmpty());
    EXPECT_EQ(session.GraphColorIndex, index);
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), QString());
}

TEST_F(MainWindowTest, UnreadableGIsReportedAndOkEndsTheRebuild) {
    // A g that the engine cannot read: the hidden field shows its box; "OK" makes it ask for
    // the focus it cannot get, which ends the rebuild before the abstract label.
    AnswerNextDialogs({mrCancel});
    MainField("TermEditOriginal")->SetText(QStringLiteral("x+*"));
    ClearTestRecords();
    Choose(PaletteGroup("RadioGroupAenderung"), 4);
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= - (x+*)"));
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x)"));
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_TRUE(ShownDialogs().at(0).text.startsWith(QStringLiteral("\"- (x+*)\"")));
    EXPECT_EQ(ShownDialogs().at(1).text, EFocusError().Message());
    // With "Abbrechen" the rebuild goes on to the abstract text.
    ClearTestRecords();
    AnswerNextDialogs({mrCancel});
    MainBar("SbParameter")->setValue(60);
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x+* + 3"));
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x) + 3"));
    EXPECT_EQ(ShownDialogs().size(), 1u);
}

TEST_F(MainWindowTest, LeavingFOrHRebuildsG) {
    ASSERT_TRUE(ShowActive(FormMain));
    MainItem("MenuZweiFunktionen")->trigger();
    Choose(PaletteGroup("RadioGroupZweiFunktionen"), 0);
    ASSERT_TRUE(ShowActive(FormMain));
    SetFocus(MainField("TermEditFktH"));
    MainField("TermEditFktH")->selectAll();
    TypeText(MainField("TermEditFktH"), QStringLiteral("2*x"));
    // Typing alone does not rebuild.
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^3-x + (x-1)"));
    SetFocus(MainButton("ButtonFktHzeichnen"));
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^3-x + (2*x)"));
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x) + h(x)"));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(MainWindowTest, InformationBoxes) {
    MainItem("Autor1")->trigger();
    MainItem("bekannteFehler1")->trigger();
    ASSERT_EQ(ShownDialogs().size(), 2u);
    for (const DlgRecord& box : ShownDialogs()) {
        EXPECT_EQ(box.type, TMsgDlgType::mtInformation);
        EXPECT_EQ(box.buttons, TMsgDlgButtons(mbOK));
    }
    const QStringList author = ShownDialogs().at(0).text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(author.size(), 5);
    EXPECT_FALSE(author.at(0).isEmpty());
    EXPECT_TRUE(author.at(1).isEmpty());
    EXPECT_EQ(author.at(2), QStringLiteral("Version 4.1 (20.12.2007)"));
    // The licence under which the program may be passed on.
    EXPECT_TRUE(author.at(3).isEmpty());
    for (const char* words : {"freie Software", "GNU General Public License", "GPL-3.0-or-later"})
        EXPECT_TRUE(author.at(4).contains(QLatin1String(words))) << words;
    const QString limits = ShownDialogs().at(1).text;
    for (const char* point : {"2*x", "--x", "2^3^2", "(2^3)^2", "Parameter", "Komma"})
        EXPECT_TRUE(limits.contains(QLatin1String(point))) << point;
}

TEST_F(MainWindowTest, MenuCaptions) {
    EXPECT_EQ(WithoutMnemonic(MainItem("Beenden1")->text()), QStringLiteral("Beenden"));
    EXPECT_EQ(WithoutMnemonic(Control<QMenu>(FormMain, "Niveau1")->title()),
              QStringLiteral("Niveau"));
    EXPECT_EQ(WithoutMnemonic(MainItem("AlleAenderungen")->text()),
              QStringLiteral("Alle Änderungen"));
    EXPECT_TRUE(MainItem("N1")->isSeparator());
    EXPECT_TRUE(MainItem("N2")->isSeparator());
    EXPECT_EQ(WithoutMnemonic(MainItem("MenuEinfacheAenderung")->text()),
              QStringLiteral("einfache Änderung"));
    EXPECT_EQ(WithoutMnemonic(MainItem("MenuXErsetzen")->text()), QStringLiteral("x - Ersetzen"));
    EXPECT_EQ(WithoutMnemonic(MainItem("MenuBetrag")->text()), QStringLiteral("Betrag"));
    EXPECT_EQ(WithoutMnemonic(MainItem("MenuZweiFunktionen")->text()),
              QStringLiteral("zwei Funktionen"));
    EXPECT_EQ(WithoutMnemonic(MainItem("MenuLeisteAnzeigen")->text()),
              QStringLiteral("Leiste zeigen"));
    EXPECT_EQ(WithoutMnemonic(MainItem("MenueProtokoll")->text()), QStringLiteral("Protokoll"));
    EXPECT_EQ(WithoutMnemonic(Control<QMenu>(FormMain, "Info1")->title()), QStringLiteral("Info"));
    EXPECT_EQ(WithoutMnemonic(MainItem("Hilfe1")->text()), QStringLiteral("Hilfe"));
    EXPECT_EQ(WithoutMnemonic(MainItem("bekannteFehler1")->text()),
              QStringLiteral("bekannte Fehler"));
    EXPECT_EQ(WithoutMnemonic(MainItem("Autor1")->text()), QStringLiteral("Autor"));
    EXPECT_EQ(WithoutMnemonic(MainButton("ButtonZeichnenUndUebernehmen")->text()),
              QStringLiteral("zeichnen und übernehmen"));
    EXPECT_EQ(WithoutMnemonic(MainButton("ButtonAenderungUebernehmen")->text()),
              QStringLiteral("Änderung übernehmen"));
}

// The road of one change: f left, "Verschieben nach rechts" chosen, the amount set, g drawn
// and logged, the change taken over.
TEST_F(MainWindowTest, RoadOfOneChange) {
    ASSERT_TRUE(ShowActive(FormMain));
    SetFocus(MainField("TermEditOriginal"));
    MainField("TermEditOriginal")->selectAll();
    TypeText(MainField("TermEditOriginal"), QStringLiteral("x^2"));
    SetFocus(MainButton("ButtonOriginalfunktionZeichnen")); // f is left: g rebuilt
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^2"));

    MainItem("AlleAenderungen")->trigger();
    Choose(PaletteGroup("RadioGroupXErsetzen"), 0);
    EXPECT_EQ(ChangeIndex(session.Change), 5);
    EXPECT_FALSE(MainPanel("PanelParameter")->isHidden());
    MainBar("SbParameter")->setValue(40);
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), QStringLiteral("Änderung um 2,00"));
    EXPECT_EQ(MainField("TermEditNeu")->Text(), QStringLiteral("(x-2)^2"));
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= (x-2)^2"));
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x-2)"));

    const int redBefore = PlotPixels(clRed);
    MainButton("ButtonNeueFunktionZeichnen")->click();
    EXPECT_GT(PlotPixels(clRed), redBefore);
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("a) f(x) = (x-2)^2")});

    MainButton("ButtonAenderungUebernehmen")->click();
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), QStringLiteral("(x-2)^2"));
    EXPECT_TRUE(MainField("TermEditOriginal")->TermOk());
    EXPECT_TRUE(ShownDialogs().empty());
}

} // namespace

namespace {

// A press held on the right arrow of the amount scroll bar while f cannot be read (x+* +
// 0,05 cannot be read either, unlike x+ + 0,05): every step builds a g that cannot be read, whose
// box opens while the button is still down.
class HeldArrowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        AnswerNextDialogs({mrCancel});
        MainField("TermEditOriginal")->SetText(QStringLiteral("x+*"));
        ClearTestRecords();
        ASSERT_TRUE(ShowActive(FormMain));
    }
    QScrollBar* Bar() const { return MainBar("SbParameter"); }
    QPoint RightArrow() const { return {Bar()->width() - 3, Bar()->height() / 2}; }
};

// The box ends the press: the arrow's auto-repeat stops, and the release that the box took
// makes no step of its own. With "OK" the hidden field's refused focus follows, as for any
// unreadable g; nothing more comes however long the button stays down.
TEST_F(HeldArrowTest, BoxDuringThePressStopsTheAutoRepeat) {
    const struct {
        int answer;
        std::size_t boxes;
    } cases[] = {{mrCancel, 1}, {mrOk, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearTestRecords();
        OnDialog([&](const DlgRecord&) { return c.answer; });
        const int before = Bar()->value();
        QTest::mousePress(Bar(), Qt::LeftButton, Qt::NoModifier, RightArrow());
        QTest::qWait(800); // past the repeat's first delay and many of its steps
        QTest::mouseRelease(Bar(), Qt::LeftButton, Qt::NoModifier, RightArrow());
        EXPECT_EQ(Bar()->value(), before + 1);
        ASSERT_EQ(ShownDialogs().size(), c.boxes);
        EXPECT_TRUE(ShownDialogs()[0].text.startsWith(QStringLiteral("\"x+* + ")));
    }
}

// The same with the real box, which runs its own event loop while the button is down: it
// stays open for 800 ms, and no second box and no further step come behind it.
TEST_F(HeldArrowTest, RealBoxDuringThePressStaysTheOnlyOne) {
    TRealDialogs real;
    int boxes = 0;
    QElapsedTimer open;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        if (box->property("seen").isNull()) {
            box->setProperty("seen", true);
            ++boxes;
            open.start();
            return;
        }
        if (open.elapsed() < 800) return;
        // A box behind which the scroll bar still repeats would open the next one at once:
        // the button is let go here, so that the test ends either way.
        QTest::mouseRelease(Bar(), Qt::LeftButton, Qt::NoModifier, RightArrow());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Abbrechen")) b->click();
    });
    answerer.start();
    const int before = Bar()->value();
    QTest::mousePress(Bar(), Qt::LeftButton, Qt::NoModifier, RightArrow());
    QTest::qWait(100);
    QTest::mouseRelease(Bar(), Qt::LeftButton, Qt::NoModifier, RightArrow());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Bar()->value(), before + 1);
}

} // namespace

namespace {

// Tab held in an unreadable f: the first press leaves the field and brings its box, "OK"
// brings the focus back, and the key's auto-repeat that follows while it is still held is
// no new leaving. Letting the key go and pressing it again is.
TEST_F(MainWindowTest, HeldTabBringsTheBoxOnce) {
    TTermEdit* f = MainField("TermEditOriginal");
    ASSERT_TRUE(ShowActive(FormMain));
    SetFocus(f);
    f->selectAll();
    TypeText(f, QStringLiteral("x+"));
    ASSERT_TRUE(ShownDialogs().empty());
    QTest::keyPress(f, Qt::Key_Tab);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    ASSERT_TRUE(f->hasFocus());
    for (int i = 0; i < 5; ++i) {
        for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeat(type, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true);
            QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        }
    }
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(f->hasFocus());
    QTest::keyRelease(f, Qt::Key_Tab);
    QTest::keyClick(f, Qt::Key_Tab);
    EXPECT_EQ(ShownDialogs().size(), 2u);
}

} // namespace
