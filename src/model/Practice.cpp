// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Practice.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "model/SpecialPoints.h"
#include "toolkit/Ansi.h"
#include "toolkit/Quote.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QCoreApplication>

// ---- The generator ---------------------------------------------------------------------

std::uint64_t TPracticeRandom::Next() {
    // The state moves on before it is mixed, so even the first output differs from the bare seed.
    // Unsigned 64-bit arithmetic wraps by definition, so the overflow here is intended and
    // portable.
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint32_t TPracticeRandom::Below(std::uint32_t count) {
    if (count == 0) return 0;
    // The count is widened so that `0 - n` wraps at 2^64 and not at 2^32. For a count of 10 the
    // threshold is 6: the outputs 0 ... 5 are refused and the 2^64 - 6 left split evenly into ten
    // remainders. For a power of two the threshold is 0 and nothing is refused.
    const std::uint64_t n = count;
    // 2^64 mod n: the outputs below it form the incomplete block.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t v = Next();
        // A refused output costs a further step of the generator, so a call may use more than one.
        // The sequence stays fixed by the seed all the same.
        if (v >= threshold) return static_cast<std::uint32_t>(v % n);
    }
}

// ---- Rounds ----------------------------------------------------------------------------

namespace {

constexpr int kBuiltInCount = static_cast<int>(std::size(kPracticeFunctions));
constexpr int kSecondCount = static_cast<int>(std::size(kPracticeSecondFunctions));

// A task's g (and a usable f) must show at least this many check points inside the frame.
constexpr int kMinVisiblePoints = 20;

// Draws per task: the first half with the pupil's f (when it can be used), the second with the
// built-in functions; within each half, the first half refuses a task the round already has.
constexpr int kDrawsPerTask = 200;
// With a usable pupil's f, draws 0 ... 49 use it and refuse repeats, 50 ... 99 use it and allow
// them, 100 ... 149 use the built-in functions and refuse repeats, and 150 ... 199 allow them
// again.
constexpr int kDrawsPerF = kDrawsPerTask / 2;
constexpr int kDrawsWithoutRepeat = kDrawsPerF / 2;

// The "nice" scroll positions of an amount rule: shifts by 0,5 ... 4 in halves, the factors
// 2 and 3 above one and 0,5 below one. A change without an amount has the one position 0.
std::vector<int> NicePositions(TAmountRule rule) {
    switch (rule) {
    case TAmountRule::Shift:
        return {10, 20, 30, 40, 50, 60, 70, 80};
    case TAmountRule::FactorAboveOne:
        return {20, 40};
    case TAmountRule::FactorBelowOne:
        return {50};
    case TAmountRule::None:
        break;
    }
    // The list must hold at least one entry, since MakeRoundTasks draws an index into it and
    // FirstTask would skip a kind whose list is empty.
    return {0};
}

TAmountRule AmountRuleOf(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Amount : TAmountRule::None;
}

bool HasSecondFunction(TChangeKind kind) {
    return ChangeInputPanel(kind) == TInputPanel::SecondFunction;
}

// Sets the tree to `text`; the term field's message when the text is no term, none when it is.
std::optional<QString> SetTermText(TTBaum& tree, const QString& text) {
    // Mind the sense of the result: a filled optional means failure. Callers write `if
    // (SetTermText(...))` for the error branch and may use the tree after it.
    const TTermReading reading = ReadTerm(tree, text);
    if (reading.Ok()) return std::nullopt;
    return reading.Message;
}

// The frame's ranges when they can be checked on, else the default frame.
TRanges CheckRanges(const TRanges& r) {
    // NaN and infinite ends fail the finite tests, and an empty or reversed frame fails the
    // comparisons. The width is tested as well because CheckPointX calculates with it. One bad
    // value replaces the whole frame, not just that end.
    if (std::isfinite(r.XAnf) && std::isfinite(r.XEnd) && r.XAnf < r.XEnd &&
        std::isfinite(r.YAnf) && std::isfinite(r.YEnd) && r.YAnf < r.YEnd &&
        std::isfinite(static_cast<double>(r.XEnd) - r.XAnf))
        return r;
    return TRanges{};
}

using TSamples = std::vector<std::optional<double>>;

// The result has one entry per check point, in order of x. An entry without a value marks a point
// at which the term has none.
TSamples Samples(TTBaum& tree, const TRanges& ranges) {
    TSamples s(kCheckPoints);
    for (int i = 0; i < kCheckPoints; ++i)
        s[static_cast<std::size_t>(i)] = TermValue(tree, CheckPointX(ranges.XAnf, ranges.XEnd, i));
    return s;
}

TSamples Samples(const QString& term, const TRanges& ranges) {
    TTBaum tree;
    // An unreadable term still gives a full list, with all entries empty. SameSamples can then
    // index it like any other, and VisiblePoints counts 0 for it.
    if (SetTermText(tree, term)) return TSamples(kCheckPoints);
    return Samples(tree, ranges);
}

bool Close(double a, double b) {
    // The absolute test serves values near zero, where a relative one would be too strict: 0 and
    // 5e-10 are close. The relative test serves large values: 1000000 and 1000000.0005 differ by
    // 5e-4, which is within 1e-9 * 1000000 = 1e-3.
    const double d = std::fabs(a - b);
    return d <= kCheckTolerance || d <= kCheckTolerance * std::max(std::fabs(a), std::fabs(b));
}

bool SameSamples(const TSamples& a, const TSamples& b) {
    // Both lists must have the same length, as the size of `a` also bounds the index into `b`.
    // Samples keeps this by always returning kCheckPoints entries.
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A gap in one function must be a gap in the other. Two terms that are undefined at all
        // points therefore count as the same.
        if (a[i].has_value() != b[i].has_value()) return false;
        if (a[i] && !Close(*a[i], *b[i])) return false;
    }
    return true;
}

