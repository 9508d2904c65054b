// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's texts for the user are written in German (UTF-8 in the source) and marked
// with KURVILO_TEXT("engine", text): the macro is the text itself, so that the engine stays
// free of Qt; lupdate collects the marked texts for the translation (as QT_TRANSLATE_NOOP,
// see scripts/translations.py), and the toolkit translates a message where it shows it
// (EngineMessage in toolkit/Quote.h).

#include <string>
#include <string_view>

#define KURVILO_TEXT(context, text) text

namespace engine {

// A marked text in the engine's Windows-1252 (its characters lie in Latin-1, where
// Windows-1252 and Unicode agree; any other becomes '?').
std::string AnsiText(std::string_view utf8);

} // namespace engine
