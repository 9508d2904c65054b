// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way from a text to a term the engine can evaluate: the text parsed into a tree,
// with the German message of the term field when it is no term. No box is shown.

#include <QString>

class TTBaum;

enum class TTermOutcome { Ok, Empty, Unreadable };

struct TTermReading {
    TTermOutcome Outcome = TTermOutcome::Empty;
    // The engine's reason (translated); empty when the term reads.
    QString Reason;
    // What the term field says about the text: "<text> ist kein gültiger mathematischer
    // Term: <reason>", or the reason alone for a number beyond the engine's range.
    QString Message;

    bool Ok() const { return Outcome == TTermOutcome::Ok; }
    // A tree that parsed, empty or not (what a graph may be drawn from).
    bool Parsed() const { return Outcome != TTermOutcome::Unreadable; }
};

// Parses `text` into `tree`. A number literal beyond the engine's range leaves the tree
// empty and counts as unreadable.
TTermReading ReadTerm(TTBaum& tree, const QString& text);
