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
#include <QPainter>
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

TEST(ScreenPicture, WithoutNotXorGraphsItIsTheVectorDrawingsPicture) {
    TDisplayList list;
    list.Graphs = {Graph("x^3-x", clBlue, 1), Graph("(x-2)^3-(x-2)", clRed, 3),
                   Graph("SQRT(x^2-1)", clGreen, 3)};
    list.Texts = {Text("a) f(x) = x^3-x", -4, 4)};
    list.Graphs[1].Letter = QStringLiteral("b)");
    for (qreal ratio : {1.5, 2.0})
        EXPECT_EQ(RenderScreenPicture(list, kSize, ratio), Vectors(list, kSize, ratio)) << ratio;
}

} // namespace
