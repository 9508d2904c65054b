// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Catalogue.h"

#include "engine/Functions.h"
#include "engine/TTBaum.h"
#include "model/Frame.h"
#include "toolkit/Locale.h"

#include <array>
#include <charconv>
#include <cmath>

#include <QCoreApplication>

namespace {

// The x-replacing changes put R in place of the variable x.
QString WithX(const QString& f, const QString& r) {
    // ReplaceVariableX takes the replacement first and the source second, so the two arguments
    // swap places here.
    return ReplaceVariableX(r, f);
}

using K = TChangeKind;
using P = TInputPanel;
using A = TAmountRule;
using N = TNeutralRule;

// ---- Images of points and the rule in words, shared by the rows ----

TPointImages One(double x, double y) {
    // The second slot keeps its default (0 | 0), which has no meaning because Count is 1.
    return {1, {{{x, y}, {}}}};
}

// f(a*x): every x divided by a. With a = 0, g is the constant f(0): only the point on the
// y-axis keeps an image, every other point vanishes.
TPointImages XFactorImage(TPlanePoint p, double a, const TValueAt&) {
    // The test must come before the division: 0 / 0 is not a number, and PointImages would then
    // drop the one point that has an image. With a = 0.5 the point (2 | 3) goes to (4 | 3), with a
    // = 2 to (1 | 3).
    if (a == 0) return p.X == 0 ? One(0, p.Y) : TPointImages{};
    return One(p.X / a, p.Y);
}

// The number a only picks the sentence; the text aText is what the reader sees, already formatted
// by AmountText. The factor 0 needs its own sentence because "x : 0" would be no rule.
QString XFactorRule(double a, const QString& aText) {
    if (a == 0) return QCoreApplication::translate("Catalogue", "Der Graph wird zur waagrechten Geraden durch P(0 | f(0)).");
    return QCoreApplication::translate("Catalogue", "Aus jedem Punkt P(x | y) von f wird P'(x : ") + aText +
           QStringLiteral(" | y).");
}

// Stretching and squeezing in y-direction share this function, since they differ only in the range
// of a. With a = 0 the points land on the x-axis, so this case needs no special treatment, unlike
// XFactorImage.
TPointImages YFactorImage(TPlanePoint p, double a, const TValueAt&) {
    return One(p.X, a * p.Y);
}

// The number stays unnamed because no factor changes the wording; the parameter is there to match
// the signature of TChangeRow::Rule.
QString YFactorRule(double, const QString& aText) {
    return QCoreApplication::translate("Catalogue", "Aus jedem Punkt P(x | y) von f wird P'(x | ") + aText +
           QStringLiteral("·y).");
}

// The image of (x | f(x)) from h's value at x by `combine`; none where h is undefined or
// `combine` gives none.
template <class C> TPointImages WithH(TPlanePoint p, const TValueAt& h, C combine) {
    // Calling an empty std::function throws. PointImages returns the neutral image for an empty h
    // before it calls a row's Image, so h can be called here.
    const std::optional<double> hx = h(p.X);
    if (!hx) return {};
    const std::optional<double> y = combine(p.Y, *hx);
    return y ? One(p.X, *y) : TPointImages{};
}

// "Aus jedem Punkt P(x | y) von f wird P'(" + image + ")."
QString PointRule(const QString& image) {
    // The opening text ends inside the bracket, so `image` is just the two coordinates with " | "
    // between them. A translation must keep that open bracket.
    return QCoreApplication::translate("Catalogue", "Aus jedem Punkt P(x | y) von f wird P'(") + image + QStringLiteral(").");
}

// One row per change, in catalogue order.
const std::array<TChangeRow, ChangeKindCount> Rows{{
    {K::NachOben, 0, 0, QT_TRANSLATE_NOOP("Catalogue", "Verschieben nach oben"), P::Amount, A::Shift, N::AmountZero,
     u"Schaubild-nach-oben.bmp", "nach-oben",
     [](const QString& f, const QString& a, const QString&) {
         // f needs no brackets, because the amount is added to the whole sum: "x-1" with "2" gives
         // "x-1 + 2".
         return f + QStringLiteral(" + ") + a;
     },
     [](const QString& a) { return QStringLiteral("f(x) + ") + a; },
     [](TPlanePoint p, double a, const TValueAt&) { return One(p.X, p.Y + a); },
     [](double, const QString& a) { return PointRule(QStringLiteral("x | y + ") + a); },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist senkrecht verschoben, und zwar nach oben.")},
    {K::NachUnten, 0, 1, QT_TRANSLATE_NOOP("Catalogue", "Verschieben nach unten"), P::Amount, A::Shift, N::AmountZero,
     u"Schaubild-nach-unten.bmp", "nach-unten",
     [](const QString& f, const QString& a, const QString&) {
         // Here too f can stand without brackets: "x+1" with "2" gives "x+1 - 2".
         return f + QStringLiteral(" - ") + a;
     },
     [](const QString& a) { return QStringLiteral("f(x) - ") + a; },
     [](TPlanePoint p, double a, const TValueAt&) { return One(p.X, p.Y - a); },
     [](double, const QString& a) { return PointRule(QStringLiteral("x | y - ") + a); },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist senkrecht verschoben, und zwar nach unten.")},
    {K::YStrecken, 0, 2, QT_TRANSLATE_NOOP("Catalogue", "Strecken (in y-Richtung)"), P::Amount, A::FactorAboveOne, N::AmountOne,
     u"Schaubild-y-strecken.bmp", "y-strecken",
     [](const QString& f, const QString& a, const QString&) {
         // The brackets make the factor apply to all of f: "x+1" with "2" gives "2 * (x+1)", where
         // "2 * x+1" would scale only the first summand.
         return a + QStringLiteral(" * (") + f + QStringLiteral(")");
     },
     [](const QString& a) { return a + QStringLiteral(" * f(x)"); }, YFactorImage, YFactorRule,
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist in y-Richtung gestreckt: jeder y-Wert wird mit einer Zahl größer als 1 "
     "multipliziert.")},
    {K::YStauchen, 0, 3, QT_TRANSLATE_NOOP("Catalogue", "Stauchen (in y-Richtung)"), P::Amount, A::FactorBelowOne, N::AmountOne,
     u"Schaubild-y-stauchen.bmp", "y-stauchen",
     [](const QString& f, const QString& a, const QString&) {
         // The term is built exactly as for YStrecken. The two rows differ in their amount rule,
         // which gives factors from 0 to 1 here and from 1 to 6 there.
         return a + QStringLiteral(" * (") + f + QStringLiteral(")");
     },
     [](const QString& a) { return a + QStringLiteral(" * f(x)"); }, YFactorImage, YFactorRule,
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist in y-Richtung gestaucht: jeder y-Wert wird mit einer Zahl zwischen 0 und 1 "
     "multipliziert.")},
    {K::SpiegelnXAchse, 0, 4, QT_TRANSLATE_NOOP("Catalogue", "Spiegeln an der x-Achse"), P::None, A::None, N::Never,
     u"Schaubild-spiegeln-x-achse.bmp", "spiegeln-x-achse",
     [](const QString& f, const QString&, const QString&) {
         // Without the brackets the minus would reach only the first summand: "x+1" has to become
         // "- (x+1)".
         return QStringLiteral("- (") + f + QStringLiteral(")");
     },
     [](const QString&) { return QStringLiteral("-f(x)"); },
     [](TPlanePoint p, double, const TValueAt&) { return One(p.X, -p.Y); },
     [](double, const QString&) { return PointRule(QStringLiteral("x | -y")); },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist gespiegelt, und zwar an der x-Achse.")},
    {K::NachRechts, 1, 0, QT_TRANSLATE_NOOP("Catalogue", "Verschieben nach rechts"), P::Amount, A::Shift, N::AmountZero,
     u"Schaubild-nach-rechts.bmp", "nach-rechts",
     [](const QString& f, const QString& a, const QString&) {
         // The brackets protect the difference from its surroundings: "3*x+1" with "2" gives
         // "3*(x-2)+1". The minus in the term belongs to a move to the right, since g has at x + 2
         // the value that f has at x; that is why Image adds a.
         return WithX(f, QStringLiteral("(x-") + a + QStringLiteral(")"));
     },
     [](const QString& a) { return QStringLiteral("f(x-") + a + QStringLiteral(")"); },
     [](TPlanePoint p, double a, const TValueAt&) { return One(p.X + a, p.Y); },
     [](double, const QString& a) {
         return PointRule(QStringLiteral("x + ") + a + QStringLiteral(" | y"));
     },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist waagrecht verschoben, und zwar nach rechts.")},
    {K::NachLinks, 1, 1, QT_TRANSLATE_NOOP("Catalogue", "Verschieben nach links"), P::Amount, A::Shift, N::AmountZero,
     u"Schaubild-nach-links.bmp", "nach-links",
     [](const QString& f, const QString& a, const QString&) {
         // The signs are opposite here as well: the term adds a to x, while Image subtracts it
         // from the point's x.
         return WithX(f, QStringLiteral("(x+") + a + QStringLiteral(")"));
     },
     [](const QString& a) { return QStringLiteral("f(x+") + a + QStringLiteral(")"); },
     [](TPlanePoint p, double a, const TValueAt&) { return One(p.X - a, p.Y); },
     [](double, const QString& a) {
         return PointRule(QStringLiteral("x - ") + a + QStringLiteral(" | y"));
     },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist waagrecht verschoben, und zwar nach links.")},
    {K::XStrecken, 1, 2, QT_TRANSLATE_NOOP("Catalogue", "Strecken in x-Richtung"), P::Amount, A::FactorBelowOne, N::AmountOne,
     u"Schaubild-x-strecken.bmp", "x-strecken",
     [](const QString& f, const QString& a, const QString&) {
         // A factor below 1 stretches in x-direction, the reverse of the y-direction: with 0.5, g
         // reaches at x = 4 the value f has at x = 2. Hence FactorBelowOne here and FactorAboveOne
         // for XStauchen.
         return WithX(f, QStringLiteral("(") + a + QStringLiteral("*x)"));
     },
     [](const QString& a) { return QStringLiteral("f(") + a + QStringLiteral("*x)"); },
     XFactorImage, XFactorRule,
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist in x-Richtung gestreckt: er ist breiter geworden.")},
    {K::XStauchen, 1, 3, QT_TRANSLATE_NOOP("Catalogue", "Stauchen in x-Richtung"), P::Amount, A::FactorAboveOne, N::AmountOne,
     u"Schaubild-x-stauchen.bmp", "x-stauchen",
     [](const QString& f, const QString& a, const QString&) {
         // This is the same term as for XStrecken; with a factor of 2 the point at x = 4 moves to
         // x = 2, so the graph gets narrower.
         return WithX(f, QStringLiteral("(") + a + QStringLiteral("*x)"));
     },
     [](const QString& a) { return QStringLiteral("f(") + a + QStringLiteral("*x)"); },
     XFactorImage, XFactorRule,
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist in x-Richtung gestaucht: er ist schmaler geworden.")},
    {K::SpiegelnYAchse, 1, 4, QT_TRANSLATE_NOOP("Catalogue", "Spiegeln an der y-Achse"), P::None, A::None, N::Never,
     u"Schaubild-spiegeln-y-achse.bmp", "spiegeln-y-achse",
     [](const QString& f, const QString&, const QString&) {
         // The brackets keep the minus from following another operator directly: "2*x" gives
         // "2*(-x)".
         return WithX(f, QStringLiteral("(-x)"));
     },
     [](const QString&) { return QStringLiteral("f(-x)"); },
     [](TPlanePoint p, double, const TValueAt&) { return One(-p.X, p.Y); },
     [](double, const QString&) { return PointRule(QStringLiteral("-x | y")); },
     QT_TRANSLATE_NOOP("Catalogue", "Der Graph ist gespiegelt, und zwar an der y-Achse.")},
    {K::Betrag, 2, 0, QT_TRANSLATE_NOOP("Catalogue", "untere hochspiegeln"), P::None, A::None, N::Never, u"Schaubild-Betrag.bmp",
     "betrag",
     [](const QString& f, const QString&, const QString&) {
         return QStringLiteral("abs(") + f + QStringLiteral(")");
     },
     [](const QString&) { return QCoreApplication::translate("Catalogue", "abs(f(x)) = |f(x)|"); },
     [](TPlanePoint p, double, const TValueAt&) { return One(p.X, std::fabs(p.Y)); },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Punkte unterhalb der x-Achse werden an ihr nach oben gespiegelt, "
                               "die anderen bleiben.");
     },
     QT_TRANSLATE_NOOP("Catalogue", "Nur ein Teil des Graphen ist gespiegelt, und zwar an der x-Achse.")},
    {K::RechtsDoppelt, 2, 1, QT_TRANSLATE_NOOP("Catalogue", "rechte linksspiegeln"), P::None, A::None, N::Never,
     u"Schaubild-rechts-doppelt.bmp", "rechts-doppelt",
     [](const QString& f, const QString&, const QString&) {
         // The replacement contains an x itself. That is harmless, because ReplaceVariableX scans
         // only the source and never the text it has inserted.
         return WithX(f, QStringLiteral("abs(x)"));
     },
     [](const QString&) { return QCoreApplication::translate("Catalogue", "f(abs(x)) = f(|x|)"); },
     [](TPlanePoint p, double, const TValueAt&) {
         // g takes its values from |x|, so (2 | 3) yields (2 | 3) and (-2 | 3), the original
         // first. A point on the y-axis is its own mirror image and counts once; a point on the
         // left has no image because g never reads f there.
         if (p.X > 0) return TPointImages{2, {{{p.X, p.Y}, {-p.X, p.Y}}}};
         return p.X == 0 ? One(0, p.Y) : TPointImages{};
     },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt.");
     },
     QT_TRANSLATE_NOOP("Catalogue", "Nur ein Teil des Graphen ist gespiegelt, und zwar an der y-Achse.")},
    {K::Summe, 3, 0, QT_TRANSLATE_NOOP("Catalogue", "Summe f + h"), P::SecondFunction, A::None, N::EmptyH, u"Schaubild-Summe.bmp",
     "summe",
     [](const QString& f, const QString&, const QString& h) {
         // The brackets around h keep a leading minus of h from following the plus directly: "x"
         // and "-1" give "x + (-1)".
         return f + QStringLiteral(" + (") + h + QStringLiteral(")");
     },
     [](const QString&) { return QStringLiteral("f(x) + h(x)"); },
     [](TPlanePoint p, double, const TValueAt& h) {
         // The result is wrapped in an optional because WithH lets `combine` refuse a point; only
         // the quotient makes use of that.
         return WithH(p, h, [](double y, double hx) { return std::optional<double>(y + hx); });
     },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Zu jedem Punkt P(x | f(x)) wird h(x) addiert: P'(x | f(x) + h(x)).");
     },
     QT_TRANSLATE_NOOP("Catalogue", "g entsteht, indem zu f eine zweite Funktion h addiert wird.")},
    {K::Differenz, 3, 1, QT_TRANSLATE_NOOP("Catalogue", "Differenz f - h"), P::SecondFunction, A::None, N::EmptyH,
     u"Schaubild-Differenz.bmp", "differenz",
     [](const QString& f, const QString&, const QString& h) {
         // The brackets around h are essential: "x" minus "x+1" must read "x - (x+1)", whereas "x
         // - x+1" would add the 1.
         return f + QStringLiteral(" - (") + h + QStringLiteral(")");
     },
     [](const QString&) { return QStringLiteral("f(x) - h(x)"); },
     [](TPlanePoint p, double, const TValueAt& h) {
         return WithH(p, h, [](double y, double hx) { return std::optional<double>(y - hx); });
     },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Von jedem Punkt P(x | f(x)) wird h(x) subtrahiert: P'(x | f(x) - h(x)).");
     },
     QT_TRANSLATE_NOOP("Catalogue", "g entsteht, indem von f eine zweite Funktion h subtrahiert wird.")},
    {K::Produkt, 3, 2, QT_TRANSLATE_NOOP("Catalogue", "Produkt f * h"), P::SecondFunction, A::None, N::EmptyH,
     u"Schaubild-Produkt.bmp", "produkt",
     [](const QString& f, const QString&, const QString& h) {
         // Both factors need brackets as either may be a sum: "x+1" and "x-1" give "(x+1) *
         // (x-1)".
         return QStringLiteral("(") + f + QStringLiteral(") * (") + h + QStringLiteral(")");
     },
     [](const QString&) { return QStringLiteral("f(x) * h(x)"); },
     [](TPlanePoint p, double, const TValueAt& h) {
         return WithH(p, h, [](double y, double hx) { return std::optional<double>(y * hx); });
     },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Jeder Punkt P(x | f(x)) wird mit h(x) multipliziert: P'(x | f(x)·h(x)).");
     },
     QT_TRANSLATE_NOOP("Catalogue", "g entsteht, indem f mit einer zweiten Funktion h multipliziert wird.")},
    {K::Quotient, 3, 3, QT_TRANSLATE_NOOP("Catalogue", "Quotient f / h"), P::SecondFunction, A::None, N::EmptyH,
     u"Schaubild-Quotient.bmp", "quotient",
     [](const QString& f, const QString&, const QString& h) {
         // The brackets around h keep all of it in the denominator: "1" and "2*x" give "(1) /
         // (2*x)", while "1 / 2*x" would multiply by x.
         return QStringLiteral("(") + f + QStringLiteral(") / (") + h + QStringLiteral(")");
     },
     [](const QString&) { return QStringLiteral("f(x) / h(x)"); },
     [](TPlanePoint p, double, const TValueAt& h) {
         // Where h is 0 for the engine, g is undefined.
         return WithH(p, h, [](double y, double hx) {
             // The test uses the engine's own tolerance instead of an exact 0, so that a point
             // does not get an image at a place where the term of g has no value. The bound itself
             // still divides, as the comparison is strict.
             return std::fabs(hx) < TTBaum::Epsilon ? std::nullopt : std::optional<double>(y / hx);
         });
     },
     [](double, const QString&) {
         return QCoreApplication::translate("Catalogue", "Jeder Punkt P(x | f(x)) wird durch h(x) dividiert: P'(x | f(x) : h(x)).");
     },
     QT_TRANSLATE_NOOP("Catalogue", "g entsteht, indem f durch eine zweite Funktion h dividiert wird.")},
}};