int VisiblePoints(const TSamples& s, const TRanges& ranges) {
    // Points on the upper or lower edge of the frame count as visible; undefined points do not.
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const std::optional<double>& v) {
        return v && *v >= ranges.YAnf && *v <= ranges.YEnd;
    }));
}

} // namespace

TPracticeTask MakePracticeTask(const QString& f, TChangeKind kind, int position, const QString& h) {
    TPracticeTask t;
    t.F = f;
    t.Change = kind;
    const bool hasAmount = AmountRuleOf(kind) != TAmountRule::None;
    // Values the change does not use are set to 0 or left empty here and for H below. Tasks are
    // compared field by field, so a leftover position or h would make two equal tasks look
    // different and let a repeat through.
    t.Position = hasAmount ? position : 0;
    t.Amount = hasAmount ? AmountStep(kind, position, 0.0f) : 0.0f;
    t.H = HasSecondFunction(kind) ? h : QString();
    // g's term and its captions come from the same function that CheckChangeAnswer uses for an
    // answer, so the same change with the same amount and h leads to the same term.
    const TRebuildResult r = RebuildNewFunctionTexts(kind, t.Amount, f, t.H);
    t.AmountText = hasAmount ? r.Amount : QString();
    t.G = r.NewTerm;
    t.Abstract = r.AbstractCaption;
    return t;
}

