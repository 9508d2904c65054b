// SPDX-License-Identifier: GPL-3.0-or-later
// The kept states of a picture's graphs: each one restored is the graph layer of its graphs
// drawn anew, pixel for pixel, also after older states were thinned to the budget and after
// the followed list changed; a list of fewer graphs keeps the states beyond it, a list that
// differs drops those that are not its own.

#include "model/PictureCheckpoints.h"
#include "model/PictureRenderer.h"

#include <gtest/gtest.h>

namespace {

const QSize kSize{402, 432};

TDisplayList Lesson(int count) {
    TDisplayList list;
    const char* const terms[] = {"x^3-x", "SIN(x)*3", "1/x", "ABS(x)-2", "x^2/4-4", "2"};
    for (int i = 0; i < count; ++i) {
        const QString term = QStringLiteral("%1+%2").arg(QLatin1String(terms[i % 6])).arg(i % 7);
        // Every third not-xor, and now and then one drawn twice in a row (gone again).
        const TPenMode mode = i % 3 == 2 ? TPenMode::pmNotXor : TPenMode::pmCopy;
        if (i % 10 == 5 && !list.Graphs.empty()) {
            list.Graphs.push_back(list.Graphs.back());
            continue;
        }
        list.Graphs.push_back({term, i % 2 ? clRed : clBlue, mode, i % 4 == 0 ? 1 : 3});
    }
    return list;
}

QImage LayerOf(const TDisplayList& list, std::size_t count) {
    TDisplayList first = list;
    first.Graphs.resize(count);
    QImage image;
    DrawGraphLayer(image, first, kSize, 0);
    return image;
}

// Each count from 0 to the list's graphs restores the layer of the nearest kept state.
void ExpectRestored(const TPictureCheckpoints& kept, const TDisplayList& list, const char* when) {
    for (std::size_t count = 0; count <= list.Graphs.size(); ++count) {
        QImage image;
        const std::size_t nearest = kept.Nearest(count);
        ASSERT_EQ(kept.Restore(count, image), nearest > 0) << when << ", " << count;
        if (nearest > 0) EXPECT_EQ(image, LayerOf(list, nearest)) << when << ", " << count;
    }
}

// Graphs one over the other: the same curve again and again in other colours.
TDisplayList OverOnePlace(int count) {
    TDisplayList list;
    const TColor colors[] = {clRed, clBlue, clGreen, clFuchsia, clMaroon};
    for (int i = 0; i < count; ++i)
        list.Graphs.push_back({QStringLiteral("x^3-x"), colors[i % 5], TPenMode::pmCopy, 3});
    return list;
}

TEST(PictureCheckpoints, StatesRestoredAreTheGraphsDrawnAnewThroughThinning) {
    const qint64 layer = LayerOf(Lesson(0), 0).sizeInBytes();
    struct TCase {
        const char* name;
        TDisplayList list;
        qint64 budget;
        std::size_t least; // states at least
        bool merged;       // some states merged into the ones below them
    };
    // Over the budget, states whose differences overlap much are merged into the ones below
    // them; else the oldest go.
    const TCase cases[] = {
        {"all kept", Lesson(40), qint64{64} << 20, 40, false},
        {"the oldest dropped", Lesson(40), layer + layer / 2, 4, false},
        {"merged where the graphs overlap", OverOnePlace(40), layer, 4, true},
        {"the least two", Lesson(40), 1, 2, false},
    };
    for (const TCase& c : cases) {
        TPictureCheckpoints kept(c.budget);
        kept.Follow(c.list, kSize, 1);
        for (std::size_t count = 1; count <= c.list.Graphs.size(); ++count)
            kept.Keep(count, LayerOf(c.list, count));
        const std::vector<std::size_t> counts = kept.Counts();
        ASSERT_GE(counts.size(), c.least) << c.name;
        EXPECT_EQ(counts.back(), c.list.Graphs.size()) << c.name << ": the newest stays";
        // A quarter of the budget is left beyond the newest state.
        if (counts.size() > 2) EXPECT_LE(kept.Bytes(), std::max(c.budget, layer + c.budget / 4));
        const bool gaps = counts.back() - counts.front() + 1 > counts.size();
        EXPECT_EQ(gaps, c.merged) << c.name;
        ExpectRestored(kept, c.list, c.name);
        // The state besides the newest that the next undo needs is the one below it.
        if (c.least == 2) EXPECT_EQ(counts.front(), c.list.Graphs.size() - 1) << c.name;
    }
}

TEST(PictureCheckpoints, FollowedListKeepsItsOwnStatesOnly) {
    const TDisplayList list = Lesson(24);
    TPictureCheckpoints kept(qint64{64} << 20);
    const auto keepAll = [&](const TDisplayList& l) {
        kept.Follow(l, kSize, 1);
        for (std::size_t count = 4; count <= l.Graphs.size(); count += 4)
            kept.Keep(count, LayerOf(l, count));
    };
    keepAll(list);
    ASSERT_EQ(kept.Counts(), (std::vector<std::size_t>{4, 8, 12, 16, 20, 24}));

    // Fewer graphs, with letters given: the states beyond them stay for their return.
    TDisplayList fewer = list;
    fewer.Graphs.resize(10);
    fewer.Graphs[3].Letter = QStringLiteral("a)");
    kept.Follow(fewer, kSize, 1);
    EXPECT_EQ(kept.Nearest(10), 8u);
    EXPECT_EQ(kept.Counts().size(), 6u);
    kept.Follow(list, kSize, 1);
    ExpectRestored(kept, list, "back to the whole list");

    // A state is taken only beyond the newest, and only of the followed graphs.
    kept.Keep(22, LayerOf(list, 22));
    kept.Keep(25, LayerOf(list, 24));
    EXPECT_EQ(kept.Counts(), (std::vector<std::size_t>{4, 8, 12, 16, 20, 24}));

    // Another graph after the 13th: the states up to 12 stay and still restore exactly.
    TDisplayList other = list;
    other.Graphs[13].Color = clGreen;
    kept.Follow(other, kSize, 1);
    EXPECT_EQ(kept.Counts(), (std::vector<std::size_t>{4, 8, 12}));
    ExpectRestored(kept, other, "another graph");
    keepAll(other);
    ExpectRestored(kept, other, "the other list kept");

    // Another dash is another line.
    TDisplayList dashed = other;
    dashed.Graphs[5].Dash = TDashPattern{{6, 3}, 2};
    kept.Follow(dashed, kSize, 1);
    EXPECT_EQ(kept.Counts(), (std::vector<std::size_t>{4}));

    // Other ranges, size or ratio: none stays.
    const std::pair<const char*, std::function<void()>> frames[] = {
        {"ranges",
         [&] {
             TDisplayList l = dashed;
             l.Ranges.XEnd = 6;
             kept.Follow(l, kSize, 1);
         }},
        {"size", [&] { kept.Follow(dashed, QSize(403, 432), 1); }},
        {"ratio", [&] { kept.Follow(dashed, kSize, 2); }},
    };
    for (const auto& [what, follow] : frames) {
        kept.Follow(dashed, kSize, 1);
        kept.Keep(8, LayerOf(dashed, 8));
        ASSERT_FALSE(kept.Counts().empty()) << what;
        follow();
        EXPECT_TRUE(kept.Counts().empty()) << what;
        EXPECT_EQ(kept.Bytes(), 0) << what;
    }
}

} // namespace