// One group of the palette. The group's number is the row's position in Groups, and its changes
// are the ItemCount consecutive kinds from First on.
struct TGroupRow {
    const char* Caption; // German, translated where it is shown
    const char* Id; // the group's name in session files and on the command line
    std::uint32_t Color;
    // Must agree with the number of rows in Rows that carry this group's number, because
    // ChangeKindOf checks item indices against it.
    int ItemCount;
    int DesignedLeft;
    // The kind of item 0; the kinds of the other items follow from it by adding the item index.
    TChangeKind First;
};

// The first kinds have the catalogue indices 0, 5, 10 and 12, and the item counts 5, 5, 2 and 4
// add up to ChangeKindCount. A change added to or moved in TChangeKind has to be carried through
// here as well as in Rows, or groups and kinds no longer match.
const std::array<TGroupRow, ChangeGroupCount> Groups{{
    {QT_TRANSLATE_NOOP("Catalogue", "Einfache Änderung "), "einfache-aenderung", 0xFFCACA, 5, 6, K::NachOben},
    {QT_TRANSLATE_NOOP("Catalogue", "x - Ersetzen"), "x-ersetzen", 0xFFBFBF, 5, 156, K::NachRechts},
    {QT_TRANSLATE_NOOP("Catalogue", "Betrag"), "betrag", 0xFFB5B5, 2, 304, K::Betrag},
    {QT_TRANSLATE_NOOP("Catalogue", "Zwei Funktionen "), "zwei-funktionen", 0xFFAAAA, 4, 456, K::Summe},
}};