namespace {

// How strictly a candidate task is judged: the draws ask for all; a round that finds no task
// by drawing (a frame on which hardly anything can be seen) settles for less.
enum class TStrictness { Visible, NotNeutral, Any };

bool Acceptable(const TPracticeTask& t, const TSamples& fSamples, const TRanges& ranges,
                TStrictness strictness) {
    // This level accepts before anything is sampled, so FirstTask is certain to return a task for
    // it as long as there is a kind to try.
    if (strictness == TStrictness::Any) return true;
    const TSamples g = Samples(t.G, ranges);
    // A g equal to f on the frame would show the pupil no change at all. `fSamples` must come from
    // the task's own f on the same ranges, or the comparison means nothing.
    if (SameSamples(g, fSamples)) return false;
    return strictness == TStrictness::NotNeutral || VisiblePoints(g, ranges) >= kMinVisiblePoints;
}

// The first task by catalogue order, position and built-in f that passes `strictness`.
std::optional<TPracticeTask> FirstTask(const std::vector<TChangeKind>& kinds,
                                       const std::vector<TSamples>& builtIn, const TRanges& ranges,
                                       TStrictness strictness) {
    // The built-in f is the outermost loop: all kinds, positions and second functions are tried
    // with x^2 before x^3-x gets its turn. A kind with one function runs the innermost loop once,
    // and MakePracticeTask drops the h passed to it.
    for (int fi = 0; fi < kBuiltInCount; ++fi)
        for (TChangeKind kind : kinds)
            for (int position : NicePositions(AmountRuleOf(kind)))
                for (int hi = 0; hi < (HasSecondFunction(kind) ? kSecondCount : 1); ++hi) {
                    const TPracticeTask t =
                        MakePracticeTask(QString::fromUtf16(kPracticeFunctions[fi]), kind, position,
                                         QString::fromUtf16(kPracticeSecondFunctions[hi]));
                    if (Acceptable(t, builtIn[static_cast<std::size_t>(fi)], ranges, strictness))
                        return t;
                }
    return std::nullopt;
}

} // namespace

std::uint8_t RoundGroups(std::uint8_t groups) {
    // Unknown bits are cleared before the test for zero, so a value such as 0xF0 also ends up as
    // the first group.
    groups &= kAllChangeGroups;
    return groups ? groups : ChangeGroupBit(0);
}

std::uint64_t RoundSeed(const TRoundId& id) {
    // The number is widened before the shift so that no upper bits are lost. Round 4711 with all
    // groups gives 4711 * 16 + 15 = 75391. Using the normalised groups gives a round with no group
    // chosen the same seed as one with the first group.
    return (static_cast<std::uint64_t>(id.Number) << 4) | RoundGroups(id.Groups);
}

QString RoundTitle(const TRoundId& id) {
    const std::uint8_t groups = RoundGroups(id.Groups);
    QStringList names;
    for (int g = 0; g < ChangeGroupCount; ++g)
        if (groups & ChangeGroupBit(g)) names << ChangeGroupCaption(g).trimmed();
    return QCoreApplication::translate("Practice", "Runde %1 (%2)")
        .arg(id.Number)
        .arg(names.join(QStringLiteral(", ")));
}

std::optional<std::uint32_t> ParseRoundNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::uint32_t n = 0;
    for (QChar c : t) {
        // The comparison admits the ASCII digits alone, so signs, inner blanks, decimal points and
        // digits of other scripts end the parse.
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(c.unicode() - u'0');
        // Testing after each digit keeps `n` from overflowing: it is at most 999999 before a step
        // and so at most 9999999 after it, however long the text is. Leading zeros do no harm:
        // "0042" gives 42.
        if (n > kMaxRoundNumber) return std::nullopt;
    }
    if (n < 1) return std::nullopt;
    return n;
}

QString RoundNumberMessage() {
    return QCoreApplication::translate("Practice",
                                       "Die Rundennummer muss eine ganze Zahl von 1 bis %1 sein.")
        .arg(kMaxRoundNumber);
}

std::uint32_t RandomRoundNumber(std::uint64_t seed) {
    TPracticeRandom random(seed);
    // Both ends are included, hence the + 1: Below(9000) gives 0 ... 8999, which becomes 1000 ...
    // 9999.
    return kRandomRoundFirst + random.Below(kRandomRoundLast - kRandomRoundFirst + 1);
}

