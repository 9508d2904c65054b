// SPDX-License-Identifier: GPL-3.0-or-later
// In front of the class: "Farben für Farbenschwache" (the colours and dashes of the drawn
// graphs, the log's colours, remembered), "Schar zeichnen…" (the members drawn, labelled and
// logged, a bad list refused, only for changes with an amount) and "Runde als Arbeitsblatt…"
// (the round's worksheet written with the dialogs answered, a failure in one box).

#include "FileFaults.h"
#include "WindowsFixture.h"

#include "model/GraphFamily.h"
#include "model/LogEntry.h"
#include "model/RoundCommand.h"
#include "model/Worksheet.h"

#include <QListWidget>
#include <QProcess>

namespace {

// Drives the coordinate-system window's menu items as a user would and compares what they leave
// behind: the graphs in the session, the bitmap's pixels, the log list, the boxes shown and the
// files written. Each test first scripts the answers to the dialogs it expects, then triggers the
// item, lets pending events run where widgets must catch up, and reads the results. Text dialogs
// are answered by a hook that takes from a queue in the fixture and records what each dialog
// showed. Session, model and windows are globals, so a test reads the same state that the windows
// work on.
class Classroom : public WindowsTest {
protected:
    // The test that closes and reopens the windows passes this same value, so both openings ask
    // for the same set.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    void TearDown() override {
        InstallTestDialogHook();
        WindowsTest::TearDown();
    }
    static QAction* Item(const char* name) { return Control<QAction>(FormKS, name); }
    // The text dialogs answered in turn (nothing left: cancelled); their captions recorded.
    void AnswerTexts(std::vector<QString> answers) {
        // Each call starts afresh: answers left from an earlier call are dropped and the records
        // emptied, so later checks count only the dialogs since this call.
        texts_ = std::move(answers);
        captions.clear();
        offered.clear();
        // The lambda holds `this` and writes into the fixture's members, so it must not be called
        // once the fixture is gone.
        SetTextDialogHook([this](const QString& caption, const QString&, QString* text) {
            captions.push_back(caption);
            // Recorded before the answer overwrites it, so this is the text the dialog came up
            // with, also when it is then cancelled.
            offered.push_back(*text);
            // Must come before front(), which is undefined on an empty vector; a cancelled dialog
            // leaves *text as it was.
            if (texts_.empty()) return false;
            *text = texts_.front();
            texts_.erase(texts_.begin());
            return true;
        });
    }
    // The graphs drawn by the main window's three buttons.
    static void DrawFHAndG() {
        // The order of the clicks fixes the indices the tests rely on: f is graph 0, h is 1, and
        // the two new functions, with the bar at 60 and at 80, are 2 and 3.
        MainButton("ButtonOriginalfunktionZeichnen")->click();
        MainButton("ButtonFktHzeichnen")->click();
        MainBar("SbParameter")->setValue(60);
        MainButton("ButtonNeueFunktionZeichnen")->click();
        MainBar("SbParameter")->setValue(80);
        MainButton("ButtonNeueFunktionZeichnen")->click();
        QApplication::processEvents();
    }
    // The log list's text colour of entry `i`.
    static TColor LogColor(int i) {
        // `i` must be a row of the list: item() gives null beyond the end, and the next line
        // dereferences it.
        auto* list = Control<QListWidget>(FormProtokoll, "ListBox1");
        return ToTColor(list->item(i)->foreground().color().rgb());
    }
    // Whether entry `i` has the list's own text colour (the ordinary view's log).
    static bool LogPlain(int i) {
        auto* list = Control<QListWidget>(FormProtokoll, "ListBox1");
        // foreground() would hand back a default brush even where no colour was set, so the role's
        // raw data is asked: invalid means the entry has no colour of its own.
        return !list->item(i)->data(Qt::ForegroundRole).isValid();
    }

    // Both grow by one entry per dialog, cancelled ones included, so equal indices belong to the
    // same dialog.
    std::vector<QString> captions, offered;

private:
    // Answers not yet used; the front one goes to the next dialog.
    std::vector<QString> texts_;
};

