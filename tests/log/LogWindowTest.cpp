// SPDX-License-Identifier: GPL-3.0-or-later
// The log window together with the other windows (offscreen): redraw, undo, the two ways of
// deleting, copying, the drag start and the drop on the plot, closing.

#include "model/Mnemonics.h"
#include "LogTestSupport.h"
#include "TestSupport.h"
#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/LogEntry.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Beep.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "program/ProgramWindows.h"
#include "workspace/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFrame>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

const QString kFocusError =
    QStringLiteral("Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten");

class LogWindow : public ::testing::Test {
protected:
    void SetUp() override {
        OpenProgramWindows(sessionModel);
        FormMain->show();
        ASSERT_TRUE(FormProtokoll->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FormKS));
        ASSERT_GT(PlotImage()->BitmapWidth(), 0);
        list = Control<TLogListBox>(FormProtokoll, "ListBox1");
        ShownDialogs().clear();
        BeepLog().clear();
    }
    void TearDown() override { CloseProgramWindows(); }

    // The pupil draws f with `term` from the main window, which logs it.
    void DrawF(const QString& term) {
        OriginalField()->SetText(term);
        FormMain->ButtonOriginalfunktionZeichnenClick();
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The log window's button `name`, the main window's field f and its menu item "Protokoll".
    static QPushButton* Button(const char* name) {
        return Control<QPushButton>(FormProtokoll, name);
    }
    static TTermEdit* OriginalField() { return Control<TTermEdit>(FormMain, "TermEditOriginal"); }
    static QAction* LogMenuItem() { return Control<QAction>(FormMain, "MenueProtokoll"); }
    QImage Plot() const { return PlotImage()->Bitmap().copy(); }

    TLogListBox* list = nullptr;
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
};

TEST_F(LogWindow, LaidOutAsTheWindowOfTheLog) {
    EXPECT_EQ(FormProtokoll->windowTitle(), QStringLiteral("Protokoll"));
    EXPECT_EQ(FormProtokoll->pos(), QPoint(798, 184));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->font(), VclFont(QStringLiteral("Arial"), -11));
    QFrame* panel = Control<QFrame>(FormProtokoll, "Panel1");
    EXPECT_EQ(panel->height(), 105);
    EXPECT_EQ(list->geometry().bottom() + 1, panel->geometry().top());
    EXPECT_EQ(panel->geometry().bottom() + 1, FormProtokoll->height());
    struct {
        QPushButton* button;
        const char* caption;
        QRect rect;
    } const buttons[] = {
        {Button("ButtonRueckgaengig"), "Rückgängig", {6, 8, 90, 25}},
        {Button("ButtonProtokollNeuZeichnen"), "Neu zeichnen", {103, 8, 90, 25}},
        {Button("ButtonAllesLoeschen"), "alles Löschen", {6, 40, 90, 25}},
        {Button("ButtonAuswahlLoeschen"), "Auswahl löschen", {103, 40, 90, 25}},
        {Button("ButtonInDieZwischenablage"), "Protokoll in die Zwischenablage", {6, 72, 187, 25}},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(WithoutMnemonic(b.button->text()), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->parentWidget(), panel) << b.caption;
        EXPECT_EQ(b.button->geometry(), b.rect) << b.caption;
    }
    EXPECT_FALSE(Control<TTermEdit>(FormProtokoll, "TermEdit1")->isVisible());
    EXPECT_FALSE(Control<QPlainTextEdit>(FormProtokoll, "Memo1")->isVisible());
    EXPECT_EQ(Control<QPlainTextEdit>(FormProtokoll, "Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Tab order: the list, then "Neu zeichnen", "alles Löschen", "Auswahl löschen",
    // "Protokoll in die Zwischenablage", "Rückgängig".
    QWidget* expected[] = {Button("ButtonProtokollNeuZeichnen"),
                           Button("ButtonAllesLoeschen"), Button("ButtonAuswahlLoeschen"),
                           Button("ButtonInDieZwischenablage"),
                           Button("ButtonRueckgaengig")};
    QWidget* w = list;
    for (QWidget* next : expected) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
            w = w->nextInFocusChain();
        EXPECT_EQ(w, next) << next->objectName().toStdString();
    }

    // Rows 14 pixels high; the list scrolls over at least 400 pixels.
    DrawF(QStringLiteral("x"));
    DrawF(QStringLiteral("x^2"));
    EXPECT_EQ(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(),
              14);
    EXPECT_GE(list->visualItemRect(list->item(0)).width(), 400);
    EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), 400);
    // A longer entry, even below short ones, can be scrolled into view to its end.
    DrawF(QStringLiteral("x^9+x^8+x^7+x^6+x^5+x^4+x^3+x^2+x+1+x^9+x^8+x^7+x^6+x^5+x^4+x^3+x^2"));
    QCoreApplication::processEvents();
    const int longWidth = list->fontMetrics().horizontalAdvance(list->item(2)->text());
    ASSERT_GT(longWidth, 400);
    EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), longWidth);
}

