// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GraphFamily.h"

#include "model/ChangePreview.h"
#include "model/GraphPalette.h"

#include <QCoreApplication>

namespace {

// Both the number of default amounts and the divisor of the range, so the last amount stays one
// step below the maximum.
constexpr int kDefaultFamilySize = 5;

// Ok keeps its default false and Amounts stays empty, so a refusal never carries part of a list.
TFamilyAmounts Refused(const QString& message) {
    TFamilyAmounts r;
    r.Message = message;
    return r;
}

} // namespace

QString DefaultFamilyAmountsText(TChangeKind kind) {
    const std::optional<TAmountRange> range = AmountRange(kind);
    if (!range) return {};
    QStringList items;
    // A range of 0 to 5 gives step 1 and the amounts 0 to 4. Each is computed from Min in double,
    // so no rounding error builds up.
    const double step = (static_cast<double>(range->Max) - range->Min) / kDefaultFamilySize;
    for (int k = 0; k < kDefaultFamilySize; ++k)
        items << AmountText(static_cast<float>(range->Min + k * step));
    return items.join(QStringLiteral("; "));
}

// All or nothing: the first amount that cannot be read ends the parse with its message, even if
// earlier ones were good. Accepted amounts keep their typed order and their duplicates.
TFamilyAmounts ParseFamilyAmounts(TChangeKind kind, const QString& text) {
    // The amount field's refusal for a change without an amount.
    if (!AmountRange(kind)) return Refused(ReadTypedAmount(kind, QString()).Message);
    QStringList items;
    for (const QString& item : text.split(u';')) {
        const QString trimmed = item.trimmed();
        // "1;;2;" gives two items, so a trailing semicolon does no harm and empty items do not
        // count towards the limit.
        if (!trimmed.isEmpty()) items << trimmed;
    }
    if (items.isEmpty())
        return Refused(QCoreApplication::translate("GraphFamily", "Bitte mindestens einen Betrag eingeben; mehrere Beträge werden durch "
                          "Semikolons getrennt, zum Beispiel 0; 1; 2."));
    if (items.size() > kMaxFamilyMembers)
        return Refused(QCoreApplication::translate("GraphFamily", "Eine Schar hat höchstens %1 Graphen, die Liste nennt %2 Beträge.")
                           .arg(kMaxFamilyMembers)
                           .arg(items.size()));
    TFamilyAmounts r;
    for (const QString& item : items) {
        const TTypedAmount typed = ReadTypedAmount(kind, item);
        if (!typed.Ok) {
            // Commas or blanks between numbers: the pupil took them for the separator.
            const bool separated = item.contains(u' ') || item.count(u',') > 1;
            // Items are trimmed, so a blank here stands inside the text. "1,2,3" gets the hint; a
            // single comma does not, since it may be a decimal comma as in "2,5".
            return Refused(typed.Message +
                           (separated ? QCoreApplication::translate("GraphFamily", " Mehrere Beträge werden durch Semikolons getrennt.")
                                      : QString()));
        }
        r.Amounts.push_back(typed.Amount);
    }
    r.Ok = true;
    return r;
}

std::vector<TFamilyMember> FamilyMembers(TChangeKind kind, const std::vector<float>& amounts,
                                         const QString& f, const QString& h, TColor base) {
    // One colour for each amount, so colors[i] below is in range. The ramp follows the position in
    // the list, not the size of the amount: "3; 1" draws 3 lightest.
    const std::vector<TColor> colors = FamilyColors(base, static_cast<int>(amounts.size()));
    std::vector<TFamilyMember> members;
    members.reserve(amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const TRebuildResult g = RebuildNewFunctionTexts(kind, amounts[i], f, h);
        TFamilyMember m;
        m.Amount = amounts[i];
        // The text comes from the stored float, not from the typed characters, so label and member
        // agree on the value.
        m.AmountText = AmountText(amounts[i]);
        m.Term = g.NewTerm;
        m.Color = colors[i];
        m.Label = QStringLiteral("a = ") + m.AmountText;
        members.push_back(m);
    }
    return members;
}