TEST_F(Classroom, NewItemsAreOffAtFirstHaveMnemonicsAndAreRemembered) {
    EXPECT_FALSE(Item("FarbenFuerFarbenschwache")->isChecked());
    EXPECT_EQ(sessionModel.Palette(), TGraphPalette::Normal);
    EXPECT_EQ(Item("FarbenFuerFarbenschwache")->text(), u"&Farben für Farbenschwache"_qs);
    EXPECT_EQ(Item("ScharZeichnen")->text(), u"&Schar zeichnen…"_qs);
    EXPECT_EQ(Item("RundeAlsArbeitsblatt")->text(), u"Runde als &Arbeitsblatt…"_qs);
    for (const char* menu : {"MenuAnsicht", "MenuUeben"})
        ExpectOwnMnemonics(Control<QMenu>(FormKS, menu));
    Item("FarbenFuerFarbenschwache")->trigger();
    CloseProgramWindows();
    OpenProgramWindows(sessionModel, OtherWindows());
    FormMain->show();
    QApplication::processEvents();
    // Item looks the action up by name on each call, so no pointer from before the closing is used
    // here.
    EXPECT_TRUE(Item("FarbenFuerFarbenschwache")->isChecked());
    EXPECT_EQ(sessionModel.Palette(), TGraphPalette::ColorBlind);
}

TEST_F(Classroom, NormalViewDrawsTheColoursAsBeforeAllSolid) {
    DrawFHAndG();
    const auto& graphs = session.Picture.Graphs;
    // Ends the test on any other count, so that the loop cannot index past the four expected
    // entries.
    ASSERT_EQ(graphs.size(), 4u);
    const TColor expected[] = {clBlue, clGray, clRed, clGreen};
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        EXPECT_EQ(graphs[i].Color, expected[i]) << i;
        EXPECT_TRUE(graphs[i].Dash.Solid()) << i;
    }
    for (int i = 0; i < LogEntries().size(); ++i) EXPECT_TRUE(LogPlain(i)) << i;
}

TEST_F(Classroom, ColorBlindViewDrawsItsColoursAndDashesAndTheLogFollows) {
    Item("FarbenFuerFarbenschwache")->trigger();
    DrawFHAndG();
    const auto& graphs = session.Picture.Graphs;
    ASSERT_EQ(graphs.size(), 4u);
    // Graphs 2 and 3 are the first two new functions; they take the places 1 and 2 of the colour
    // cycle.
    const TGraphLook expected[] = {
        GraphLook(TGraphPalette::ColorBlind, TGraphRole::F),
        GraphLook(TGraphPalette::ColorBlind, TGraphRole::H),
        CycleLook(TGraphPalette::ColorBlind, 1), CycleLook(TGraphPalette::ColorBlind, 2)};
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        EXPECT_EQ(graphs[i].Color, expected[i].Color) << i;
        EXPECT_EQ(graphs[i].Dash, expected[i].Dash) << i;
    }
    // The loop compares only with the look table and would pass even if that table held solid or
    // equal dashes; these two lines demand that the new functions differ by dash as well.
    EXPECT_FALSE(graphs[2].Dash.Solid());
    EXPECT_NE(graphs[2].Dash, graphs[3].Dash);
    // The bitmap holds the new colours, none of the old red.
    EXPECT_GT(PlotPixels(expected[2].Color), 50);
    EXPECT_EQ(PlotPixels(clRed), 0);
    // Each log entry in its graph's colour.
    ASSERT_EQ(LogEntries().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(LogColor(i), expected[i].Color) << i;
    // Redrawn from the log, the cycle keeps its colours and dashes.
    Control<QPushButton>(FormProtokoll, "ButtonProtokollNeuZeichnen")->click();
    QApplication::processEvents();
    // The dash is looked up from the graph's own colour, so the check ties the two together
    // whatever order the graphs are redrawn in.
    for (const TPictureGraph& g : session.Picture.Graphs)
        EXPECT_EQ(g.Dash, DashOfColor(TGraphPalette::ColorBlind, g.Color)) << g.Term.toStdString();
}