std::vector<TPracticeTask> MakeRoundTasks(const TRoundSetup& setup) {
    const TRanges ranges = CheckRanges(setup.Ranges);
    const std::uint8_t groups = RoundGroups(setup.Id.Groups);
    std::vector<TChangeKind> kinds;
    // The kinds are collected in catalogue order and later picked by index. Reordering the
    // catalogue or adding to it would therefore change the tasks of existing round numbers.
    for (int i = 0; i < ChangeKindCount; ++i) {
        const TChangeKind kind = *ChangeKindAt(i);
        if (groups & ChangeGroupBit(ChangeGroup(kind))) kinds.push_back(kind);
    }

    // The built-in functions are sampled once here, because up to 200 draws for each of the ten
    // tasks compare against these lists.
    std::vector<TSamples> builtIn;
    std::vector<bool> builtInVisible;
    for (const char16_t* f : kPracticeFunctions) {
        builtIn.push_back(Samples(QString::fromUtf16(f), ranges));
        builtInVisible.push_back(VisiblePoints(builtIn.back(), ranges) >= kMinVisiblePoints);
    }
    TSamples pupil;
    bool pupilUsable = false;
    if (!setup.PupilF.trimmed().isEmpty()) {
        pupil = Samples(setup.PupilF, ranges);
        // A pupil's f that is no term has no visible points, so this one test covers both
        // unreadable and unseen functions.
        pupilUsable = VisiblePoints(pupil, ranges) >= kMinVisiblePoints;
    }

    // One generator runs through the whole round. If a task needs one draw more, for instance
    // because of another frame or f, the tasks after it are drawn from a later place in the
    // sequence.
    TPracticeRandom random(RoundSeed(setup.Id));
    std::vector<TPracticeTask> tasks;
    while (static_cast<int>(tasks.size()) < kPracticeTaskCount) {
        std::optional<TPracticeTask> found;
        for (int draw = 0; draw < kDrawsPerTask && !found; ++draw) {
            // Every draw takes the same four numbers, whatever of them it uses.
            const TChangeKind kind = kinds[random.Below(static_cast<std::uint32_t>(kinds.size()))];
            // The order kind, f, position, h belongs to what a round number means; swapping two of
            // these draws would give other tasks. Even a list with a single position uses up a
            // number, since Below(1) still calls Next.
            const auto fi = random.Below(kBuiltInCount);
            const std::vector<int> positions = NicePositions(AmountRuleOf(kind));
            const int position =
                positions[random.Below(static_cast<std::uint32_t>(positions.size()))];
            const auto hi = random.Below(kSecondCount);

            const bool withPupil = pupilUsable && draw < kDrawsPerF;
            // This skip has to stay below the four draws, or the sequence would depend on which
            // built-in functions can be seen.
            if (!withPupil && !builtInVisible[fi]) continue;
            const TPracticeTask t = MakePracticeTask(
                withPupil ? setup.PupilF : QString::fromUtf16(kPracticeFunctions[fi]), kind,
                position, QString::fromUtf16(kPracticeSecondFunctions[hi]));
            // The remainder restarts the count for the second half: draws 49 and 130 (remainder
            // 30) refuse a repeat, draws 50 and 170 (remainder 70) allow one.
            const bool repeatAllowed = draw % kDrawsPerF >= kDrawsWithoutRepeat;
            if (!repeatAllowed && std::find(tasks.begin(), tasks.end(), t) != tasks.end()) continue;
            if (Acceptable(t, withPupil ? pupil : builtIn[fi], ranges, TStrictness::Visible))
                found = t;
        }
        // When no draw succeeded, the search goes through the built-in functions in fixed order
        // with weaker and weaker demands. It uses no random numbers and does not look at earlier
        // tasks, so the same task can fill several places of the round. The last level accepts the
        // first candidate, so `found` is filled when it is read below.
        for (TStrictness s : {TStrictness::Visible, TStrictness::NotNeutral, TStrictness::Any})
            if (!found) found = FirstTask(kinds, builtIn, ranges, s);
        tasks.push_back(*found);
    }
    return tasks;
}

QString ChangeDescription(TChangeKind kind, const QString& amountText, const QString& h) {
    QString text = ChangeItemCaption(kind);
    if (AmountRuleOf(kind) != TAmountRule::None)
        text += QCoreApplication::translate("Practice", " um ") + amountText;
    if (HasSecondFunction(kind))
        text += QCoreApplication::translate("Practice", " mit h(x) = ") + h;
    return text;
}

QString TaskDescription(const TPracticeTask& task) {
    return ChangeDescription(task.Change, task.AmountText, task.H);
}

