// SPDX-License-Identifier: GPL-3.0-or-later
// Seeing the change happen in the windows: the live preview over the picture (never in the
// bitmap, the clipboard or the log), no box from it, playing the change and its end on any
// input, the typed amount, the letters at the edge, and the menu items remembered.

#include "WindowsFixture.h"

#include "fields/TFloatEdit.h"
#include "model/ChangePreview.h"
#include "model/PictureRenderer.h"
#include "features/ChangeView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

namespace {

class ChangeViewWindows : public WindowsTest {
protected:
    // No help window; the palette for the amount, the log for the letters.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    static TImage* PlotImage() { return Control<TImage>(FormKS, "Image1"); }
    static QImage Bitmap() { return PlotImage()->Bitmap().copy(); }
    // What the window shows of the picture: bitmap and overlays.
    static QImage Shown() {
        return PlotImage()
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(QRect(QPoint(0, 0), PlotImage()->Bitmap().size()));
    }
    static QAction* Item(const char* name) { return Control<QAction>(FormKS, name); }
    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    static constexpr QRgb kRed = 0xFF0000;
    static constexpr QRgb kNote = 0xFFFFE1;

    // The letters of the picture's graphs where the window draws them now.
    std::vector<QRect> LetterRects() const {
        const QFontMetrics fm(PictureFont());
        std::vector<QRect> rects;
        for (const TPictureText& t :
             EdgeLetters(session.Picture, FormKS->Frame(), FormKS->PictureSize(), PictureFont()))
            rects.emplace_back(QPoint(FormKS->Frame().PixelX(t.X), FormKS->Frame().PixelY(t.Y)),
                               QSize(fm.horizontalAdvance(t.Text), fm.height()));
        return rects;
    }
    // Where the graph of `term` leaves the picture in the window's frame.
    static QPoint ExitOf(const QString& term) {
        TFrame f = FormKS->Frame();
        TPolylineSurface surface(f);
        TPictureRenderer(surface, f).DrawGraph(TPictureGraph{term});
        return GraphExitPoint(surface.Pieces(), FormKS->PictureSize()).value_or(QPoint(-999, 0));
    }
    // Every pixel of the shown picture that its graphs and frame alone do not give (the
    // picture without letters and texts, drawn apart) lies beside the point where one of the
    // graphs leaves the picture, and each graph has its letter there.
    void ExpectLettersAtTheEdges(const char* when) const {
        TDisplayList bare = session.Picture;
        bare.Texts.clear();
        for (TPictureGraph& g : bare.Graphs)
            g.Letter.clear();
        const QImage plain = RenderPictureImage(bare, FormKS->PictureSize());
        const QImage shown = Shown();
        ASSERT_EQ(plain.size(), shown.size()) << when;
        std::vector<QPoint> exits;
        for (const TPictureGraph& g : session.Picture.Graphs)
            exits.push_back(ExitOf(g.Term));
        std::vector<int> near(exits.size(), 0);
        int astray = 0;
        QPoint firstAstray;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == plain.pixel(x, y)) continue;
                bool beside = false;
                for (std::size_t i = 0; i < exits.size(); ++i)
                    if (std::max(std::abs(x - exits[i].x()), std::abs(y - exits[i].y())) <= 24) {
                        ++near[i];
                        beside = true;
                    }
                if (!beside && astray++ == 0) firstAstray = QPoint(x, y);
            }
        EXPECT_EQ(astray, 0) << when << ": first at " << firstAstray.x() << "," << firstAstray.y();
        for (std::size_t i = 0; i < exits.size(); ++i)
            EXPECT_GT(near[i], 5) << when << ": no letter where graph " << i << " leaves, at "
                                  << exits[i].x() << "," << exits[i].y();
    }
    // f = x/2 and one g drawn, each with its letter, and kept on every new frame.
    static void DrawLetteredGraphs() {
        Item("GraphenAmRandBeschriften")->trigger();
        Item("GraphenBeimZoomenBehalten")->trigger();
        MainField("TermEditOriginal")->SetText(QStringLiteral("x/2"));
        MainButton("ButtonOriginalfunktionZeichnen")->click();
        MainBar("SbParameter")->setValue(40);
        MainButton("ButtonNeueFunktionZeichnen")->click();
    }
};

