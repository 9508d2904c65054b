// SPDX-License-Identifier: GPL-3.0-or-later
// "Weg der Änderungen" in the windows: the changes taken over listed with the one formula,
// the last step taken back, a typed f starting a new way, the swap's verdict over the picture
// (never in its display list), the menu item remembered, and the way kept by a session file.

#include "WindowsFixture.h"

#include "features/Way.h"
#include "model/ChangePreview.h"
#include "model/Mnemonics.h"
#include "model/SessionFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using K = TChangeKind;

// Input goes in through the main window's own fields and buttons (TypeF, TakeOver), and the
// results are read back from the labels and list of the way window and compared with session.Way.
// The controls are looked up by name at each call, so no pointer is kept across the reopening of
// the windows in the first test.
class WayWindows : public WindowsTest {
protected:
    // The first test hands the same set to OpenProgramWindows, so its second start opens what the
    // first one did.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    void TearDown() override {
        // Hidden before the base class tears down, while the feature can still be asked for. The
        // null check lets the teardown run even where the feature was never created.
        if (WayFeature()) WayFeature()->ShowWindow(false);
        WindowsTest::TearDown();
    }
    static QAction* Item() { return Control<QAction>(FormKS, "WegDerAenderungen"); }
    // Null until the window is first shown, so Steps, Formula, Verdict and Button need
    // ShowWindow(true) or the menu item before them.
    static QWidget* Window() { return WayFeature()->Window(); }
    static QListWidget* Steps() { return Control<QListWidget>(Window(), "WegSchritte"); }
    static QString Formula() { return Control<QLabel>(Window(), "WegFormel")->text(); }
    static QString Verdict() { return Control<QLabel>(Window(), "WegUrteil")->text(); }
    static QPushButton* Button(const char* name) { return Control<QPushButton>(Window(), name); }
    // The pupil takes the change with the amount over.
    static void TakeOver(K kind, float amount, bool draw = false) {
        FormMain->AlleAenderungenClick();
        // The kind comes before the amount, since the position passed along with the amount is
        // worked out for that kind.
        FormAend->SelectChange(kind);
        FormMain->SetTypedAmount(amount, NearestPosition(kind, amount));
        QApplication::processEvents();
        // Both buttons take the change over and must add a step to the way. The one chosen by draw
        // also draws the graph.
        MainButton(draw ? "ButtonZeichnenUndUebernehmen" : "ButtonAenderungUebernehmen")->click();
        QApplication::processEvents();
    }
    // f typed anew, as the field takes it, and left.
    static void TypeF(const QString& f) {
        MainField("TermEditOriginal")->SetText(f);
        // Setting the text from code moves no focus, so the handler for leaving the field is
        // called directly.
        FormMain->TermEditOriginalExit();
        QApplication::processEvents();
    }
    // Starts from x^2: right by 2 gives (x-2)^2, stretching by 3 gives 3*(x-2)^2, up by 1 gives
    // 3*(x-2)^2+1. Step 2 goes through the drawing button, so both buttons are covered.
    void TakeThreeChanges() {
        TypeF(QStringLiteral("x^2"));
        TakeOver(K::NachRechts, 2);
        TakeOver(K::YStrecken, 3, true);
        TakeOver(K::NachOben, 1);
    }
};

TEST_F(WayWindows, ItemIsOffAtStartRememberedAndHasAMnemonicOfItsOwn) {
    ASSERT_NE(WayFeature(), nullptr);
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_EQ(Window(), nullptr);
    const QList<QAction*> items = FormKS->ViewMenu()->actions();
    const QChar mine = MnemonicOf(Item()->text());
    // Without this check a missing mnemonic could pass the loop below unnoticed, as nothing would
    // clash with it.
    EXPECT_FALSE(mine.isNull());
    for (QAction* other : items)
        if (other != Item() && !other->isSeparator())
            EXPECT_NE(MnemonicOf(other->text()).toLower(), mine.toLower())
                << other->text().toStdString();
    Item()->trigger();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    // A settings object of its own reads the stored value, so the check mark on the menu item
    // alone is not enough to pass.
    EXPECT_TRUE(QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"))
                    .value(QStringLiteral("Ansicht/WegDerAenderungen"))
                    .toBool());
    // Remembered on: shown again at the next start.
    OpenProgramWindows(sessionModel, OtherWindows());
    FormMain->show();
    QApplication::processEvents();
    EXPECT_TRUE(Item()->isChecked());
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    // Closing the window takes the check mark away.
    Window()->close();
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_FALSE(QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"))
                     .value(QStringLiteral("Ansicht/WegDerAenderungen"))
                     .toBool());
}