// ---- The check -------------------------------------------------------------------------

double CheckPointX(double xFrom, double xTo, int i) {
    // The last point is returned directly because the formula could miss the frame's end by a
    // rounding error, which matters for a function that stops being defined there.
    if (i >= kCheckPoints - 1) return xTo;
    // There are 200 steps between 201 points. On -5 ... 5 the step is 0.05, so point 1 is -4.95
    // and point 100 is 0.
    return xFrom + (xTo - xFrom) * i / (kCheckPoints - 1);
}

bool SameFunctionOnFrame(TTBaum& a, TTBaum& b, const TRanges& ranges) {
    // Both terms are sampled on the same corrected frame, so their entries match point by point.
    const TRanges r = CheckRanges(ranges);
    return SameSamples(Samples(a, r), Samples(b, r));
}

namespace {

TAnswerVerdict Invalid(const QString& message, const QString& answer) {
    return {TAnswerResult::Invalid, message, answer};
}

// Whether the term `g` (valid) gives the task's g on the frame.
bool GivesTaskG(TTBaum& g, const TPracticeTask& task, const TRanges& ranges) {
    TTBaum expected;
    // If the task's own g cannot be read, no answer counts as giving it.
    if (SetTermText(expected, task.G)) return false;
    return SameFunctionOnFrame(g, expected, ranges);
}

QString RightText() {
    return QCoreApplication::translate("Practice", "Richtig!");
}
QString WrongText() {
    return QCoreApplication::translate("Practice", "Leider nicht richtig.");
}

} // namespace

TAnswerVerdict CheckChangeAnswer(const TPracticeTask& task, const TChangeAnswer& answer,
                                 const TRanges& ranges) {
    const bool hasAmount = AmountRuleOf(answer.Change) != TAmountRule::None;
    // This has to come before the rebuild, which would otherwise be given an empty h. The verdict
    // is Wrong and not Invalid, so the attempt is recorded and opens the hints.
    if (HasSecondFunction(answer.Change) && task.H.isEmpty())
        return {TAnswerResult::Wrong,
                WrongText() + u' ' +
                    QCoreApplication::translate("Practice", "Diese Aufgabe hat keine Funktion h."),
                ChangeItemCaption(answer.Change)};
    const QString h = HasSecondFunction(answer.Change) ? task.H : QString();
    const TRebuildResult r = RebuildNewFunctionTexts(answer.Change, answer.Amount, task.F, h);
    const QString text = ChangeDescription(answer.Change, hasAmount ? r.Amount : QString(), h);
    TTBaum g;
    // An amount that leads to an unreadable term is reported as Invalid, which Record does not
    // count as an attempt.
    if (const std::optional<QString> message = SetTermText(g, r.NewTerm))
        return Invalid(*message, text);
    // The functions are compared, not their texts or amounts: sin(-x) and -sin(x) agree at all
    // check points and so count as the same g.
    if (!GivesTaskG(g, task, ranges)) return {TAnswerResult::Wrong, WrongText(), text};
    // The kind matters only once g is known to match. It decides between plain praise and the
    // remark that another change was meant.
    if (answer.Change == task.Change) return {TAnswerResult::Right, RightText(), text};
    return {TAnswerResult::RightOtherChange,
            QCoreApplication::translate("Practice", "Richtig! Gedacht war \"") +
                TaskDescription(task) + QCoreApplication::translate("Practice", "\", aber \"") +
                text + QCoreApplication::translate("Practice", "\" gibt hier denselben Graphen."),
            text};
}

TAnswerVerdict CheckTermAnswer(const TPracticeTask& task, const QString& g, const TRanges& ranges) {
    // The answer's text is put together first because an invalid verdict carries it too.
    const QString text = QStringLiteral("g(x) = ") + g;
    TTBaum tree;
    if (const std::optional<QString> message = SetTermText(tree, g)) return Invalid(*message, text);
    if (!GivesTaskG(tree, task, ranges)) return {TAnswerResult::Wrong, WrongText(), text};
    return {TAnswerResult::Right, RightText(), text};
}

