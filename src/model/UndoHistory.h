// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of the pupil's that can be taken back and done again: one undo stack for the
// session. It follows the session model: every step (TSessionModel::TStep, or one event's
// changes outside a step) becomes a command that keeps what the step changed. Typing in f or
// h is one step until the field is left; consecutive moves of the amount are one step. Opening
// a session forgets the steps. Taking a step back shows the session before it through
// ShowSession (the windows), then the model takes it exactly.

#include "model/SessionDelta.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

class TUndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 500;

    explicit TUndoHistory(TSessionModel& model, QObject* parent = nullptr);
    ~TUndoHistory() override;

    // The windows show `session` (the model then takes it exactly); empty: only the model.
    std::function<void(const TSession&)> ShowSession;
    // What the windows show beyond the session (g as it was built last), kept with each step
    // and shown again after ShowSession; empty: nothing.
    std::function<QStringList()> ViewOf;
    std::function<void(const QStringList&)> ShowView;

    QUndoStack& Stack() { return stack_; }
    bool CanUndo();
    bool CanRedo();
    // What the next undo or redo takes back or does again ("Graph von f zeichnen").
    QString UndoCaption();
    QString RedoCaption();
    void Undo();
    void Redo();
    // The changes not yet in a step become one now (they would at the end of the event).
    void Flush();
    // The memory the kept steps take, roughly.
    std::size_t Bytes() const;
    // A step is being taken back or done again.
    bool Restoring() const { return restoring_; }

private:
    class TCommand;
    void Commit(const QString& caption, TStepKind kind);
    void Show(const TSession& session, const QStringList& view);
    QStringList View() const { return ViewOf ? ViewOf() : QStringList(); }
    void Forget();
    // The step on top when it was the last one done; null otherwise.
    TCommand* Top();
    // The windows' view now belongs to the step on top.
    void KeepView();

    TSessionModel& model_;
    QUndoStack stack_;
    TSession last_; // the session as the stack shows it
    QStringList viewBefore_; // what the windows showed before the pending changes
    bool pending_ = false;
    bool restoring_ = false;
};

// The caption of changes that no step named.
QString StepCaptionOf(const TSession& before, const TSession& after);
