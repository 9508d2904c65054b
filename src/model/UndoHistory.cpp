// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/UndoHistory.h"

#include "model/StepCaptions.h"

#include <QTimer>
#include <QUndoCommand>

// Turns changes of the session model into commands on a Qt undo stack and plays them back. Changes
// set pending_ and lead to Commit, which compares the session with last_, the state the stack
// stands at, and pushes the difference. A command's undo and redo apply that difference to a copy
// of last_ and pass the result to Show, which updates windows and model and sets last_ again.
// While restoring_ is set, the change and step signals this causes record nothing. Undo, redo and
// the questions about them run Flush first, so waiting changes count as a step.
class TUndoHistory::TCommand : public QUndoCommand {
public:
    TCommand(TUndoHistory& history, TSessionDelta delta, QStringList viewBefore,
             QStringList viewAfter, const QString& caption, TStepKind kind)
        : QUndoCommand(caption), history_(history), delta_(std::move(delta)),
          viewBefore_(std::move(viewBefore)), viewAfter_(std::move(viewAfter)), kind_(kind) {}

    // QUndoStack tries mergeWith only on commands with equal ids other than -1, so typing in f
    // does not merge with typing in h, and Other steps stay separate.
    int id() const override {
        switch (kind_) {
        case TStepKind::TypeF: return 1;
        case TStepKind::TypeH: return 2;
        case TStepKind::Amount: return 3;
        case TStepKind::Other: break;
        }
        return -1;
    }
    // The stack offers a newly pushed command to the one below it and deletes `other` when this
    // returns true, so what is needed is copied here. viewBefore_ stays that of the first step:
    // amounts 1 to 2 and 2 to 3 become one step from 1 to 3.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TCommand*>(other);
        if (sealed_ || !delta_.OnlySmallParts() || !next->delta_.OnlySmallParts()) return false;
        delta_.Absorb(next->delta_);
        viewAfter_ = next->viewAfter_;
        setText(next->text());
        // Typed back to what it was: no step is left.
        setObsolete(delta_.Empty() && viewBefore_ == viewAfter_);
        return true;
    }
    void undo() override {
        TSession s = history_.last_;
        delta_.Undo(s);
        history_.Show(s, viewBefore_);
    }
    void redo() override {
        // Pushed: the session holds the step already.
        if (!done_) {
            done_ = true;
            return;
        }
        TSession s = history_.last_;
        delta_.Redo(s);
        history_.Show(s, viewAfter_);
    }
    // Typing or moving the amount: what comes next is a step of its own.
    void Seal() { sealed_ = true; }
    // The windows show `view` after this step (g built after it, without a step of its own).
    void KeepView(const QStringList& view) { viewAfter_ = view; }
    std::size_t Bytes() const { return delta_.Bytes() + sizeof(*this) + 2 * std::size_t(text().size()); }

private:
    TUndoHistory& history_;
    TSessionDelta delta_;
    QStringList viewBefore_, viewAfter_;
    TStepKind kind_;
    bool sealed_ = false;
    bool done_ = false;
};

TUndoHistory::TUndoHistory(TSessionModel& model, QObject* parent)
    : QObject(parent), model_(model), last_(model.Session()) {
    // Qt accepts a limit only while the stack is empty, so it is set before anything is pushed.
    stack_.setUndoLimit(kMaxSteps);
    connect(&model_, &TSessionModel::Changed, this, [this] {
        // Once pending_ is set, later changes join the same step and must not overwrite
        // viewBefore_.
        if (restoring_ || pending_) return;
        pending_ = true;
        if (model_.InStep()) return;
        viewBefore_ = View();
        // One event's changes outside a step are one step.
        QTimer::singleShot(0, this, [this] { Flush(); });
    });
    connect(&model_, &TSessionModel::StepBegun, this, [this] {
        if (restoring_) return;
        // Changes from before the step get their own command first, or they would end up in this
        // one.
        Flush();
        viewBefore_ = View();
    });
    connect(&model_, &TSessionModel::StepEnded, this,
            [this](const QString& caption, TStepKind kind) {
                if (!restoring_) Commit(caption, kind);
            });
    connect(&model_, &TSessionModel::TypingEnded, this, [this] {
        Flush();
        // Without the seal the next typing in the same field would merge into this step.
        if (TCommand* top = Top()) top->Seal();
        // g built for the typed term belongs to the typing.
        KeepView();
    });
    connect(&model_, &TSessionModel::StepsForgotten, this, [this] { Forget(); });
    connect(&model_, &TSessionModel::Saved, this, [this] {
        // Waiting changes belong to what was saved; pushed after setClean they would mark the
        // session as changed.
        Flush();
        stack_.setClean();
    });
}

