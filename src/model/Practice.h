// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Practice "Welche Änderung war es?": rounds of ten tasks, each a function f and its image g
// under a change the pupil has to find; the check of an answer, the hints and the end text.
// Plain code without a window: the dialog shows a round and passes the pupil's answers in.
//
// A round is named by its number and the groups of the palette it draws from, for example
// "Runde 4711 (Einfache Änderung, x - Ersetzen)". The number and the groups together give the
// seed of a generator of our own (SplitMix64, integers only), so the same number with the same
// groups gives the same ten tasks on every machine and with every compiler and standard
// library; a different choice of groups is a different round. The tasks also depend on f and
// the frame the round is made for (a task that would leave f as it is on the frame, or whose g
// could hardly be seen, is drawn again): with the built-in functions (no f of the pupil) and
// the default frame -5 ... 5 a round is the one the command line "--runde" prints.

#include "model/Catalogue.h"
#include "model/Frame.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TTBaum;

// ---- The generator ---------------------------------------------------------------------

// SplitMix64: a 64-bit state advanced by a fixed odd constant and mixed into each output. Its
// outputs are defined by integer arithmetic alone and so are the same everywhere.
class TPracticeRandom {
public:
    explicit TPracticeRandom(std::uint64_t seed) : state_(seed) {}
    // The next 64 bits.
    std::uint64_t Next();
    // A number in 0 ... count-1, every one equally likely (outputs from the incomplete last
    // block of `count` are rejected and drawn again); 0 when count is 0.
    std::uint32_t Below(std::uint32_t count);

private:
    std::uint64_t state_;
};

// ---- Rounds ----------------------------------------------------------------------------

inline constexpr int kPracticeTaskCount = 10;
// Round numbers a pupil can type: 1 ... kMaxRoundNumber. A random round lies in
// kRandomRoundFirst ... kRandomRoundLast (four digits, easy to read out to a class).
inline constexpr std::uint32_t kMaxRoundNumber = 999999;
inline constexpr std::uint32_t kRandomRoundFirst = 1000;
inline constexpr std::uint32_t kRandomRoundLast = 9999;
// The groups of all four bits.
inline constexpr std::uint8_t kAllChangeGroups = 0x0F;

// The built-in functions f of the tasks when the pupil's f cannot be used.
inline constexpr const char16_t* kPracticeFunctions[] = {u"x^2",     u"x^3-x", u"sin(x)",
                                                         u"sqrt(x)", u"1/x",   u"abs(x)-1"};
// The second functions h of the tasks with two functions.
inline constexpr const char16_t* kPracticeSecondFunctions[] = {u"1", u"2", u"x", u"sin(x)",
                                                               u"cos(x)"};

// A round's identity: its number and the groups (bits as in TSession::ShownGroups) it draws
// its changes from.
struct TRoundId {
    std::uint32_t Number = 1;
    std::uint8_t Groups = kAllChangeGroups;

    bool operator==(const TRoundId&) const = default;
};

// The groups a round really draws from: the four bits of `groups`; none is taken as the first
// group (the palette shows that one when no group is chosen).
std::uint8_t RoundGroups(std::uint8_t groups);

// The generator's seed of a round: the number in the upper bits and RoundGroups(groups) in the
// lowest four.
std::uint64_t RoundSeed(const TRoundId& id);

// "Runde 4711 (Einfache Änderung, x - Ersetzen)": the number and the captions of the round's
// groups in palette order, in the language of the user interface.
QString RoundTitle(const TRoundId& id);

// The number of a typed round: digits only (blanks around them allowed), 1 ... kMaxRoundNumber;
// none otherwise.
std::optional<std::uint32_t> ParseRoundNumber(const QString& text);
// "Die Rundennummer muss eine ganze Zahl von 1 bis 999999 sein."
QString RoundNumberMessage();

// A random round number in kRandomRoundFirst ... kRandomRoundLast from `seed` (the dialog
// passes the time, tests a fixed value).
std::uint32_t RandomRoundNumber(std::uint64_t seed);

// What a round is made for: its identity, the pupil's f (empty: the built-in functions) and
// the frame.
struct TRoundSetup {
    TRoundId Id;
    QString PupilF;
    TRanges Ranges;
};

// One task: f, the change with its amount (a scroll position) and h, and what g is.
struct TPracticeTask {
    QString F;
    TChangeKind Change = TChangeKind::NachOben;
    int Position = 0;   // the amount scroll bar's position that gives Amount (0 without amount)
    float Amount = 0;   // AmountStep(Change, Position, 0)
    QString H;          // h's term for a change with two functions, else empty
    QString AmountText; // AmountText(Amount); empty for a change without an amount
    QString G;          // g's concrete term (RebuildNewFunctionTexts' NewTerm)
    QString Abstract;   // g's abstract caption: "g(x) = f(x-2)"

    bool operator==(const TPracticeTask&) const = default;
};

// The task of f under `kind` with the amount of scroll position `position` (ignored for a
// change without an amount) and h (ignored for a change with one function).
TPracticeTask MakePracticeTask(const QString& f, TChangeKind kind, int position,
                               const QString& h = {});

// The ten tasks of a round. The pupil's f is used when it is a valid term that can be seen on
// the frame; otherwise, and for a task that cannot be made from it, f is one of
// kPracticeFunctions. Every task's g differs from f on the frame (SameFunctionOnFrame) and can
// be seen on it; a task is not repeated within a round while the groups offer other ones.
std::vector<TPracticeTask> MakeRoundTasks(const TRoundSetup& setup);

// The change in words with its amount or h: "Verschieben nach rechts um 2", "Spiegeln an der
// y-Achse", "Summe f + h mit h(x) = sin(x)".
QString ChangeDescription(TChangeKind kind, const QString& amountText, const QString& h);
// The task's change in words.
QString TaskDescription(const TPracticeTask& task);