TEST_F(ChangeViewWindows, NewItemsAreOffAtFirstAndRemembered) {
    EXPECT_FALSE(Item("LiveVorschau")->isChecked());
    EXPECT_FALSE(Item("GraphenAmRandBeschriften")->isChecked());
    EXPECT_FALSE(Item("AenderungAbspielen")->shortcut().isEmpty());
    // Every item of the menu has a mnemonic of its own.
    ExpectOwnMnemonics(Control<QMenu>(FormKS, "MenuAnsicht"));
    Item("LiveVorschau")->trigger();
    Item("GraphenAmRandBeschriften")->trigger();
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    EXPECT_TRUE(Item("LiveVorschau")->isChecked());
    EXPECT_TRUE(LiveChange()->LivePreview());
    EXPECT_TRUE(LiveChange()->EdgeLabels());
    // Remembered on, the preview is there from the start (away from the neutral amount).
    MainBar("SbParameter")->setValue(20);
    QApplication::processEvents();
    EXPECT_GT(Count(Shown(), kRed), 50);
}

TEST_F(ChangeViewWindows, WithThePreviewOffTheScrollBarShowsNothingNew) {
    const QImage bitmap = Bitmap();
    MainBar("SbParameter")->setValue(40);
    QApplication::processEvents();
    EXPECT_EQ(Shown(), bitmap);
}

TEST_F(ChangeViewWindows, PreviewFollowsTheScrollBarAndStaysOutOfBitmapClipboardAndLog) {
    FormMain->ButtonOriginalfunktionZeichnenClick();
    const QImage bitmap = Bitmap();
    const QStringList log = session.Log;
    const TDisplayList picture = session.Picture;
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));

    Item("LiveVorschau")->trigger();
    QApplication::processEvents();
    // Neutral at position 0: g is f, and nothing is drawn over f.
    const QImage atZero = Shown();
    EXPECT_EQ(Count(atZero, kRed), 0);
    // Else g dashed in the colour the next "zeichnen" takes (red).
    MainBar("SbParameter")->setValue(20);
    QApplication::processEvents();
    const QImage atOne = Shown();
    MainBar("SbParameter")->setValue(60);
    QApplication::processEvents();
    const QImage atThree = Shown();
    EXPECT_NE(atOne, atZero);
    EXPECT_NE(atThree, atOne);
    // g = f + 3 at x = 0 is at y = 3: red there now, not at f's place any more.
    const QPoint three(FormKS->Frame().PixelX(0), FormKS->Frame().PixelY(3));
    bool red = false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            red = red || (atThree.pixel(three + QPoint(dx, dy)) & 0xFFFFFF) == kRed;
    EXPECT_TRUE(red);

    EXPECT_EQ(Bitmap(), bitmap);
    EXPECT_EQ(Count(Bitmap(), kRed), 0);
    EXPECT_EQ(session.Log, log);
    EXPECT_EQ(session.Picture, picture);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    FormKS->ButtonKopierenClick();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), bitmap);

    // Off again: the picture shows the bitmap alone.
    Item("LiveVorschau")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Shown(), bitmap);
}

TEST_F(ChangeViewWindows, ZeichnenDrawsAndLogsAsWithoutThePreview) {
    MainBar("SbParameter")->setValue(30);
    MainButton("ButtonNeueFunktionZeichnen")->click();
    const QImage without = Bitmap();
    const QStringList logWithout = session.Log;
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    Item("LiveVorschau")->trigger();
    MainBar("SbParameter")->setValue(30);
    MainButton("ButtonNeueFunktionZeichnen")->click();
    EXPECT_EQ(Bitmap(), without);
    EXPECT_EQ(session.Log, logWithout);
    // The preview has moved on to the next colour (green).
    QApplication::processEvents();
    EXPECT_GT(Count(Shown(), 0x008000), 50);
}

