// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the two information boxes of the main window's menu "Info".

#include <QString>

QString AuthorText();
QString KnownLimitsText();
