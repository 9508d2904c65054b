// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SessionDelta.h"

// Keeps a step as the small values of both sides plus, for each list, the end that was replaced.
// Between compares the two sessions; Undo and Redo then write one side's small values back whole
// and exchange the list ends behind the shared start. A session given to Undo must therefore hold
// the state after the step, and one given to Redo the state before it.
TSessionDelta::TSmall TSessionDelta::TSmall::Of(const TSession& s) {
    return {s.F,           s.H,         s.Change,          s.Position,     s.Amount,
            s.ShownGroups, s.LogLetter, s.GraphColorIndex, s.Picture.Ranges};
}

void TSessionDelta::TSmall::Into(TSession& s) const {
    s.F = F;
    s.H = H;
    s.Change = Change;
    s.Position = Position;
    s.Amount = Amount;
    s.ShownGroups = ShownGroups;
    s.LogLetter = LogLetter;
    s.GraphColorIndex = GraphColorIndex;
    s.Picture.Ranges = Ranges;
}

TSessionDelta TSessionDelta::Between(const TSession& before, const TSession& after) {
    TSessionDelta d;
    d.before_ = TSmall::Of(before);
    d.after_ = TSmall::Of(after);
    if (!(before.Way == after.Way)) d.way_.emplace(before.Way, after.Way);
    // One entry appended to a log of three gives Keep 3, an empty Before and an After of one
    // entry.
    d.log_ = TListTail<QStringList>::Between(before.Log, after.Log);
    d.graphs_ = TListTail<std::vector<TPictureGraph>>::Between(before.Picture.Graphs,
                                                               after.Picture.Graphs);
    d.texts_ =
        TListTail<std::vector<TPictureText>>::Between(before.Picture.Texts, after.Picture.Texts);
    return d;
}

bool TSessionDelta::OnlySmallParts() const {
    return log_.Unchanged() && graphs_.Unchanged() && texts_.Unchanged();
}

bool TSessionDelta::Empty() const {
    return before_ == after_ && !way_ && OnlySmallParts();
}

void TSessionDelta::Undo(TSession& session) const {
    before_.Into(session);
    if (way_) session.Way = way_->first;
    log_.Undo(session.Log);
    graphs_.Undo(session.Picture.Graphs);
    texts_.Undo(session.Picture.Texts);
}

void TSessionDelta::Redo(TSession& session) const {
    after_.Into(session);
    if (way_) session.Way = way_->second;
    log_.Redo(session.Log);
    graphs_.Redo(session.Picture.Graphs);
    texts_.Redo(session.Picture.Texts);
}

// before_ stays and after_ is taken from `next`: position 10 to 20, then 20 to 30, becomes 10 to
// 30. The lists are not merged.
void TSessionDelta::Absorb(const TSessionDelta& next) {
    after_ = next.after_;
    if (next.way_) {
        if (way_)
            way_->second = next.way_->second;
        else
            way_ = next.way_;
    }
    // A way that came back to its start counts as unchanged, so Empty() can hold again.
    if (way_ && way_->first == way_->second) way_.reset();
}

std::size_t TSessionDelta::Bytes() const {
    // QString stores UTF-16, hence two bytes for each unit of capacity.
    auto text = [](const QString& s) { return sizeof(QString) + 2 * std::size_t(s.capacity()); };
    std::size_t n = sizeof(*this);
    for (const TSmall* s : {&before_, &after_})
        n += text(s->F) + text(s->H);
    if (way_) n += 2 * sizeof(TChangeWay) + 64 * (way_->first.Steps().size() + way_->second.Steps().size());
    for (const QStringList* l : {&log_.Before, &log_.After})
        for (const QString& e : *l)
            n += text(e);
    for (const auto* l : {&graphs_.Before, &graphs_.After})
        for (const TPictureGraph& g : *l)
            n += sizeof(g) + text(g.Term) + text(g.Letter);
    for (const auto* l : {&texts_.Before, &texts_.After})
        for (const TPictureText& t : *l)
            n += sizeof(t) + text(t.Text);
    return n;
}
