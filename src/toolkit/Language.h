// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the user interface. German is the language the texts are written in; the
// English texts come from the translation translations/kurvilo_en.ts, built into the program.
// Qt's own dialogs (file and print dialogs, a field's context menu) speak the same language
// through Qt's translations (qtbase_de.qm, qtbase_en.qm) where they are installed.
// The engine's texts, outside Qt, are marked with KURVILO_TEXT (engine/Texts.h).

#include <QString>
#include <QStringList>
#include <optional>

enum class TLanguage { German, English };

// The language for the system's list of preferred languages (QLocale::uiLanguages(), the
// first one first): English when the first of them is an English one, German for every
// other language and for none (the C or POSIX locale), since the program was made for German
// classrooms and German is its own language.
TLanguage LanguageOfUiLanguages(const QStringList& uiLanguages);

// The language the system asks for (QLocale::system()).
TLanguage SystemLanguage();

// "de" or "en" (as the command line takes them); nothing for any other text.
std::optional<TLanguage> LanguageOfCode(const QString& code);
QString LanguageCode(TLanguage language);

// Makes `language` the language of every text translated from now on, on the running
// application object: our translation and Qt's own. German needs no translation of ours.
// Also the decimal separator follows it (see DecimalSeparator). Can be called again
// (tests switch between the languages).
void InstallLanguage(TLanguage language);

// The language installed last (German before any).
TLanguage CurrentLanguage();
