// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system beep; every beep is also recorded so that tests can tell which one sounded.

#include <vector>

constexpr unsigned MB_OK = 0, MB_ICONASTERISK = 0x40;

// MB_OK: the default beep (refused keystroke); MB_ICONASTERISK: the asterisk beep
// (invalid term).
void MessageBeep(unsigned type);

// The beeps in the order they sounded (the latest thousands of them).
std::vector<unsigned>& BeepLog();
