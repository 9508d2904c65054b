// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A family of graphs: g for several amounts of the selected change at once ("Schar
// zeichnen…"). The amounts are typed as a list with semicolons ("0; 1; 2,5"), each read as the
// amount field reads it and inside the change's range; every member gets its term by the
// change's own rebuild, a colour of a ramp from light to dark and the label at its edge
// ("a = 2"). Window-free: the window asks for the list, shows a refusal's message and draws
// the members.

#include "model/Catalogue.h"
#include "toolkit/PaintTypes.h"

#include <QString>
#include <vector>

// Never more members in one family.
inline constexpr int kMaxFamilyMembers = 20;

// The list the dialog starts with: five amounts evenly spread from the start of the change's
// range ("0; 1; 2; 3; 4" for a shift, "1; 2; 3; 4; 5" for a factor above one); empty for a
// change without an amount.
QString DefaultFamilyAmountsText(TChangeKind kind);

// The amounts of a typed list, in the order typed (empty items between semicolons are
// skipped), or a German message: the change has no amount, the list is empty, it has more
// than kMaxFamilyMembers amounts, or an amount is no number or outside the range (the amount
// field's message).
struct TFamilyAmounts {
    bool Ok = false;
    std::vector<float> Amounts;
    QString Message;
};
TFamilyAmounts ParseFamilyAmounts(TChangeKind kind, const QString& text);

// One member: its amount with its text, g's concrete term, its colour and its edge label.
struct TFamilyMember {
    float Amount = 0;
    QString AmountText;
    QString Term;
    TColor Color = clBlack;
    QString Label; // "a = 2"

    bool operator==(const TFamilyMember&) const = default;
};

// The members of the family of f (and h, for a change with two functions) under `kind` for
// `amounts`, coloured from a light tint of `base` (the first) to a dark shade (the last).
std::vector<TFamilyMember> FamilyMembers(TChangeKind kind, const std::vector<float>& amounts,
                                         const QString& f, const QString& h, TColor base);
