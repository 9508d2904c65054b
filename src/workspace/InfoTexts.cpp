// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/InfoTexts.h"

#include "workspace/CommandLine.h"

#include <QCoreApplication>

// Puts together two German texts and translates them under the context "TFormMain" at each call,
// so they follow the language installed at that moment and stay German where no translation
// exists. The version number joins two separately translated pieces, so a new version leaves both
// translation keys unchanged.
QString AuthorText() {
    return QCoreApplication::translate("TFormMain",
                                       "Kurvilo – Funktionen verändern und verstehen\r\n\r\n"
                                       "Version ") +
           ProgramVersion() + QStringLiteral(" (20.12.2007)\r\n\r\n") +
           QCoreApplication::translate(
               "TFormMain",
               "Kurvilo ist freie Software: Es darf nach den Bedingungen der GNU General "
               "Public License, Version 3 oder (nach Wahl) jeder späteren Version "
               "(GPL-3.0-or-later), weitergegeben und verändert werden. Kurvilo wird ohne "
               "jede Gewährleistung überlassen.");
}

QString KnownLimitsText() {
    // The adjacent literals form one single translation key, so changing any character here needs
    // the same change in the translations. The power example works out as (2^3)^2 = 8^2 = 64,
    // against 2^9 = 512.
    return QCoreApplication::translate(
        "TFormMain",
        "Das Eingabefeld für Terme hat einige Grenzen:\r\n\r\n"
        "- Malzeichen müssen immer geschrieben werden: 2*x statt 2x, 2*(x+1) statt 2(x+1), "
        "x*sin(x) statt x sin(x).\r\n"
        "- Vor jedem Faktor steht höchstens ein Vorzeichen: 2*-x und 2^-x gehen, --x nicht. "
        "-x^2 bedeutet -(x^2).\r\n"
        "- Potenzen werden von links nach rechts berechnet: 2^3^2 ist (2^3)^2 = 64. Für 2^9 "
        "schreibt man 2^(3^2).\r\n"
        "- Der Buchstabe e ist ein Parameter mit dem Wert 2,718...; e^x ist die "
        "Exponentialfunktion. Die Buchstaben a, b, c, d, p, q, r, s, t, u, v und w sind "
        "Parameter mit dem Wert 0.\r\n"
        "- Das Komma ist das Dezimalzeichen (2,5 ist dasselbe wie 2.5); vor dem Komma muss "
        "eine Ziffer stehen: 0,5 statt ,5.");
}
