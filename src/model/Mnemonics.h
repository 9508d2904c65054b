// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mnemonics in captions ("&Datei": Alt+D): reading the letter a caption carries, and giving a
// list of captions that share one window letters that do not clash. "&&" stands for a real
// "&" in a caption and is no mnemonic.

#include <QChar>
#include <QString>
#include <QStringList>

// The letter after the caption's single "&", lower-cased; a null QChar when it has none.
QChar MnemonicOf(const QString& caption);

// The caption as it is shown: the mnemonic's "&" removed, "&&" as "&".
QString WithoutMnemonic(const QString& caption);

// `text` (a plain text, its "&" real characters) with a mnemonic: the first of `preferred`
// (case-insensitive) that starts a word, else its first occurrence, provided it is not among
// `taken`; otherwise the first free letter that starts a word, then any free letter or digit.
// The letter chosen is added to `taken` (lower-cased); a text without a free letter gets none.
QString WithMnemonic(const QString& text, QChar preferred, QString& taken);

// The texts in order, each with a mnemonic of its own (see WithMnemonic); `preferred` holds
// the wished letter of each text by index (missing or a space: none wished).
QStringList WithMnemonics(const QStringList& texts, const QString& preferred, QString taken = {});
