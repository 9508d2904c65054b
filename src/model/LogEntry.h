// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of the log window: a running letter, ") f(x) = " and the term that was drawn,
// for example "a) f(x) = x^3-x". Plain functions without widgets, shared by the log window,
// the main window (which appends entries) and the plot (which writes dropped labels).

#include "toolkit/Canvas.h"

#include <QString>
#include <functional>

// The 9 characters between the letter and the term.
inline constexpr char kLogSeparator[] = ") f(x) = ";

// The letter of the first entry, and of the next one after "alles Löschen".
inline constexpr unsigned char kFirstLogLetter = 'a';

// letter + ") f(x) = " + term; the letter is a Windows-1252 code (LogLetter of the main
// window) and becomes the character of that code.
QString MakeLogEntry(unsigned char letter, const QString& term);

// The term an entry holds: everything behind its first '=' (for the format above the term
// with one blank in front of it, which the term parser skips); an entry without '=' is all
// term.
QString LogEntryTerm(const QString& entry);

// The label of an entry: everything up to and including its first ')' ("a)"); "" when the
// entry has none.
QString LogEntryLabel(const QString& entry);

// The letter after `letter`: the next character code, 'a', 'b', ... 'z', '{', '|', '}', '~'
// and on through the Windows-1252 code page up to code 255. After 255 the letters go on with
// 'A' and then through the codes 'A'..'`' back to 'a' and round again, so that a letter never
// becomes code 0, a control character or one of the two characters at which the rules above
// cut an entry (')' and '=').
unsigned char NextLogLetter(unsigned char letter);

// What a redraw of the log's graphs asks of the windows.
struct TLogRedraw {
    // The entries as they stand now (read anew for every entry: a box may let the list change).
    std::function<int()> EntryCount;
    std::function<QString(int index)> EntryText;
    // Whether `term` can be drawn (it reports an unreadable one); a term refused is not asked
    // again in the same redraw.
    std::function<bool(const QString& term)> TermReadable;
    // The colour of the next graph (the cycle moves on for every entry, drawn or not).
    std::function<TColor()> ColorOfNext;
    std::function<void(const QString& term, TColor color)> DrawTerm;
};
// Draws the graphs of the log's entries in order, each readable term in the colour it takes
// from the cycle.
void RedrawLogGraphs(const TLogRedraw& redraw);

// The letter before `letter`: the inverse of NextLogLetter on the letters it gives ('A' steps
// back to code 255); used by "Rückgängig".
unsigned char PrevLogLetter(unsigned char letter);
