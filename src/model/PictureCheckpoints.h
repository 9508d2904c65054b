// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Kept states of a picture's graph layer: the frame with the first graphs of its display list,
// before the texts and the letters. A picture of the same frame with fewer graphs (a drawing
// taken back), or with them again, starts from the nearest state at or below the graphs it
// shows and draws only the graphs from there on, instead of drawing them all again.
//
// The newest state is kept whole; each older one as the pixels in which it differs from the
// next (pieces of kPiece pixels of a row), so that a state costs about what the graphs between
// it and the next one cover. The states belong to one list (the followed one) on one frame:
// a list whose first graphs are theirs keeps them, any other drops those that are not its own.
// Their memory stays within a budget: states are merged into the ones below them or the oldest
// dropped, whichever frees the most memory for the least drawing it adds to an undo (a few
// graphs back counting for more than many), so that they lie evenly where undos need them; the
// newest state and one more are always kept, and where the newest takes most of the budget
// (a large picture), the older ones still have a quarter of it beyond.
//
// The images are 32 bits a pixel (RGB32), all of one size.

#include "model/Frame.h"
#include "model/Session.h"

#include <QImage>
#include <QSize>
#include <cstddef>
#include <vector>

// Two graphs draw the same line: everything but their letters is alike.
bool SameLine(const TPictureGraph& a, const TPictureGraph& b);

class TPictureCheckpoints {
public:
    // While many graphs are drawn in a row, a state is due every kSpacing graphs among the
    // last kAlongTheWay * kSpacing, fewer where the budget holds fewer whole images (an undo
    // goes back from the last graph; each state costs a look at every pixel).
    static constexpr std::size_t kSpacing = 8, kAlongTheWay = 8;
    // A state is worth restoring instead of drawing on when it skips at least this many graphs.
    static constexpr std::size_t kSkip = 4;

    // `budget`: the bytes all kept states may take together (see above).
    explicit TPictureCheckpoints(qint64 budget) : budget_(budget) {}

    // The bytes all kept states may take together (the oldest are thinned at once).
    void SetBudget(qint64 bytes);
    // Drops every state (and the followed list).
    void Clear();
    // The states from here on belong to `list` on a picture of `size` (picture pixels) at the
    // device pixel ratio `ratio`. Those of other ranges, size or ratio, and those whose graphs
    // are not the first graphs of `list` (letters aside) are dropped. A list that is the first
    // part of the followed one keeps the states beyond it: its graphs may come back.
    void Follow(const TDisplayList& list, QSize size, qreal ratio);

    // The graphs of the kept state with the most graphs, at most `count`; 0 when there is none.
    std::size_t Nearest(std::size_t count) const;
    // The graphs of the newest state; 0 when there is none.
    std::size_t Newest() const { return counts_.empty() ? 0 : counts_.back(); }
    // `image` becomes the state Nearest(count) (into its own pixels when it has the states'
    // size and format); false, and `image` as it was, when there is none.
    bool Restore(std::size_t count, QImage& image) const;
    // While `total` graphs are drawn in a row, a state after `count` of them is due (see
    // kSpacing).
    bool Due(std::size_t count, std::size_t total) const;
    // Keeps `image` as the state after the first `count` graphs of the followed list; taken only
    // beyond the newest state (an image of another size or format replaces all states).
    void Keep(std::size_t count, const QImage& image);

    // The bytes the states take, and their graphs (for tests and figures).
    qint64 Bytes() const;
    std::vector<std::size_t> Counts() const { return counts_; }

private:
    static constexpr int kPiece = 8;
    // The older of two states where it differs from the newer: the pieces (row * pieces a row
    // + column / kPiece, ascending) and their pixels, kPiece for each.
    struct TDifference {
        std::vector<quint32> pieces;
        std::vector<quint32> pixels;
        qint64 Bytes() const;
    };
    TDifference Difference(const QImage& older, const QImage& newer) const;
    void Apply(const TDifference& d, QImage& image) const;
    // What `older` (the earlier state against the middle one) and `newer` (the middle one
    // against the later one) give together: the earlier state against the later one.
    static TDifference Merged(const TDifference& older, const TDifference& newer);
    // The pieces two differences both hold.
    static std::size_t Common(const TDifference& a, const TDifference& b);
    // The budget for all states (a large newest one raises it).
    qint64 Budget() const;
    // Drops the states beyond `count` graphs.
    void DropAbove(std::size_t count);
    // Within the budget again, keeping the newest state and at least one more.
    void Thin();

    qint64 budget_;
    // What the states are of.
    TRanges ranges_;
    QSize size_;
    qreal ratio_ = 0;
    std::vector<TPictureGraph> graphs_;
    // The graphs of each state, ascending; newest_ is the last one's image, differences_[i]
    // the state counts_[i] against counts_[i + 1].
    std::vector<std::size_t> counts_;
    std::vector<TDifference> differences_;
    // commons_[i]: the pieces differences_[i - 1] and differences_[i] both hold, kUnknown until
    // counted (and for the first).
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::vector<std::size_t> commons_;
    QImage newest_;
};
