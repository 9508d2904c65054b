// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LogEntry.h"

#include <QSet>

#include "toolkit/Ansi.h"

#include <string>

namespace {

// Where the letters go on once they have passed code 255.
constexpr unsigned char kLetterAfterLast = 'A';

} // namespace

QString MakeLogEntry(unsigned char letter, const QString& term) {
    return FromAnsi(std::string(1, static_cast<char>(letter))) +
           QString::fromLatin1(kLogSeparator) + term;
}

QString LogEntryTerm(const QString& entry) {
    const qsizetype pos = entry.indexOf(QLatin1Char('='));
    return pos < 0 ? entry : entry.mid(pos + 1);
}

QString LogEntryLabel(const QString& entry) {
    const qsizetype pos = entry.indexOf(QLatin1Char(')'));
    return pos < 0 ? QString() : entry.left(pos + 1);
}

// The letters run round the codes 'A' (65) .. 255; a code below that range (which no entry
// gets) steps into it.
unsigned char NextLogLetter(unsigned char letter) {
    if (letter == 255 || letter < kLetterAfterLast) return kLetterAfterLast;
    return static_cast<unsigned char>(letter + 1);
}

unsigned char PrevLogLetter(unsigned char letter) {
    if (letter <= kLetterAfterLast) return 255;
    return static_cast<unsigned char>(letter - 1);
}

void RedrawLogGraphs(const TLogRedraw& redraw) {
    // One redraw reports every unreadable term once: the terms refused so far.
    QSet<QString> refused;
    for (int i = 0; i < redraw.EntryCount(); ++i) {
        const QString term = LogEntryTerm(redraw.EntryText(i));
        if (!refused.contains(term) && !redraw.TermReadable(term)) refused.insert(term);
        const TColor color = redraw.ColorOfNext();
        if (!refused.contains(term)) redraw.DrawTerm(term, color);
    }
}
