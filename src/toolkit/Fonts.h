// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window layouts name "MS Sans Serif", "Arial" and "Arial Narrow"; they are mapped to
// the Liberation fonts, which have the same metrics.

#include <QFont>
#include <QString>

// Registers the substitutions with QFont (TApplication does this at start).
void InstallFontSubstitutions();

// A font as a layout gives it: |height| is the pixel size (a negative height, as layouts
// store it, means the same).
QFont VclFont(const QString& family, int height, bool bold = false);
