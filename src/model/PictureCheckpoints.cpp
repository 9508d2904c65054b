// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureCheckpoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool Fits(const QImage& image) {
    return !image.isNull() && image.depth() == 32;
}

} // namespace

bool SameLine(const TPictureGraph& a, const TPictureGraph& b) {
    return a.Term == b.Term && a.Color == b.Color && a.Mode == b.Mode && a.Width == b.Width &&
           a.Dash == b.Dash;
}

qint64 TPictureCheckpoints::TDifference::Bytes() const {
    return static_cast<qint64>((pieces.capacity() + pixels.capacity()) * sizeof(quint32));
}

void TPictureCheckpoints::SetBudget(qint64 bytes) {
    budget_ = bytes;
    Thin();
}

void TPictureCheckpoints::Clear() {
    graphs_.clear();
    counts_.clear();
    differences_.clear();
    commons_.clear();
    newest_ = QImage();
    size_ = QSize();
    ratio_ = 0;
}

void TPictureCheckpoints::Follow(const TDisplayList& list, QSize size, qreal ratio) {
    if (!(list.Ranges == ranges_) || size != size_ || ratio != ratio_) {
        Clear();
        ranges_ = list.Ranges;
        size_ = size;
        ratio_ = ratio;
        graphs_ = list.Graphs;
        return;
    }
    const auto ends = std::mismatch(graphs_.begin(), graphs_.end(), list.Graphs.begin(),
                                    list.Graphs.end(), SameLine);
    const auto common = static_cast<std::size_t>(ends.first - graphs_.begin());
    // The list is the first part of the followed one (or all of it).
    if (common == list.Graphs.size()) return;
    DropAbove(common);
    graphs_ = list.Graphs;
}

std::size_t TPictureCheckpoints::Nearest(std::size_t count) const {
    const auto above = std::upper_bound(counts_.begin(), counts_.end(), count);
    return above == counts_.begin() ? 0 : *(above - 1);
}

bool TPictureCheckpoints::Restore(std::size_t count, QImage& image) const {
    const auto above = std::upper_bound(counts_.begin(), counts_.end(), count);
    if (above == counts_.begin()) return false;
    const auto index = static_cast<std::size_t>(above - counts_.begin()) - 1;
    if (image.size() == newest_.size() && image.format() == newest_.format()) {
        const auto row = static_cast<std::size_t>(newest_.width()) * 4;
        for (int y = 0; y < newest_.height(); ++y)
            std::memcpy(image.scanLine(y), newest_.constScanLine(y), row);
        image.setDevicePixelRatio(newest_.devicePixelRatio());
    } else {
        image = newest_.copy();
    }
    for (std::size_t i = differences_.size(); i > index; --i)
        Apply(differences_[i - 1], image);
    return true;
}

qint64 TPictureCheckpoints::Budget() const {
    // A newest state that takes most of the budget leaves a quarter of it to the older ones.
    return std::max(budget_, newest_.sizeInBytes() + budget_ / 4);
}

bool TPictureCheckpoints::Due(std::size_t count, std::size_t total) const {
    // Each state costs a copy and a look at every pixel: along the way only as many as the
    // budget holds whole images of (a large picture at the screen's resolution: one or two).
    const qint64 image = qint64(std::ceil(size_.width() * ratio_)) *
                         qint64(std::ceil(size_.height() * ratio_)) * 4;
    const auto along = static_cast<std::size_t>(
        std::clamp<qint64>(image > 0 ? budget_ / image : qint64(kAlongTheWay), 1,
                           qint64(kAlongTheWay)));
    return count >= Newest() + kSpacing && count + kSpacing * along > total;
}