// Guards each access to Groups by a group number from outside; the callers index the array only
// after this test.
bool ValidGroup(int group) {
    return group >= 0 && group < ChangeGroupCount;
}

// The engine upper-cases only the ASCII letters before it reads a term.
char16_t AsciiUpper(char16_t c) {
    // Upper and lower case lie 32 apart in ASCII, 'a' being 97 and 'A' 65. Letters such as 'ä'
    // pass through unchanged.
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Length of the function name with which `source` begins at `pos`, 0 when none does.
qsizetype FunctionNameAt(const QString& source, qsizetype pos) {
    // The first name that fits wins, not the longest. If one name begins with another, their order
    // in EngineFunctions therefore decides how much text is skipped.
    for (const TEngineFunction& f : EngineFunctions) {
        const auto n = static_cast<qsizetype>(f.Name.size());
        // A name that would run past the end of the text cannot match, and comparing it would read
        // outside the string. The search goes on, since a shorter name further down may still fit.
        if (pos + n > source.size()) continue;
        qsizetype i = 0;
        // Only the source is upper-cased, so the names in the table have to be in upper case to be
        // found at all.
        while (i < n && AsciiUpper(source.at(pos + i).unicode()) ==
                            static_cast<char16_t>(f.Name[static_cast<std::size_t>(i)]))
            ++i;
        if (i == n) return n;
    }
    return 0;
}

} // namespace

