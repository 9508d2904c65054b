// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Session.h"

#include "model/LogEntry.h"

#include <algorithm>

// Holds the rules that keep the colour cycle and the log's letter in step with the data. The cycle
// moves on before its colour is read, so the start value 0 gives position 1 first. Appending uses
// the current letter and then advances it; undoing the last entry steps it back, while removing
// chosen entries leaves it alone.
int NextGraphColorIndex(int index) {
    ++index;
    // Any position outside the cycle (only the start value 0 is expected) starts it again.
    if (index < 1 || index > 5) index = 1;
    return index;
}

TColor GraphColorAt(int index, TGraphPalette palette) {
    return CycleLook(palette, index).Color;
}

void TDisplayList::Clear(const TRanges& ranges) {
    Ranges = ranges;
    Graphs.clear();
    Texts.clear();
}

void TSession::Reset() {
    *this = TSession();
}

TColor TSession::NextGraphColor() {
    GraphColorIndex = NextGraphColorIndex(GraphColorIndex);
    return GraphColorAt(GraphColorIndex);
}

QString TSession::AppendLogEntry(const QString& term) {
    QString entry = MakeLogEntry(LogLetter, term);
    Log.append(entry);
    LogLetter = NextLogLetter(LogLetter);
    return entry;
}

bool TSession::UndoLastLogEntry() {
    if (Log.isEmpty()) return false;
    Log.removeLast();
    LogLetter = PrevLogLetter(LogLetter);
    return true;
}

void TSession::ClearLog() {
    Log.clear();
    LogLetter = kFirstLogLetter;
}

void TSession::RemoveLogEntries(const std::vector<int>& indexes) {
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the highest index down, so that a removal does not shift the entries still to go.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < Log.size()) Log.removeAt(*it);
}
