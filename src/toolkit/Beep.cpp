// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Beep.h"

#include <QApplication>

std::vector<unsigned>& BeepLog() {
    static std::vector<unsigned> log;
    return log;
}

void MessageBeep(unsigned type) {
    std::vector<unsigned>& log = BeepLog();
    // A long session of refused keys must not grow the record without end; tests look at
    // the last few beeps only.
    if (log.size() >= 4096) log.erase(log.begin(), log.begin() + 2048);
    log.push_back(type);
    // Qt knows one system sound only; both kinds sound it.
    QApplication::beep();
}