std::optional<TChangeKind> ChangeKindAt(int index) {
    // The range is checked before the cast because TChangeKind has only 8 bits: an index of 256
    // would wrap to 0 and pass for NachOben.
    if (index < 0 || index >= ChangeKindCount) return std::nullopt;
    return static_cast<TChangeKind>(index);
}

// The kind is used directly as the index, so Rows must stay in the order of TChangeKind; the Kind
// stored in a row is not compared. The pointer leads into a constant table and stays valid as long
// as the program runs. Callers have to handle null, which a cast from a foreign number can cause.
const TChangeRow* ChangeRow(TChangeKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < Rows.size() ? &Rows[i] : nullptr;
}

// The position is not limited here, so the caller has to keep it within 0..100. Position 30 gives
// 1.5 for a shift, 2.5 for a factor above one and 0.3 for a factor below one.
float AmountStep(TChangeKind kind, int position, float previous) {
    const TChangeRow* row = ChangeRow(kind);
    const double p = position;
    // A kind outside the catalogue is treated like a change without an amount and thus keeps
    // `previous`.
    switch (row ? row->Amount : TAmountRule::None) {
    case TAmountRule::Shift:
        return static_cast<float>(p * 0.05);
    case TAmountRule::FactorAboveOne:
        return static_cast<float>(p * 0.05 + 1.0);
    case TAmountRule::FactorBelowOne:
        return static_cast<float>(p * 0.01);
    case TAmountRule::None:
        break;
    }
    return previous;
}

