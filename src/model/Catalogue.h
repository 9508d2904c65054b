// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of the sixteen changes a pupil can apply to f: how the amount follows from the
// scroll bar, the concrete term of g built from f's text, the abstract formula that explains g,
// and when a change leaves f as it is. One row of one table holds everything the program knows
// of a change; everything here is a plain function of its arguments, so the main window only
// wires the results to its widgets and tests need no window.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The changes in catalogue order: the palette's groups "Einfache Änderung " (NachOben ..
// SpiegelnXAchse), "x - Ersetzen" (NachRechts .. SpiegelnYAchse), "Betrag" (Betrag,
// RechtsDoppelt) and "Zwei Funktionen " (Summe .. Quotient).
enum class TChangeKind : std::uint8_t {
    NachOben,
    NachUnten,
    YStrecken,
    YStauchen,
    SpiegelnXAchse,
    NachRechts,
    NachLinks,
    XStrecken,
    XStauchen,
    SpiegelnYAchse,
    Betrag,
    RechtsDoppelt,
    Summe,
    Differenz,
    Produkt,
    Quotient,
};

constexpr int ChangeKindCount = 16;
constexpr int ChangeGroupCount = 4;

// The kind with catalogue index `index` (0..15); none outside.
std::optional<TChangeKind> ChangeKindAt(int index);
// The catalogue index of a kind (0..15).
constexpr int ChangeIndex(TChangeKind kind) {
    return static_cast<int>(kind);
}

// How the amount follows from the scroll bar's position p (0..100).
enum class TAmountRule : std::uint8_t {
    None,           // the change has no amount: it keeps the one it finds
    Shift,          // p * 0.05, 0 .. 5
    FactorAboveOne, // p * 0.05 + 1, 1 .. 6
    FactorBelowOne, // p * 0.01, 0 .. 1
};

// When the change leaves f as it is.
enum class TNeutralRule : std::uint8_t {
    Never,
    AmountZero, // an amount of exactly 0
    AmountOne,  // an amount of exactly 1
    EmptyH,     // an empty h
};

// The input panel of the main window the change needs.
enum class TInputPanel : std::uint8_t { None = 0, Amount = 1, SecondFunction = 2 };

// A point of the plane, (X | Y).
struct TPlanePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPlanePoint&, const TPlanePoint&) = default;
};

// Where a point of f goes under a change: Count is 0 when the point vanishes (it has no
// image on g: a point left of the y-axis under "rechte linksspiegeln", a point where h is
// undefined), 1 for the usual single image, 2 when the point stays and gains a mirror image
// ("rechte linksspiegeln" right of the y-axis). Points[0 .. Count-1] are the images.
struct TPointImages {
    int Count = 0;
    std::array<TPlanePoint, 2> Points{};
};

// The value of a second function at x, none where it is undefined. An empty function stands
// for an empty h.
using TValueAt = std::function<std::optional<double>(double x)>;

// The row of one change.
struct TChangeRow {
    TChangeKind Kind;
    int Group; // 0..3
    int Item;  // index inside the group
    const char* Caption; // German (UTF-8); ChangeItemCaption gives it in the user's language
    TInputPanel Panel;
    TAmountRule Amount;
    TNeutralRule Neutral;
    const char16_t* Picture; // the change picture's file
    const char* Id;          // the change's name in session files
    // g's concrete term from f's text, the amount text a and h's text.
    QString (*Concrete)(const QString& f, const QString& a, const QString& h);
    // The abstract formula of g; only the amount text counts.
    QString (*Abstract)(const QString& a);
    // The images of the point p of f for the amount a, with h for the changes with two
    // functions (h is never empty here: an empty h is the neutral change).
    TPointImages (*Image)(TPlanePoint p, double a, const TValueAt& h);
    // The rule in words for the amount a and its amount text aText, for a change that is not
    // neutral.
    QString (*Rule)(double a, const QString& aText);
    // What kind of change it is, or its direction, as a practice hint names it without the
    // amount: "Der Graph ist waagrecht verschoben, und zwar nach rechts." (German, as Caption)
    const char* Hint;
};

// The row of `kind`; null for a value outside the catalogue.
const TChangeRow* ChangeRow(TChangeKind kind);

// ---- Amount ----------------------------------------------------------------------------

// The amount after the scroll bar moved to `position` (0..100) for change `kind`, by the
// change's amount rule. The product is formed in double and then stored as a float, so
// position 100 with 0.01 is exactly 1. A change without an amount keeps `previous`.
float AmountStep(TChangeKind kind, int position, float previous);

// "Änderung um " and the amount with exactly two decimals: "Änderung um 2,50". An amount with
// more decimals (typed between the positions) keeps all of them: "Änderung um 2,375".
QString AmountLabelText(float amount);

// The amount as it goes into the terms: two decimals, trailing zeros removed, then a trailing
// separator: 2.5 -> "2,5", 2 -> "2", 0.05 -> "0,05", 0 -> "0" (comma as separator). An amount
// with more decimals keeps all of them: 2.375 -> "2,375".
QString AmountText(float amount);

// True when the change leaves f unchanged, by the change's neutral rule.
bool IsNeutralChange(TChangeKind kind, float amount, const QString& h);

// ---- Where the points go ---------------------------------------------------------------

