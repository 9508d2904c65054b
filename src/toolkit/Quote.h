// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user's input as a box quotes it.

#include <QString>
#include <string>

// The longest stretch of an input that a box quotes, in characters (code points).
inline constexpr int kQuotedInputLength = 80;

// `text` between double quotes for the text of a box: at most its first kQuotedInputLength
// characters, then "…" when it is longer (a pasted megabyte would make a box larger than the
// screen, and laying it out would stall the program). A character outside the BMP is never
// cut in half, and line breaks and other control characters read as blanks, so that the
// quote stays on one line.
QString QuoteInput(const QString& text);

// The most characters a term field holds (the usual limit of a one-line field); a session
// file with a longer term is refused.
inline constexpr int kMaxTermLength = 32767;

// The box's text for a text of `length` characters that no term field takes: "Der Text ist
// mit 40000 Zeichen zu lang: höchstens 32767." (the numbers in the one number format).
QString TermTooLongMessage(qsizetype length);

// The term field's message for a text that is no valid term: the quoted input, "ist kein
// gültiger mathematischer Term:" (translated) and the engine's error text (EngineMessage), with the
// field's line breaks
// ("\r\n" after the quote, "\r\n\n" before the error text).
QString TermErrorMessage(const QString& input, const QString& engineError);

// A message of the term engine (Windows-1252, marked with KURVILO_TEXT in the engine) in the
// language of the user interface.
QString EngineMessage(const std::string& ansi);
