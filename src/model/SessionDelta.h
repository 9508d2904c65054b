// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one step of the pupil's changed in the session, small enough to keep hundreds of them:
// the small parts before and after, the way only when it changed, and the lists (log, graphs,
// texts) by the start they share: a drawing keeps one graph and one log entry, not the picture.

#include "model/Session.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The end of a list that a step replaced: the first Keep elements stayed, Before followed them
// before the step, After follows them after it.
template <class List> struct TListTail {
    qsizetype Keep = 0;
    List Before, After;

    static TListTail Between(const List& a, const List& b) {
        TListTail t;
        const auto n = std::min<qsizetype>(qsizetype(a.size()), qsizetype(b.size()));
        while (t.Keep < n && a[t.Keep] == b[t.Keep])
            ++t.Keep;
        t.Before = List(a.begin() + t.Keep, a.end());
        t.After = List(b.begin() + t.Keep, b.end());
        return t;
    }
    bool Unchanged() const { return Before.empty() && After.empty(); }
    // `list` as it was before the step (it holds the state after) or after it again.
    void Undo(List& list) const { Replace(list, Before); }
    void Redo(List& list) const { Replace(list, After); }

private:
    void Replace(List& list, const List& tail) const {
        list.erase(list.begin() + std::min<qsizetype>(Keep, qsizetype(list.size())), list.end());
        for (const auto& element : tail)
            list.push_back(element);
    }
};

class TSessionDelta {
public:
    static TSessionDelta Between(const TSession& before, const TSession& after);

    bool Empty() const;
    // Only the small parts changed (terms, change, amount, levels, letter, colour, ranges, way).
    bool OnlySmallParts() const;
    // `session` holds the state after the step: it gets the state before; and the other way.
    void Undo(TSession& session) const;
    void Redo(TSession& session) const;
    // This step followed by `next`, as one step; both must change only small parts.
    void Absorb(const TSessionDelta& next);
    // The memory the step takes, roughly.
    std::size_t Bytes() const;

private:
    struct TSmall {
        QString F, H;
        TChangeKind Change = TChangeKind::NachOben;
        int Position = 0;
        float Amount = 0;
        std::uint8_t ShownGroups = 0;
        unsigned char LogLetter = 'a';
        int GraphColorIndex = 0;
        TRanges Ranges;

        static TSmall Of(const TSession& s);
        void Into(TSession& s) const;
        bool operator==(const TSmall&) const = default;
    };
    TSmall before_, after_;
    std::optional<std::pair<TChangeWay, TChangeWay>> way_;
    TListTail<QStringList> log_;
    TListTail<std::vector<TPictureGraph>> graphs_;
    TListTail<std::vector<TPictureText>> texts_;
};
