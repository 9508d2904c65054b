// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader of rich text (RTF) into a QTextDocument, for the help window: Qt reads no
// RTF itself. It understands what a help text needs: paragraphs and their alignment, indents
// and tab stops, bold, italic, underline, superscript and subscript, font sizes, fonts from
// the font table, text colours from the colour table, Windows-1252 and Unicode characters,
// tabs and line breaks. Tab stops count from the left edge of the text as in RTF (Qt counts
// from the beginning of the line), and a hanging first line ("\fi" negative) has a stop at
// the left indent, so that a number or bullet before "\tab" lines up with the lines that
// follow. A first line never begins left of the edge. A line break ("\line") continues the
// paragraph in a block of its own, without space between (the document holds no U+2028).
// Text in the default font ("\deffN") keeps the document's font, so the window chooses it.
// Style sheets, pictures, document information and every "\*" destination are skipped.
//
// It reads any bytes without crashing and in time linear in their length: group depth is not
// handled by recursion, the saved states and the lengths of control words are capped,
// "\bin" data is skipped within the bytes at hand, and the text it puts into the document is
// limited, so that an absurd file is cut short rather than making the window wait. Numbers
// are kept within what a help text needs: font sizes 6 to 72 points, left indent up to 3
// inches, right and first-line indent up to 2, all indents of a line together up to 4,
// space before and after a paragraph up to 1 inch, tab stops up to 6, the tab distance
// 1/24 to 2 inches, 256 fonts and colours, 4 fallback characters after "\uN".

#include <QByteArray>
#include <QString>

class QTextDocument;

// Bytes beyond this are refused unread.
constexpr qsizetype MaxRtfBytes = 16 * 1024 * 1024;
// The document gets at most this many characters and paragraphs; the rest is left out. A
// paragraph longer than 5000 characters is continued in a new one, and one paragraph changes
// its format at most 1000 times, so that showing the document stays quick too.
constexpr qsizetype MaxRtfTextChars = 100'000;
constexpr qsizetype MaxRtfParagraphs = 20'000;
// Groups nested deeper than this share the state of the deepest saved one.
constexpr int MaxRtfSavedStates = 4096;

// Replaces the content of `doc` with the rich text in `bytes` and sets the document's tab
// distance from "\deftabN" (half an inch when not given). Gives false, sets *error (when
// given) and leaves `doc` untouched when the bytes are no RTF (they must begin with "{\rtf",
// blanks and line breaks in front allowed) or are larger than MaxRtfBytes. Everything that
// begins like RTF is read: broken structure is tolerated, not refused.
bool ReadRtf(const QByteArray& bytes, QTextDocument& doc, QString* error = nullptr);

// Reads the file `path` and then as ReadRtf. A missing or unreadable file, one larger than
// MaxRtfBytes or one that is no RTF gives false with a German message naming the file, and
// leaves `doc` untouched.
bool LoadRtfFile(const QString& path, QTextDocument& doc, QString* error = nullptr);