// What happens to every point under a neutral change.
inline constexpr char kNeutralRuleSentence[] =
    QT_TRANSLATE_NOOP("Catalogue", "Der Graph bleibt, wie er ist."); // German, as the rows' texts

// The images of the point p of f under `kind` with the stored amount and h's values (an empty
// h for the changes with two functions is the neutral change, as an empty h field is). Under a
// neutral change p stays where it is. An image with a coordinate that is not finite is no
// image. None for a value outside the catalogue.
TPointImages PointImages(TChangeKind kind, float amount, TPlanePoint p, const TValueAt& h = {});

// The rule of the change in words, with the amount in its amount text: "Aus jedem Punkt
// P(x | y) von f wird P'(x + 2 | y)." for "Verschieben nach rechts" by 2; kNeutralRuleSentence
// for a neutral change (by IsNeutralChange with h's text); empty outside the catalogue.
QString RuleSentence(TChangeKind kind, float amount, const QString& h = {});

// ---- Term texts ------------------------------------------------------------------------

// The concrete term of g for `kind` from f's text, the amount text a and h's text; empty for a
// value outside the catalogue. The x-replacing changes use ReplaceVariableX.
QString BuildConcreteTerm(TChangeKind kind, const QString& f, const QString& a, const QString& h);

// The abstract formula of g for `kind`: "f(x) + 2", "f(x-2)", "abs(f(x)) = |f(x)|", ...;
// empty for a value outside the catalogue.
QString BuildAbstractTerm(TChangeKind kind, const QString& a);

// Every character of `source` equal to `ch` replaced by the whole of `replacement`; only the
// source is scanned, so a `ch` inside the replacement is never replaced again.
QString ReplaceChar(QChar ch, const QString& replacement, const QString& source);

// Every letter that the term engine reads as the variable x replaced by `replacement`: 'x' and
// 'X' alike (the engine is case-blind), except letters that belong to a function name. The
// text is scanned as the engine's scanner does: at each letter, a function name of the engine
// (in the engine's lookup order, either case) is copied whole; otherwise an x or X is the
// variable. So "exp(x)" with "(x-2)" becomes "exp((x-2))" and "2*X" becomes "2*(x-2)".
QString ReplaceVariableX(const QString& replacement, const QString& source);

// ---- The rebuild of g ------------------------------------------------------------------

struct TRebuildResult {
    QString Amount;          // the amount text a
    bool Neutral = false;    // g equals f
    QString NewTerm;         // the concrete term of g: TermEditNeu's text
    QString ConcreteCaption; // LabelNeueFkt: "= " + NewTerm
    QString AbstractCaption; // LabelNeueFktAbstrakt: "g(x) = f(x)" or "g(x) = " + abstract
};

// Everything the main window shows of g, from the change, the stored amount and the texts of
// the f and h fields. h counts only for the changes with two functions (for the others it is
// taken as empty).
TRebuildResult RebuildNewFunctionTexts(TChangeKind kind, float amount, const QString& f,
                                       const QString& hField);

// ---- Table data for the palette ---------------------------------------------------------

// The group of a change: 0 "Einfache Änderung ", 1 "x - Ersetzen", 2 "Betrag",
// 3 "Zwei Funktionen "; -1 outside the catalogue.
int ChangeGroup(TChangeKind kind);
// The item's index inside its group (0..4); -1 outside the catalogue.
int ChangeItemIndex(TChangeKind kind);
// The change of item `itemIndex` of group `group`; none when the index is no item of the
// group (index -1: no item selected). A group outside 0..2 is taken as "Zwei Funktionen ".
std::optional<TChangeKind> ChangeKindOf(int group, int itemIndex);
// The item's caption, for example "Verschieben nach oben"; empty outside the catalogue.
QString ChangeItemCaption(TChangeKind kind);
// The input panel the change needs; none outside the catalogue.
TInputPanel ChangeInputPanel(TChangeKind kind);
// The picture file of the change, for example "Schaubild-nach-oben.bmp"; empty outside.
QString ChangePictureFile(TChangeKind kind);
// The practice hint that names the kind or direction of the change (TChangeRow::Hint);
// empty outside.
QString ChangeHintText(TChangeKind kind);
// The change's name in session files, for example "nach-oben"; empty outside.
QString ChangeId(TChangeKind kind);
// The change with the session name `id`; none for an unknown name.
std::optional<TChangeKind> ChangeKindOfId(const QString& id);

// The group's caption ("Einfache Änderung " and "Zwei Funktionen " end in a blank); empty
// outside 0..3.
QString ChangeGroupCaption(int group);
// The group's name in session files and on the command line: "einfache-aenderung",
// "x-ersetzen", "betrag", "zwei-funktionen"; empty outside 0..3.
QString ChangeGroupId(int group);
// The group with the name `id`; -1 for an unknown name.
int ChangeGroupOfId(const QString& id);
// The group's background colour as 0x00BBGGRR (the toolkit's TColor); 0 outside 0..3.
std::uint32_t ChangeGroupColor(int group);
// The group's bit in the shown groups: 1 << group; 0 outside 0..3.
std::uint8_t ChangeGroupBit(int group);
// The number of items of the group (5, 5, 2, 4); 0 outside 0..3.
int ChangeGroupItemCount(int group);
// The group's left edge in the designed layout (6, 156, 304, 456); 0 outside 0..3.
int ChangeGroupDesignedLeft(int group);
