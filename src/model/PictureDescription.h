// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture in words, for a screen reader: the graphs of the display list with the letter of
// the log entry that drew each, their terms and pens, and the ranges. Rebuilt whenever the
// picture or the log changes; the words are German texts through the translator.

#include "model/Session.h"

#include <QString>
#include <QStringList>

// "Graphen: a) f(x) = x^3-x (blau); b) f(x) = (x-2)^3-(x-2) (rot). Bereich: x von -5 bis 5,
// y von -5 bis 5." A graph whose term no log entry holds (one drawn by the practice) is named
// "y = term"; each log entry names one graph, the first unnamed one with its term. Without
// graphs: "Keine Graphen gezeichnet." and the ranges.
QString PictureDescription(const TDisplayList& picture, const QStringList& log);

// The picture of a practice task in words, without g's term (that is what the pupil looks
// for): "Aufgabe: f(x) = x^2 (blau); h(x) = cos(x) (grau); g (rot), sein Term ist gesucht.
// Bereich: x von -5 bis 5, y von -5 bis 5." (h only when the task has one).
QString TaskPictureDescription(const QString& f, const QString& h, const TRanges& ranges);
