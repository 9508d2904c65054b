// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's "--runde NUMMER [--niveau GRUPPE,GRUPPE,...]": the ten tasks of a practice
// round as lines of text, the teacher's solution sheet. main only passes the arguments and
// prints.

#include "model/PointsCommand.h"
#include "model/Practice.h"

#include <QString>
#include <QStringList>
#include <optional>

// Exit code, stdout lines and stderr text, as for "--punkte".
using TRoundCommandResult = TPointsCommandResult;

// The groups named by a "--niveau" value: group ids (ChangeGroupId) separated by commas, blanks
// around them allowed, a group named twice counted once; none when the list is empty or names
// an unknown group.
std::optional<std::uint8_t> ParseRoundGroups(const QString& list);

// The round's ten tasks for the built-in functions on the default frame, one a line: task
// number, change id, amount text ("–" for a change without an amount, "h(x) = ..." for a
// change with two functions), g's abstract caption, g's concrete term and f's term, separated
// by tabs.
QStringList RoundCommandLines(const TRoundId& id);

// The whole command from the arguments after "--runde": NUMMER, optionally followed by
// "--niveau" and the groups (all four without it). Anything else gives exit code 1 and a German
// message naming the expected form.
TRoundCommandResult RoundCommand(const QStringList& arguments);
