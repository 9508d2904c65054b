// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StepCaptions.h"

#include <QCoreApplication>

namespace {

// A term in a menu caption: at most 30 characters.
QString Shortened(const QString& term) {
    // Counts UTF-16 units, as QString does, with the closing ellipsis included.
    constexpr int kMost = 30;
    // The cut leaves room for the ellipsis: 30 characters stay whole, 31 become the first 29 plus
    // the ellipsis, which is 30 again.
    return term.size() <= kMost ? term : term.left(kMost - 1) + QChar(0x2026);
}

} // namespace

QString TermStepCaption(QChar function, const QString& term) {
    // An emptied field has no term to quote, so it gets a wording of its own.
    if (term.isEmpty()) return QCoreApplication::translate("Steps", "%1(x) leeren").arg(function);
    // The term goes in last, when no placeholder is left to fill, so a percent sign with a digit
    // in it stays as typed.
    return QCoreApplication::translate("Steps", "%1(x) = %2 eingeben").arg(function).arg(Shortened(term));
}

QString DrawTermCaption(QChar function) {
    return QCoreApplication::translate("Steps", "Graph von %1 zeichnen").arg(function);
}

// Picks the wording by the amount rule in the change's catalogue row, so that a change without an
// amount does not show one.
QString DrawChangeCaption(TChangeKind change, float amount) {
    const TChangeRow* row = ChangeRow(change);
    const QString name = ChangeItemCaption(change).trimmed();
    // A kind without a catalogue row has no rule to go by and gets the general wording.
    if (!row) return QCoreApplication::translate("Steps", "Neue Funktion zeichnen");
    switch (row->Amount) {
    // Both texts go in with one call, so a piece of the name that looks like a placeholder is not
    // replaced by the amount.
    case TAmountRule::Shift: return QCoreApplication::translate("Steps", "%1 um %2 zeichnen").arg(name, AmountText(amount));
    case TAmountRule::FactorAboveOne:
    case TAmountRule::FactorBelowOne:
        return QCoreApplication::translate("Steps", "%1 mit Faktor %2 zeichnen").arg(name, AmountText(amount));
    case TAmountRule::None: break;
    }
    return QCoreApplication::translate("Steps", "%1 zeichnen").arg(name);
}

QString TakeOverCaption() {
    return QCoreApplication::translate("Steps", "Änderung übernehmen");
}

QString DrawAndTakeOverCaption() {
    return QCoreApplication::translate("Steps", "Zeichnen und übernehmen");
}

QString ChooseChangeCaption(TChangeKind change) {
    return QCoreApplication::translate("Steps", "%1 wählen").arg(ChangeItemCaption(change).trimmed());
}

// StepCaptionOf uses this for a moved position as well as for a changed amount, and quotes the
// amount after the step.
QString AmountStepCaption(float amount) {
    return QCoreApplication::translate("Steps", "Betrag %1 einstellen").arg(AmountText(amount));
}

QString LevelsCaption() {
    return QCoreApplication::translate("Steps", "Niveau ändern");
}

QString LogUndoCaption() {
    return QCoreApplication::translate("Steps", "Letzten Protokolleintrag entfernen");
}

QString LogRedrawCaption() {
    return QCoreApplication::translate("Steps", "Protokoll neu zeichnen");
}

QString LogClearCaption() {
    return QCoreApplication::translate("Steps", "Protokoll löschen");
}

QString LogDeleteCaption() {
    return QCoreApplication::translate("Steps", "Protokolleinträge löschen");
}

QString LabelCaption(const QString& text) {
    return QCoreApplication::translate("Steps", "Beschriftung „%1“ einfügen").arg(Shortened(text));
}

QString ZoomCaption() {
    return QCoreApplication::translate("Steps", "Zoomen");
}

QString DefaultRangesCaption() {
    return QCoreApplication::translate("Steps", "Standardwerte");
}

QString DoubleRangeCaption() {
    return QCoreApplication::translate("Steps", "Bereich verdoppeln");
}

QString RangesCaption() {
    return QCoreApplication::translate("Steps", "Bereich ändern");
}

QString FamilyCaption() {
    return QCoreApplication::translate("Steps", "Funktionenschar zeichnen");
}

QString WayBackCaption() {
    return QCoreApplication::translate("Steps", "Schritt des Wegs zurücknehmen");
}

QString LogCaption() {
    return QCoreApplication::translate("Steps", "Protokoll ändern");
}

QString PictureCaption() {
    return QCoreApplication::translate("Steps", "Bild ändern");
}

// The last resort of StepCaptionOf, when none of the parts it compares differs.
QString ChangeCaption() {
    return QCoreApplication::translate("Steps", "Änderung");
}