TEST_F(Classroom, FamilyIsDrawnLabelledAndLoggedAndUndoneOneByOne) {
    // f = x^3-x, "nach oben": the default list of five amounts.
    const QString text = DefaultFamilyAmountsText(session.Change);
    ASSERT_FALSE(text.isEmpty());
    AnswerTexts({text});
    // Graphs already in the picture stay in front, so member i is found at before + i.
    const std::size_t before = session.Picture.Graphs.size();
    Item("ScharZeichnen")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], text);
    EXPECT_TRUE(ShownDialogs().empty());
    const TFamilyAmounts amounts = ParseFamilyAmounts(session.Change, text);
    // The expected members come from the model's own functions with the same text, so the loop
    // below tests that the window draws and logs just what the model computes.
    const std::vector<TFamilyMember> members =
        FamilyMembers(session.Change, amounts.Amounts, session.F, session.H, clRed);
    ASSERT_EQ(members.size(), 5u);
    const auto& graphs = session.Picture.Graphs;
    ASSERT_EQ(graphs.size(), before + 5);
    ASSERT_EQ(LogEntries().size(), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        const TPictureGraph& g = graphs[before + i];
        EXPECT_EQ(g.Term, members[i].Term);
        EXPECT_EQ(g.Color, members[i].Color);
        EXPECT_EQ(g.Letter, members[i].Label);
        EXPECT_EQ(LogEntryTerm(LogEntries()[static_cast<int>(i)]).trimmed(), members[i].Term);
        // The ordinary view's log stays plain text.
        EXPECT_TRUE(LogPlain(static_cast<int>(i))) << i;
    }
    // A literal label, independent of FamilyMembers, which supplied the expected labels above.
    EXPECT_EQ(graphs[before + 1].Letter, u"a = 1"_qs);
    // The members' colours are on the bitmap.
    EXPECT_GT(PlotPixels(members[4].Color), 20);
    // "Rückgängig" takes them back one at a time.
    auto* undo = Control<QPushButton>(FormProtokoll, "ButtonRueckgaengig");
    // Five clicks for five members: the log must hold 4, 3, 2, 1 and at last 0 entries.
    for (int left = 4; left >= 0; --left) {
        undo->click();
        QApplication::processEvents();
        EXPECT_EQ(LogEntries().size(), left);
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(Classroom, BadFamilyListBringsItsMessageAndDrawsNothing) {
    // The long list has 21 amounts (1 to 10 twice, then 1), and its message must name 20; the
    // lists with 99 and "zwei" must have the offending entry named.
    const struct {
        const char* text;
        const char* part; // of the message
    } cases[] = {{"0; 1; 99", "99"}, {"", ""}, {" ; ", ""},
                 {"1;2;3;4;5;6;7;8;9;10;1;2;3;4;5;6;7;8;9;10;1", "20"}, {"1; zwei", "zwei"}};
    for (const auto& c : cases) {
        ClearTestRecords();
        // Copies, not references: they are compared with the live session after the refused list.
        const TDisplayList picture = session.Picture;
        const QStringList log = LogEntries();
        // The cycle must not move either, or the next new function would get a different colour
        // than without the failed attempt.
        const int cycle = session.GraphColorIndex;
        AnswerTexts({QString::fromUtf8(c.text)});
        Item("ScharZeichnen")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.text;
        const QString expected = ParseFamilyAmounts(session.Change, QString::fromUtf8(c.text)).Message;
        // Guards the comparison below: without it, an empty message from the parser would match an
        // empty box.
        EXPECT_FALSE(expected.isEmpty()) << c.text;
        EXPECT_EQ(ShownDialogs()[0].text, expected) << c.text;
        EXPECT_TRUE(ShownDialogs()[0].text.contains(QString::fromUtf8(c.part))) << c.text;
        EXPECT_EQ(session.Picture, picture) << c.text;
        EXPECT_EQ(LogEntries(), log) << c.text;
        EXPECT_EQ(session.GraphColorIndex, cycle) << c.text;
    }
}

TEST_F(Classroom, FamilyOnlyForChangesWithAnAmount) {
    EXPECT_TRUE(Item("ScharZeichnen")->isEnabled());
    for (TChangeKind change : {TChangeKind::Betrag, TChangeKind::Summe, TChangeKind::SpiegelnXAchse}) {
        sessionModel.SetChange(change);
        QApplication::processEvents();
        EXPECT_FALSE(Item("ScharZeichnen")->isEnabled()) << ChangeId(change).toStdString();
        // An answer is ready although none should be needed: trigger() does nothing on a disabled
        // action, so a recorded caption would show that the item ran after all.
        AnswerTexts({u"1; 2"_qs});
        Item("ScharZeichnen")->trigger();
        EXPECT_TRUE(captions.empty());
    }
    // Back to a change with an amount: the item must be enabled again, not just switched off once.
    sessionModel.SetChange(TChangeKind::YStrecken);
    QApplication::processEvents();
    EXPECT_TRUE(Item("ScharZeichnen")->isEnabled());
}

TEST_F(Classroom, RoundWorksheetIsWrittenForTheAskedNumberAndTheShownGroups) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("runde.pdf"));
    AnswerTexts({u" 4711 "_qs});
    // Answered without an ending, while `path` has one: the item must add ".pdf" itself.
    AnswerNextFileDialogs({dir.filePath(QStringLiteral("runde"))});
    Item("RundeAlsArbeitsblatt")->trigger();
    EXPECT_EQ(captions, std::vector<QString>{u"Runde als Arbeitsblatt"_qs});
    EXPECT_EQ(FileDialogCount(), 1);
    EXPECT_TRUE(ShownDialogs().empty());
    ASSERT_TRUE(QFileInfo::exists(path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Also fails when pdftotext cannot be started, since there is then no process to wait for.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(RoundTitle(TRoundId{4711, RoundGroups(session.ShownGroups)})))
        << text.toStdString();
    // The number typed last is offered again.
    AnswerTexts({});
    Item("RundeAlsArbeitsblatt")->trigger();
    // The empty script cancels this dialog, but its text was recorded first; it is "4711" without
    // the blanks typed around it.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], u"4711"_qs);
}