// ---- Hints -----------------------------------------------------------------------------

std::optional<TPracticeHint> PracticeHint(const TPracticeTask& task, int step) {
    if (step < 1 || step > kHintSteps) return std::nullopt;
    TPracticeHint hint;
    // The change, amount, h and rule are filled in for each step, so the caller must go by Step to
    // decide what to show; the early hints would otherwise give the solution away.
    hint.Step = step;
    hint.Change = task.Change;
    hint.Amount = task.Amount;
    hint.H = task.H;
    hint.Rule = RuleSentence(task.Change, task.Amount, task.H);
    QString text;
    if (step == 1) {
        text = QCoreApplication::translate("Practice", "Die Änderung gehört zur Gruppe \"") +
               ChangeGroupCaption(ChangeGroup(task.Change)).trimmed() + QStringLiteral("\".");
    } else if (step == 2) {
        text = ChangeHintText(task.Change);
        if (HasSecondFunction(task.Change))
            text += QCoreApplication::translate("Practice", " Dabei ist h(x) = ") + task.H + u'.';
    } else {
        text = QCoreApplication::translate(
            "Practice", "Die Pfeile von \"Punkte verfolgen\" zeigen, wohin die besonderen "
                        "Punkte von f gehen.");
    }
    hint.Text = QCoreApplication::translate("Practice", "Tipp %1: ").arg(step) + text;
    return hint;
}

// ---- Playing a round -------------------------------------------------------------------

TPracticeRound::TPracticeRound(const TRoundSetup& setup)
    : setup_(setup), tasks_(MakeRoundTasks(setup)), records_(tasks_.size()) {}

const TPracticeTask* TPracticeRound::CurrentTask() const {
    return Finished() ? nullptr : &tasks_[static_cast<std::size_t>(current_)];
}

TAnswerVerdict TPracticeRound::Record(TAnswerVerdict verdict) {
    // Leaving here keeps an unreadable term from spoiling a first try or opening the hints. The
    // verdict goes back to the caller unchanged on all paths, recorded or not.
    if (Finished() || verdict.Result == TAnswerResult::Invalid) return verdict;
    TTaskRecord& record = records_[static_cast<std::size_t>(current_)];
    if (record.Solved) return verdict;
    record.Answers.push_back({verdict.Answer, verdict.Result});
    // Invalid has already been turned away, so what is not Wrong is one of the two right results,
    // and both solve the task.
    record.Solved = verdict.Result != TAnswerResult::Wrong;
    return verdict;
}

TAnswerVerdict TPracticeRound::AnswerWithChange(const TChangeAnswer& answer,
                                                const TRanges& ranges) {
    // The test must come before CurrentTask is dereferenced, as that is null once the round is
    // over. The default verdict returned here is Invalid with empty texts. The answer is judged on
    // the frame passed in, not on the one in `setup_`.
    if (Finished()) return {};
    return Record(CheckChangeAnswer(*CurrentTask(), answer, ranges));
}

TAnswerVerdict TPracticeRound::AnswerWithTerm(const QString& g, const TRanges& ranges) {
    if (Finished()) return {};
    return Record(CheckTermAnswer(*CurrentTask(), g, ranges));
}

bool TPracticeRound::CanTakeHint() const {
    if (Finished()) return false;
    const TTaskRecord& record = records_[static_cast<std::size_t>(current_)];
    // In an unsolved task the recorded answers are all wrong ones, so a non-empty list is enough
    // to show that the pupil has tried and failed.
    return !record.Solved && !record.Answers.empty() && record.HintsUsed < kHintSteps;
}

std::optional<TPracticeHint> TPracticeRound::TakeHint() {
    if (!CanTakeHint()) return std::nullopt;
    TTaskRecord& record = records_[static_cast<std::size_t>(current_)];
    // Counting up first turns the number of hints used into the step to show: 0 becomes step 1,
    // and CanTakeHint stops after step 3.
    ++record.HintsUsed;
    return PracticeHint(*CurrentTask(), record.HintsUsed);
}

