#include "toolkit/Beep.h"

#include <QApplication>

std::vector<unsigned>& BeepLog() {
    static std::vector<unsigned> log;
    return log;
}

void MessageBeep(unsigned type) {
    BeepLog().push_back(type);
    // Qt knows one system sound only; both kinds sound it.
    QApplication::beep();
}