namespace {

// An amount of the scroll bar (or any amount with two decimals at most): the float nearest
// to its value rounded to two decimals.
bool HasTwoDecimals(float amount) {
    // The detour through double is needed because most two-decimal values have no exact float:
    // 0.05 is stored slightly too large, rounds to 5 hundredths and returns to the same float.
    // 2.375 becomes 237.5, rounds to 238 and comes back as 2.38, so it fails.
    return ToFloat(std::round(static_cast<double>(amount) * 100) / 100) == amount;
}

// A typed amount between the positions, with all of its digits: the shortest fixed text
// that reads back as the same float.
QString AllDigits(float amount) {
    // Fixed notation can get long, yet it fits: the largest float has 39 digits, and values near
    // zero need some 45 decimals.
    char buf[64];
    // The fixed format rules out an exponent such as "1e-05". std::to_chars writes no terminating
    // zero, so the length has to come from res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
    // std::to_chars writes a point whatever the locale, so the separator is put in afterwards.
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

} // namespace

QString AmountLabelText(float amount) {
    // The longer amounts must be sorted out first, since two decimals would show 2.375 as a
    // rounded value that the terms do not use.
    if (!HasTwoDecimals(amount)) return QCoreApplication::translate("Catalogue", "Änderung um ") + AllDigits(amount);
    return QCoreApplication::translate("Catalogue", "Änderung um ") + FormatFixed(static_cast<double>(amount), 2);
}

QString AmountText(float amount) {
    // Going to AllDigits first keeps the term true to the stored amount; two decimals would turn
    // 2.375 into another number.
    if (!HasTwoDecimals(amount)) return AllDigits(amount);
    QString text = FormatFixed(static_cast<double>(amount), 2);
    // The separator stops this loop, so zeros before it survive: "10,00" becomes "10," and then
    // "10", and "0,00" ends as "0". This holds only because FormatFixed is asked for two decimals,
    // so that a separator is there.
    while (text.endsWith(u'0'))
        text.chop(1);
    // After the zeros are gone at most one separator is left, so a single cut is enough. "2,50"
    // has become "2,5" and is left alone.
    if (text.endsWith(u',') || text.endsWith(u'.') || text.endsWith(DecimalSeparator()))
        text.chop(1);
    return text;
}

namespace {

// The neutral rule of `kind` for the amount and whether h is empty.
bool NeutralByRule(TChangeKind kind, float amount, bool hEmpty) {
    // Taking h as a mere yes or no lets the rule serve both callers: IsNeutralChange has h as a
    // text, PointImages has it as a function. An unknown kind is never neutral.
    const TChangeRow* row = ChangeRow(kind);
    switch (row ? row->Neutral : TNeutralRule::Never) {
    case TNeutralRule::AmountZero:
        // Exact comparison works because AmountStep gives exactly 0 at position 0. A tiny typed
        // amount is a real change and must not be swallowed.
        return amount == 0.0f;
    case TNeutralRule::AmountOne:
        // AmountStep reaches exactly 1 at position 0 for factors above one and at position 100 for
        // factors below one.
        return amount == 1.0f;
    case TNeutralRule::EmptyH:
        return hEmpty;
    case TNeutralRule::Never:
        break;
    }
    return false;
}

} // namespace

bool IsNeutralChange(TChangeKind kind, float amount, const QString& h) {
    // Only a text without any character counts as empty; an h of blanks makes the change count as
    // not neutral.
    return NeutralByRule(kind, amount, h.isEmpty());
}

TPointImages PointImages(TChangeKind kind, float amount, TPlanePoint p, const TValueAt& h) {
    const TChangeRow* row = ChangeRow(kind);
    if (!row) return {};
    // This has to precede the call of Image: for the changes with two functions an empty h ends
    // here and is never called. `!h` is true just when the function is empty.
    if (NeutralByRule(kind, amount, !h)) return One(p.X, p.Y);
    // The float is widened, not rounded again, so an amount shown as 0,05 enters the calculation
    // as the float nearest to it.
    TPointImages images = row->Image(p, static_cast<double>(amount), h);
    // The finite images are moved to the front of the same array. `kept` never exceeds i, so no
    // image is overwritten before it has been looked at: if the first of two is not finite, the
    // second moves to slot 0 and Count becomes 1.
    int kept = 0;
    for (int i = 0; i < images.Count; ++i) {
        const TPlanePoint& q = images.Points[static_cast<std::size_t>(i)];
        if (std::isfinite(q.X) && std::isfinite(q.Y))
            images.Points[static_cast<std::size_t>(kept++)] = q;
    }
    // Slots from Count on may still hold old values, so readers must stop at Count.
    images.Count = kept;
    return images;
}

QString RuleSentence(TChangeKind kind, float amount, const QString& h) {
    const TChangeRow* row = ChangeRow(kind);
    if (!row) return {};
    // The neutral case comes first so that no rule such as "x + 0" is shown. It also means that a
    // row's Rule is not called here for a neutral amount.
    if (IsNeutralChange(kind, amount, h)) return QCoreApplication::translate("Catalogue", kNeutralRuleSentence);
    return row->Rule(static_cast<double>(amount), AmountText(amount));
}

// Neutral changes are not recognised here: an amount text of "0" gives "f + 0" with f's text in
// front. RebuildNewFunctionTexts tests for them before it calls this.
QString BuildConcreteTerm(TChangeKind kind, const QString& f, const QString& a, const QString& h) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Concrete(f, a, h) : QString();
}

