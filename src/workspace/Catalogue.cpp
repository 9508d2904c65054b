/*
 * Turns a change code, an amount and the texts of f and h into the term and captions of g, and
 * answers table queries about the changes and their groups. An amount from AmountStep is kept by
 * the caller and handed to RebuildNewFunctionTexts, which formats it, tests for a neutral change
 * and only then builds the terms. Changes inside the argument of f go through ReplaceVariableX,
 * which scans the text without parsing it. The two constant tables are the only shared data, and
 * their order must match the codes in the switches.
 */
#include "workspace/Catalogue.h"

#include "toolkit/Locale.h"

#include <array>

namespace {

struct TChangeRow {
    int Group;
    int Item;
    const char16_t* Caption;
    std::uint8_t Panel;
    const char16_t* Picture;
};

// Indexed directly by the change code, so a row's place is its code. Group and Item must agree
// with Groups: code 11 is {2, 1}, and group 2 starts at 10, so 10 + 1 leads back to 11.
constexpr std::array<TChangeRow, ChangeKindCount> Rows{{
    {0, 0, u"Verschieben nach oben", 1, u"Schaubild-nach-oben.bmp"},
    {0, 1, u"Verschieben nach unten", 1, u"Schaubild-nach-unten.bmp"},
    {0, 2, u"Strecken (in y-Richtung)", 1, u"Schaubild-y-strecken.bmp"},
    {0, 3, u"Stauchen (in y-Richtung)", 1, u"Schaubild-y-stauchen.bmp"},
    {0, 4, u"Spiegeln an der x-Achse", 0, u"Schaubild-spiegeln-x-achse.bmp"},
    {1, 0, u"Verschieben nach rechts", 1, u"Schaubild-nach-rechts.bmp"},
    {1, 1, u"Verschieben nach links", 1, u"Schaubild-nach-links.bmp"},
    {1, 2, u"Strecken in x-Richtung", 1, u"Schaubild-x-strecken.bmp"},
    {1, 3, u"Stauchen in x-Richtung", 1, u"Schaubild-x-stauchen.bmp"},
    {1, 4, u"Spiegeln an der y-Achse", 0, u"Schaubild-spiegeln-y-achse.bmp"},
    {2, 0, u"untere hochspiegeln", 0, u"Schaubild-Betrag.bmp"},
    {2, 1, u"rechte linksspiegeln", 0, u"Schaubild-rechts-doppelt.bmp"},
    {3, 0, u"Summe f + h", 2, u"Schaubild-Summe.bmp"},
    {3, 1, u"Differenz f - h", 2, u"Schaubild-Differenz.bmp"},
    {3, 2, u"Produkt f * h", 2, u"Schaubild-Produkt.bmp"},
    {3, 3, u"Quotient f / h", 2, u"Schaubild-Quotient.bmp"},
}};

struct TGroupRow {
    const char16_t* Caption;
    std::uint32_t Color;
    int ItemCount;
    int DesignedLeft;
    int FirstKind;
};

// FirstKind is the running sum of the item counts before it: 0, 5, 10, 12, and 12 + 4 gives the 16
// codes. Changing one ItemCount shifts every later FirstKind and the codes in the switches.
constexpr std::array<TGroupRow, ChangeGroupCount> Groups{{
    {u"Einfache Änderung ", 0xFFCACA, 5, 6, 0},
    {u"x - Ersetzen", 0xFFBFBF, 5, 156, 5},
    {u"Betrag", 0xFFB5B5, 2, 304, 10},
    {u"Zwei Funktionen ", 0xFFAAAA, 4, 456, 12},
}};

// The code is unsigned, so the upper bound alone keeps an index inside Rows.
bool ValidKind(std::uint8_t kind) {
    return kind < ChangeKindCount;
}
bool ValidGroup(int group) {
    return group >= 0 && group < ChangeGroupCount;
}

// The engine's function names in its lookup order ("SQRT" before "SQR").
constexpr std::array<const char*, 15> FunctionNames{"SIN", "COS", "TAN",    "SQRT",   "LN",
                                                    "EXP", "LOG", "ARCTAN", "CS",     "ABS",
                                                    "SQR", "INT", "FRAC",   "NORMAL", "SGN"};

// The engine upper-cases only the ASCII letters before it reads a term.
char16_t AsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Length of the function name with which `source` begins at `pos`, 0 when none does.
qsizetype FunctionNameAt(const QString& source, qsizetype pos) {
    // The first name in table order that fits wins: at "sqrt(x)" the result is 4, because SQRT is
    // tried before SQR.
    for (const char* name : FunctionNames) {
        qsizetype n = 0;
        while (name[n] != '\0' && pos + n < source.size() &&
               AsciiUpper(source.at(pos + n).unicode()) == static_cast<char16_t>(name[n]))
            ++n;
        // Only a name read to its end counts. A text ending in "si" stops at the N of SIN and
        // matches nothing.
        if (name[n] == '\0') return n;
    }
    return 0;
}

} // namespace

