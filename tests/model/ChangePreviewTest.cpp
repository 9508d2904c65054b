// SPDX-License-Identifier: GPL-3.0-or-later
// Seeing the change happen without a window: the typed amount against each change's range,
// the amount's texts between the positions, the preview's curve (where "zeichnen" would draw,
// notes instead of boxes), playing the change, and where the letters at the edge go.

#include "model/ChangePreview.h"
#include "model/PictureRenderer.h"
#include "toolkit/Canvas.h"
#include "toolkit/Locale.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class ChangePreview : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

TFrame DesignFrame() {
    TFrame f;
    f.UpdateScale(kPictureDesignSize.width(), kPictureDesignSize.height());
    return f;
}

TEST_F(ChangePreview, TypedAmountIsTakenInsideTheRangeOfItsChange) {
    const struct {
        TChangeKind Kind;
        const char* Text;
        bool Ok;
        float Amount;
        int Position;
    } cases[] = {
        // Shifts 0 .. 5: inside, both ends, between two positions, comma and point.
        {TChangeKind::NachOben, "2,37", true, 2.37f, 47},
        {TChangeKind::NachOben, "2.375", true, 2.375f, 48},
        {TChangeKind::NachRechts, "0", true, 0, 0},
        {TChangeKind::NachRechts, "5", true, 5, 100},
        {TChangeKind::NachUnten, " 1,5 ", true, 1.5f, 30},
        {TChangeKind::NachOben, "5,0001", false, 0, 0},
        {TChangeKind::NachOben, "-0,01", false, 0, 0},
        {TChangeKind::NachOben, "1e400", false, 0, 0},
        // Factors above one 1 .. 6.
        {TChangeKind::YStrecken, "1", true, 1, 0},
        {TChangeKind::YStrecken, "6", true, 6, 100},
        {TChangeKind::XStauchen, "3,333", true, 3.333f, 47},
        {TChangeKind::YStrecken, "0,99", false, 0, 0},
        {TChangeKind::YStrecken, "6.01", false, 0, 0},
        // Factors below one 0 .. 1 (stretching in x divides x by a factor below one).
        {TChangeKind::YStauchen, "0,125", true, 0.125f, 13},
        {TChangeKind::XStrecken, "1", true, 1, 100},
        {TChangeKind::XStrecken, "0", true, 0, 0},
        {TChangeKind::XStrecken, "3,333", false, 0, 0},
        {TChangeKind::YStauchen, "1,5", false, 0, 0},
        // Junk and nothing.
        {TChangeKind::NachOben, "abc", false, 0, 0},
        {TChangeKind::NachOben, "2,5,1", false, 0, 0},
        {TChangeKind::NachOben, "", false, 0, 0},
        // As the number fields read it: nothing in front of the separator is 0.
        {TChangeKind::NachOben, ",5", true, 0.5f, 10},
        // A change without an amount takes none.
        {TChangeKind::SpiegelnXAchse, "1", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TTypedAmount r = ReadTypedAmount(c.Kind, QString::fromLatin1(c.Text));
        EXPECT_EQ(r.Ok, c.Ok);
        if (c.Ok) {
            EXPECT_EQ(r.Amount, c.Amount);
            EXPECT_EQ(r.Position, c.Position);
            EXPECT_TRUE(r.Message.isEmpty());
        } else {
            EXPECT_FALSE(r.Message.isEmpty());
        }
    }
}

TEST_F(ChangePreview, RefusalNamesTheRangeOfTheChange) {
    EXPECT_TRUE(ReadTypedAmount(TChangeKind::NachOben, QStringLiteral("7"))
                    .Message.endsWith(QStringLiteral("Der Betrag muss zwischen 0 und 5 liegen.")));
    EXPECT_TRUE(ReadTypedAmount(TChangeKind::YStrecken, QStringLiteral("x"))
                    .Message.endsWith(QStringLiteral("Der Betrag muss zwischen 1 und 6 liegen.")));
    EXPECT_TRUE(ReadTypedAmount(TChangeKind::YStauchen, QStringLiteral("2"))
                    .Message.endsWith(QStringLiteral("Der Betrag muss zwischen 0 und 1 liegen.")));
    EXPECT_TRUE(ReadTypedAmount(TChangeKind::NachOben, QStringLiteral("abc"))
                    .Message.contains(QStringLiteral("abc")));
}

TEST_F(ChangePreview, EveryPositionIsItsOwnNearestPosition) {
    for (TChangeKind kind : {TChangeKind::NachOben, TChangeKind::YStrecken, TChangeKind::XStrecken})
        for (int p = 0; p <= 100; ++p)
            ASSERT_EQ(NearestPosition(kind, AmountStep(kind, p, 0)), p) << p;
}

TEST_F(ChangePreview, AmountBetweenThePositionsKeepsItsDigits) {
    EXPECT_EQ(AmountText(2.375f), QStringLiteral("2,375"));
    EXPECT_EQ(AmountLabelText(2.375f), QStringLiteral("Änderung um 2,375"));
    EXPECT_EQ(AmountText(0.125f), QStringLiteral("0,125"));
    // Two decimals stay as the scroll bar shows them.
    EXPECT_EQ(AmountLabelText(2.5f), QStringLiteral("Änderung um 2,50"));
    EXPECT_EQ(
        RebuildNewFunctionTexts(TChangeKind::NachRechts, 2.375f, QStringLiteral("x^2"), {}).NewTerm,
        QStringLiteral("(x-2,375)^2"));
}

TEST_F(ChangePreview, CurveLiesWhereTheBitmapDrawsG) {
    // The same graph drawn into a bitmap by the picture's renderer: every point of the curve
    // lies on a pixel of g's colour (or next to it, for the pen's width).
    const TFrame frame = DesignFrame();
    const TPreviewTerms terms{TChangeKind::NachOben, QStringLiteral("x^2"), {}};
    const TPreviewCurve curve = ChangePreviewCurve(terms, 2, frame);
    ASSERT_TRUE(curve.Note.isEmpty());
    ASSERT_FALSE(curve.Pieces.empty());
    TDisplayList list;
    list.Graphs.push_back({QStringLiteral("x^2 + 2"), clRed, TPenMode::pmCopy, 3});
    const QImage bitmap = RenderPictureImage(list, kPictureDesignSize);
    int onG = 0, total = 0;
    for (const QPolygon& piece : curve.Pieces)
        for (const QPoint& p : piece) {
            if (!bitmap.rect().contains(p)) continue;
            ++total;
            bool red = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    red = red || bitmap.pixel(p + QPoint(dx, dy)) == qRgb(255, 0, 0);
            onG += red;
        }
    EXPECT_GT(total, 20);
    EXPECT_EQ(onG, total);
}

TEST_F(ChangePreview, UnreadableTermsGiveANoteAndNoLine) {
    const TFrame frame = DesignFrame();
    const struct {
        TChangeKind Kind;
        const char* F;
        const char* H;
        char Name;
    } cases[] = {
        {TChangeKind::NachOben, "x^", "", 'f'},
        {TChangeKind::NachOben, "1e999*x", "", 'f'},
        {TChangeKind::Summe, "x", "(x", 'h'},
        {TChangeKind::Produkt, "x+)", "x", 'f'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.F);
        const TPreviewTerms terms{c.Kind, QString::fromLatin1(c.F), QString::fromLatin1(c.H)};
        for (const TPreviewCurve& curve :
             {ChangePreviewCurve(terms, 1, frame), PlayedCurve(terms, 1, 0.5, frame)}) {
            EXPECT_TRUE(curve.Pieces.empty());
            EXPECT_EQ(curve.Note, UnreadableNote(QChar::fromLatin1(c.Name)));
        }
    }
    // An h that is not used by the change does not matter; an empty f shows nothing, silently.
    EXPECT_TRUE(ChangePreviewCurve(
                    {TChangeKind::NachOben, QStringLiteral("x"), QStringLiteral("(")}, 1, frame)
                    .Note.isEmpty());
    const TPreviewCurve empty = ChangePreviewCurve({TChangeKind::NachOben, {}, {}}, 1, frame);
    EXPECT_TRUE(empty.Pieces.empty());
    EXPECT_TRUE(empty.Note.isEmpty());
}

// At the neutral amount g is f: no line over f and no note; a faulty f still has its note.
TEST_F(ChangePreview, NeutralAmountDrawsNothingOverF) {
    const TFrame frame = DesignFrame();
    for (const TChangeKind kind : {TChangeKind::NachOben, TChangeKind::NachRechts}) {
        const TPreviewCurve neutral =
            ChangePreviewCurve({kind, QStringLiteral("x^2"), {}}, 0, frame);
        EXPECT_TRUE(neutral.Pieces.empty());
        EXPECT_TRUE(neutral.Note.isEmpty());
        EXPECT_FALSE(
            ChangePreviewCurve({kind, QStringLiteral("x^2"), {}}, 1, frame).Pieces.empty());
    }
    EXPECT_EQ(
        ChangePreviewCurve({TChangeKind::NachOben, QStringLiteral("sin(x"), {}}, 0, frame).Note,
        UnreadableNote(u'f'));
}

TEST_F(ChangePreview, PlayingRunsFromFToG) {
    const TFrame frame = DesignFrame();
    const QString f = QStringLiteral("x^3-x");
    auto pieces = [&](TChangeKind kind, float amount, double t) {
        return PlayedCurve({kind, f, QStringLiteral("x")}, amount, t, frame).Pieces;
    };
    auto still = [&](TChangeKind kind, float amount) {
        return ChangePreviewCurve({kind, f, QStringLiteral("x")}, amount, frame).Pieces;
    };
    // f itself: g = f + 0 (the still preview draws nothing at a neutral amount).
    const auto fItself =
        ChangePreviewCurve({TChangeKind::Summe, f, QStringLiteral("0")}, 0, frame).Pieces;
    ASSERT_FALSE(fItself.empty());
    // A shift starts at 0 (f itself) and ends at the amount; halfway is the half amount.
    EXPECT_EQ(pieces(TChangeKind::NachOben, 3, 0), fItself);
    EXPECT_EQ(pieces(TChangeKind::NachOben, 3, 0.5), still(TChangeKind::NachOben, 1.5f));
    EXPECT_EQ(pieces(TChangeKind::NachOben, 3, 1), still(TChangeKind::NachOben, 3));
    // A factor starts at 1.
    EXPECT_EQ(pieces(TChangeKind::YStrecken, 4, 0), fItself);
    // A change without an amount blends: f at the start, g at the end, between them neither.
    EXPECT_EQ(pieces(TChangeKind::Summe, 0, 0), fItself);
    EXPECT_EQ(pieces(TChangeKind::Summe, 0, 1), still(TChangeKind::Summe, 0));
    EXPECT_NE(pieces(TChangeKind::Summe, 0, 0.5), still(TChangeKind::Summe, 0));
    EXPECT_EQ(pieces(TChangeKind::Summe, 0, 0.5),
              (PlayedCurve({TChangeKind::NachOben, QStringLiteral("x^3-x+0,5*x"), {}}, 0, 0, frame)
                   .Pieces));
}

TEST_F(ChangePreview, ExitPointIsWhereTheLineLastLeavesThePicture) {
    const QSize size(100, 80);
    const struct {
        std::vector<QPolygon> Pieces;
        std::optional<QPoint> Exit;
    } cases[] = {
        // Ends inside: its last point.
        {{QPolygon({QPoint(10, 10), QPoint(50, 40)})}, QPoint(50, 40)},
        // Leaves through the top: on the border where it crosses.
        {{QPolygon({QPoint(40, 40), QPoint(60, -40)})}, QPoint(50, 0)},
        // Leaves through the right.
        {{QPolygon({QPoint(50, 40), QPoint(150, 40)})}, QPoint(99, 40)},
        // Comes back after leaving: the last piece counts.
        {{QPolygon({QPoint(10, 10), QPoint(10, -20)}), QPolygon({QPoint(70, 90), QPoint(80, 60)})},
         QPoint(80, 60)},
        // Nothing inside.
        {{QPolygon({QPoint(-10, -10), QPoint(-20, 200)})}, std::nullopt},
        {{}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GraphExitPoint(cases[i].Pieces, size), cases[i].Exit) << i;
}

TEST_F(ChangePreview, EdgeLabelsStayInsideAndClearOfEachOther) {
    const QSize picture(402, 432), label(14, 13);
    const QRect inside(QPoint(0, 0), picture);
    std::vector<QRect> taken;
    // Ten graphs all leaving at the same point of the top: ten places, none overlapping.
    for (int i = 0; i < 10; ++i) {
        const QPoint at = PlaceEdgeLabel(QPoint(200, 0), label, picture, taken);
        const QRect r(at, label);
        EXPECT_TRUE(inside.contains(r)) << i;
        for (const QRect& t : taken)
            EXPECT_FALSE(t.intersects(r)) << i;
        EXPECT_LT(r.top(), 30) << "near the edge it marks, " << i;
        taken.push_back(r);
    }
    // In the corners and at the right the label is pushed inside.
    for (const QPoint exit : {QPoint(0, 0), QPoint(401, 431), QPoint(401, 200), QPoint(0, 300)}) {
        const QRect r(PlaceEdgeLabel(exit, label, picture, {}), label);
        EXPECT_TRUE(inside.contains(r)) << exit.x() << "," << exit.y();
        EXPECT_LT((r.center() - exit).manhattanLength(), 40);
    }
}

TEST_F(ChangePreview, EdgeLabelOfAGraphGoesIntoTheListClearOfItsTexts) {
    TFrame frame = DesignFrame();
    TDisplayList list;
    const TPictureGraph g{QStringLiteral("x"), clBlue, TPenMode::pmCopy, 1};
    const QFont font = PictureFont();
    const auto first = EdgeLabel(g, QStringLiteral("a)"), list, frame, kPictureDesignSize, font);
    ASSERT_TRUE(first);
    // y = x leaves at the top right corner.
    EXPECT_GT(frame.PixelX(first->X), 330);
    EXPECT_LT(frame.PixelY(first->Y), 60);
    list.Texts.push_back(*first);
    const auto second = EdgeLabel(g, QStringLiteral("b)"), list, frame, kPictureDesignSize, font);
    ASSERT_TRUE(second);
    EXPECT_NE(frame.PixelX(second->X), frame.PixelX(first->X));
    // A graph outside the picture gets none.
    EXPECT_FALSE(EdgeLabel({QStringLiteral("x+100"), clBlue, TPenMode::pmCopy, 1},
                           QStringLiteral("c)"), list, frame, kPictureDesignSize, font));
}

// The letters belong to the graphs: each frame places them at its own edges, clear of the
// texts and of each other, and the renderer draws them over every graph, also over one drawn
// after the lettered graph.
TEST_F(ChangePreview, GraphLettersArePlacedAtTheEdgesOfEachFrameAndDrawnOverEverything) {
    TDisplayList list;
    list.Ranges = TRanges{};
    list.Graphs = {{QStringLiteral("x/2"), clBlue, TPenMode::pmCopy, 1, QStringLiteral("a)")},
                   {QStringLiteral("x+100"), clBlue, TPenMode::pmCopy, 1, QStringLiteral("b)")},
                   {QStringLiteral("x/2"), clRed, TPenMode::pmCopy, 1, QStringLiteral("c)")},
                   {QStringLiteral("5"), clRed, TPenMode::pmCopy, 3}};
    const QFont font = PictureFont();
    const QFontMetrics fm(font);
    for (const float scale : {1.0f, 2.0f}) {
        list.Ranges = {-10 * scale, 10 * scale, -10 * scale, 10 * scale};
        TFrame frame;
        frame.SetRanges(list.Ranges);
        frame.UpdateScale(kPictureDesignSize.width(), kPictureDesignSize.height());
        const auto letters = EdgeLetters(list, frame, kPictureDesignSize, font);
        // x + 100 shows nowhere; the two x/2 leave at (10 scale | 5 scale).
        ASSERT_EQ(letters.size(), 2u) << scale;
        EXPECT_EQ(letters[0].Text, QStringLiteral("a)"));
        EXPECT_EQ(letters[1].Text, QStringLiteral("c)"));
        const QPoint exit(kPictureDesignSize.width() - 1, frame.PixelY(5 * scale));
        QRect r[2];
        for (int i = 0; i < 2; ++i) {
            const TPictureText& t = letters[static_cast<std::size_t>(i)];
            r[i] = QRect(QPoint(frame.PixelX(t.X), frame.PixelY(t.Y)),
                         QSize(fm.horizontalAdvance(t.Text), fm.height()));
            EXPECT_LT((r[i].center() - exit).manhattanLength(), 50) << scale << " " << i;
        }
        EXPECT_FALSE(r[0].intersects(r[1])) << scale;
        // The thick y = 5 comes last and crosses the first letter at scale 1: the letter is
        // drawn over it, as it is over a picture of that graph alone (inside its box: the
        // box's border pixel may lie either side of a world point's pixel).
        const QImage image = RenderPictureImage(list, kPictureDesignSize);
        r[0].adjust(1, 1, -1, -1);
        TDisplayList alone;
        alone.Ranges = list.Ranges;
        alone.Graphs = {{QStringLiteral("x/2"), clBlue, TPenMode::pmCopy, 1,
                         QStringLiteral("a)")}};
        EXPECT_EQ(image.copy(r[0]), RenderPictureImage(alone, kPictureDesignSize).copy(r[0]))
            << scale;
    }
}

} // namespace