QString BuildAbstractTerm(TChangeKind kind, const QString& a) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Abstract(a) : QString();
}

// The comparison is by exact character, so upper and lower case differ, unlike in
// ReplaceVariableX. An empty replacement deletes the character.
QString ReplaceChar(QChar ch, const QString& replacement, const QString& source) {
    QString result;
    result.reserve(source.size());
    for (const QChar c : source) {
        if (c == ch)
            result += replacement;
        else
            result += c;
    }
    return result;
}

QString ReplaceVariableX(const QString& replacement, const QString& source) {
    QString result;
    // The source's length is only a starting size; the result grows when the replacement is longer
    // than one character.
    result.reserve(source.size());
    qsizetype i = 0;
    // The index is advanced by hand because a step covers either one character or a whole function
    // name.
    while (i < source.size()) {
        const char16_t c = source.at(i).unicode();
        if (IsAsciiLetter(c)) {
            // The name is looked up before the test for x, and the jump by n carries the scan past
            // any x inside it. There is no test for word boundaries: in "ax" the x is still
            // replaced, unless a function name begins at the a.
            if (const qsizetype n = FunctionNameAt(source, i); n > 0) {
                // The name is copied from the source, not from the table, so the user's upper and
                // lower case is kept.
                result += QStringView(source).mid(i, n);
                i += n;
                continue;
            }
            if (c == u'x' || c == u'X') {
                result += replacement;
                ++i;
                continue;
            }
        }
        result += source.at(i);
        ++i;
    }
    return result;
}

