// SPDX-License-Identifier: GPL-3.0-or-later
// The picture at a screen's resolution, drawn step by step as the display list grows, is the
// picture of the whole list drawn at once, pixel for pixel, at ratios of 1.5 and 2: graphs
// drawn over texts, texts over texts, not-xor graphs (one drawn twice disappears). Only a list
// that changed otherwise than by growing, new ranges, a new size or ratio draw it all again.

#include "model/ScreenPicture.h"
#include "model/PictureRenderer.h"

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
    for (qreal ratio : {1.5, 2.0}) {
        QImage vectors(qCeil(kSize.width() * ratio), qCeil(kSize.height() * ratio),
                       QImage::Format_RGB32);
        vectors.setDevicePixelRatio(ratio);
        vectors.fill(Qt::white);
        {
            QPainter p(&vectors);
            PaintPicture(p, list, kSize);
        }
        EXPECT_EQ(RenderScreenPicture(list, kSize, ratio), vectors) << ratio;
    }
}

} // namespace
