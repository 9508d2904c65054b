// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's "--runde NUMMER [--niveau GRUPPE,GRUPPE,...] [--pdf DATEI.pdf]": the ten
// tasks of a practice round as lines of text, the teacher's solution sheet, or with "--pdf" as
// a worksheet of two pages (PictureExport writes it). main only passes the arguments and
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

// The arguments after "--runde" read: the round and the PDF file to write (empty: the lines),
// or the refusal (Ok false, the result to give back: exit code 1 and the German message with
// the expected form).
struct TRoundArguments {
    bool Ok = false;
    TRoundId Id;
    QString PdfPath;
    TRoundCommandResult Refusal;
};
TRoundArguments ParseRoundArguments(const QStringList& arguments);

// The whole command from the arguments after "--runde": NUMMER, optionally followed by
// "--niveau" and the groups (all four without it) and "--pdf" with a file (which this text
// form ignores: the caller writes the file). Anything else gives exit code 1 and a German
// message naming the expected form.
TRoundCommandResult RoundCommand(const QStringList& arguments);