// The steps build on each other: the amount text and h come first, they decide on neutral or not,
// and the captions are made from the result. With NachRechts, 2 and "x" the new term is "(x-2)",
// with the captions "= (x-2)" and "g(x) = f(x-2)". For a kind outside the catalogue the term is
// empty and only the beginnings of the captions remain.
TRebuildResult RebuildNewFunctionTexts(TChangeKind kind, float amount, const QString& f,
                                       const QString& hField) {
    TRebuildResult r;
    const TChangeRow* row = ChangeRow(kind);
    r.Amount = AmountText(amount);
    // The h field may still hold text from an earlier change; it is dropped here for changes that
    // do not use it.
    const QString h = (row && row->Panel == TInputPanel::SecondFunction) ? hField : QString();
    // The stored amount decides, not its text, so this agrees with PointImages and RuleSentence.
    r.Neutral = IsNeutralChange(kind, amount, h);
    // A neutral change hands on f's text untouched, without additions such as "1 * (...)".
    r.NewTerm = r.Neutral ? f : BuildConcreteTerm(kind, f, r.Amount, h);
    r.ConcreteCaption = QStringLiteral("= ") + r.NewTerm;
    r.AbstractCaption = r.Neutral ? QStringLiteral("g(x) = f(x)")
                                  : QStringLiteral("g(x) = ") + BuildAbstractTerm(kind, r.Amount);
    return r;
}

