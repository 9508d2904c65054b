// SPDX-License-Identifier: GPL-3.0-or-later
// The picture at a screen's resolution, drawn step by step as the display list grows, is the
// picture of the whole list drawn at once, pixel for pixel, at ratios of 1.5 and 2: graphs
// drawn over texts, texts over texts, not-xor graphs (one drawn twice disappears). Only a list
// that changed otherwise than by growing, new ranges, a new size or ratio draw it all again.
// The graphs' letters, placed from the whole list, lie over everything there as in the vector
// drawing of the list, also over graphs and texts added after them.

#include "model/ScreenPicture.h"
#include "model/ChangePreview.h"
#include "model/PictureRenderer.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QSize kSize{402, 432};

TPictureGraph Graph(const char* term, TColor color, int width, TPenMode mode = TPenMode::pmCopy) {
    return {QString::fromLatin1(term), color, mode, width};
}

TPictureText Text(const char* text, float x, float y) {
    return {QString::fromLatin1(text), x, y};
}

// The list drawn as vectors at the ratio, as the picture shows it.
QImage Vectors(const TDisplayList& list, QSize size, qreal ratio) {
    QImage vectors(qCeil(size.width() * ratio), qCeil(size.height() * ratio),
                   QImage::Format_RGB32);
    vectors.setDevicePixelRatio(ratio);
    vectors.fill(Qt::white);
    QPainter p(&vectors);
    PaintPicture(p, list, size);
    return vectors;
}

// Where the letters of `list` lie now, as texts.
std::vector<TPictureText> LettersOf(const TDisplayList& list, QSize size) {
    TFrame frame;
    frame.SetRanges(list.Ranges);
    frame.UpdateScale(size.width(), size.height());
    return EdgeLetters(list, frame, size, PictureFont());
}

// One step of a lesson: a graph or a text added to the list.
struct TStep {
    std::optional<TPictureGraph> graph;
    std::optional<TPictureText> text;
};

const std::vector<TStep> kLesson = {
    {Graph("x^3-x", clBlue, 1), {}},
    {{}, Text("a) f(x) = x^3-x", -4.2f, 3.9f)},
    // Over the text: the text stays on top, as the list draws texts last.
    {Graph("0.3*x+3.5", clRed, 3), {}},
    {{}, Text("b) g(x) = 0.3*x+3.5", -3.7f, 3.6f)}, // over the first text
    {Graph("ABS(x)-2", 0x123456, 2, TPenMode::pmNotXor), {}},
    {Graph("SIN(x)*3", clGreen, 3), {}},
    {Graph("1/x", clFuchsia, 1, TPenMode::pmNotXor), {}},
    {Graph("1/x", clFuchsia, 1, TPenMode::pmNotXor), {}}, // drawn twice: gone again
    {Graph("x^2/4-4", clMaroon, 3), {}},
};

class ScreenPictureSteps : public ::testing::TestWithParam<qreal> {};

TEST_P(ScreenPictureSteps, DrawnStepByStepIsTheWholeListDrawnAtOnce) {
    const qreal ratio = GetParam();
    TScreenPicture picture;
    TDisplayList list;
    list.Clear({-5, 5, -5, 5});
    picture.Image(list, kSize, ratio);
    for (std::size_t i = 0; i < kLesson.size(); ++i) {
        if (kLesson[i].graph) list.Graphs.push_back(*kLesson[i].graph);
        if (kLesson[i].text) list.Texts.push_back(*kLesson[i].text);
        const QImage step = picture.Image(list, kSize, ratio);
        ASSERT_EQ(step.size(), QSize(qCeil(kSize.width() * ratio), qCeil(kSize.height() * ratio)));
        EXPECT_EQ(step.devicePixelRatio(), ratio);
        EXPECT_EQ(step, RenderScreenPicture(list, kSize, ratio)) << "after step " << i;
    }
    EXPECT_EQ(picture.FullDraws(), 1);
    EXPECT_EQ(picture.FrameDraws(), 1);

    // The not-xor graph drawn twice leaves the picture as it was without it.
    TDisplayList without = list;
    ASSERT_EQ(without.Graphs.at(4).Term, QStringLiteral("1/x"));
    without.Graphs.erase(without.Graphs.begin() + 4, without.Graphs.begin() + 6);
    EXPECT_EQ(picture.Image(list, kSize, ratio), RenderScreenPicture(without, kSize, ratio));
    // The one drawn once shows.
    without.Graphs.erase(without.Graphs.begin() + 2);
    EXPECT_NE(picture.Image(list, kSize, ratio), RenderScreenPicture(without, kSize, ratio));
}