TEST_F(WayWindows, ThreeChangesShowFourLinesAndOneFormulaAndTheLastStepGoesBack) {
    WayFeature()->ShowWindow(true);
    TakeThreeChanges();
    // A reference to the live way, so it changes with every step taken or taken back below.
    const TChangeWay& way = session.Way;
    ASSERT_EQ(way.StepCount(), 3);
    EXPECT_EQ(session.F, way.LastTerm());
    // Row 0 holds f₀ and row i holds step i, hence one row more than there are steps.
    ASSERT_EQ(Steps()->count(), 4);
    EXPECT_EQ(Steps()->item(0)->text(), QStringLiteral("f₀(x) = x^2"));
    const std::vector<TWayStepView> views = way.StepViews();
    for (int i = 0; i < 3; ++i) {
        const QString line = Steps()->item(i + 1)->text();
        EXPECT_TRUE(line.startsWith(views[std::size_t(i)].Line)) << line.toStdString();
        EXPECT_TRUE(line.contains(views[std::size_t(i)].Term)) << line.toStdString();
        EXPECT_TRUE(line.contains(views[std::size_t(i)].Rule)) << line.toStdString();
    }
    // The three steps folded into one: the 2 goes into the argument, the 3 in front, the 1 behind.
    // The label goes on with the formula in words, so only its start is compared.
    EXPECT_TRUE(Formula().startsWith(QStringLiteral("g(x) = 3 * f₀(x-2) + 1")))
        << Formula().toStdString();
    EXPECT_TRUE(Formula().contains(way.Formula().Words));

    // Taken back: f is the second step's function again, drawn and logged as
    // "Originalfunktion zeichnen" does.
    const QString second = way.TermAt(2);
    // Counted before the click: taking back appends one graph and leaves the earlier ones in the
    // picture.
    const std::size_t graphs = session.Picture.Graphs.size();
    Button("WegZuruecknehmen")->click();
    QApplication::processEvents();
    EXPECT_EQ(session.F, second);
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), second);
    EXPECT_EQ(session.Way.StepCount(), 2);
    EXPECT_EQ(Steps()->count(), 3);
    ASSERT_EQ(session.Picture.Graphs.size(), graphs + 1);
    EXPECT_EQ(session.Picture.Graphs.back().Term, second);
    EXPECT_EQ(session.Picture.Graphs.back().Color, clBlue);
    // Takes everything behind the first " = " of the newest log line, which is the bare term.
    EXPECT_EQ(session.Log.constLast().section(QStringLiteral(" = "), 1), second);
    // The way goes on from there.
    TakeOver(K::NachOben, 1);
    EXPECT_EQ(session.Way.StepCount(), 3);
}

TEST_F(WayWindows, TypedFStartsANewWay) {
    WayFeature()->ShowWindow(true);
    TakeThreeChanges();
    TypeF(QStringLiteral("sin(x)"));
    // Empty means no steps. The new f₀ is there already, so the list still has its one row, but
    // there is nothing to take back.
    EXPECT_TRUE(session.Way.IsEmpty());
    EXPECT_EQ(session.Way.F0(), QStringLiteral("sin(x)"));
    EXPECT_EQ(Steps()->count(), 1);
    EXPECT_FALSE(Button("WegZuruecknehmen")->isEnabled());
    TakeOver(K::NachLinks, 1);
    EXPECT_EQ(session.Way.StepCount(), 1);
    EXPECT_EQ(session.Way.F0(), QStringLiteral("sin(x)"));
}