int ChangeGroup(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    // The failure value is -1 because 0 is a valid group.
    return row ? row->Group : -1;
}

int ChangeItemIndex(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Item : -1;
}

std::optional<TChangeKind> ChangeKindOf(int group, int itemIndex) {
    // The replacement must come before Groups is indexed. As a result even group -1 with item 0
    // gives Summe, so callers that need to notice a wrong group have to test it themselves.
    if (!ValidGroup(group)) group = 3;
    const TGroupRow& g = Groups[static_cast<std::size_t>(group)];
    // Without the upper bound an index would run on into the next group: item 2 of group 2 would
    // be catalogue index 12, which is Summe.
    if (itemIndex < 0 || itemIndex >= g.ItemCount) return std::nullopt;
    // Item 3 of group 1 gives 5 + 3 = 8, which is XStauchen.
    return ChangeKindAt(ChangeIndex(g.First) + itemIndex);
}

QString ChangeItemCaption(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    // The table keeps the German text and the translation is looked up at each call, so a
    // translator installed later takes effect.
    return row ? QCoreApplication::translate("Catalogue", row->Caption) : QString();
}

TInputPanel ChangeInputPanel(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? row->Panel : TInputPanel::None;
}

QString ChangePictureFile(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? QString::fromUtf16(row->Picture) : QString();
}

QString ChangeHintText(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    // "Catalogue" must be the same context as in the QT_TRANSLATE_NOOP marks of the table,
    // otherwise the German text would be returned.
    return row ? QCoreApplication::translate("Catalogue", row->Hint) : QString();
}

QString ChangeId(TChangeKind kind) {
    const TChangeRow* row = ChangeRow(kind);
    return row ? QString::fromLatin1(row->Id) : QString();
}

std::optional<TChangeKind> ChangeKindOfId(const QString& id) {
    // The comparison is exact, including upper and lower case. The names must stay unique among
    // the changes, since the first match is returned.
    for (const TChangeRow& row : Rows)
        if (id == QLatin1String(row.Id)) return row.Kind;
    return std::nullopt;
}

QString ChangeGroupCaption(int group) {
    return ValidGroup(group) ? QCoreApplication::translate(
                                   "Catalogue", Groups[static_cast<std::size_t>(group)].Caption)
                             : QString();
}

QString ChangeGroupId(int group) {
    return ValidGroup(group) ? QString::fromLatin1(Groups[static_cast<std::size_t>(group)].Id)
                             : QString();
}

int ChangeGroupOfId(const QString& id) {
    // Groups and changes have separate names: "betrag" is both a group and a change, so a name
    // must be looked up with the function for its own sort.
    for (int g = 0; g < ChangeGroupCount; ++g)
        if (id == QLatin1String(Groups[static_cast<std::size_t>(g)].Id)) return g;
    // Check for -1 before passing the result on: ChangeKindOf would take it as the last group.
    return -1;
}

std::uint32_t ChangeGroupColor(int group) {
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].Color : 0;
}

std::uint8_t ChangeGroupBit(int group) {
    // The test also protects the shift, which is undefined for a negative count. Group 2 gives 4,
    // and all four bits together give 15.
    return ValidGroup(group) ? static_cast<std::uint8_t>(1u << group) : 0;
}

int ChangeGroupItemCount(int group) {
    // With 0 items for an unknown group, a loop over the items simply does nothing.
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].ItemCount : 0;
}

int ChangeGroupDesignedLeft(int group) {
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].DesignedLeft : 0;
}
