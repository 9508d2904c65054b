// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's "--weg TERM ÄNDERUNG[:BETRAG] ...": a way of changes from TERM, one step a
// line and then the way in one formula, for teachers preparing a lesson. main only passes the
// arguments and prints.

#include "model/ChangeWay.h"
#include "model/PointsCommand.h"

#include <QString>
#include <QStringList>

// Exit code, stdout lines and stderr text, as for "--punkte".
using TWayCommandResult = TPointsCommandResult;

// The step of one argument: a change id (ChangeId), then for a change with an amount ":" and
// the amount (a point or a comma, within the scroll bar's range), for a change with two
// functions ":" and h's term; a change without either takes nothing after its id. None with a
// German reason.
std::optional<TWayStep> ParseWayStep(const QString& argument, QString* reason);

// The lines of the way: per step its number, change id, amount ("–" for none, "h(x) = ..."
// for two functions), f_k by f₀ ("f₂(x) = 3 * f₀(x-2)") and f_k's term, separated by tabs;
// then the formula and its words, separated by a tab.
QStringList WayCommandLines(const TChangeWay& way);

// The whole command from the arguments after "--weg". A faulty term, change or amount gives
// exit code 1 and a German message.
TWayCommandResult WayCommand(const QStringList& arguments);
