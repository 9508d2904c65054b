// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A valid term of a chosen length for the benchmarks of long texts.

#include <QString>

// A valid term of `length` characters: a sum of products, powers and function calls, padded
// with blanks.
inline QString LongValidTerm(qsizetype length) {
    const QString piece = QStringLiteral("+2,5*x^2-sin(x)/(1+x^2)*[3-x]");
    QString out = QStringLiteral("x");
    while (out.size() + piece.size() <= length)
        out += piece;
    while (out.size() < length)
        out += QLatin1Char(' ');
    return out;
}
