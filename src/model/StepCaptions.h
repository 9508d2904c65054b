// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the menu "Bearbeiten" says a step would take back or do again ("Rückgängig: Verschieben
// nach rechts um 2 zeichnen"), one text per action of the pupil's.

#include "model/Catalogue.h"

#include <QChar>
#include <QString>

// Typing: "f(x) = x^2 eingeben" (a long term is shortened).
QString TermStepCaption(QChar function, const QString& term);
// "Graph von f zeichnen" (f or h).
QString DrawTermCaption(QChar function);
// "Verschieben nach rechts um 2 zeichnen", "Strecken in y-Richtung mit Faktor 2 zeichnen",
// "Betrag der Funktion zeichnen".
QString DrawChangeCaption(TChangeKind change, float amount);
QString TakeOverCaption();
QString DrawAndTakeOverCaption();
// "Verschieben nach rechts wählen".
QString ChooseChangeCaption(TChangeKind change);
// "Betrag 2 einstellen".
QString AmountStepCaption(float amount);
QString LevelsCaption();
// The log's buttons.
QString LogUndoCaption();
QString LogRedrawCaption();
QString LogClearCaption();
QString LogDeleteCaption();
// A text dropped on the picture: "Beschriftung „f“ einfügen".
QString LabelCaption(const QString& text);
// The picture's ranges.
QString ZoomCaption();
QString DefaultRangesCaption();
QString DoubleRangeCaption();
QString RangesCaption();
QString FamilyCaption();
QString WayBackCaption();
// Changes that no action named.
QString LogCaption();
QString PictureCaption();
QString ChangeCaption();
