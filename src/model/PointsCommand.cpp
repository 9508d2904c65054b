// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PointsCommand.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "model/SpecialPoints.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <cmath>

#include <QCoreApplication>

namespace {

// Nine significant digits, the exponent with at least one digit.
QString PointNumber(double v) {
    // Only NaN becomes the dash; an infinity goes on to FormatGeneral.
    if (std::isnan(v)) return QStringLiteral("–");
    return FormatGeneral(v, 9, 1);
}

// The message is taken by value because replace works in place. The added line end means that
// messages passed in need none of their own.
QString TerminalText(QString message) {
    return message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
}

// Lines stays empty, so a failure puts nothing on stdout.
TPointsCommandResult Failed(const QString& message) {
    TPointsCommandResult r;
    r.ExitCode = 1;
    r.Error = TerminalText(message);
    return r;
}

QString Usage() {
    return QCoreApplication::translate("PointsCommand",
                                       "Aufruf: kurvilo --punkte TERM [--x VON BIS]");
}

// A number of the command line: a point or a comma as separator, finite.
std::optional<double> ArgumentNumber(QString text) {
    // "1,5" is read as 1.5, while "1.000,5" turns into "1.000.5" and is refused: thousands
    // separators are not accepted.
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

TPointsCommandResult PointsCommandForTerm(const QString& term, double from, double to) {
    TTBaum tree;
    // ReadTerm has to come first: it fills the tree that FindSpecialPoints then evaluates.
    const TTermReading reading = ReadTerm(tree, term);
    if (!reading.Ok()) return Failed(reading.Message);
    const TSpecialPoints points = FindSpecialPoints(tree, from, to);
    TPointsCommandResult r;
    for (const TSpecialPoint& p : points.Points)
        r.Lines << SpecialKindName(p.Kind) + u'\t' + PointNumber(p.X) + u'\t' + PointNumber(p.Y);
    // The points found are still listed; the note only accompanies them. One arg() call fills both
    // places of %1.
    if (points.Capped)
        r.Error =
            QCoreApplication::translate(
                "PointsCommand", "Es gibt mehr als %1 besondere Punkte; nur %1 sind angegeben.\n")
                .arg(kMaxSpecialPoints);
    return r;
}

TPointsCommandResult PointsCommand(const QStringList& arguments) {
    // Either TERM alone or TERM, --x and two numbers; the at() calls below rely on this count.
    if (arguments.size() != 1 && arguments.size() != 4) return Failed(Usage());
    double from = kPointsDefaultFrom, to = kPointsDefaultTo;
    if (arguments.size() == 4) {
        if (arguments.at(1) != QStringLiteral("--x")) return Failed(Usage());
        const std::optional<double> a = ArgumentNumber(arguments.at(2));
        const std::optional<double> b = ArgumentNumber(arguments.at(3));
        // Equal bounds are refused as well. The last test catches ranges whose width overflows a
        // double, such as -1e308 to 1e308.
        if (!a || !b || !(*a < *b) || !std::isfinite(*b - *a))
            return Failed(
                QCoreApplication::translate("PointsCommand",
                                            "Der Bereich nach --x braucht zwei Zahlen VON und BIS "
                                            "mit VON kleiner als BIS.\n") +
                Usage());
        from = *a;
        to = *b;
    }
    return PointsCommandForTerm(arguments.at(0), from, to);
}