// Position 50 gives 2.5 for a shift, 3.5 for codes 2 and 8, and 0.5 for codes 3 and 7. In
// x-direction the roles are swapped: a factor below 1 inside the argument stretches the graph, so
// stretching (7) shares the 0.01 step with compressing in y (3).
float AmountStep(std::uint8_t kind, int position, float previous) {
    const double p = position;
    switch (kind) {
    case 0:
    case 1:
    case 5:
    case 6:
        return static_cast<float>(p * 0.05);
    case 2:
    case 8:
        return static_cast<float>(p * 0.05 + 1.0);
    case 3:
    case 7:
        return static_cast<float>(p * 0.01);
    default:
        return previous;
    }
}

QString AmountLabelText(float amount) {
    return QStringLiteral("Änderung um ") + FormatFixed(static_cast<double>(amount), 2);
}

QString AmountText(float amount) {
    QString text = FormatFixed(static_cast<double>(amount), 2);
    // The two decimals put a separator before the zeros, which stops this loop: "10,00" becomes
    // "10,", and the zero of 10 survives.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u',') || text.endsWith(u'.') || text.endsWith(DecimalSeparator()))
        text.chop(1);
    return text;
}

// The exact float comparisons work because AmountStep reaches these values without error: position
// 0 gives 0 for shifts and 1 for codes 2 and 8, position 100 gives 1 for codes 3 and 7.
bool IsNeutralChange(std::uint8_t kind, float amount, const QString& h) {
    switch (kind) {
    case 0:
    case 1:
    case 5:
    case 6:
        return amount == 0.0f;
    case 2:
    case 3:
    case 7:
    case 8:
        return amount == 1.0f;
    case 12:
    case 13:
    case 14:
    case 15:
        return h.isEmpty();
    default:
        return false;
    }
}

// The brackets keep f and h whole beside a stronger operator or a minus: f "x+1" with a "2" gives
// "2 * (x+1)" for code 2. In codes 0, 1, 12 and 13 f comes first in a sum or difference and needs
// none.
QString BuildConcreteTerm(std::uint8_t kind, const QString& f, const QString& a, const QString& h) {
    switch (kind) {
    case 0:
        return f + QStringLiteral(" + ") + a;
    case 1:
        return f + QStringLiteral(" - ") + a;
    case 2:
    case 3:
        return a + QStringLiteral(" * (") + f + QStringLiteral(")");
    case 4:
        return QStringLiteral("- (") + f + QStringLiteral(")");
    case 5:
        // The replacement carries its own brackets so that powers and factors around x apply to
        // all of it: "x^2" with a "2" becomes "(x-2)^2".
        return ReplaceVariableX(QStringLiteral("(x-") + a + QStringLiteral(")"), f);
    case 6:
        return ReplaceVariableX(QStringLiteral("(x+") + a + QStringLiteral(")"), f);
    case 7:
    case 8:
        return ReplaceVariableX(QStringLiteral("(") + a + QStringLiteral("*x)"), f);
    case 9:
        return ReplaceVariableX(QStringLiteral("(-x)"), f);
    case 10:
        return QStringLiteral("abs(") + f + QStringLiteral(")");
    case 11:
        return ReplaceVariableX(QStringLiteral("abs(x)"), f);
    case 12:
        return f + QStringLiteral(" + (") + h + QStringLiteral(")");
    case 13:
        return f + QStringLiteral(" - (") + h + QStringLiteral(")");
    case 14:
        return QStringLiteral("(") + f + QStringLiteral(") * (") + h + QStringLiteral(")");
    case 15:
        return QStringLiteral("(") + f + QStringLiteral(") / (") + h + QStringLiteral(")");
    default:
        return {};
    }
}

