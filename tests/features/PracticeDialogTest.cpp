// SPDX-License-Identifier: GPL-3.0-or-later
// The practice dialog "Welche Änderung war es?" with the real windows: opened from the plot's
// menu "Üben" without blocking the palette, each task drawn without its term and outside the
// pupil's log and picture, answers through the palette and the amount or a typed term, the
// hints one step at a time, a round to its score and list, and the pupil's picture back after
// the dialog closes.

#include "WindowsFixture.h"

#include "model/Catalogue.h"
#include "model/PictureDescription.h"
#include "model/PictureRenderer.h"
#include "model/Practice.h"
#include "model/PictureDescription.h"
#include "features/PointsView.h"
#include "features/TFormUeben.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <set>

namespace {

class PracticeWindow : public WindowsTest {
protected:
    // No help window; the palette answers, the log stays the pupil's.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    static QImage Picture() { return Control<TImage>(FormKS, "Image1")->Bitmap().copy(); }
    static TFormUeben* Dialog() { return Practice()->PracticeDialog(); }
    static QPushButton* Button(const char* name) { return Control<QPushButton>(Dialog(), name); }
    static QLineEdit* Field(const char* name) { return Control<QLineEdit>(Dialog(), name); }
    static QString Text(const char* name) { return Control<QLabel>(Dialog(), name)->text(); }

    static void Open() {
        Control<QAction>(FormKS, "WelcheAenderung")->trigger();
        QApplication::processEvents();
    }
    // Opens the dialog and starts round `number` (the groups the level menu shows).
    static void StartRound(const QString& number) {
        Open();
        Field("EditRunde")->setText(number);
        Button("ButtonRundeBeginnen")->click();
        QApplication::processEvents();
    }
    static const TPracticeRound& Round() { return *Dialog()->Round(); }
    static const TPracticeTask& Task() { return *Round().CurrentTask(); }
    static void AnswerTerm(const QString& g) {
        Field("EditTermG")->setText(g);
        Button("ButtonTermPruefen")->click();
    }
    // The task's change, amount and h set as the pupil sets them: the palette, the scroll
    // bar, the h field.
    void SetChangeInWindows(const TPracticeTask& t) {
        Choose(PaletteGroup(kGroupNames[ChangeGroup(t.Change)]), ChangeItemIndex(t.Change));
        if (HasAmount(t.Change)) MainBar("SbParameter")->setValue(t.Position);
        if (!t.H.isEmpty()) MainField("TermEditFktH")->SetText(t.H);
        QApplication::processEvents();
        ASSERT_EQ(session.Change, t.Change);
    }
    static bool HasAmount(TChangeKind kind) {
        return ChangeInputPanel(kind) == TInputPanel::Amount;
    }
    // What the plot shows for a task: the frame, f in blue, h in grey, g in red and wide.
    static QImage TaskPicture(const TPracticeTask& t, const TRanges& ranges, QSize size) {
        TDisplayList list;
        list.Clear(ranges);
        list.Graphs.push_back({t.F, clBlue, TPenMode::pmCopy, 1});
        if (!t.H.isEmpty()) list.Graphs.push_back({t.H, clGray, TPenMode::pmCopy, 1});
        list.Graphs.push_back({t.G, clRed, TPenMode::pmCopy, 3});
        return RenderPictureImage(list, size);
    }