// ---- The check -------------------------------------------------------------------------

// Answers are compared at this many points of the frame's x range, evenly spaced, both ends
// included, with this relative and absolute tolerance.
inline constexpr int kCheckPoints = 201;
inline constexpr double kCheckTolerance = 1e-9;

// The x of check point i (0 ... kCheckPoints-1) on xFrom ... xTo; the last one is xTo itself.
double CheckPointX(double xFrom, double xTo, int i);

// True when the terms a and b give the same function on the frame's x range: at each check
// point both are undefined or both defined with values within the tolerance (absolute, or
// relative to the larger magnitude). Terms that are empty or faulty count as undefined
// everywhere.
bool SameFunctionOnFrame(TTBaum& a, TTBaum& b, const TRanges& ranges);

enum class TAnswerResult : std::uint8_t {
    Right,
    RightOtherChange, // a different change that gives the same g: right, with a remark
    Wrong,
    Invalid, // no term: the answer is not judged and not recorded
};

struct TAnswerVerdict {
    TAnswerResult Result = TAnswerResult::Invalid;
    QString Message; // "Richtig!", the remark, "Leider nicht richtig." or the term's message
    QString Answer;  // the answer as the round's list shows it
};

// An answer with the palette: the change and the amount it uses. A change with two functions
// takes the task's h, never the main window's.
struct TChangeAnswer {
    TChangeKind Change = TChangeKind::NachOben;
    float Amount = 0;
};

// The answer's g built as the main window builds it (RebuildNewFunctionTexts) from the task's
// f and h, compared with the task's g. A change with two functions for a task without h is
// wrong, with a remark that the task has no h.
TAnswerVerdict CheckChangeAnswer(const TPracticeTask& task, const TChangeAnswer& answer,
                                 const TRanges& ranges);
// A typed term for g compared with the task's g; a text that is no term is an invalid answer
// with the term field's message (TermErrorMessage).
TAnswerVerdict CheckTermAnswer(const TPracticeTask& task, const QString& g, const TRanges& ranges);

// ---- Hints -----------------------------------------------------------------------------

inline constexpr int kHintSteps = 3;

struct TPracticeHint {
    int Step = 0; // 1 ... kHintSteps
    QString Text;
    // For step 3, what the arrows of "Punkte verfolgen" need: the task's change, amount and h,
    // and the rule in words (RuleSentence).
    TChangeKind Change = TChangeKind::NachOben;
    float Amount = 0;
    QString H;
    QString Rule;
};

// The hint of `step` (1: the group, 2: the kind or direction, 3: the arrows of "Punkte
// verfolgen") for the task; none for a step outside 1 ... kHintSteps.
std::optional<TPracticeHint> PracticeHint(const TPracticeTask& task, int step);

// ---- Playing a round -------------------------------------------------------------------

struct TRecordedAnswer {
    QString Answer;
    TAnswerResult Result = TAnswerResult::Wrong;
};

// What happened to one task: the judged answers in order, the hints taken, whether it was
// solved.
struct TTaskRecord {
    std::vector<TRecordedAnswer> Answers;
    int HintsUsed = 0;
    bool Solved = false;
};

// How a task ended: right at the first answer without a hint; right after a wrong answer or a
// hint ("mit Hilfe"); or not solved (wrong, or left without an answer).
enum class TTaskOutcome : std::uint8_t { FirstTry, WithHelp, NotSolved };
TTaskOutcome TaskOutcome(const TTaskRecord& record);

// A round being played: the tasks one after the other. An invalid answer changes nothing; a
// right answer solves the task (answers after that are judged but not recorded); after a wrong
// answer the hints can be taken one step after the other. NextTask moves on, solved or not. The
// score counts the tasks right at the first try apart from those solved with help
// (TaskOutcome); the list shows every answer and hint.
class TPracticeRound {
public:
    explicit TPracticeRound(const TRoundSetup& setup);

    const TRoundSetup& Setup() const { return setup_; }
    QString Title() const { return RoundTitle(setup_.Id); }
    const std::vector<TPracticeTask>& Tasks() const { return tasks_; }
    const std::vector<TTaskRecord>& Records() const { return records_; }

    // The index of the current task, Tasks().size() when the round is over.
    int CurrentIndex() const { return current_; }
    bool Finished() const { return current_ >= static_cast<int>(tasks_.size()); }
    // The current task; null when the round is over.
    const TPracticeTask* CurrentTask() const;

    TAnswerVerdict AnswerWithChange(const TChangeAnswer& answer, const TRanges& ranges);
    TAnswerVerdict AnswerWithTerm(const QString& g, const TRanges& ranges);

    // A hint can be taken: the current task has a wrong answer, is not solved, and not all
    // steps are taken.
    bool CanTakeHint() const;
    // The next hint step of the current task; none when CanTakeHint() is false.
    std::optional<TPracticeHint> TakeHint();

    // On to the next task (nothing when the round is over).
    void NextTask();

    // The tasks solved, at the first try or with help.
    int RightCount() const;
    // The tasks of the round that ended so.
    int OutcomeCount(TTaskOutcome outcome) const;
    // "7 von 10 beim ersten Versuch richtig, 2 mit Hilfe, 1 nicht gelöst"
    QString ScoreText() const;
    // The title, the score and a tab-separated table of the tasks: number, f, the change, g,
    // the answers with their results, the outcome and the hints used; each line ends in "\n".
    QString ReportText() const;

private:
    TAnswerVerdict Record(TAnswerVerdict verdict);

    TRoundSetup setup_;
    std::vector<TPracticeTask> tasks_;
    std::vector<TTaskRecord> records_;
    int current_ = 0;
};
