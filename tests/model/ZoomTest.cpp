// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom band's arithmetic and its rules, and one text to one term with its message.

#include "engine/TTBaum.h"
#include "model/TermReading.h"
#include "model/Zoom.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TFrame FrameOn(const TRanges& r, int w = 400, int h = 400) {
    TFrame f;
    f.SetRanges(r);
    f.UpdateScale(w, h);
    return f;
}

TEST(Zoom, BandRulesAndDoubling) {
    const TFrame frame = FrameOn(TRanges{});
    // A band of 200 x 100 pixels in any corner order gives its world rectangle.
    for (const auto& [x1, y1, x2, y2] : {std::array{100, 100, 300, 200}, {300, 200, 100, 100}}) {
        const TZoom z = ZoomToBand(frame, x1, y1, x2, y2);
        EXPECT_EQ(z.Outcome, TZoomOutcome::Zoomed);
        EXPECT_FLOAT_EQ(z.Ranges.XAnf, frame.PixelToWorldX(100));
        EXPECT_FLOAT_EQ(z.Ranges.XEnd, frame.PixelToWorldX(300));
        EXPECT_FLOAT_EQ(z.Ranges.YEnd, frame.PixelToWorldY(100));
        EXPECT_FLOAT_EQ(z.Ranges.YAnf, frame.PixelToWorldY(200));
    }
    // Under 10 pixels either way the frame's ranges stay.
    EXPECT_TRUE(ZoomToBand(frame, 100, 100, 105, 300).Ranges == TRanges{});
    // A band on a frame already narrower than 0.1 is too small: the default ranges.
    const TZoom small = ZoomToBand(FrameOn({0, 0.2f, 0, 0.2f}), 10, 10, 100, 100);
    EXPECT_EQ(small.Outcome, TZoomOutcome::TooSmall);
    EXPECT_TRUE(small.Ranges == TRanges{});
    // A band beyond the float range keeps the frame it was drawn on.
    const float big = std::numeric_limits<float>::max() / 2;
    const TRanges huge{-big, big, -big, big};
    const TZoom beyond = ZoomToBand(FrameOn(huge), -100000, 10, 100000, 390);
    EXPECT_EQ(beyond.Outcome, TZoomOutcome::Unusable);
    EXPECT_TRUE(beyond.Ranges == huge);

    const TRanges d = DoubledRanges({-1, 2, -3, 4});
    EXPECT_TRUE(d == (TRanges{-2, 4, -6, 8}));
    // Beyond the float range an end stays at the largest float.
    EXPECT_EQ(DoubledRanges(huge).XEnd, std::numeric_limits<float>::max());
}

TEST(TermReading, OkEmptyUnreadableWithTheFieldsMessage) {
    TTBaum tree;
    EXPECT_EQ(ReadTerm(tree, QStringLiteral("x^2")).Outcome, TTermOutcome::Ok);
    EXPECT_DOUBLE_EQ(tree.Evaluate(3), 9);
    EXPECT_EQ(ReadTerm(tree, QString()).Outcome, TTermOutcome::Empty);
    const TTermReading bad = ReadTerm(tree, QStringLiteral("x+*"));
    EXPECT_EQ(bad.Outcome, TTermOutcome::Unreadable);
    EXPECT_TRUE(bad.Message.contains(QStringLiteral("x+*"))) << bad.Message.toStdString();
    EXPECT_TRUE(bad.Message.contains(bad.Reason));
    // A number beyond the engine's range: the reason alone, and the tree holds nothing.
    const TTermReading huge = ReadTerm(tree, QStringLiteral("1") + QString(400, u'0'));
    EXPECT_EQ(huge.Outcome, TTermOutcome::Unreadable);
    EXPECT_FALSE(huge.Reason.isEmpty());
    EXPECT_EQ(huge.Message, huge.Reason);
    EXPECT_FALSE(tree.IsOk());
}

} // namespace