    static constexpr const char* kGroupNames[] = {"RadioGroupAenderung", "RadioGroupXErsetzen",
                                                  "RadioGroupBetrag", "RadioGroupZweiFunktionen"};
};

TEST_F(PracticeWindow, MenuItemOpensTheDialogOnFirstUseWithoutBlockingTheOtherWindows) {
    auto* menu = Control<QMenu>(FormKS, "MenuUeben");
    EXPECT_EQ(menu->title(), QStringLiteral("Ü&ben"));
    EXPECT_EQ(Control<QAction>(FormKS, "WelcheAenderung")->text(),
              QStringLiteral("&Welche Änderung war es?…"));
    // Nothing of the practice exists at start.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(FormKS->findChild<TFormUeben*>(), nullptr);

    Open();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_FALSE(Dialog()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Welche Änderung war es?"));
    EXPECT_EQ(Text("LabelNiveau"), QStringLiteral("Niveau: Einfache Änderung"));

    // The palette and the amount answer while the dialog is open.
    Choose(PaletteGroup("RadioGroupAenderung"), 2);
    MainBar("SbParameter")->setValue(60);
    EXPECT_EQ(ChangeIndex(session.Change), 2);
    EXPECT_EQ(session.Position, 60);

    // Beside the picture, as far as the screen lets it: where PlaceBeside puts it.
    EXPECT_EQ(Dialog()->pos(), Practice()->PracticeDialogPlace().topLeft());
    EXPECT_TRUE(FormKS->screen()->availableGeometry().contains(Dialog()->geometry()));

    // Opened again: the same dialog.
    TFormUeben* first = Dialog();
    Dialog()->close();
    Open();
    EXPECT_EQ(Dialog(), first);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, DialogStaysOnTheScreenWhenTheRoundMakesItGrow) {
    Open();
    const QSize small = Dialog()->size();
    Field("EditRunde")->setText(QStringLiteral("2725"));
    Button("ButtonRundeBeginnen")->click();
    QApplication::processEvents();
    ASSERT_GT(Dialog()->height(), small.height()) << "the round's list makes it taller";
    const QRect area = Dialog()->screen()->availableGeometry();
    const QRect frame(Dialog()->pos(), Dialog()->frameGeometry().size());
    EXPECT_TRUE(area.contains(frame))
        << frame.y() << "+" << frame.height() << " in " << area.height();
    EXPECT_TRUE(area.contains(Button("ButtonSchliessen")->mapToGlobal(QPoint(0, 0))));
}

TEST_F(PracticeWindow, LevelMenuGroupsBesideTheNumberMakeTheRound) {
    MainItem("MenuXErsetzen")->trigger();
    StartRound(QStringLiteral("4711"));
    EXPECT_EQ(Text("LabelNiveau"), QStringLiteral("Niveau: Einfache Änderung, x - Ersetzen"));
    EXPECT_EQ(Text("LabelTitel"), QStringLiteral("Runde 4711 (Einfache Änderung, x - Ersetzen)"));
    // With the built-in functions on the default frame: the round of the teacher's sheet.
    const TPracticeRound sheet(TRoundSetup{{4711, 0x03}, {}, TRanges{}});
    EXPECT_EQ(Round().Tasks(), sheet.Tasks());
    for (const TPracticeTask& t : Round().Tasks())
        EXPECT_LE(ChangeGroup(t.Change), 1) << ChangeId(t.Change).toStdString();
}

TEST_F(PracticeWindow, TaskIsDrawnWithoutItsTermAndOutsideTheLogAndThePupilsPicture) {
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    const TDisplayList pupilPicture = session.Picture;
    const QStringList log = LogEntries();
    ASSERT_EQ(pupilPicture.Graphs.size(), 1u);

    StartRound(QStringLiteral("4711"));
    const TPracticeTask& t = Task();
    EXPECT_EQ(Text("LabelAufgabe"), QStringLiteral("Aufgabe 1 von 10"));
    EXPECT_EQ(Text("LabelFunktionen"), QStringLiteral("f(x) = ") + t.F + QStringLiteral(" (blau)"));
    // The picture is the task's f and g alone, as the renderer draws them.
    const QImage shown = Picture();
    EXPECT_EQ(shown, TaskPicture(t, TRanges{}, shown.size()))
        << PictureDiff(shown, TaskPicture(t, TRanges{}, shown.size()));
    EXPECT_GT(PlotPixels(clRed), 100);
    // Neither the log nor the pupil's picture got the task; no label shows g.
    EXPECT_EQ(LogEntries(), log);
    EXPECT_EQ(session.Picture, pupilPicture);
    for (const QLabel* l : Dialog()->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(t.G)) << l->objectName().toStdString();
    EXPECT_FALSE(MainLabel("LabelNeueFkt")->text().contains(t.G));

    // A new frame while the task is shown draws the task again, in the new frame.
    FormKS->BereichVerdoppelnClick();
    TRanges doubled{-10, 10, -10, 10};
    EXPECT_EQ(Picture(), TaskPicture(t, doubled, shown.size()));
    EXPECT_EQ(session.Picture, pupilPicture);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, RightAnswerThroughThePaletteAndTheAmount) {
    MainItem("AlleAenderungen")->trigger();
    StartRound(QStringLiteral("4711"));
    // Every kind of answer: with an amount, with h, without either (rounds of all groups
    // hold them all).
    std::set<TInputPanel> seen;
    for (int i = 0; i < kPracticeTaskCount; ++i) {
        const TPracticeTask t = Task();
        seen.insert(ChangeInputPanel(t.Change));
        SetChangeInWindows(t);
        Button("ButtonAntwortPruefen")->click();
        EXPECT_TRUE(Text("LabelErgebnis").endsWith(QStringLiteral(": Richtig!")))
            << i << " " << Text("LabelErgebnis").toStdString();
        EXPECT_TRUE(Round().Records()[static_cast<std::size_t>(i)].Solved) << i;
        EXPECT_FALSE(Button("ButtonTipp")->isEnabled());
        Button("ButtonNaechsteAufgabe")->click();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Text("LabelPunkte"),
              QStringLiteral("10 von 10 beim ersten Versuch richtig, 0 mit Hilfe, 0 nicht gelöst"));
    EXPECT_TRUE(ShownDialogs().empty());
}

// A task with two functions is judged with its own h, whatever the main window's h field holds.
TEST_F(PracticeWindow, ChangeWithTwoFunctionsIsJudgedWithTheTasksH) {
    MainItem("AlleAenderungen")->trigger();
    StartRound(QStringLiteral("4711"));
    Button("ButtonNaechsteAufgabe")->click();
    const TPracticeTask t = Task();
    ASSERT_EQ(t.Change, TChangeKind::Produkt);
    ASSERT_EQ(t.H, QStringLiteral("cos(x)"));
    EXPECT_TRUE(Text("LabelFunktionen").contains(QStringLiteral("h(x) = cos(x) (grau)")));
    MainField("TermEditFktH")->SetText(QStringLiteral("x-1"));
    Choose(PaletteGroup("RadioGroupZweiFunktionen"), ChangeItemIndex(TChangeKind::Produkt));
    QApplication::processEvents();
    Button("ButtonAntwortPruefen")->click();
    EXPECT_EQ(Text("LabelErgebnis"), QStringLiteral("Produkt f * h mit h(x) = cos(x): Richtig!"));
    EXPECT_TRUE(Round().Records()[1].Solved);
    // The main window keeps the pupil's h.
    EXPECT_EQ(session.H, QStringLiteral("x-1"));
    EXPECT_TRUE(ShownDialogs().empty());
}

// While a task is shown, the overlays and the picture's description are the task's: the special
// points and the trace of its f, its graphs named at the edge; nothing that names the change
// (arrows, the rule in words, the live preview). The session's come back after the dialog.
TEST_F(PracticeWindow, OverlaysAndDescriptionBelongToTheTask) {
    // The session: f = sin(x) moved right by 2, drawn; every overlay on.
    MainField("TermEditOriginal")->SetText(QStringLiteral("sin(x)"));
    Choose(PaletteGroup("RadioGroupXErsetzen"), 0);
    MainBar("SbParameter")->setValue(40);
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    Points()->SetShowSpecialPoints(true);
    Points()->SetTrackPoints(true);
    LiveChange()->SetLivePreview(true);
    LiveChange()->SetEdgeLabels(true);
    MainBar("SbParameter")->setValue(41); // the preview shows g
    QApplication::processEvents();
    auto* image = Control<TImage>(FormKS, "Image1");
    const auto shown = [image] {
        return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QString sessionDescription = image->accessibleDescription();
    EXPECT_TRUE(MainLabel("LabelRegel")->isVisible());

    StartRound(QStringLiteral("4711"));
    const TPracticeTask t = Task();
    ASSERT_NE(t.F, session.F);
    // The points of the task's f alone over the bitmap: no arrows, no preview.
    const QImage bitmap = Picture();
    const auto withPoints = [&](std::optional<QPoint> mouse) {
        QImage expected = bitmap.copy();
        QPainter p(&expected);
        TPointsView view;
        view.TakeFunction(t.F);
        p.save();
        view.PaintPoints(p, FormKS->Frame(), bitmap.width(), bitmap.height());
        p.restore();
        view.SetMouse(mouse);
        view.PaintTrace(p, FormKS->Frame(), bitmap.width(), bitmap.height(),
                        FormKS->ShownPicture());
        return expected.convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(shown(), withPoints(std::nullopt)) << PictureDiff(shown(), withPoints(std::nullopt));
    // The trace's cross on the task's graphs, without a matching point that shows the change.
    const QPoint onG(FormKS->Frame().PixelX(0.f), FormKS->Frame().PixelY(1.f));
    Points()->TraceMouse(onG);
    EXPECT_EQ(shown(), withPoints(onG)) << PictureDiff(shown(), withPoints(onG));
    EXPECT_NE(shown(), withPoints(std::nullopt));
    Points()->TraceMouse(std::nullopt);
    // The rule in words of the main window names the pupil's change: hidden.
    EXPECT_FALSE(MainLabel("LabelRegel")->isVisible());
    // The task's graphs are named at the edge, on the task's picture only.
    QStringList names;
    for (const TPictureText& text : FormKS->ShownPicture().Texts)
        names << text.Text;
    EXPECT_EQ(names, QStringList({u"f"_qs, u"g"_qs}));
    EXPECT_TRUE(session.Picture.Texts.empty());
    // The description names f and g's colour, not g's term.
    EXPECT_EQ(image->accessibleDescription(), TaskPictureDescription(t.F, t.H, TRanges{}));
    EXPECT_TRUE(image->accessibleDescription().startsWith(
        QStringLiteral("Aufgabe: f(x) = abs(x)-1 (blau); g (rot), sein Term ist gesucht.")));
    EXPECT_FALSE(image->accessibleDescription().contains(t.G));

    Dialog()->close();
    QApplication::processEvents();
    EXPECT_TRUE(MainLabel("LabelRegel")->isVisible());
    EXPECT_EQ(image->accessibleDescription(), sessionDescription);
    EXPECT_NE(shown(), Picture()); // the session's points, arrows and preview again
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, RightAnswerThroughATypedTermInAnEquivalentForm) {
    StartRound(QStringLiteral("4711"));
    ASSERT_EQ(Task().G, QStringLiteral("abs(x)-1 + 2")); // the first task of the sheet
    AnswerTerm(QStringLiteral("abs(x)+1"));
    EXPECT_EQ(Text("LabelErgebnis"), QStringLiteral("g(x) = abs(x)+1: Richtig!"));
    EXPECT_TRUE(Round().Records()[0].Solved);
    // The palette was not asked: its change is still the one of the start.
    EXPECT_EQ(session.Change, TChangeKind::NachOben);
    EXPECT_EQ(session.Position, 0);
}

TEST_F(PracticeWindow, WrongAnswerThenTheHintsOneByOneOnlyWhenAskedFor) {
    StartRound(QStringLiteral("4711"));
    const TPracticeTask t = Task();
    // No hint before a wrong answer.
    EXPECT_FALSE(Button("ButtonTipp")->isEnabled());
    EXPECT_TRUE(Text("LabelTipps").isEmpty());

    AnswerTerm(QStringLiteral("abs(x)+2"));
    EXPECT_EQ(Text("LabelErgebnis"), QStringLiteral("g(x) = abs(x)+2: Leider nicht richtig."));
    EXPECT_TRUE(Button("ButtonTipp")->isEnabled());
    // A wrong answer alone shows no hint.
    EXPECT_TRUE(Text("LabelTipps").isEmpty());

    // What the picture shows on the screen: the bitmap and the overlays over it.
    const auto shown = [] {
        return Control<TImage>(FormKS, "Image1")
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage bitmap = Picture();
    QStringList expected;
    for (int step = 1; step <= kHintSteps; ++step) {
        // Before the last step the task's picture carries no arrows.
        EXPECT_EQ(shown(), bitmap) << step;
        Button("ButtonTipp")->click();
        const TPracticeHint hint = *PracticeHint(t, step);
        // The last step: the rule of the change in words (where every point goes).
        expected << (step == kHintSteps ? QStringLiteral("Tipp 3: ") + hint.Rule : hint.Text);
        EXPECT_EQ(Text("LabelTipps"), expected.join(u'\n')) << step;
        EXPECT_EQ(Round().Records()[0].HintsUsed, step);
    }
    EXPECT_TRUE(expected[0].startsWith(QStringLiteral("Tipp 1: Die Änderung gehört zur Gruppe")));
    EXPECT_EQ(expected[2],
              QStringLiteral("Tipp 3: Aus jedem Punkt P(x | y) von f wird P'(x | y + 2)."));
    EXPECT_FALSE(Button("ButtonTipp")->isEnabled());
    // The last step shows the arrows of "Punkte verfolgen" over the picture, not in it.
    EXPECT_NE(shown(), bitmap);
    EXPECT_EQ(Picture(), bitmap);

    // Solved after the hints: right, with the hints in the list.
    AnswerTerm(t.G);
    EXPECT_TRUE(Round().Records()[0].Solved);
    EXPECT_FALSE(Button("ButtonTipp")->isEnabled());
}

TEST_F(PracticeWindow, BadInputGetsAGermanMessageAndChangesNothing) {
    StartRound(QStringLiteral("4711"));
    const std::vector<TPracticeTask> tasks = Round().Tasks();
    // A text that is no term: the field's message, nothing recorded, no hint offered.
    for (const char* bad : {"x+", "sin(", "", "2,,5"}) {
        AnswerTerm(QString::fromUtf8(bad));
        EXPECT_FALSE(Text("LabelErgebnis").isEmpty()) << bad;
        EXPECT_FALSE(Text("LabelErgebnis").contains(QStringLiteral("Richtig"))) << bad;
        EXPECT_TRUE(Round().Records()[0].Answers.empty()) << bad;
        EXPECT_FALSE(Button("ButtonTipp")->isEnabled()) << bad;
    }
    // A faulty h in the main window does not count: the task has no h, so a change with two
    // functions is wrong, with a remark.
    MainItem("MenuZweiFunktionen")->trigger();
    Choose(PaletteGroup("RadioGroupZweiFunktionen"), 0);
    MainField("TermEditFktH")->SetText(QStringLiteral("x*"));
    ShownDialogs().clear(); // the h field's own box
    Button("ButtonAntwortPruefen")->click();
    EXPECT_EQ(
        Text("LabelErgebnis"),
        QStringLiteral("Summe f + h: Leider nicht richtig. Diese Aufgabe hat keine Funktion h."));
    EXPECT_EQ(Round().Records()[0].Answers.size(), 1u);

    // A round number that cannot be read: a box, and the round that runs goes on.
    for (const char* bad : {"0", "1000000", "12a", "-5", "4 7"}) {
        ShownDialogs().clear();
        Field("EditRunde")->setText(QString::fromUtf8(bad));
        Button("ButtonRundeBeginnen")->click();
        ASSERT_EQ(ShownDialogs().size(), 1u) << bad;
        EXPECT_EQ(ShownDialogs()[0].text, RoundNumberMessage());
        EXPECT_EQ(Round().Tasks(), tasks) << bad;
        EXPECT_EQ(Round().Title(), QStringLiteral("Runde 4711 (Einfache Änderung)"));
    }
}

TEST_F(PracticeWindow, EmptyNumberStartsARandomRound) {
    StartRound(QString());
    const std::optional<std::uint32_t> n = ParseRoundNumber(Field("EditRunde")->text());
    ASSERT_TRUE(n.has_value());
    EXPECT_GE(*n, kRandomRoundFirst);
    EXPECT_LE(*n, kRandomRoundLast);
    EXPECT_EQ(Round().Setup().Id.Number, *n);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, OwnFunctionOnlyWhenChosen) {
    MainField("TermEditOriginal")->SetText(QStringLiteral("x^2-3"));
    StartRound(QStringLiteral("12"));
    for (const TPracticeTask& t : Round().Tasks())
        EXPECT_NE(t.F, QStringLiteral("x^2-3"));
    Control<QCheckBox>(Dialog(), "CheckEigeneFunktion")->setChecked(true);
    Button("ButtonRundeBeginnen")->click();
    EXPECT_EQ(Round().Setup().PupilF, QStringLiteral("x^2-3"));
    EXPECT_EQ(Task().F, QStringLiteral("x^2-3"));
}

TEST_F(PracticeWindow, RoundPlayedToItsScoreWithTheListCopiedAsText) {
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    const QImage pupil = Picture();
    StartRound(QStringLiteral("4711"));
    // Seven right (one of them after a wrong answer and a hint), two wrong, one left out.
    for (int i = 0; i < kPracticeTaskCount; ++i) {
        if (i == 2) {
            AnswerTerm(QStringLiteral("x"));
            Button("ButtonTipp")->click();
            AnswerTerm(Task().G);
        } else if (i == 4 || i == 5) {
            AnswerTerm(QStringLiteral("x"));
        } else if (i != 9) {
            AnswerTerm(Task().G);
        }
        EXPECT_TRUE(Control<QGroupBox>(Dialog(), "GroupAufgabe")->isVisible());
        EXPECT_FALSE(Control<QGroupBox>(Dialog(), "GroupAuswertung")->isVisible());
        Button("ButtonNaechsteAufgabe")->click();
    }
    EXPECT_TRUE(Round().Finished());
    EXPECT_FALSE(Control<QGroupBox>(Dialog(), "GroupAufgabe")->isVisible());
    EXPECT_TRUE(Control<QGroupBox>(Dialog(), "GroupAuswertung")->isVisible());
    // Six right at the first answer, one with help, three not solved.
    const QString score =
        QStringLiteral("6 von 10 beim ersten Versuch richtig, 1 mit Hilfe, 3 nicht gelöst");
    EXPECT_EQ(Text("LabelPunkte"), score);
    const QString report = Control<QPlainTextEdit>(Dialog(), "TextBericht")->toPlainText();
    EXPECT_EQ(report, Round().ReportText());
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("Runde 4711 (Einfache Änderung)\n") + score + u'\n'));
    const QStringList lines = report.split(u'\n');
    ASSERT_EQ(lines.size(), 15); // title, score, empty line, head, ten tasks, end of the last

    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("\tg(x) = x: falsch; g(x) = ") +
                                  Round().Tasks()[2].G +
                                  QStringLiteral(": richtig\tmit Hilfe richtig\t1")))
        << lines[6].toStdString();
    EXPECT_TRUE(lines[13].endsWith(QStringLiteral("\t–\tnicht beantwortet\t0")));

    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    Button("ButtonKopieren")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Round().ReportText());
    // No more answers, hints or tasks; the pupil's picture is back at the end of the round.
    EXPECT_FALSE(Button("ButtonAntwortPruefen")->isEnabled());
    EXPECT_FALSE(Button("ButtonTipp")->isEnabled());
    EXPECT_FALSE(Button("ButtonNaechsteAufgabe")->isEnabled());
    EXPECT_FALSE(FormKS->PracticePictureShown());
    EXPECT_EQ(Picture(), pupil);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, PupilsPictureAndLogComeBackWhenTheDialogCloses) {
    // The pupil's work: other ranges, f and g drawn.
    FormKS->BereichVerdoppelnClick();
    MainField("TermEditOriginal")->SetText(QStringLiteral("x^2-2"));
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    MainBar("SbParameter")->setValue(40);
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    MainButton("ButtonNeueFunktionZeichnen")->click();
    const TDisplayList picture = session.Picture;
    const QStringList log = LogEntries();
    const QImage pixels = Picture();
    ASSERT_EQ(picture.Graphs.size(), 2u);
    ASSERT_EQ(picture.Ranges.XEnd, 10);

    StartRound(QStringLiteral("99"));
    EXPECT_NE(Picture(), pixels);
    // The task is made for the frame the pupil looks at.
    EXPECT_EQ(Round().Setup().Ranges.XEnd, 10);
    // The pupil zooms to see the task better and answers with the palette.
    FormKS->Standardwerte1Click();
    SetChangeInWindows(Task());
    Button("ButtonAntwortPruefen")->click();
    Dialog()->close();
    QApplication::processEvents();

    EXPECT_FALSE(FormKS->PracticePictureShown());
    EXPECT_EQ(session.Picture, picture);
    EXPECT_EQ(LogEntries(), log);
    EXPECT_EQ(FormKS->Frame().Ranges(), picture.Ranges);
    EXPECT_EQ(Picture(), pixels) << PictureDiff(Picture(), pixels);

    // Opened again, the round goes on where it was, and closes again without a trace.
    const int index = Round().CurrentIndex();
    Open();
    EXPECT_TRUE(FormKS->PracticePictureShown());
    EXPECT_EQ(Round().CurrentIndex(), index);
    EXPECT_NE(Picture(), pixels);
    Dialog()->reject(); // Escape
    EXPECT_EQ(Picture(), pixels);
    EXPECT_EQ(session.Picture, picture);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PracticeWindow, WhatThePupilDrawsDuringTheRoundIsKept) {
    StartRound(QStringLiteral("5"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    ASSERT_EQ(session.Picture.Graphs.size(), 1u);
    ASSERT_EQ(LogEntries().size(), 1);
    Dialog()->close();
    EXPECT_EQ(session.Picture.Graphs.size(), 1u);
    EXPECT_EQ(session.Picture.Graphs[0].Term, session.F);
    EXPECT_EQ(LogEntries().size(), 1);
}

} // namespace