TEST_F(Classroom, RoundWorksheetRefusesABadNumberAndReportsAFailedWrite) {
    for (const char* bad : {"0", "abc", "1000000", ""}) {
        ClearTestRecords();
        AnswerTexts({QString::fromUtf8(bad)});
        Item("RundeAlsArbeitsblatt")->trigger();
        ASSERT_EQ(ShownDialogs().size(), 1u) << bad;
        EXPECT_EQ(ShownDialogs()[0].text, RoundNumberMessage()) << bad;
        // The number is checked before a file is asked for, so a bad one never gets as far as the
        // file dialog.
        EXPECT_EQ(FileDialogCount(), 0) << bad;
    }
    // A file size limit: one box with the system's reason, no file.
    ClearTestRecords();
    QTemporaryDir full;
    const QString limited = full.filePath(QStringLiteral("runde.pdf"));
    AnswerTexts({u"3"_qs});
    AnswerNextFileDialogs({limited});
    const std::string boxes = RunInChild(
        [&] {
            Item("RundeAlsArbeitsblatt")->trigger();
            std::string out;
            // Each box adds its text and a line break, so equality with one message and one line
            // break also proves that there was exactly one box.
            for (const DlgRecord& box : ShownDialogs())
                out += box.text.toStdString() + "\n";
            return out;
        },
        2000);
    EXPECT_EQ(QString::fromStdString(boxes),
              QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Die Datei ist zu "
                             "groß.\n")
                  .arg(limited));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // noticed.
    EXPECT_TRUE(QDir(full.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // A folder that is not there: one box with the reason, no file.
    ClearTestRecords();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/runde.pdf"));
    AnswerTexts({u"3"_qs});
    AnswerNextFileDialogs({path});
    Item("RundeAlsArbeitsblatt")->trigger();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_FALSE(ShownDialogs()[0].text.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    // Looks in the existing parent folder, where a file could have been left although the target
    // folder is missing.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
