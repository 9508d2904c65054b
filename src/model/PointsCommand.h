// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's "--punkte TERM [--x VON BIS]": the special points of a term as lines of
// text, for teachers preparing solutions. main only passes the arguments and prints.

#include <QString>
#include <QStringList>


// The default range of the command.
inline constexpr double kPointsDefaultFrom = -5;
inline constexpr double kPointsDefaultTo = 5;

struct TPointsCommandResult {
    int ExitCode = 0;  // 0, or 1 for a faulty term or faulty arguments
    QStringList Lines; // for stdout, one special point a line
    QString Error;     // for stderr: the message (lines end in "\n"), or a note; may be empty
};

// The lines for `term` on from ... to: kind, x and y separated by tabs, x and y with nine
// significant digits and the locale's decimal separator ("–" for a pole's y), sorted by x.
// A faulty term gives exit code 1 and the term field's message, its "\r\n" as "\n"; a term
// too large for a double gives the engine's "Gleitkommaüberlauf". When more points exist than
// are reported, Error says so (exit code 0).
TPointsCommandResult PointsCommandForTerm(const QString& term, double from = kPointsDefaultFrom,
                                          double to = kPointsDefaultTo);

// The whole command from the arguments after "--punkte": TERM, optionally followed by
// "--x VON BIS" (numbers with a point or a comma). Anything else gives exit code 1 and a
// German message naming the expected form.
TPointsCommandResult PointsCommand(const QStringList& arguments);
