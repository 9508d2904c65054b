// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "toolkit/Ansi.h"
#include "toolkit/Quote.h"

// Hands the text to the engine's tree and sorts the answer, an exception or a status, into one of
// three outcomes. The tree stays with the caller, ready to be evaluated when the outcome is Ok.
TTermReading ReadTerm(TTBaum& tree, const QString& text) {
    TTermReading r;
    try {
        tree.SetTerm(ToAnsi(text));
    } catch (const EOverflow& e) {
        tree.Clear();
        r.Outcome = TTermOutcome::Unreadable;
        r.Reason = EngineMessage(e.what());
        r.Message = r.Reason;
        return r;
    }
    switch (tree.Status()) {
    case TTermStatus::Empty:
        r.Outcome = TTermOutcome::Empty;
        break;
    case TTermStatus::SyntaxError:
        r.Outcome = TTermOutcome::Unreadable;
        break;
    default:
        r.Outcome = tree.IsOk() ? TTermOutcome::Ok : TTermOutcome::Unreadable;
        break;
    }
    // An empty term gets a reason and a message too, although Parsed() accepts it.
    if (r.Outcome != TTermOutcome::Ok) {
        r.Reason = EngineMessage(tree.ErrorText());
        r.Message = TermErrorMessage(text, r.Reason);
    }
    return r;
}