// The preview follows f as it is typed, before the field is left; an unreadable f takes it
// away with the note, also when the amount moves meanwhile, and the next readable f brings it
// back.
TEST_F(ChangeViewWindows, PreviewFollowsEveryEditOfF) {
    Item("LiveVorschau")->trigger();
    MainBar("SbParameter")->setValue(60); // f + 3
    QApplication::processEvents();
    TTermEdit* f = MainField("TermEditOriginal");
    f->setFocus();
    auto redNear = [](const QImage& image, double x, double y) {
        const QPoint p(FormKS->Frame().PixelX(static_cast<float>(x)),
                       FormKS->Frame().PixelY(static_cast<float>(y)));
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if ((image.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == kRed) return true;
        return false;
    };
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_TRUE(f->hasFocus());
    EXPECT_TRUE(redNear(Shown(), -4, -1)) << "g = x + 3 while f is typed";
    QTest::keyClicks(f, QStringLiteral("^2"));
    QApplication::processEvents();
    EXPECT_TRUE(redNear(Shown(), 1, 4)) << "g = x^2 + 3";
    EXPECT_FALSE(redNear(Shown(), -4, -1));
    // "sin(x": no line, the note; a step of the amount keeps it so.
    f->SetText(QStringLiteral("sin(x"));
    QApplication::processEvents();
    EXPECT_GT(Count(Shown(), kNote), 20);
    EXPECT_EQ(Count(Shown(), kRed), 0);
    ClearTestRecords();
    MainBar("SbParameter")->setValue(40);
    QApplication::processEvents();
    EXPECT_EQ(Count(Shown(), kRed), 0);
    EXPECT_GT(Count(Shown(), kNote), 20);
    f->SetText(QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_TRUE(redNear(Shown(), -4, -2)) << "g = x + 2, the amount stepped meanwhile";
    EXPECT_EQ(Count(Shown(), kNote), 0);
}

TEST_F(ChangeViewWindows, UnreadableFOrHBringsANoteAndNoBox) {
    Item("LiveVorschau")->trigger();
    const struct {
        TChangeKind Change;
        const char* F;
        const char* H;
    } cases[] = {{TChangeKind::NachOben, "x^", "x"}, {TChangeKind::Summe, "x", "(x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.F);
        sessionModel.SetChange(c.Change);
        // The fields as the pupil left them, not yet checked (no box of their own).
        MainField("TermEditOriginal")->SetLayoutText(QString::fromLatin1(c.F));
        MainField("TermEditFktH")->SetLayoutText(QString::fromLatin1(c.H));
        LiveChange()->RefreshChangePreview();
        QApplication::processEvents();
        const QImage shown = Shown();
        EXPECT_EQ(Count(shown, kRed), 0);
        EXPECT_GT(Count(shown, kNote), 100) << "the note in the corner";
        EXPECT_TRUE(ShownDialogs().empty());
        LiveChange()->PlayChange();
        QApplication::processEvents();
        EXPECT_TRUE(ShownDialogs().empty());
        LiveChange()->ChangeView()->Stop();
    }
}

TEST_F(ChangeViewWindows, PlayingStopsOnAnyInputAndWritesNothing) {
    MainBar("SbParameter")->setValue(40);
    FormMain->ButtonOriginalfunktionZeichnenClick();
    const QImage bitmap = Bitmap();
    QWidget* target = MainBar("SbParameter");
    const std::function<void()> inputs[] = {
        [&] { QTest::keyClick(FormMain, Qt::Key_Shift); },
        [&] { QTest::mouseClick(PlotImage(), Qt::LeftButton, {}, QPoint(5, 5)); },
        [&] {
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        },
    };
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(i);
        const TSession before = session;
        LiveChange()->PlayChange();
        ASSERT_TRUE(LiveChange()->ChangeView()->Playing());
        QTest::qWait(200);
        EXPECT_GT(Count(Shown(), kRed), 50) << "a frame of the change";
        EXPECT_EQ(Bitmap(), bitmap);
        EXPECT_TRUE(session == before) << "playing changes nothing of the pupil's work";
        inputs[i]();
        EXPECT_FALSE(LiveChange()->ChangeView()->Playing());
        QApplication::processEvents();
        // Only the wheel moves the bar on; the picture is the bitmap alone again.
        EXPECT_EQ(Shown(), Bitmap());
        MainBar("SbParameter")->setValue(40);
    }
}

TEST_F(ChangeViewWindows, PlayingEndsOnTheCurrentGAndTheShortcutStartsIt) {
    MainBar("SbParameter")->setValue(60);
    ASSERT_TRUE(ShowActive(FormMain));
    QTest::keyClick(FormMain, Item("AenderungAbspielen")->shortcut()[0].key());
    ASSERT_TRUE(LiveChange()->ChangeView()->Playing());
    QTest::qWait(TChangeView::kPlayMilliseconds + 300);
    // The last frame stays until the next input: g for the amount 3.
    const QImage last = Shown();
    LiveChange()->ChangeView()->Stop();
    Item("LiveVorschau")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(last, Shown());
}

TEST_F(ChangeViewWindows, TypedAmountIsUsedAsTypedAndTheBarShowsTheNearestPosition) {
    QLabel* label = MainLabel("LabelParaInfo");
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    auto* field = Control<TFloatEdit>(FormMain, "EditBetrag");
    ASSERT_TRUE(field->isVisibleTo(FormMain));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("2,375"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_FALSE(field->isVisibleTo(FormMain));
    EXPECT_EQ(session.Amount, 2.375f);
    EXPECT_EQ(session.Position, 48);
    EXPECT_EQ(MainBar("SbParameter")->value(), 48);
    EXPECT_EQ(label->text(), QStringLiteral("Änderung um 2,375"));
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^3-x + 2,375"));
    // "zeichnen" draws g for the typed amount.
    MainButton("ButtonNeueFunktionZeichnen")->click();
    EXPECT_EQ(session.Log.constLast(), QStringLiteral("a) f(x) = x^3-x + 2,375"));

    // Enter in the amount panel; outside the range, and junk: a box with the range, nothing
    // changes, the field stays for a new try.
    const TSession before = session;
    for (const char* text : {"7", "-1", "abc"}) {
        SCOPED_TRACE(text);
        ClearTestRecords();
        MainBar("SbParameter")->setFocus();
        QTest::keyClick(MainBar("SbParameter"), Qt::Key_Return);
        ASSERT_TRUE(field->isVisibleTo(FormMain));
        field->setText(QString::fromLatin1(text)); // a paste passes the key filter
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_TRUE(ShownDialogs()[0].text.contains(QStringLiteral("zwischen 0 und 5")));
        EXPECT_TRUE(session == before);
        EXPECT_EQ(label->text(), QStringLiteral("Änderung um 2,375"));
        EXPECT_TRUE(field->isVisibleTo(FormMain));
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(field->isVisibleTo(FormMain));
    }
    // The scroll bar sets the amount by its positions again.
    MainBar("SbParameter")->setValue(50);
    EXPECT_EQ(session.Amount, 2.5f);
}

TEST_F(ChangeViewWindows, GraphsGetTheirLettersAtTheEdgeOnlyWhenAskedFor) {
    FormMain->ButtonOriginalfunktionZeichnenClick();
    EXPECT_TRUE(session.Picture.Texts.empty()) << "off: drawing as before";
    Item("GraphenAmRandBeschriften")->trigger();
    MainBar("SbParameter")->setValue(40);
    MainButton("ButtonNeueFunktionZeichnen")->click();
    MainBar("SbParameter")->setValue(44);
    MainButton("ButtonNeueFunktionZeichnen")->click();
    ASSERT_EQ(session.Picture.Graphs.size(), 3u);
    EXPECT_TRUE(session.Picture.Texts.empty()) << "the letters belong to their graphs";
    EXPECT_EQ(session.Picture.Graphs[0].Letter, QString());
    EXPECT_EQ(session.Picture.Graphs[1].Letter, QStringLiteral("b)"));
    EXPECT_EQ(session.Picture.Graphs[2].Letter, QStringLiteral("c)"));
    // Both g leave at nearly the same place at the top: the letters stand apart.
    const std::vector<QRect> r = LetterRects();
    ASSERT_EQ(r.size(), 2u);
    for (const QRect& letter : r)
        EXPECT_TRUE(QRect(QPoint(0, 0), FormKS->PictureSize()).contains(letter));
    EXPECT_FALSE(r[0].intersects(r[1]));
    // In the display list, so every rendering of it (saved, exported, printed) has them where
    // the bitmap has them: the letter drawn last is the same pixels in both.
    const QImage rendered = RenderPictureImage(session.Picture, FormKS->PictureSize());
    EXPECT_EQ(rendered.copy(r[1]), Bitmap().copy(r[1]));
    EXPECT_GT(Count(Bitmap().copy(r[1]), 0x000000), 5) << "the letter is on the bitmap";
}

// Every new drawing of the picture puts the letters where the graphs leave the new frame;
// none stays behind at its old place.
TEST_F(ChangeViewWindows, LettersFollowTheEdgesWheneverThePictureIsDrawnAgain) {
    DrawLetteredGraphs();
    ASSERT_EQ(session.Picture.Graphs.size(), 2u);
    ExpectLettersAtTheEdges("drawn");
    const struct {
        const char* name;
        std::function<void()> act;
    } redraws[] = {
        {"Bereich verdoppeln", [] { Item("BereichVerdoppeln")->trigger(); }},
        {"Standardwerte", [] { Item("Standardwerte1")->trigger(); }},
        {"zoom",
         [] {
             FormKS->Image1MouseDown(Qt::LeftButton, {}, 120, 60);
             FormKS->Image1MouseMove({}, 380, 300);
             FormKS->Image1MouseUp(Qt::LeftButton, {}, 380, 300);
         }},
        {"Neu zeichnen",
         [] {
             Control<TFloatEdit>(FormKS, "FlEdXEnd")->SetText(QStringLiteral("7"));
             FormKS->BuKSAktualisierenClick();
         }},
        {"resize", [] { FormKS->resize(FormKS->width() - 70, FormKS->height() - 50); }},
    };
    for (const auto& r : redraws) {
        const TRanges before = FormKS->Frame().Ranges();
        const QSize size = FormKS->PictureSize();
        r.act();
        QApplication::processEvents();
        ASSERT_TRUE(ShownDialogs().empty()) << r.name;
        ASSERT_TRUE(FormKS->Frame().Ranges() != before || FormKS->PictureSize() != size)
            << r.name;
        ASSERT_EQ(session.Picture.Graphs.size(), 2u) << r.name;
        ExpectLettersAtTheEdges(r.name);
    }
}

// A graph drawn after a letter goes under it: the letter's pixels stay as they were, and
// "Kopieren" gives what is seen.
TEST_F(ChangeViewWindows, GraphDrawnLaterGoesUnderTheLetter) {
    Item("GraphenAmRandBeschriften")->trigger();
    MainField("TermEditOriginal")->SetText(QStringLiteral("2*x/5"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    const std::vector<QRect> letters = LetterRects();
    ASSERT_EQ(letters.size(), 1u);
    // Inside the letter's box: its border pixel may lie either side of a world point's pixel.
    const QRect a = letters[0].adjusted(1, 1, -1, -1);
    const QImage before = Shown().copy(a);
    EXPECT_GT(Count(before, 0x000000), 5) << "the letter is shown";
    // h = 2 runs right through the letter of 2x/5, which leaves the picture at (5|2).
    ASSERT_GE(FormKS->Frame().PixelY(2), a.top());
    ASSERT_LE(FormKS->Frame().PixelY(2), a.bottom());
    MainField("TermEditFktH")->SetText(QStringLiteral("2"));
    FormMain->ButtonFktHzeichnenClick();
    ASSERT_EQ(session.Picture.Graphs.size(), 2u);
    EXPECT_GT(Count(Shown().copy(QRect(0, FormKS->Frame().PixelY(2), a.left(), 1)), 0x808080),
              a.left() / 2)
        << "h is drawn up to the letter";
    ASSERT_EQ(LetterRects().size(), 2u);
    EXPECT_EQ(LetterRects()[0], letters[0]) << "the first letter stays where it was";
    EXPECT_EQ(Shown().copy(a), before);
    ExpectLettersAtTheEdges("a graph over the letter");
    FormKS->ButtonKopierenClick();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              Shown());
    // A label dropped onto the letter: the letter moves clear of it and leaves nothing behind,
    // the picture is what its list gives.
    auto* log = Control<TLogListBox>(FormProtokoll, "ListBox1");
    log->item(1)->setSelected(true);
    log->SetDragLabelOnly(true);
    FormKS->Image1DragDrop(log, letters[0].left(), letters[0].top());
    ASSERT_EQ(session.Picture.Texts.size(), 1u);
    ASSERT_EQ(LetterRects().size(), 2u);
    EXPECT_NE(LetterRects()[0], letters[0]);
    EXPECT_EQ(Shown(), RenderPictureImage(session.Picture, FormKS->PictureSize()));
}

// A saved session keeps its letters with their graphs: opened again, they stand at the edges,
// and a new frame takes them along.
TEST_F(ChangeViewWindows, LettersStayWithTheirGraphsInASavedSession) {
    DrawLetteredGraphs();
    const QImage drawn = Shown();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("buchstaben.kurvilo"));
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(path));
    CloseProgramWindows();
    OpenProgramWindows(sessionModel); // the session back to its start values
    FormMain->show();
    QApplication::processEvents();
    ASSERT_TRUE(SessionFiles()->OpenSession(path));
    QApplication::processEvents();
    ASSERT_TRUE(ShownDialogs().empty());
    ASSERT_EQ(session.Picture.Graphs.size(), 2u);
    EXPECT_EQ(Shown(), drawn);
    ExpectLettersAtTheEdges("opened");
    Item("BereichVerdoppeln")->trigger();
    ExpectLettersAtTheEdges("opened, then Bereich verdoppeln");
}

} // namespace
