// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StepCaptions.h"

#include <QCoreApplication>

namespace {

QString T(const char* text) {
    return QCoreApplication::translate("Steps", text);
}

// A term in a menu caption: at most 30 characters.
QString Shortened(const QString& term) {
    constexpr int kMost = 30;
    return term.size() <= kMost ? term : term.left(kMost - 1) + QChar(0x2026);
}

} // namespace

QString TermStepCaption(QChar function, const QString& term) {
    if (term.isEmpty()) return T("%1(x) leeren").arg(function);
    return T("%1(x) = %2 eingeben").arg(function).arg(Shortened(term));
}

QString DrawTermCaption(QChar function) {
    return T("Graph von %1 zeichnen").arg(function);
}

QString DrawChangeCaption(TChangeKind change, float amount) {
    const TChangeRow* row = ChangeRow(change);
    const QString name = ChangeItemCaption(change).trimmed();
    if (!row) return T("Neue Funktion zeichnen");
    switch (row->Amount) {
    case TAmountRule::Shift: return T("%1 um %2 zeichnen").arg(name, AmountText(amount));
    case TAmountRule::FactorAboveOne:
    case TAmountRule::FactorBelowOne:
        return T("%1 mit Faktor %2 zeichnen").arg(name, AmountText(amount));
    case TAmountRule::None: break;
    }
    return T("%1 zeichnen").arg(name);
}

QString TakeOverCaption() {
    return T("Änderung übernehmen");
}

QString DrawAndTakeOverCaption() {
    return T("Zeichnen und übernehmen");
}

QString ChooseChangeCaption(TChangeKind change) {
    return T("%1 wählen").arg(ChangeItemCaption(change).trimmed());
}

QString AmountStepCaption(float amount) {
    return T("Betrag %1 einstellen").arg(AmountText(amount));
}

QString LevelsCaption() {
    return T("Niveau ändern");
}

QString LogUndoCaption() {
    return T("Letzten Protokolleintrag entfernen");
}

QString LogRedrawCaption() {
    return T("Protokoll neu zeichnen");
}

QString LogClearCaption() {
    return T("Protokoll löschen");
}

QString LogDeleteCaption() {
    return T("Protokolleinträge löschen");
}

QString LabelCaption(const QString& text) {
    return T("Beschriftung „%1“ einfügen").arg(Shortened(text));
}

QString ZoomCaption() {
    return T("Zoomen");
}

QString DefaultRangesCaption() {
    return T("Standardwerte");
}

QString DoubleRangeCaption() {
    return T("Bereich verdoppeln");
}

QString RangesCaption() {
    return T("Bereich ändern");
}

QString FamilyCaption() {
    return T("Funktionenschar zeichnen");
}

QString WayBackCaption() {
    return T("Schritt des Wegs zurücknehmen");
}

QString LogCaption() {
    return T("Protokoll ändern");
}

QString PictureCaption() {
    return T("Bild ändern");
}

QString ChangeCaption() {
    return T("Änderung");
}