void TPictureCheckpoints::Keep(std::size_t count, const QImage& image) {
    if (count == 0 || count > graphs_.size() || !Fits(image)) return;
    if (!counts_.empty() && (image.size() != newest_.size() || image.format() != newest_.format()))
        DropAbove(0);
    if (counts_.empty()) {
        newest_ = image.copy();
        counts_.push_back(count);
        Thin();
        return;
    }
    if (count <= counts_.back()) return;
    TDifference d = Difference(newest_, image);
    // The newest image takes the new state's pixels where they differ.
    const int perRow = (newest_.width() + kPiece - 1) / kPiece;
    for (const quint32 piece : d.pieces) {
        const int y = static_cast<int>(piece) / perRow,
                  x = static_cast<int>(piece) % perRow * kPiece;
        const int n = std::min(kPiece, newest_.width() - x);
        std::memcpy(newest_.scanLine(y) + x * 4, image.constScanLine(y) + x * 4,
                    static_cast<std::size_t>(n) * 4);
    }
    differences_.push_back(std::move(d));
    commons_.push_back(kUnknown);
    counts_.push_back(count);
    Thin();
}

qint64 TPictureCheckpoints::Bytes() const {
    qint64 bytes = newest_.sizeInBytes();
    for (const TDifference& d : differences_)
        bytes += d.Bytes();
    return bytes;
}