// In the projector's look the picture grows step by step as drawn at once in that look; a
// change of look draws it all anew, and the ordinary look back gives the ordinary picture.
TEST_P(ScreenPictureSteps, AnotherLookIsDrawnStepByStepAndAllAnewWhenItChanges) {
    const qreal ratio = GetParam();
    const TRenderStyle projector = ProjectorStyle();
    TScreenPicture picture;
    TDisplayList list;
    list.Clear({-5, 5, -5, 5});
    picture.Image(list, kSize, ratio);
    picture.SetStyle(projector);
    for (std::size_t i = 0; i < kLesson.size(); ++i) {
        if (kLesson[i].graph) list.Graphs.push_back(*kLesson[i].graph);
        if (kLesson[i].text) list.Texts.push_back(*kLesson[i].text);
        EXPECT_EQ(picture.Image(list, kSize, ratio),
                  RenderScreenPicture(list, kSize, ratio, projector))
            << "after step " << i;
    }
    EXPECT_EQ(picture.FullDraws(), 2);
    EXPECT_EQ(picture.FrameDraws(), 2);
    EXPECT_NE(picture.Image(list, kSize, ratio), RenderScreenPicture(list, kSize, ratio));
    picture.SetStyle({});
    EXPECT_EQ(picture.Image(list, kSize, ratio), RenderScreenPicture(list, kSize, ratio));
    EXPECT_EQ(picture.FullDraws(), 3);
}

TEST_P(ScreenPictureSteps, OnlyAListChangedOtherwiseThanByGrowingIsDrawnAgain) {
    const qreal ratio = GetParam();
    TScreenPicture picture;
    TDisplayList list;
    list.Graphs = {Graph("x^3-x", clBlue, 1), Graph("x-1", clGray, 1)};
    picture.Image(list, kSize, ratio);
    ASSERT_EQ(picture.FullDraws(), 1);

    struct TChange {
        const char* what;
        std::function<void(TDisplayList&, QSize&)> change;
        int frames; // the frame drawn anew
    };
    const TChange changes[] = {
        {"another graph in the middle",
         [](TDisplayList& l, QSize&) { l.Graphs.at(1).Term = QStringLiteral("x-2"); }, 0},
        {"a text taken away", [](TDisplayList& l, QSize&) { l.Texts.pop_back(); }, 0},
        {"cleared", [](TDisplayList& l, QSize&) { l.Clear(l.Ranges); }, 0},
        {"other ranges",
         [](TDisplayList& l, QSize&) {
             l.Ranges = {-2, 3, -1, 4};
         },
         1},
        {"another size", [](TDisplayList&, QSize& s) { s = QSize(500, 300); }, 1},
    };
    QSize size = kSize;
    for (const TChange& c : changes) {
        // Grown first: no full drawing for that.
        list.Texts.push_back(Text("a)", 1, 1));
        picture.Image(list, size, ratio);
        const int full = picture.FullDraws(), frames = picture.FrameDraws();
        c.change(list, size);
        EXPECT_EQ(picture.Image(list, size, ratio), RenderScreenPicture(list, size, ratio))
            << c.what;
        EXPECT_EQ(picture.FullDraws(), full + 1) << c.what;
        EXPECT_EQ(picture.FrameDraws(), frames + c.frames) << c.what;
    }
}