TEST_F(WayWindows, SwapShowsTheVerdictAndAnOverlayButLeavesThePicture) {
    WayFeature()->ShowWindow(true);
    TakeThreeChanges();
    const TDisplayList picture = session.Picture;
    // A deep copy, so that later painting into the image cannot change the picture compared with.
    const QImage bitmap = Control<TImage>(FormKS, "Image1")->Bitmap().copy();
    // Step 2 (stretch by 3) with step 3 (up by 1): not the same.
    EXPECT_FALSE(Button("WegTauschen")->isEnabled());
    // Row 2 is step 2, and the swap is with the step behind it. In order the two give 3*f+1,
    // swapped 3*(f+1) = 3*f+3, so the verdict must be "Anders".
    Steps()->setCurrentRow(2);
    ASSERT_TRUE(Button("WegTauschen")->isEnabled());
    Button("WegTauschen")->click();
    QApplication::processEvents();
    EXPECT_TRUE(Verdict().startsWith(QStringLiteral("Anders: "))) << Verdict().toStdString();
    EXPECT_TRUE(WayFeature()->SwapShown());
    // Grabs the widget as painted, since the overlay does not reach the bitmap. It is cut to the
    // size of the bitmap and brought to a fixed pixel format for the count below.
    const QImage shown = Control<TImage>(FormKS, "Image1")
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(QRect(QPoint(0, 0), bitmap.size()));
    int grey = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            grey += (shown.pixel(x, y) & 0xFFFFFF) == 0x808080;
    EXPECT_GT(grey, 20);
    EXPECT_EQ(session.Picture, picture);
    EXPECT_EQ(Control<TImage>(FormKS, "Image1")->Bitmap(), bitmap);
    // The swap is just shown: the way keeps its steps and their order.
    EXPECT_EQ(session.Way.StepCount(), 3);
    // Step 1 (right by 2) with step 2 (stretch in y): the same.
    Steps()->setCurrentRow(1);
    // A shift in x acts inside the argument and a stretch in y outside it: both orders give
    // 3*f(x-2).
    Button("WegTauschen")->click();
    EXPECT_EQ(Verdict(),
              QStringLiteral("Gleich: die beiden Schritte dürfen die Reihenfolge tauschen."));
    // A new step takes the overlay and the verdict away.
    TakeOver(K::NachOben, 1);
    EXPECT_FALSE(WayFeature()->SwapShown());
    EXPECT_TRUE(Verdict().isEmpty());
}

TEST_F(WayWindows, SessionFileKeepsTheWayAndABadWayLeavesTheSessionAsItWas) {
    TakeThreeChanges();
    // A copy, because typing a new f below empties session.Way.
    const TChangeWay way = session.Way;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("weg.kurvilo"));
    // The recovery file keeps it too.
    SessionFiles()->StartRecovery(dir.filePath(QStringLiteral("daten")));
    SessionFiles()->WriteRecovery();
    const QString recovery = SessionFiles()->RecoveryFile();
    // The file may appear after WriteRecovery has returned, so the test waits up to 60 times 100
    // ms for it.
    for (int i = 0; i < 60 && !QFileInfo::exists(recovery); ++i)
        QTest::qWait(100);
    TSession kept;
    ASSERT_TRUE(ReadSessionFile(recovery, kept, nullptr));
    EXPECT_EQ(kept.Way, way);
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(path)) << ShownDialogs().size();
    TypeF(QStringLiteral("x"));
    EXPECT_TRUE(session.Way.IsEmpty());
    ClearTestRecords();
    AnswerNextDialogs({mrDiscard}); // the typed f is not kept
    ASSERT_TRUE(SessionFiles()->OpenSession(path)) << ShownDialogs().size();
    EXPECT_EQ(session.Way, way);
    EXPECT_EQ(session.F, way.LastTerm());
    WayFeature()->ShowWindow(true);
    EXPECT_EQ(Steps()->count(), 4);
    // The way goes on after opening.
    TakeOver(K::NachOben, 1);
    EXPECT_EQ(session.Way.StepCount(), 4);

    // Saves the fourth step under another name. Opening below then has no unsaved change to ask
    // about, and weg.kurvilo keeps its three steps.
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(dir.filePath(QStringLiteral("weiter.kurvilo"))));
    // A way the reader refuses: a German reason that names the file, nothing read.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(bytes.contains("\"way\""));
    // Matches the writer's exact bytes, without blanks and with "amount" before "change". If that
    // form changes, nothing is replaced and the file opens as a good one.
    bytes.replace("{\"amount\":3,\"change\":\"y-strecken\"}", "{\"change\":\"nach-hinten\"}");
    // Truncated because the new text is shorter; the old tail would otherwise stay behind it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const TSession before = session;
    ClearTestRecords();
    EXPECT_FALSE(SessionFiles()->OpenSession(path));
    ASSERT_EQ(ShownDialogs().size(), 1u);
    const QString text = ShownDialogs()[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Die Datei \"weg.kurvilo\" ist keine Kurvilo-Sitzung: \"way\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nach-hinten"))) << text.toStdString();
    EXPECT_TRUE(session == before);
    // f₀ and the four steps of the way as it was continued, so the refused file has not touched
    // the list.
    EXPECT_EQ(Steps()->count(), 5);
}

} // namespace