TUndoHistory::~TUndoHistory() {
    // The stack announces its clearing while it goes: nobody asks this history any more.
    disconnect(&stack_, nullptr, nullptr, nullptr);
}

void TUndoHistory::Flush() {
    if (!pending_ || model_.InStep()) return;
    Commit(StepCaptionOf(last_, model_.Session()), TStepKind::Other);
}

void TUndoHistory::Commit(const QString& caption, TStepKind kind) {
    // Cleared before the push, whose signals may lead back into Flush.
    pending_ = false;
    const TSession& now = model_.Session();
    if (now == last_) {
        // Nothing of the session changed, but g may have been built anew.
        KeepView();
        return;
    }
    TSessionDelta delta = TSessionDelta::Between(last_, now);
    last_ = now;
    stack_.push(new TCommand(*this, std::move(delta), viewBefore_, View(), caption, kind));
}

TUndoHistory::TCommand* TUndoHistory::Top() {
    // With 3 commands and one undone the index is 2 and the count 3: the result is null, because
    // an undone step lies above the last one done.
    if (stack_.index() == 0 || stack_.index() != stack_.count()) return nullptr;
    return const_cast<TCommand*>(dynamic_cast<const TCommand*>(stack_.command(stack_.index() - 1)));
}

void TUndoHistory::KeepView() {
    if (TCommand* top = Top()) top->KeepView(View());
}

void TUndoHistory::Show(const TSession& session, const QStringList& view) {
    restoring_ = true;
    if (ShowSession) ShowSession(session);
    model_.Restore(session);
    if (ShowView && !view.isEmpty()) ShowView(view);
    restoring_ = false;
    pending_ = false;
    last_ = model_.Session();
}

void TUndoHistory::Forget() {
    // A Flush still queued by the timer then finds nothing to do.
    pending_ = false;
    stack_.clear();
    last_ = model_.Session();
}

bool TUndoHistory::CanUndo() {
    Flush();
    return stack_.canUndo();
}

bool TUndoHistory::CanRedo() {
    // Pushing a waiting change drops the undone steps, so this must come before asking.
    Flush();
    return stack_.canRedo();
}

QString TUndoHistory::UndoCaption() {
    Flush();
    return stack_.undoText();
}

QString TUndoHistory::RedoCaption() {
    Flush();
    return stack_.redoText();
}

void TUndoHistory::Undo() {
    Flush();
    if (model_.InStep()) return;
    stack_.undo();

}

void TUndoHistory::Redo() {
    Flush();
    if (model_.InStep()) return;
    stack_.redo();
}

std::size_t TUndoHistory::Bytes() const {
    std::size_t n = 0;
    for (int i = 0; i < stack_.count(); ++i)
        if (const auto* c = dynamic_cast<const TCommand*>(stack_.command(i))) n += c->Bytes();
    return n;
}

QString StepCaptionOf(const TSession& before, const TSession& after) {
    if (before.F != after.F) return TermStepCaption(u'f', after.F);
    if (before.H != after.H) return TermStepCaption(u'h', after.H);
    if (before.Change != after.Change) return ChooseChangeCaption(after.Change);
    if (before.Position != after.Position || before.Amount != after.Amount)
        return AmountStepCaption(after.Amount);
    if (before.ShownGroups != after.ShownGroups) return LevelsCaption();
    // The ranges are part of the picture, so they are compared first to get the more exact
    // caption.
    if (!(before.Picture.Ranges == after.Picture.Ranges)) return RangesCaption();
    if (before.Log != after.Log) return LogCaption();
    if (!(before.Picture == after.Picture)) return PictureCaption();
    return ChangeCaption();
}