TPictureCheckpoints::TDifference TPictureCheckpoints::Difference(const QImage& older,
                                                                 const QImage& newer) const {
    TDifference d;
    const int width = older.width(), perRow = (width + kPiece - 1) / kPiece, whole = width / kPiece;
    const auto row = static_cast<std::size_t>(width) * 4;
    const auto take = [&](const quint32* from, int piece, int n) {
        d.pieces.push_back(static_cast<quint32>(piece));
        d.pixels.insert(d.pixels.end(), from, from + n);
        d.pixels.resize(d.pixels.size() + static_cast<std::size_t>(kPiece - n));
    };
    for (int y = 0; y < older.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(older.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(newer.constScanLine(y));
        if (std::memcmp(a, b, row) == 0) continue;
        // Whole pieces compared at once (a call to memcmp for each would cost more).
        for (int p = 0; p < whole; ++p) {
            const quint32* pa = a + p * kPiece;
            const quint32* pb = b + p * kPiece;
            quint32 differs = 0;
            for (int k = 0; k < kPiece; ++k)
                differs |= pa[k] ^ pb[k];
            if (differs != 0) take(pa, y * perRow + p, kPiece);
        }
        if (whole < perRow) {
            const int x = whole * kPiece;
            if (std::memcmp(a + x, b + x, static_cast<std::size_t>(width - x) * 4) != 0)
                take(a + x, y * perRow + whole, width - x);
        }
    }
    d.pieces.shrink_to_fit();
    d.pixels.shrink_to_fit();
    return d;
}

void TPictureCheckpoints::Apply(const TDifference& d, QImage& image) const {
    const int width = image.width(), perRow = (width + kPiece - 1) / kPiece;
    for (std::size_t i = 0; i < d.pieces.size(); ++i) {
        const int y = static_cast<int>(d.pieces[i]) / perRow;
        const int x = static_cast<int>(d.pieces[i]) % perRow * kPiece;
        const int n = std::min(kPiece, width - x);
        std::memcpy(image.scanLine(y) + x * 4, &d.pixels[i * kPiece],
                    static_cast<std::size_t>(n) * 4);
    }
}

TPictureCheckpoints::TDifference TPictureCheckpoints::Merged(const TDifference& older,
                                                             const TDifference& newer) {
    TDifference d;
    d.pieces.reserve(std::max(older.pieces.size(), newer.pieces.size()));
    d.pixels.reserve(d.pieces.capacity() * kPiece);
    std::size_t i = 0, j = 0;
    const auto take = [&](const TDifference& from, std::size_t k) {
        d.pieces.push_back(from.pieces[k]);
        d.pixels.insert(d.pixels.end(),
                        from.pixels.begin() + static_cast<std::ptrdiff_t>(k * kPiece),
                        from.pixels.begin() + static_cast<std::ptrdiff_t>((k + 1) * kPiece));
    };
    // Where the earlier state differs from the middle one it has its own pixels; elsewhere it
    // is the middle one.
    while (i < older.pieces.size() || j < newer.pieces.size()) {
        if (j == newer.pieces.size() ||
            (i < older.pieces.size() && older.pieces[i] <= newer.pieces[j])) {
            if (j < newer.pieces.size() && older.pieces[i] == newer.pieces[j]) ++j;
            take(older, i++);
        } else {
            take(newer, j++);
        }
    }
    d.pieces.shrink_to_fit();
    d.pixels.shrink_to_fit();
    return d;
}

void TPictureCheckpoints::DropAbove(std::size_t count) {
    while (!counts_.empty() && counts_.back() > count) {
        counts_.pop_back();
        if (counts_.empty()) {
            newest_ = QImage();
        } else {
            // The next older state becomes the newest one.
            Apply(differences_.back(), newest_);
            differences_.pop_back();
            commons_.pop_back();
        }
    }
}

std::size_t TPictureCheckpoints::Common(const TDifference& a, const TDifference& b) {
    std::size_t common = 0;
    for (std::size_t i = 0, j = 0; i < a.pieces.size() && j < b.pieces.size();) {
        if (a.pieces[i] < b.pieces[j]) {
            ++i;
        } else if (b.pieces[j] < a.pieces[i]) {
            ++j;
        } else {
            ++common, ++i, ++j;
        }
    }
    return common;
}

void TPictureCheckpoints::Thin() {
    const qint64 budget = Budget();
    while (counts_.size() > 2 && Bytes() > budget) {
        // Where no more than one state besides the newest fits, it is the one the next undo
        // needs: the one below the newest.
        std::size_t drop = 0;
        if (counts_.size() > 3) {
            // Else the state whose going frees the most memory for the least drawing it adds:
            // the graphs to draw more for each list that it served, weighted by how far the
            // list lies below the newest state (an undo goes back a few graphs far more often
            // than many).
            const double newest = static_cast<double>(counts_.back());
            const auto weight = [&](std::size_t a, std::size_t b) {
                return std::log((newest - static_cast<double>(a) + 1) /
                                (newest - static_cast<double>(b) + 1));
            };
            double best = -1;
            for (std::size_t i = 0; i + 1 < counts_.size(); ++i) {
                const std::size_t below = i == 0 ? 0 : counts_[i - 1];
                const double added =
                    static_cast<double>(counts_[i] - below) * weight(counts_[i], counts_[i + 1]);
                double freed = static_cast<double>(differences_[0].Bytes());
                if (i > 0) {
                    // Merged into the state below, the pieces both differences hold are kept
                    // once; two that hardly overlap free too little for the state they cost.
                    if (commons_[i] == kUnknown)
                        commons_[i] = Common(differences_[i - 1], differences_[i]);
                    const std::size_t fewer =
                        std::min(differences_[i - 1].pieces.size(), differences_[i].pieces.size());
                    if (commons_[i] * 4 < fewer) continue;
                    freed = static_cast<double>(commons_[i] * (kPiece + 1) * sizeof(quint32));
                }
                if (const double score = freed / std::max(added, 1e-9); score > best)
                    best = score, drop = i;
            }
        }
        if (drop == 0) {
            differences_.erase(differences_.begin());
            commons_.erase(commons_.begin());
        } else {
            differences_[drop - 1] = Merged(differences_[drop - 1], differences_[drop]);
            differences_.erase(differences_.begin() + static_cast<std::ptrdiff_t>(drop));
            commons_.erase(commons_.begin() + static_cast<std::ptrdiff_t>(drop));
            // The merged difference meets its neighbours anew.
            commons_[drop - 1] = kUnknown;
            if (drop < commons_.size()) commons_[drop] = kUnknown;
        }
        if (!commons_.empty()) commons_[0] = kUnknown; // the oldest has none below
        counts_.erase(counts_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
}