void TPracticeRound::NextTask() {
    // The index stops at the number of tasks, the value that Finished tests for. The record of a
    // task left unsolved stays as it is.
    if (!Finished()) ++current_;
}

TTaskOutcome TaskOutcome(const TTaskRecord& record) {
    if (!record.Solved) return TTaskOutcome::NotSolved;
    // Recording ends with the solving answer, so a single entry in a solved record is that answer.
    // A wrong answer followed by a right one makes two entries and counts as help, even without a
    // hint.
    const bool firstTry = record.HintsUsed == 0 && record.Answers.size() == 1;
    return firstTry ? TTaskOutcome::FirstTry : TTaskOutcome::WithHelp;
}

int TPracticeRound::RightCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [](const TTaskRecord& r) { return r.Solved; }));
}

int TPracticeRound::OutcomeCount(TTaskOutcome outcome) const {
    // Tasks not reached yet have empty records and count as NotSolved. The three outcomes
    // therefore add up to the number of tasks at any point of the round.
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(),
                      [outcome](const TTaskRecord& r) { return TaskOutcome(r) == outcome; }));
}

QString TPracticeRound::ScoreText() const {
    return QCoreApplication::translate("Practice",
                                       "%1 von %2 beim ersten Versuch richtig, %3 mit Hilfe, "
                                       "%4 nicht gelöst")
        .arg(OutcomeCount(TTaskOutcome::FirstTry))
        .arg(tasks_.size())
        .arg(OutcomeCount(TTaskOutcome::WithHelp))
        .arg(OutcomeCount(TTaskOutcome::NotSolved));
}

namespace {

QString ResultWord(TAnswerResult result) {
    switch (result) {
    case TAnswerResult::Right:
        return QCoreApplication::translate("Practice", "richtig");
    case TAnswerResult::RightOtherChange:
        return QCoreApplication::translate("Practice", "richtig (andere Änderung)");
    case TAnswerResult::Wrong:
    case TAnswerResult::Invalid:
        break;
    }
    return QCoreApplication::translate("Practice", "falsch");
}

QString OutcomeWord(const TTaskRecord& record) {
    switch (TaskOutcome(record)) {
    case TTaskOutcome::FirstTry:
        return QCoreApplication::translate("Practice", "beim ersten Versuch richtig");
    case TTaskOutcome::WithHelp:
        return QCoreApplication::translate("Practice", "mit Hilfe richtig");
    case TTaskOutcome::NotSolved:
        break;
    }
    // An unsolved task with no recorded answer is told apart from one that was tried. Invalid
    // answers leave no entry, so a task with nothing but those reads as not answered.
    return record.Answers.empty() ? QCoreApplication::translate("Practice", "nicht beantwortet")
                                  : QCoreApplication::translate("Practice", "nicht gelöst");
}

} // namespace

QString TPracticeRound::ReportText() const {
    QString text = Title() + u'\n' + ScoreText() + QStringLiteral("\n\n");
    text += QCoreApplication::translate("Practice",
                                        "Nr.\tf(x)\tÄnderung\tg(x)\tAntworten\tErgebnis\tTipps\n");
    // One index serves both lists because the constructor gives `records_` one entry per task, and
    // neither list changes its length afterwards.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const TPracticeTask& t = tasks_[i];
        const TTaskRecord& r = records_[i];
        QStringList answers;
        for (const TRecordedAnswer& a : r.Answers)
            answers << a.Answer + QStringLiteral(": ") + ResultWord(a.Result);
        // The seven fields must keep the order of the heading line above. A task without answers
        // gets a dash, so its column is not empty.
        text += QString::number(i + 1) + u'\t' + t.F + u'\t' + TaskDescription(t) + u'\t' + t.G +
                u'\t' +
                (answers.isEmpty() ? QStringLiteral("–") : answers.join(QStringLiteral("; "))) +
                u'\t' + OutcomeWord(r) + u'\t' + QString::number(r.HintsUsed) + u'\n';
    }
    return text;
}
