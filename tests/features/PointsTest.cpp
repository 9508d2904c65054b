// SPDX-License-Identifier: GPL-3.0-or-later
// "Besondere Punkte", "Punkte verfolgen" with the rule in words and the trace, and the value
// table, in the program's windows.

#include "WindowsFixture.h"
#include "fields/TFloatEdit.h"
#include "model/Catalogue.h"
#include "model/PointMarks.h"
#include "features/ValueTableDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>

namespace {

class PointsWindows : public WindowsTest {
protected:
    // No help window; the palette for the change.
    TOtherWindows OtherWindows() const override { return {true, false, false}; }
    static QAction* PlotItem(const char* name) { return Control<QAction>(FormKS, name); }
    static TImage* Picture() { return Control<TImage>(FormKS, "Image1"); }
    // What the screen shows of the picture (bitmap and overlays).
    static QImage Shown() {
        QApplication::processEvents();
        return Picture()
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(0, 0, Picture()->BitmapWidth(), Picture()->BitmapHeight());
    }
    static QImage BitmapNow() { return Picture()->Bitmap().convertToFormat(QImage::Format_RGB32); }
    static QPoint PixelOf(double x, double y) {
        return WorldToPixel(FormKS->Frame(), x, y).toPoint();
    }
    // Pixels that differ between a and b inside the square of `half` around `at`.
    static int DiffAround(const QImage& a, const QImage& b, QPoint at, int half) {
        int n = 0;
        for (int y = at.y() - half; y <= at.y() + half; ++y)
            for (int x = at.x() - half; x <= at.x() + half; ++x)
                if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
        return n;
    }
    static void SetAmount(int position) {
        MainBar("SbParameter")->setValue(position);
        QApplication::processEvents();
    }
    static void Select(TChangeKind kind) {
        FormMain->AlleAenderungenClick();
        FormAend->SelectChange(kind);
        QApplication::processEvents();
    }
};

TEST_F(PointsWindows, ItemsAreOffByDefaultAndRemembered) {
    const std::pair<const char*, const char*> items[] = {
        {"BesonderePunkte", "&Besondere Punkte"},
        {"PunkteVerfolgen", "&Punkte verfolgen"},
        {"Wertetabelle", "&Wertetabelle…"},
    };
    for (const auto& [name, text] : items)
        EXPECT_EQ(PlotItem(name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_FALSE(PlotItem("BesonderePunkte")->isChecked());
    EXPECT_FALSE(PlotItem("PunkteVerfolgen")->isChecked());
    EXPECT_TRUE(PlotItem("BesonderePunkte")->isCheckable());
    EXPECT_FALSE(PlotItem("Wertetabelle")->isCheckable());
    // Nothing over the picture and no rule: the first version as it was.
    EXPECT_EQ(Shown(), BitmapNow());
    EXPECT_FALSE(MainLabel("LabelRegel")->isVisible());
    EXPECT_EQ(Points()->ValueTableDialog(), nullptr) << "created when first used";

    PlotItem("BesonderePunkte")->trigger();
    PlotItem("PunkteVerfolgen")->trigger();
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    EXPECT_TRUE(Points()->ShowSpecialPoints());
    EXPECT_TRUE(PlotItem("BesonderePunkte")->isChecked());
    EXPECT_TRUE(Points()->TrackPoints());
    EXPECT_TRUE(PlotItem("PunkteVerfolgen")->isChecked());
    EXPECT_TRUE(MainLabel("LabelRegel")->isVisible()) << "the rule shows from the start";
}

TEST_F(PointsWindows, SpecialPointsAreDrawnOnTheScreenButNotInTheBitmap) {
    MainButton("ButtonOriginalfunktionZeichnen")->click(); // x^3-x
    const QImage bitmap = BitmapNow();
    ASSERT_EQ(Shown(), bitmap);
    PlotItem("BesonderePunkte")->trigger();
    const QImage shown = Shown();
    EXPECT_EQ(BitmapNow(), bitmap) << "the bitmap, and so \"Kopieren\", stays as it was";
    // Circles at the zeros -1, 0, 1 and at the high and low points.
    const double e = 1 / std::sqrt(3.0);
    for (const auto& [x, y] :
         {std::pair{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, {-e, 2 * e / 3}, {e, -2 * e / 3}})
        EXPECT_GT(DiffAround(shown, bitmap, PixelOf(x, y), 3), 8) << x;
    // Far from every point nothing changes.
    EXPECT_EQ(DiffAround(shown, bitmap, PixelOf(-4, 4), 10), 0);
    // The points follow the frame: after a zoom onto 0 ... 5 the zero at -1 has left.
    sessionModel.ClearPicture(session.Picture.Ranges);
    FormKS->SetFrameRanges({0, 5, -5, 5});
    FormKS->UpdateScale();
    FormKS->DrawAxes();
    const QImage zoomed = Shown();
    EXPECT_GT(DiffAround(zoomed, BitmapNow(), PixelOf(1, 0), 3), 8);
    PlotItem("BesonderePunkte")->trigger();
    EXPECT_EQ(Shown(), BitmapNow());
}

TEST_F(PointsWindows, ArrowsGoFromEachSpecialPointToItsImage) {
    Select(TChangeKind::NachRechts);
    SetAmount(40); // 2
    PlotItem("PunkteVerfolgen")->trigger();
    const QImage bitmap = BitmapNow();
    const QImage shown = Shown();
    EXPECT_EQ(BitmapNow(), bitmap);
    // The zero at -1 goes to 1, the one at 1 to 3: the shaft passes (0 | 0) and (2 | 0).
    EXPECT_GT(DiffAround(shown, bitmap, PixelOf(-0.5, 0), 1), 0);
    EXPECT_GT(DiffAround(shown, bitmap, PixelOf(2, 0), 1), 0);
    // Nothing between the points and their images where no arrow runs.
    EXPECT_EQ(DiffAround(shown, bitmap, PixelOf(0, 3), 10), 0);
}

// The marks and arrows follow f as it is typed, as the live preview does; an f that cannot be
// read has none, and they come back with the next readable f and when the field is left.
TEST_F(PointsWindows, MarksAndArrowsFollowFWhileItIsTyped) {
    Control<QAction>(FormKS, "LiveVorschau")->trigger();
    PlotItem("BesonderePunkte")->trigger();
    PlotItem("PunkteVerfolgen")->trigger();
    Select(TChangeKind::NachOben);
    SetAmount(60); // f + 3
    // The marks' dark blue and the arrows' orange, as antialiasing leaves them.
    const auto mark = [](QColor c) { return c.blue() > 110 && c.red() < 90 && c.green() < 90; };
    const auto arrow = [](QColor c) {
        return c.red() > 180 && c.green() > 70 && c.green() < 170 && c.blue() < 90;
    };
    const auto colourAt = [](const QImage& image, double x, double y, auto isColour) {
        const QPoint at = PixelOf(x, y);
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (isColour(QColor(image.pixel(at + QPoint(dx, dy))))) ++n;
        return n > 2;
    };
    TTermEdit* f = MainField("TermEditOriginal");
    f->setFocus();
    ASSERT_TRUE(colourAt(Shown(), 1, 0, mark)) << "x^3-x: the zero at 1";
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("x^2-4"));
    QImage shown = Shown();
    EXPECT_TRUE(f->hasFocus());
    EXPECT_TRUE(colourAt(shown, 2, 0, mark)) << "the zero of the typed f";
    EXPECT_FALSE(colourAt(shown, 1, 0, mark)) << "none at the old f's zero";
    EXPECT_TRUE(colourAt(shown, 2, 1.5, arrow)) << "the arrow from (2 | 0) up to (2 | 3)";
    EXPECT_FALSE(colourAt(shown, 1, 1.5, arrow));
    // Not readable: no marks, no arrows.
    QTest::keyClicks(f, QStringLiteral("*("));
    shown = Shown();
    EXPECT_FALSE(colourAt(shown, 2, 0, mark));
    EXPECT_FALSE(colourAt(shown, 2, 1.5, arrow));
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Backspace);
    MainField("TermEditFktH")->setFocus();
    shown = Shown();
    EXPECT_TRUE(colourAt(shown, 2, 0, mark)) << "back when the field is left";
    EXPECT_TRUE(colourAt(shown, 2, 1.5, arrow));
}

TEST_F(PointsWindows, RuleInWordsFollowsTheChangeAndTheWindowKeepsItsSizeWhenOff) {
    const QSize designed = FormMain->size();
    const QPoint concrete = MainLabel("LabelNeueFkt")->pos();
    const QPoint draw = MainButton("ButtonNeueFunktionZeichnen")->pos();
    PlotItem("PunkteVerfolgen")->trigger();
    QLabel* rule = MainLabel("LabelRegel");
    ASSERT_TRUE(rule->isVisible());
    EXPECT_GT(FormMain->height(), designed.height());
    EXPECT_GT(MainLabel("LabelNeueFkt")->y(), rule->geometry().bottom()) << "nothing covered";
    struct Case {
        TChangeKind kind;
        int position;
        const char* sentence;
    } cases[] = {
        {TChangeKind::NachRechts, 40, "Aus jedem Punkt P(x | y) von f wird P'(x + 2 | y)."},
        {TChangeKind::YStauchen, 50, "Aus jedem Punkt P(x | y) von f wird P'(x | 0,5·y)."},
        {TChangeKind::Betrag, 0,
         "Punkte unterhalb der x-Achse werden an ihr nach oben gespiegelt, die anderen bleiben."},
        {TChangeKind::Summe, 0,
         "Zu jedem Punkt P(x | f(x)) wird h(x) addiert: P'(x | f(x) + h(x))."},
        {TChangeKind::NachOben, 0, "Der Graph bleibt, wie er ist."},
    };
    for (const Case& c : cases) {
        Select(c.kind);
        if (ChangeInputPanel(c.kind) == TInputPanel::Amount) SetAmount(c.position);
        EXPECT_EQ(rule->text(), QString::fromUtf8(c.sentence)) << c.sentence;
        EXPECT_EQ(rule->text(), RuleSentence(session.Change, session.Amount, session.H));
        EXPECT_TRUE(rule->isVisible());
    }
    PlotItem("PunkteVerfolgen")->trigger();
    EXPECT_FALSE(rule->isVisible());
    EXPECT_EQ(FormMain->size(), designed);
    EXPECT_EQ(MainLabel("LabelNeueFkt")->pos(), concrete);
    EXPECT_EQ(MainButton("ButtonNeueFunktionZeichnen")->pos(), draw);
}

TEST_F(PointsWindows, TraceShowsACrossOnTheNearestGraphAndTheMatchingPoint) {
    Select(TChangeKind::NachOben);
    SetAmount(40); // g = x^3-x + 2
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    MainButton("ButtonNeueFunktionZeichnen")->click();
    PlotItem("PunkteVerfolgen")->trigger();
    const QImage without = Shown();
    const QImage bitmap = BitmapNow();
    // The mouse just below f at x = 1,5: the cross on f, the matching point on g above it.
    Points()->TraceMouse(PixelOf(1.5, 1.875) + QPoint(0, 3));
    const QImage onF = Shown();
    EXPECT_EQ(BitmapNow(), bitmap) << "the trace is never drawn into the bitmap";
    EXPECT_GT(DiffAround(onF, without, PixelOf(1.5, 1.875), 4), 5) << "the cross on f";
    EXPECT_GT(DiffAround(onF, without, PixelOf(1.5, 3.875), 4), 5) << "the matching point on g";
    // And the other way round: the mouse on g at x = -1,5 finds its point on f.
    Points()->TraceMouse(PixelOf(-1.5, 0.125) + QPoint(0, -3));
    const QImage onG = Shown();
    EXPECT_GT(DiffAround(onG, without, PixelOf(-1.5, 0.125), 4), 5) << "the cross on g";
    EXPECT_GT(DiffAround(onG, without, PixelOf(-1.5, -1.875), 4), 5) << "the matching point on f";
    EXPECT_EQ(DiffAround(onG, without, PixelOf(1.5, 3.875), 4), 0) << "the old cross is gone";
    // The mouse leaves: the trace goes.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Picture(), &leave);
    EXPECT_EQ(Shown(), without);
    EXPECT_EQ(BitmapNow(), bitmap);
}

TEST_F(PointsWindows, ZoomBandWorksAsBeforeWithTheTraceOn) {
    PlotItem("PunkteVerfolgen")->trigger();
    ASSERT_TRUE(Picture()->hasMouseTracking());
    QTest::mouseMove(Picture(), QPoint(100, 100));
    QTest::mousePress(Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(Picture(), QPoint(200, 150));
    QTest::mouseMove(Picture(), QPoint(300, 300));
    QTest::mouseRelease(Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QApplication::processEvents();
    // The same ranges as the band gives with the item off (the zoom tests' figures).
    TSessionModel other;
    TFormKS plain(other);
    plain.resize(FormKS->size());
    plain.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    plain.Image1MouseMove(Qt::NoModifier, 300, 300);
    plain.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 300, 300);
    EXPECT_EQ(FormKS->Frame().Ranges(), plain.Frame().Ranges());
    EXPECT_NE(FormKS->Frame().Ranges(), TRanges{});
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PointsWindows, ValueTableShowsTheValuesAndCopiesThem) {
    Select(TChangeKind::NachOben);
    SetAmount(20); // g = x^3-x + 1
    PlotItem("Wertetabelle")->trigger();
    TValueTableDialog* dialog = Points()->ValueTableDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    const TValueTable& t = dialog->Table();
    EXPECT_EQ(t.Titles, (QStringList{"x", "f(x)", "g(x)"}));
    ASSERT_EQ(t.X.size(), 11u) << "the grid step 1 over -5 ... 5";
    EXPECT_EQ(t.X[7], 2);
    EXPECT_EQ(t.Values[7][0], 6);
    EXPECT_EQ(t.Values[7][1], 7);
    auto* view = Control<QTableView>(dialog, "TabelleWerte");
    EXPECT_EQ(view->model()->rowCount(), 11);
    EXPECT_EQ(view->model()->index(7, 2).data().toString(), u"7"_qs);

    // A typed step; the copy is tab-separated with the decimal comma.
    Control<TFloatEdit>(dialog, "FlEdSchrittweite")->SetText(QStringLiteral("2,5"));
    Control<QPushButton>(dialog, "ButtonBerechnen")->click();
    Control<QPushButton>(dialog, "ButtonKopieren")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"x\tf(x)\tg(x)\n"
                                                    "-5\t-120\t-119\n"
                                                    "-2,5\t-13,125\t-12,125\n"
                                                    "0\t0\t1\n"
                                                    "2,5\t13,125\t14,125\n"
                                                    "5\t120\t121\n"_qs);

    // Enter in the step field computes the table as well.
    auto* step = Control<TFloatEdit>(dialog, "FlEdSchrittweite");
    step->SetText(QStringLiteral("0,5"));
    QTest::keyClick(step, Qt::Key_Return);
    EXPECT_EQ(dialog->Table().X.size(), 21u);
    step->SetText(QStringLiteral("2"));
    QTest::keyClick(step, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->Table().X.size(), 5u); // -5, -3, ..., 3

    // The changes with two functions have h; undefined values are "–".
    Select(TChangeKind::Quotient);
    MainField("TermEditFktH")->SetText(QStringLiteral("x"));
    FormMain->RebuildNewFunction();
    Control<TFloatEdit>(dialog, "FlEdSchrittweite")->SetText(QStringLiteral("5"));
    Control<QPushButton>(dialog, "ButtonBerechnen")->click();
    EXPECT_EQ(dialog->Table().Titles, (QStringList{"x", "f(x)", "g(x)", "h(x)"}));
    EXPECT_EQ(ValueTableText(dialog->Table()), u"x\tf(x)\tg(x)\th(x)\n"
                                               "-5\t-120\t24\t-5\n"
                                               "0\t0\t–\t0\n"
                                               "5\t120\t24\t5\n"_qs);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PointsWindows, ValueTableRefusesTooManyRowsAndBadStepsAndKeepsItsTable) {
    PlotItem("Wertetabelle")->trigger();
    TValueTableDialog* dialog = Points()->ValueTableDialog();
    ASSERT_TRUE(dialog);
    const QString before = ValueTableText(dialog->Table());
    auto* step = Control<TFloatEdit>(dialog, "FlEdSchrittweite");
    struct Case {
        const char* text;
        const char* message; // the start of the box's text
    } cases[] = {
        {"0,0001", "Die Wertetabelle hätte mehr als 10 000 Zeilen."},
        {"0", "Die Schrittweite muss eine Zahl größer als 0 sein."},
        {"-1", "Die Schrittweite muss eine Zahl größer als 0 sein."},
    };
    for (const Case& c : cases) {
        ClearTestRecords();
        step->SetText(QString::fromLatin1(c.text));
        EXPECT_FALSE(dialog->BerechnenClick()) << c.text;
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.text;
        EXPECT_TRUE(ShownDialogs()[0].text.startsWith(QString::fromUtf8(c.message)))
            << ShownDialogs()[0].text.toStdString();
        EXPECT_EQ(ValueTableText(dialog->Table()), before) << c.text;
    }
    // A text that is no number: the number field's own box.
    ClearTestRecords();
    step->SetText(QStringLiteral("1e"));
    EXPECT_FALSE(dialog->BerechnenClick());
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ValueTableText(dialog->Table()), before);
}

} // namespace