QString BuildAbstractTerm(std::uint8_t kind, const QString& /*f*/, const QString& a,
                          const QString& /*h*/) {
    switch (kind) {
    case 0:
        return QStringLiteral("f(x) + ") + a;
    case 1:
        return QStringLiteral("f(x) - ") + a;
    case 2:
    case 3:
        return a + QStringLiteral(" * f(x)");
    case 4:
        return QStringLiteral("-f(x)");
    case 5:
        return QStringLiteral("f(x-") + a + QStringLiteral(")");
    case 6:
        return QStringLiteral("f(x+") + a + QStringLiteral(")");
    case 7:
    case 8:
        return QStringLiteral("f(") + a + QStringLiteral("*x)");
    case 9:
        return QStringLiteral("f(-x)");
    case 10:
        return QStringLiteral("abs(f(x)) = |f(x)|");
    case 11:
        return QStringLiteral("f(abs(x)) = f(|x|)");
    case 12:
        return QStringLiteral("f(x) + h(x)");
    case 13:
        return QStringLiteral("f(x) - h(x)");
    case 14:
        return QStringLiteral("f(x) * h(x)");
    case 15:
        return QStringLiteral("f(x) / h(x)");
    default:
        return {};
    }
}

// Compares exactly and knows no function names: replacing 'x' in "exp(x)" would also hit the x of
// "exp". Terms therefore go through ReplaceVariableX.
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
    result.reserve(source.size());
    qsizetype i = 0;
    while (i < source.size()) {
        const char16_t c = source.at(i).unicode();
        if (IsAsciiLetter(c)) {
            // Looking for a name first and jumping over it hides the letters inside: in "exp(x)"
            // the scan goes from e straight to the bracket. The name is copied from the source, so
            // its upper or lower case stays.
            if (const qsizetype n = FunctionNameAt(source, i); n > 0) {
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
        // Any other character moves the scan by one only, so a name may also begin in the middle
        // of a run of letters.
        result += source.at(i);
        ++i;
    }
    return result;
}

TRebuildResult RebuildNewFunctionTexts(std::uint8_t kind, float amount, const QString& f,
                                       const QString& hField) {
    TRebuildResult r;
    r.Amount = AmountText(amount);
    // Text left in the h field must not affect a change of f alone.
    const QString h = (kind >= 12 && kind <= 15) ? hField : QString();
    r.Neutral = IsNeutralChange(kind, amount, h);
    // A neutral change takes f's text itself, which avoids terms such as "x^2 + 0", or "x^2 + ()"
    // for an empty h. An unknown code is not neutral and leaves G empty.
    r.G = r.Neutral ? f : BuildConcreteTerm(kind, f, r.Amount, h);
    r.ConcreteCaption = QStringLiteral("= ") + r.G;
    r.AbstractCaption = r.Neutral
                            ? QStringLiteral("g(x) = f(x)")
                            : QStringLiteral("g(x) = ") + BuildAbstractTerm(kind, f, r.Amount, h);
    return r;
}

int ChangeGroup(std::uint8_t kind) {
    return ValidKind(kind) ? Rows[kind].Group : -1;
}

int ChangeItemIndex(std::uint8_t kind) {
    return ValidKind(kind) ? Rows[kind].Item : -1;
}

// For valid codes the inverse of ChangeGroup and ChangeItemIndex: group 1, item 2 gives 5 + 2 = 7.
int ChangeKindOf(int group, int itemIndex) {
    if (!ValidGroup(group)) group = 3;
    const TGroupRow& g = Groups[static_cast<std::size_t>(group)];
    if (itemIndex < 0 || itemIndex >= g.ItemCount) return -1;
    return g.FirstKind + itemIndex;
}

QString ChangeItemCaption(std::uint8_t kind) {
    return ValidKind(kind) ? QString::fromUtf16(Rows[kind].Caption) : QString();
}

// The 0 for an invalid code equals the "no panel" value of valid ones such as 4, so the result
// does not tell whether the code exists.
std::uint8_t ChangeInputPanel(std::uint8_t kind) {
    return ValidKind(kind) ? Rows[kind].Panel : 0;
}

QString ChangePictureFile(std::uint8_t kind) {
    return ValidKind(kind) ? QString::fromUtf16(Rows[kind].Picture) : QString();
}

QString ChangeGroupCaption(int group) {
    return ValidGroup(group) ? QString::fromUtf16(Groups[static_cast<std::size_t>(group)].Caption)
                             : QString();
}

std::uint32_t ChangeGroupColor(int group) {
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].Color : 0;
}

// The groups give 1, 2, 4 and 8, which can be combined in one byte; the 0 of an invalid group adds
// nothing to such a set.
std::uint8_t ChangeGroupBit(int group) {
    return ValidGroup(group) ? static_cast<std::uint8_t>(1u << group) : 0;
}

int ChangeGroupItemCount(int group) {
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].ItemCount : 0;
}

int ChangeGroupDesignedLeft(int group) {
    return ValidGroup(group) ? Groups[static_cast<std::size_t>(group)].DesignedLeft : 0;
}
