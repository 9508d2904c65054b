// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How Kurvilo is called: one table of its calls and options, from which both the help text
// (kurvilo --help) and the manual page (kurvilo.1, in German and in English) are written,
// so that the two always say the same. The texts are German; the translation gives them in
// the language installed (InstallLanguage).

#include <QString>

// The help text of "kurvilo --help": the calls with what each does, then the options, in
// two aligned columns.
QString UsageText();

// The manual page in roff (man(7)): name, calls, description, options, exit status, files
// and where to read more. `version` and `date` (YYYY-MM-DD) go into its title line,
// `homepage` under "SIEHE AUCH".
QString ManualPage(const QString& version, const QString& date, const QString& homepage);