// Letters come with graphs and afterwards (a graph lettered once it was taken over); graphs
// and texts drawn later cross them; a text laid onto a letter moves it. Each step shows what
// the vectors of the whole list show, without drawing the whole list again.
TEST_P(ScreenPictureSteps, LettersStayOverEverythingDrawnAfterThem) {
    const qreal ratio = GetParam();
    TScreenPicture picture;
    TDisplayList list;
    list.Clear({-5, 5, -5, 5});
    const auto expectWhole = [&](const char* when) {
        EXPECT_EQ(picture.Image(list, kSize, ratio), Vectors(list, kSize, ratio)) << when;
    };
    list.Graphs.push_back(Graph("x/2", clBlue, 1));
    list.Graphs.back().Letter = QStringLiteral("a)");
    expectWhole("a lettered graph");
    list.Graphs.push_back(Graph("x^3-x", clGreen, 3));
    expectWhole("a graph without a letter");
    list.Graphs.back().Letter = QStringLiteral("b)");
    expectWhole("the last graph lettered afterwards");
    const std::vector<TPictureText> letters = LettersOf(list, kSize);
    ASSERT_EQ(letters.size(), 2u);

    // A thick line right through the first letter's middle.
    const TFrame frame = [&] {
        TFrame f;
        f.SetRanges(list.Ranges);
        f.UpdateScale(kSize.width(), kSize.height());
        return f;
    }();
    const double middle = letters[0].Y - QFontMetricsF(PictureFont()).height() / 2 / frame.ScaleY;
    list.Graphs.push_back({QString::number(middle), clRed, TPenMode::pmCopy, 3});
    expectWhole("a graph through a letter");
    EXPECT_EQ(LettersOf(list, kSize), letters) << "the letters stay where they were";

    // A text where the first letter is: the letter moves clear of it.
    list.Texts.push_back({QStringLiteral("c) h(x) = ") + QString::number(middle), letters[0].X,
                          letters[0].Y});
    ASSERT_NE(LettersOf(list, kSize)[0], letters[0]);
    expectWhole("a text onto a letter");
    list.Graphs.push_back(Graph("SIN(x)*3", clFuchsia, 3));
    list.Graphs.back().Letter = QStringLiteral("d)");
    expectWhole("another lettered graph");
    // A not-xor graph inverts what lies below it, which vectors do not have: the whole list
    // drawn at once here.
    list.Graphs.push_back(Graph("x/2-0.3", clMaroon, 2, TPenMode::pmNotXor));
    EXPECT_EQ(picture.Image(list, kSize, ratio), RenderScreenPicture(list, kSize, ratio));
    EXPECT_EQ(picture.FullDraws(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScreenPictureSteps, ::testing::Values(1.5, 2.0),
                         [](const auto& info) {
                             return info.param == 2.0 ? std::string("Ratio2")
                                                      : std::string("Ratio1_5");
                         });

// A large picture of many graphs drawn at once is drawn by threads in bands of rows: it is the
// picture of the graphs drawn on one after the other, whatever the ratio makes of the bands'
// edges, with lines far beyond the picture (a pole, steep powers), not-xor and thin graphs
// among them.
TEST(ScreenPicture, ManyGraphsDrawnAtOnceAreThoseDrawnOneAfterTheOther) {
    const QSize size(1600, 900);
    TDisplayList list;
    const char* const terms[] = {"(x-1)^3-(x-1)", "2*SIN(x+1)", "1/(x-0.5)", "SQRT(x+2)",
                                 "(x+1)*(x-2)*(x-3)/4", "ABS(x-1)-2", "x^9", "-x^2/3+4"};
    const TColor colors[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack, clBlue};
    for (int i = 0; i < 14; ++i) {
        const TPenMode mode = i == 9 ? TPenMode::pmNotXor : TPenMode::pmCopy;
        list.Graphs.push_back(Graph(terms[i % 8], colors[i % 6], i % 5 == 0 ? 1 : 3, mode));
    }
    for (const qreal ratio : {2.0, 1.5, 1.25}) {
        TScreenPicture picture;
        TDisplayList growing;
        growing.Ranges = list.Ranges;
        picture.Image(growing, size, ratio);
        for (const TPictureGraph& g : list.Graphs) {
            growing.Graphs.push_back(g);
            picture.Image(growing, size, ratio);
        }
        EXPECT_EQ(picture.FullDraws(), 1) << ratio;
        EXPECT_EQ(picture.Image(list, size, ratio), RenderScreenPicture(list, size, ratio))
            << ratio;
    }
}

TEST(ScreenPicture, WithoutNotXorGraphsItIsTheVectorDrawingsPicture) {
    TDisplayList list;
    list.Graphs = {Graph("x^3-x", clBlue, 1), Graph("(x-2)^3-(x-2)", clRed, 3),
                   Graph("SQRT(x^2-1)", clGreen, 3)};
    list.Texts = {Text("a) f(x) = x^3-x", -4, 4)};
    list.Graphs[1].Letter = QStringLiteral("b)");
    for (qreal ratio : {1.5, 2.0})
        EXPECT_EQ(RenderScreenPicture(list, kSize, ratio), Vectors(list, kSize, ratio)) << ratio;
}

// A line drawn through a surface on an image at `ratio` (the image's device pixels), and the
// same points stroked as one path with round corners and ends (what vectors draw): `pen`
// then has that cap and join.
struct TStrokes {
    QImage surface, stroked;
};

TStrokes Strokes(qreal ratio, const std::vector<QPointF>& points, TPen pen) {
    TFrame frame; // picture pixels as world coordinates: x, -y
    frame.ScaleX = frame.ScaleY = 1;
    frame.OffsetX = frame.OffsetY = 0;
    TStrokes s;
    for (QImage* image : {&s.surface, &s.stroked}) {
        *image = QImage(qCeil(kSize.width() * ratio), qCeil(kSize.height() * ratio),
                        QImage::Format_RGB32);
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::white);
    }
    {
        QPainter p(&s.surface);
        p.setRenderHint(QPainter::Antialiasing, true);
        TPainterSurface surface(p, frame);
        surface.Pen() = pen;
        surface.MoveTo(ToFloat(points[0].x()), ToFloat(-points[0].y()));
        for (const QPointF& q : points)
            surface.LineTo(ToFloat(q.x()), ToFloat(-q.y()));
    }
    QPainter p(&s.stroked);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(QPointF(ToFloat(points[0].x()), ToFloat(points[0].y())));
    for (const QPointF& q : points)
        path.lineTo(QPointF(ToFloat(q.x()), ToFloat(q.y())));
    QPen stroke(ToQColor(pen.Color), std::max(pen.Width, 1));
    if (pen.Style == TPenStyle::psDot) {
        stroke.setCapStyle(Qt::FlatCap);
        stroke.setDashPattern({3, 3});
    } else {
        stroke.setCapStyle(Qt::RoundCap);
        stroke.setJoinStyle(Qt::RoundJoin);
    }
    p.strokePath(path, stroke);
    return s;
}

// The grid's dotted lines: where their dots cover whole device pixels they are filled without
// smoothing, which gives the dashed stroke's pixels exactly; elsewhere they are that stroke.
TEST(ScreenPicture, DottedLinesOnWholePixelsAreTheDashedStroke) {
    TPen dotted;
    dotted.Style = TPenStyle::psDot;
    dotted.Color = clGray;
    struct TLine {
        QPointF from, to;
    };
    // At ratio 2 a line through a pixel's centre covers whole device pixels; at 1.5 only some.
    const TLine lines[] = {{{100.5, 430}, {100.5, 0}},  {{0, 216.5}, {402, 216.5}},
                           {{7.5, 3}, {7.5, 400}},      {{401, 11.5}, {2, 11.5}},
                           {{33.25, 430}, {33.25, 1}},  {{10, 20.5}, {300.3, 20.5}},
                           {{20.5, 20.5}, {300.5, 200.5}}};
    for (const qreal ratio : {2.0, 1.5, 1.0})
        for (const TLine& l : lines) {
            const TStrokes s = Strokes(ratio, {l.from, l.to}, dotted);
            EXPECT_EQ(s.surface, s.stroked) << ratio << ": " << l.from.x() << "," << l.from.y();
        }
}

// A curve sampled finely is drawn with fewer corners, pointed where it turns gently, in
// pieces: it stays within a shade of the round stroke through all its samples (a line off by
// half a device pixel would change thousands of pixels by far more).
TEST(ScreenPicture, CurvesLookAsTheRoundStrokeThroughEverySample) {
    const auto curve = [](double (*f)(double)) {
        std::vector<QPointF> points;
        for (double x = 0; x <= 402; x += 0.25)
            points.emplace_back(x, 216 - f((x - 201) / 20) * 20);
        return points;
    };
    const std::vector<QPointF> curves[] = {
        curve([](double x) { return 3 * std::sin(3 * x); }),
        curve([](double x) { return std::abs(x) * 4 - 5; }), // a sharp corner
        curve([](double x) { return x * x * x / 20; }),
    };
    for (const qreal ratio : {2.0, 1.5})
        for (const int width : {1, 3, 6})
            for (std::size_t c = 0; c < std::size(curves); ++c) {
                TPen pen;
                pen.Color = clBlue;
                pen.Width = width;
                const TStrokes s = Strokes(ratio, curves[c], pen);
                int line = 0, shaded = 0, worst = 0;
                for (int y = 0; y < s.surface.height(); ++y)
                    for (int x = 0; x < s.surface.width(); ++x) {
                        const QRgb a = s.surface.pixel(x, y), b = s.stroked.pixel(x, y);
                        if (a != qRgb(255, 255, 255) || b != qRgb(255, 255, 255)) ++line;
                        const int d = std::abs(qRed(a) - qRed(b));
                        worst = std::max(worst, d);
                        if (d > 24) ++shaded;
                    }
                ASSERT_GT(line, 1000);
                const std::string what = std::to_string(ratio) + " width " +
                                         std::to_string(width) + " curve " + std::to_string(c);
                // Where pieces meet, their smoothed edges add up: a shade, never a step.
                EXPECT_LT(shaded, line / 100) << what;
                EXPECT_LT(worst, 128) << what;
            }
}

} // namespace
