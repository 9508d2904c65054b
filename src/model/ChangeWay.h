// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Weg der Änderungen": the changes taken over one after the other since f was last typed or
// opened, each as the pupil reads it: f₀, then "2. Strecken (in y-Richtung) um 3:  f₂(x) =
// 3 * f₁(x) = 3 * f₀(x-2)" with the step's concrete term and its rule in words. While every
// step shifts, stretches, compresses or mirrors, the whole way is one formula
// g(x) = a * f₀(b * (x - c)) + d; steps with |f|, f(|x|) or a second function keep it nested.
// Two neighbouring steps can swap places, with the verdict whether that gives the same
// function. Plain code without a window; the way keeps itself as JSON for the session file.
//
// The concrete terms are built exactly as the main window builds g (RebuildNewFunctionTexts),
// so after "Änderung übernehmen" the f field holds the last step's Term.

#include "model/Catalogue.h"
#include "model/Frame.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A way holds at most this many steps; a longer one is refused when read.
inline constexpr int kMaxWaySteps = 100;

// One change taken over: the change, its amount (for a change with an amount; else 0) and h's
// term (for a change with two functions; else empty). A change that leaves f as it is
// (IsNeutralChange) is a step that keeps the function.
struct TWayStep {
    TChangeKind Change = TChangeKind::NachOben;
    float Amount = 0;
    QString H;

    bool operator==(const TWayStep&) const = default;
};

// Everything the way shows of one step.
struct TWayStepView {
    int Number = 0;        // 1, 2, ...
    QString Name;          // "f₂"
    QString Description;   // "Strecken (in y-Richtung) um 3", "Summe f + h mit h(x) = sin(x)"
    QString Abstract;      // f_k by the function before: "3 * f₁(x)"
    QString AbstractInF0;  // f_k by f₀ alone, nested as the steps are: "3 * f₀(x-2)"
    QString Line;          // "2. Strecken (in y-Richtung) um 3:  f₂(x) = 3 * f₁(x) = 3 * f₀(x-2)"
    QString Term;          // f_k's concrete term
    QString Rule;          // the rule in words (RuleSentence)
};

// The whole way in one formula.
struct TWayFormula {
    // Every step shifts, stretches, compresses or mirrors (or leaves f as it is): the way is
    // g(x) = A * f₀(B * (x - C)) + D. B is 0 only after a stretch in x-direction by 0; g is then
    // the constant A * f₀(-C) + D.
    bool OneFormula = true;
    double A = 1, B = 1, C = 0, D = 0;
    // "g(x) = 3 * f₀(x-2) + 1"; without one formula the nested form "g(x) = |f₀(x-2)| + 1".
    QString Text;
    // "Der Graph von f₀ wird mit 3 in y-Richtung gestreckt, um 2 nach rechts und um 1 nach
    // oben verschoben."; without one formula, which step keeps it from one.
    QString Words;
    // The formula as a term for the engine, f₀ (and every h) put in: the same numbers as Text.
    QString Term;
};

// What swapping two neighbouring steps gives.
struct TWaySwapVerdict {
    bool Same = false; // the swapped way ends in the same function on the frame
    // "Gleich: die beiden Schritte dürfen die Reihenfolge tauschen." or
    // "Anders: 3 * f₀(x-2) + 1 ist nicht 3 * (f₀(x-2) + 1)."
    QString Text;
};

class TChangeWay {
public:
    TChangeWay() = default;
    explicit TChangeWay(const QString& f0) : f0_(f0) {}

    // A new way from f₀ (a typed or opened f): no steps.
    void Start(const QString& f0);
    // The change taken over as the next step; f's new term (the last step's Term).
    QString Append(const TWayStep& step);
    // Takes the last step back; the term f goes back to (f₀ after the first step), none when
    // the way has no step.
    std::optional<QString> UndoLast();

    const QString& F0() const { return f0_; }
    const std::vector<TWayStep>& Steps() const { return steps_; }
    int StepCount() const { return static_cast<int>(steps_.size()); }
    bool IsEmpty() const { return steps_.empty(); }

    // The concrete term of f_k (k = 0: f₀ itself; k up to StepCount()).
    QString TermAt(int k) const;
    // The last function's term: what the f field holds while the way goes on.
    QString LastTerm() const { return TermAt(StepCount()); }
    // True when `f` is the last function of the way: the f field still follows it (a typed f
    // that differs starts a new way).
    bool Follows(const QString& f) const { return f == LastTerm(); }

    // "f₀(x) = x^2"
    QString F0Line() const;
    // The steps as the window lists them (index 0 is step 1).
    std::vector<TWayStepView> StepViews() const;
    // The way in one formula, or nested when it cannot be one.
    TWayFormula Formula() const;

    // The way with steps `index` and `index` + 1 (0-based) in swapped order; none when there
    // is no such pair.
    std::optional<TChangeWay> Swapped(int index) const;
    // Whether swapping steps `index` and `index` + 1 gives the same function on the frame's
    // x range (compared as the practice drill compares answers); none without such a pair.
    std::optional<TWaySwapVerdict> SwapVerdict(int index, const TRanges& ranges) const;

    // The way as JSON: {"f0": "x^2", "steps": [{"change": "nach-rechts", "amount": 2},
    // {"change": "summe", "h": "sin(x)"}, {"change": "betrag"}]}.
    QJsonValue ToJson() const;
    // Reads what ToJson wrote, strictly: f₀ a valid term (empty only without steps), known
    // change ids, an amount exactly for the changes with one and within its scroll bar's
    // range, a valid h exactly for the changes with two functions, no other keys, at most
    // kMaxWaySteps steps and no term longer than a term field holds. On failure none, with a
    // German reason in `reason` ("Schritt 2: die Änderung \"nach-hinten\" gibt es nicht").
    static std::optional<TChangeWay> FromJson(const QJsonValue& json, QString* reason = nullptr);

    bool operator==(const TChangeWay& other) const {
        return f0_ == other.f0_ && steps_ == other.steps_;
    }

private:
    QString f0_;
    std::vector<TWayStep> steps_;
};

// The term field's message when `term` is no term a way can hold (too long, or no valid
// term for the engine); none for one it can.
std::optional<QString> WayTermFault(const QString& term);

// The amount of a change as it goes into the terms (AmountText), as a number: 0,05 is 0.05
// exactly as a double, not the float's 0.0500000007.
double WayAmountValue(float amount);

// The range of amounts the change's scroll bar gives (0 ... 5, 1 ... 6, 0 ... 1); none for a
// change without an amount.
std::optional<std::pair<float, float>> WayAmountRange(TChangeKind kind);
