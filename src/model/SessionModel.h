// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's session as the windows and features share it: it owns the TSession, is its
// only writer, and announces every change. Windows and features change it through the
// setters and follow it through the signals; the title's "*" and the recovery file follow
// ModifiedChanged and Changed. Reading goes through Session().

#include "model/Session.h"

#include <QObject>
#include <QString>
#include <optional>

// What kind of step of the pupil's a change belongs to: typing in f or h and moving the amount
// come in many small changes that together make one step.
enum class TStepKind { Other, TypeF, TypeH, Amount };

class TSessionModel : public QObject {
    Q_OBJECT
public:
    explicit TSessionModel(QObject* parent = nullptr);

    const TSession& Session() const { return session_; }

    // ---- What the pupil changes ----
    void SetF(const QString& f);
    void SetH(const QString& h);
    // A selection of the palette: announced also when it selects the same change again.
    void SetChange(TChangeKind change);
    // The scroll bar's position and the amount the change uses.
    void SetAmount(int position, float amount);
    void SetShownGroups(std::uint8_t groups);
    // The log (see TSession); SetLog takes the entries as they are, the letter stays.
    QString AppendLogEntry(const QString& term);
    bool UndoLastLogEntry();
    void ClearLog();
    void RemoveLogEntries(const std::vector<int>& indexes);
    void SetLog(const QStringList& entries);
    void SetLogLetter(unsigned char letter);
    // The colour cycle of new functions, in the colours of the palette's view.
    TColor NextGraphColor();
    void SetGraphColorIndex(int index);
    // The picture's display list.
    void ClearPicture(const TRanges& ranges);
    void AddGraph(const TPictureGraph& graph);
    void AddText(const TPictureText& text);
    // The letter at the edge of the graph drawn last (nothing without a graph).
    void SetLastGraphLetter(const QString& letter);
    // The whole display list at once, announced once (a picture shown again).
    void SetPicture(const TDisplayList& list);
    // The view the graphs' looks come from ("Farben für Farbenschwache"): a setting of the
    // program, not part of the session, so it stays through Reset and Load.
    TGraphPalette Palette() const { return palette_; }
    void SetPalette(TGraphPalette palette);
    TGraphLook Look(TGraphRole role) const { return GraphLook(palette_, role); }
    // The way of the changes (f typed anew starts a new one, see SetF).
    void SetWay(const TChangeWay& way);
    // "Änderung übernehmen": the selected change with its amount (or h) becomes the way's
    // next step, `newF` being the g it gave; a way that f no longer follows starts from f
    // first. Call before f takes `newF`. A g that the way would not build starts a new way
    // from it.
    void AppendWayStep(const QString& newF);
    // Takes the way's last step back; the term f goes back to (none without a step). f itself
    // is the caller's to set.
    std::optional<QString> UndoWayStep();
    // Everything back to the start values (the saved state too).
    void Reset();
    // A session read from a file or a recovery file: every part is announced, then Loaded.
    // The windows show it; it is not yet marked saved.
    void Load(const TSession& session);

    // ---- Steps: what one action of the pupil's changed, to be taken back as one ----
    // While a TStep lives, every change belongs to one step with its caption ("Graph von f
    // zeichnen"); steps inside a step belong to the outer one. Changes outside any step are
    // one step per event.
    class TStep {
    public:
        TStep(TSessionModel& model, const QString& caption, TStepKind kind = TStepKind::Other);
        ~TStep();
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        TSessionModel& model_;
    };
    bool InStep() const { return stepDepth_ > 0; }
    // A term field was left (or its term took effect otherwise): what is typed next is a new
    // step.
    void EndTyping();
    // A session was opened or restored: nothing before it can be taken back.
    void ForgetSteps();
    // The session as `session` holds it, exactly, without a step of its own (taking a step back
    // or doing it again); only the parts that differ are announced.
    void Restore(const TSession& session);

    // ---- Saved or not ----
    // The session as it stands counts as saved; `unsaved`: it stays unsaved whatever it
    // holds until it is saved (a restored session).
    void MarkSaved(bool unsaved = false);
    // The session differs from what was marked saved (or was restored unsaved).
    bool Modified() const { return modified_; }

signals:
    void TermsChanged();
    void ChangeChanged();
    void AmountChanged();
    void LevelsChanged();
    void LogChanged();
    void PictureChanged();
    void ColorCycleChanged();
    void PaletteChanged();
    void WayChanged();
    // A whole session was loaded (after the signals of its parts).
    void Loaded();
    // Any change of the session's content.
    void Changed();
    void ModifiedChanged(bool modified);
    // The steps (see TStep): one begins, one ended with its caption, typing ended, the steps
    // so far are forgotten, the session was marked saved.
    void StepBegun();
    void StepEnded(const QString& caption, TStepKind kind);
    void TypingEnded();
    void StepsForgotten();
    void Saved();

private:
    // After every change: Changed, and ModifiedChanged when that flips.
    void Touched();

    TSession session_;
    TSession saved_;
    bool unsaved_ = false;
    bool modified_ = false;
    bool loading_ = false;
    int stepDepth_ = 0;
    QString stepCaption_;
    TStepKind stepKind_ = TStepKind::Other;
    TGraphPalette palette_ = TGraphPalette::Normal;
};
