#pragma once
// The catalogue of the sixteen changes a pupil can apply to f: how the amount follows from the
// scroll bar, the concrete term of g built from f's text, the abstract formula that explains g,
// and when a change leaves f as it is. Everything here is a plain function of its arguments, so
// the main window only wires the results to its widgets and tests need no window.
//
// Codes (ChangeKind): 0..4 "Einfache Änderung ", 5..9 "x - Ersetzen", 10..11 "Betrag",
// 12..15 "Zwei Funktionen ". Any other code builds empty texts and has no table entry.

#include <QString>
#include <cstdint>

constexpr int ChangeKindCount = 16;
constexpr int ChangeGroupCount = 4;

// ---- Amount ----------------------------------------------------------------------------

// The amount after the scroll bar moved to `position` (0..100) for change `kind`: p * 0.05 for
// the shifts 0, 1, 5, 6; p * 0.05 + 1 for 2 and 8; p * 0.01 for 3 and 7. The product is formed
// in double and then stored as a float, so position 100 with 0.01 is exactly 1. Every other
// code keeps `previous`.
float AmountStep(std::uint8_t kind, int position, float previous);

// "Änderung um " and the amount with exactly two decimals: "Änderung um 2,50".
QString AmountLabelText(float amount);

// The amount as it goes into the terms: two decimals, trailing zeros removed, then a trailing
// separator: 2.5 -> "2,5", 2 -> "2", 0.05 -> "0,05", 0 -> "0" (comma as separator).
QString AmountText(float amount);

// True when the change leaves f unchanged: codes 0, 1, 5, 6 with an amount of exactly 0; codes
// 2, 3, 7, 8 with exactly 1; codes 12..15 with an empty h. Codes 4, 9, 10, 11 never are.
bool IsNeutralChange(std::uint8_t kind, float amount, const QString& h);

// ---- Term texts ------------------------------------------------------------------------

// The concrete term of g for `kind` from f's text, the amount text a and h's text; empty for a
// code outside 0..15. The x-replacing codes (5..9, 11) use ReplaceVariableX.
QString BuildConcreteTerm(std::uint8_t kind, const QString& f, const QString& a, const QString& h);

// The abstract formula of g for `kind` (only a is used): "f(x) + 2", "f(x-2)",
// "abs(f(x)) = |f(x)|", ...; empty for a code outside 0..15.
QString BuildAbstractTerm(std::uint8_t kind, const QString& f, const QString& a, const QString& h);

// Every character of `source` equal to `ch` replaced by the whole of `replacement`; only the
// source is scanned, so a `ch` inside the replacement is never replaced again.
QString ReplaceChar(QChar ch, const QString& replacement, const QString& source);

// Every letter that the term engine reads as the variable x replaced by `replacement`: 'x' and
// 'X' alike (the engine is case-blind), except letters that belong to a function name. The
// text is scanned as the engine's scanner does: at each letter, a function name of the engine
// (SIN, COS, TAN, SQRT, LN, EXP, LOG, ARCTAN, CS, ABS, SQR, INT, FRAC, NORMAL, SGN, in that
// order, either case) is copied whole; otherwise an x or X is the variable. So "exp(x)" with
// "(x-2)" becomes "exp((x-2))" and "2*X" becomes "2*(x-2)".
QString ReplaceVariableX(const QString& replacement, const QString& source);

// ---- The rebuild of g ------------------------------------------------------------------

struct TRebuildResult {
    QString Amount;          // the amount text a
    bool Neutral = false;    // g equals f
    QString G;               // the concrete term of g: TermEditNeu's text
    QString ConcreteCaption; // LabelNeueFkt: "= " + G
    QString AbstractCaption; // LabelNeueFktAbstrakt: "g(x) = f(x)" or "g(x) = " + abstract
};

// Everything RebuildNewFunction shows, from the change, the stored amount and the texts of the
// f and h fields. h counts only for the codes 12..15 (for the others it is taken as empty).
TRebuildResult RebuildNewFunctionTexts(std::uint8_t kind, float amount, const QString& f,
                                       const QString& hField);

// ---- Table data for the palette ---------------------------------------------------------

// The group of a change: 0 "Einfache Änderung ", 1 "x - Ersetzen", 2 "Betrag",
// 3 "Zwei Funktionen "; -1 outside 0..15.
int ChangeGroup(std::uint8_t kind);
// The item's index inside its group (0..4); -1 outside 0..15.
int ChangeItemIndex(std::uint8_t kind);
// The code of item `itemIndex` of group `group`; -1 when the index is no item of the group
// (index -1: no item selected). A group outside 0..2 is taken as "Zwei Funktionen ".
int ChangeKindOf(int group, int itemIndex);
// The item's caption, for example "Verschieben nach oben"; empty outside 0..15.
QString ChangeItemCaption(std::uint8_t kind);
// The input panel the change needs: 0 none, 1 the amount (PanelParameter), 2 h(x)
// (PanelZweiterFkt); 0 outside 0..15.
std::uint8_t ChangeInputPanel(std::uint8_t kind);
// The picture file of the change, for example "Schaubild-nach-oben.bmp"; empty outside 0..15.
QString ChangePictureFile(std::uint8_t kind);

// The group's caption ("Einfache Änderung " and "Zwei Funktionen " end in a blank); empty
// outside 0..3.
QString ChangeGroupCaption(int group);
// The group's background colour as 0x00BBGGRR (the toolkit's TColor); 0 outside 0..3.
std::uint32_t ChangeGroupColor(int group);
// The group's bit in ShownGroups: 1 << group; 0 outside 0..3.
std::uint8_t ChangeGroupBit(int group);
// The number of items of the group (5, 5, 2, 4); 0 outside 0..3.
int ChangeGroupItemCount(int group);
// The group's left edge in the designed layout (6, 156, 304, 456); 0 outside 0..3.
int ChangeGroupDesignedLeft(int group);