// The entries as the main window writes them.
TEST_F(LogWindow, MainWindowLogsEveryDrawnGraph) {
    DrawF(QStringLiteral("x^3-x"));
    FormMain->ButtonFktHzeichnenClick();
    EXPECT_EQ(list->Entries(),
              QStringList({QStringLiteral("a) f(x) = x^3-x"), QStringLiteral("b) f(x) = x-1")}));
}

TEST_F(LogWindow, RedrawOfAnEmptyLogShowsTheEmptyFrameForTheCurrentRanges) {
    DrawF(QStringLiteral("x^2"));
    Click(Button("ButtonAllesLoeschen"));
    const QImage withGraph = Plot();
    Control<TFloatEdit>(FormKS, "FlEdXEnd")->SetText(QStringLiteral("10"));
    const int colorIndex = session.GraphColorIndex;
    Click(Button("ButtonProtokollNeuZeichnen"));
    const QImage redrawn = Plot();
    EXPECT_EQ(FormKS->Frame().XEnd, 10.0f) << "the ranges are read anew";
    EXPECT_NE(redrawn, withGraph) << "the graph is wiped";
    FormKS->DrawAxes();
    EXPECT_EQ(redrawn, Plot()) << "just the empty frame";
    EXPECT_EQ(session.GraphColorIndex, colorIndex);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(LogWindow, UndoAfterThreeGraphsRedrawsTheOthersAndReusesTheLetter) {
    DrawF(QStringLiteral("x"));
    DrawF(QStringLiteral("x^2"));
    DrawF(QStringLiteral("x-1"));
    list->item(0)->setSelected(true); // the selection does not matter
    sessionModel.SetGraphColorIndex(0);
    const QImage expected =
        ReferencePlot({{QStringLiteral("x"), clRed}, {QStringLiteral("x^2"), clGreen}});
    sessionModel.SetGraphColorIndex(0);
    Click(Button("ButtonRueckgaengig"));
    EXPECT_EQ(list->Entries(),
              QStringList({QStringLiteral("a) f(x) = x"), QStringLiteral("b) f(x) = x^2")}));
    EXPECT_EQ(session.LogLetter, 'c');
    EXPECT_EQ(Plot(), expected) << "a and b again, in the next colours of the cycle, width 3";
    EXPECT_EQ(session.GraphColorIndex, 2);
    DrawF(QStringLiteral("x^3"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("c) f(x) = x^3"));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(LogWindow, UndoOnAnEmptyLogChangesNothing) {
    DrawF(QStringLiteral("x^2"));
    Click(Button("ButtonAllesLoeschen"));
    const QImage before = Plot();
    sessionModel.SetLogLetter('q');
    sessionModel.SetGraphColorIndex(3);
    Click(Button("ButtonRueckgaengig"));
    EXPECT_EQ(session.LogLetter, 'q');
    EXPECT_EQ(session.GraphColorIndex, 3);
    EXPECT_EQ(Plot(), before);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(LogWindow, DeleteAllKeepsThePlotAndStartsAgainWithA) {
    DrawF(QStringLiteral("x"));
    DrawF(QStringLiteral("x^2"));
    const QImage before = Plot();
    Click(Button("ButtonAllesLoeschen"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(session.LogLetter, 'a');
    EXPECT_EQ(Plot(), before) << "the graphs stay until the next redraw";
    EXPECT_TRUE(ShownDialogs().empty()) << "no question before";
    DrawF(QStringLiteral("x^3"));
    EXPECT_EQ(list->Entries(), QStringList({QStringLiteral("a) f(x) = x^3")}));
}

TEST_F(LogWindow, DeleteSelectionKeepsTheLettersGoingOn) {
    struct {
        std::vector<int> selected;
        QStringList left;
    } const cases[] = {
        {{1}, {QStringLiteral("a) f(x) = x"), QStringLiteral("c) f(x) = x-1")}},
        {{0, 2}, {QStringLiteral("b) f(x) = x^2")}},
        {{0, 1, 2}, {}},
        {{},
         {QStringLiteral("a) f(x) = x"), QStringLiteral("b) f(x) = x^2"),
          QStringLiteral("c) f(x) = x-1")}},
    };
    for (const auto& c : cases) {
        Click(Button("ButtonAllesLoeschen"));
        DrawF(QStringLiteral("x"));
        DrawF(QStringLiteral("x^2"));
        DrawF(QStringLiteral("x-1"));
        for (int i : c.selected)
            list->item(i)->setSelected(true);
        const QImage before = Plot();
        Click(Button("ButtonAuswahlLoeschen"));
        EXPECT_EQ(list->Entries(), c.left) << c.selected.size();
        EXPECT_EQ(session.LogLetter, 'd');
        EXPECT_EQ(Plot(), before);
        DrawF(QStringLiteral("x^3"));
        EXPECT_EQ(list->item(list->count() - 1)->text(), QStringLiteral("d) f(x) = x^3"));
    }
}

// The list shows the session's log after every change, whichever way it came.
TEST_F(LogWindow, ListAndSessionLogStayInStep) {
    const auto inStep = [&](const char* step) { EXPECT_EQ(list->Entries(), session.Log) << step; };
    DrawF(QStringLiteral("x"));
    DrawF(QStringLiteral("x^2"));
    DrawF(QStringLiteral("x-1"));
    FormMain->ButtonFktHzeichnenClick();
    inStep("drawn");
    ASSERT_EQ(session.Log.size(), 4);
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    Click(Button("ButtonAuswahlLoeschen"));
    inStep("selection deleted");
    EXPECT_EQ(session.Log.size(), 2);
    Click(Button("ButtonRueckgaengig"));
    inStep("undone");
    EXPECT_EQ(session.Log, QStringList({QStringLiteral("a) f(x) = x")}));
    FormProtokoll->SetEntries({QStringLiteral("k) f(x) = 2"), QStringLiteral("m) f(x) = x")});
    inStep("set");
    EXPECT_EQ(FormProtokoll->LogEntries(), session.Log);
    Click(Button("ButtonAllesLoeschen"));
    inStep("all deleted");
    EXPECT_TRUE(session.Log.isEmpty());
}

// A log window made for a session that already holds a log shows its entries.
TEST(LogWindowOfASession, ShowsTheLogItStartsWith) {
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
    sessionModel.AppendLogEntry(QStringLiteral("x^2"));
    sessionModel.AppendLogEntry(QStringLiteral("x"));
    TFormProtokoll window(sessionModel);
    EXPECT_EQ(Control<TLogListBox>(&window, "ListBox1")->Entries(), session.Log);
    window.AppendLogEntry(QStringLiteral("1"));
    EXPECT_EQ(window.LogEntries(),
              QStringList({QStringLiteral("a) f(x) = x^2"), QStringLiteral("b) f(x) = x"),
                           QStringLiteral("c) f(x) = 1")}));
}

// 'z' is the 26th letter; the 27th is '{', the 159th code 255, and the 160th (where the byte
// would wrap to 0) 'A'. Undo steps back over that wrap.
TEST_F(LogWindow, LettersBeyondZAndBeyondCode255) {
    for (int i = 0; i < 160; ++i)
        FormMain->AppendLogEntry(OriginalField());
    EXPECT_EQ(list->item(25)->text(), QStringLiteral("z) f(x) = x^3-x"));
    EXPECT_EQ(list->item(26)->text(), QStringLiteral("{) f(x) = x^3-x"));
    EXPECT_EQ(list->item(158)->text(), QStringLiteral("ÿ) f(x) = x^3-x"));
    EXPECT_EQ(list->item(159)->text(), QStringLiteral("A) f(x) = x^3-x"));
    EXPECT_EQ(session.LogLetter, 'B');
    Click(Button("ButtonRueckgaengig"));
    Click(Button("ButtonRueckgaengig"));
    EXPECT_EQ(session.LogLetter, 0xFF);
    FormMain->AppendLogEntry(OriginalField());
    EXPECT_EQ(list->item(158)->text(), QStringLiteral("ÿ) f(x) = x^3-x"));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(LogWindow, CopyPutsEveryEntryWithCrLfOnTheClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    DrawF(QStringLiteral("x^3-x"));
    DrawF(QStringLiteral("x²"));      // a character beyond ASCII survives
    list->item(0)->setSelected(true); // all entries are copied, not only the selected
    clipboard->setImage(Plot());
    Click(Button("ButtonInDieZwischenablage"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("a) f(x) = x^3-x\r\nb) f(x) = x²\r\n"));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList({QStringLiteral("text/plain")}))
        << "plain text and nothing else";

    // With an empty log the clipboard is emptied and stays empty.
    Click(Button("ButtonAllesLoeschen"));
    Click(Button("ButtonInDieZwischenablage"));
    EXPECT_TRUE(clipboard->text().isEmpty());
    EXPECT_TRUE(clipboard->mimeData() == nullptr || clipboard->mimeData()->formats().isEmpty());
}

// The main window logs an empty f too: its term is a single blank, drawn as y = 0.
TEST_F(LogWindow, AnEmptyTermIsRedrawnAsTheLineYEqualsZero) {
    FormProtokoll->SetEntries({MakeLogEntry('a', QString())});
    sessionModel.SetGraphColorIndex(0);
    const QImage expected = ReferencePlot({{QStringLiteral("0"), clRed}});
    Click(Button("ButtonProtokollNeuZeichnen"));
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(Control<TTermEdit>(FormProtokoll, "TermEdit1")->Text(), QStringLiteral(" "));
    const QImage plot = Plot();
    EXPECT_EQ(plot, expected);
    const int row = FormKS->Frame().PixelY(0);
    EXPECT_EQ(ToTColor(plot.pixel(plot.width() / 4, row)), clRed);
}

// Entries a) x, b) x+ (no valid term), c) x^2. "OK" in the term's box: the hidden field
// cannot take the focus, the application's error box reports it, and c is not drawn.
TEST_F(LogWindow, InvalidEntryDuringRedrawOkEndsTheRedraw) {
    QStringList entries;
    for (const char* term : {"x", "x+", "x^2"})
        entries << MakeLogEntry('a' + entries.size(), QString::fromUtf8(term));
    FormProtokoll->SetEntries(entries);
    sessionModel.SetGraphColorIndex(0);
    const QImage expected = ReferencePlot({{QStringLiteral("x"), clRed}});
    sessionModel.SetGraphColorIndex(0);
    ShownDialogs().clear();
    AnswerNextDialogs({mrOk});
    Click(Button("ButtonProtokollNeuZeichnen"));
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_TRUE(ShownDialogs()[0].text.startsWith(
        QStringLiteral("\" x+\"\r\nist kein gültiger mathematischer Term:")))
        << ShownDialogs()[0].text.toStdString();
    EXPECT_EQ(ShownDialogs()[0].buttons, unsigned(mbOK | mbCancel));
    EXPECT_EQ(ShownDialogs()[1].text, kFocusError);
    EXPECT_EQ(ShownDialogs()[1].buttons, unsigned(mbOK));
    EXPECT_EQ(Plot(), expected) << "only a is drawn";
    EXPECT_EQ(session.GraphColorIndex, 1);
    EXPECT_EQ(std::count(BeepLog().begin(), BeepLog().end(), MB_ICONASTERISK), 1);
}

// "Abbrechen" in every box of the invalid term: the redraw goes on and c is drawn in the
// colour after the one the invalid entry took.
TEST_F(LogWindow, InvalidEntryDuringRedrawCancelGoesOn) {
    QStringList entries;
    for (const char* term : {"x", "x+", "x^2"})
        entries << MakeLogEntry('a' + entries.size(), QString::fromUtf8(term));
    FormProtokoll->SetEntries(entries);
    sessionModel.SetGraphColorIndex(0);
    const QImage expected =
        ReferencePlot({{QStringLiteral("x"), clRed}, {QStringLiteral("x^2"), clFuchsia}});
    sessionModel.SetGraphColorIndex(0);
    ShownDialogs().clear();
    OnDialog([](const DlgRecord&) { return mrCancel; });
    Click(Button("ButtonProtokollNeuZeichnen"));
    ASSERT_FALSE(ShownDialogs().empty());
    EXPECT_TRUE(ShownDialogs()[0].text.startsWith(QStringLiteral("\" x+\"")));
    for (const DlgRecord& box : ShownDialogs())
        EXPECT_NE(box.text, kFocusError);
    EXPECT_EQ(Plot(), expected);
    EXPECT_EQ(session.GraphColorIndex, 3);
}

// One redraw reports every unreadable term once, in one box, whatever the answer: the box of
// the field's check is not followed by a second one from drawing the same term, and an entry
// equal to one already reported brings none. The colours still move on by one per entry.
TEST_F(LogWindow, RedrawReportsEachUnreadableTermOnce) {
    const struct {
        std::vector<const char*> terms;
        std::vector<const char*> reported; // the terms in the boxes, in order
    } cases[] = {
        {{"x", "x+", "x^2"}, {" x+"}},
        {{"x+", "x+", "x"}, {" x+"}},
        {{"x+", "x", "x+"}, {" x+"}},
        {{"x+", "x*", "x+", "x*"}, {" x+", " x*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terms.size());
        QStringList entries;
        for (const char* term : c.terms)
            entries << MakeLogEntry('a' + entries.size(), QString::fromUtf8(term));
        FormProtokoll->SetEntries(entries);
        // Twice: a redraw that begins with the term the last one ended with reports it too.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            ShownDialogs().clear();
            OnDialog([](const DlgRecord&) { return mrCancel; });
            sessionModel.SetGraphColorIndex(0);
            Click(Button("ButtonProtokollNeuZeichnen"));
            ASSERT_EQ(ShownDialogs().size(), c.reported.size());
            for (std::size_t i = 0; i < c.reported.size(); ++i)
                EXPECT_TRUE(ShownDialogs()[i].text.startsWith(
                    QLatin1Char('"') + QString::fromUtf8(c.reported[i]) + QLatin1Char('"')))
                    << ShownDialogs()[i].text.toStdString();
            EXPECT_EQ(session.GraphColorIndex, int(c.terms.size()));
        }
    }
}

// The press decides DragLabelOnly; the drag itself starts only 5 pixels away from the press.
TEST_F(LogWindow, DragStartsAfterTheThresholdWithTheButtonOfThePress) {
    DrawF(QStringLiteral("x"));
    DrawF(QStringLiteral("x^2"));
    int drags = 0;
    list->ExecDrag = [&](QDrag* drag) {
        ++drags;
        EXPECT_EQ(drag->source(), list);
        EXPECT_TRUE(drag->mimeData()->hasFormat(QString::fromLatin1(kLogEntryMimeType)));
        return Qt::IgnoreAction;
    };
    QWidget* vp = list->viewport();
    const QPoint onB(20, list->visualItemRect(list->item(1)).center().y());

    struct {
        Qt::MouseButton button;
        bool labelOnly;
    } const presses[] = {{Qt::LeftButton, true}, {Qt::RightButton, false}};
    for (const auto& p : presses) {
        list->SetDragLabelOnly(!p.labelOnly);
        QTest::mousePress(vp, p.button, {}, onB);
        EXPECT_EQ(list->DragLabelOnly(), p.labelOnly);
        EXPECT_TRUE(list->item(1)->isSelected()) << "the press selects as usual";
        QTest::mouseMove(vp, onB + QPoint(4, 4));
        EXPECT_EQ(drags, 0) << "4 pixels are not enough";
        QTest::mouseRelease(vp, p.button, {}, onB + QPoint(4, 4));
        EXPECT_TRUE(BeepLog().empty()) << "a click is no drag";
        EXPECT_FALSE(list->DragPending());

        QTest::mousePress(vp, p.button, {}, onB);
        QTest::mouseMove(vp, onB + QPoint(0, -5));
        EXPECT_EQ(drags, 1) << "5 pixels start the drag";
        // The drag's own loop took the release.
        EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_OK}) << "no target took it";
        QTest::mouseMove(vp, onB + QPoint(0, -20));
        EXPECT_EQ(drags, 1);
        drags = 0;
        BeepLog().clear();
    }

    // The middle button neither arms a drag nor changes DragLabelOnly.
    list->SetDragLabelOnly(true);
    QTest::mousePress(vp, Qt::MiddleButton, {}, onB);
    QTest::mouseMove(vp, onB + QPoint(20, 0));
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, onB + QPoint(20, 0));
    EXPECT_EQ(drags, 0);
    EXPECT_TRUE(list->DragLabelOnly());

    // A drag that a target took: no beep.
    list->ExecDrag = [&](QDrag*) { return Qt::CopyAction; };
    QTest::mousePress(vp, Qt::LeftButton, {}, onB);
    QTest::mouseMove(vp, onB + QPoint(8, 0));
    EXPECT_TRUE(BeepLog().empty());
}

// The drag carried to the plot by synthetic drop events (offscreen has no drag of its own):
// the left button writes the label of the entry, the right button the whole entry, at the
// drop point.
TEST_F(LogWindow, DropOnThePlotWritesLabelOrWholeEntry) {
    DrawF(QStringLiteral("x^3-x"));
    DrawF(QStringLiteral("x^2-1"));
    const QPoint drop(60, 40);
    list->ExecDrag = [&](QDrag* drag) { return DeliverDropOnPlot(drag, drop); };
    QWidget* vp = list->viewport();
    const QPoint onB(20, list->visualItemRect(list->item(1)).center().y());
    struct {
        Qt::MouseButton button;
        QString written;
    } const cases[] = {{Qt::LeftButton, QStringLiteral("b)")},
                       {Qt::RightButton, QStringLiteral("b) f(x) = x^2-1")}};
    for (const auto& c : cases) {
        FormKS->DrawAxes();
        const QImage expected = WithText(Plot(), drop, c.written);
        QTest::mousePress(vp, c.button, {}, onB);
        QTest::mouseMove(vp, onB + QPoint(10, 0));
        EXPECT_EQ(Plot(), expected) << c.written.toStdString();
        EXPECT_TRUE(BeepLog().empty());
    }
}

TEST_F(LogWindow, CloseHidesTheWindowAndEnablesTheMenuItem) {
    DrawF(QStringLiteral("x"));
    EXPECT_FALSE(LogMenuItem()->isEnabled());
    FormProtokoll->close();
    EXPECT_FALSE(FormProtokoll->isVisible());
    EXPECT_TRUE(LogMenuItem()->isEnabled());
    EXPECT_EQ(list->count(), 1) << "the entries stay";
    LogMenuItem()->trigger();
    EXPECT_TRUE(FormProtokoll->isVisible());
    EXPECT_FALSE(LogMenuItem()->isEnabled());
    EXPECT_EQ(list->Entries(), QStringList({QStringLiteral("a) f(x) = x")}));
}

} // namespace
