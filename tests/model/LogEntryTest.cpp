// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LogEntry.h"
#include "toolkit/Ansi.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <set>
#include <string>

namespace {

QString Letter(unsigned char code) {
    return FromAnsi(std::string(1, static_cast<char>(code)));
}

TEST(LogEntry, FormatIsLetterSeparatorAndTermAsTyped) {
    EXPECT_EQ(MakeLogEntry('a', QStringLiteral("x^3-x")), QStringLiteral("a) f(x) = x^3-x"));
    EXPECT_EQ(MakeLogEntry('b', QString()), QStringLiteral("b) f(x) = "));
    // The letter is a Windows-1252 code, not Latin-1.
    EXPECT_EQ(MakeLogEntry(0x80, QStringLiteral("x")), QStringLiteral("€) f(x) = x"));
    EXPECT_EQ(MakeLogEntry(0xE4, QStringLiteral("x")), QStringLiteral("ä) f(x) = x"));
    // The term is kept exactly, blanks and characters outside Windows-1252 included.
    EXPECT_EQ(MakeLogEntry('c', QStringLiteral("  sin(x) ")),
              QStringLiteral("c) f(x) =   sin(x) "));
}

struct TRuleCase {
    const char* entry;
    const char* term;
    const char* label;
};

TEST(LogEntry, TermAndLabelRules) {
    const TRuleCase cases[] = {
        {"a) f(x) = x^3-x", " x^3-x", "a)"},
        {"a) f(x) = ", " ", "a)"},                       // empty term: a single blank
        {"b) f(x) = (x+1)*(x-1)", " (x+1)*(x-1)", "b)"}, // the first ')' is the label's
        {"c) f(x) = x=1", " x=1", "c)"},                 // the first '=' starts the term
        {"no separator", "no separator", ""},            // without '=' all term, no label
        {"x)y", "x)y", "x)"},
        {"=x", "x", ""},
        {"", "", ""},
    };
    for (const TRuleCase& c : cases) {
        const QString entry = QString::fromUtf8(c.entry);
        EXPECT_EQ(LogEntryTerm(entry), QString::fromUtf8(c.term)) << c.entry;
        EXPECT_EQ(LogEntryLabel(entry), QString::fromUtf8(c.label)) << c.entry;
    }
}

TEST(LogEntry, LettersRunOnPastZ) {
    unsigned char letter = kFirstLogLetter;
    for (int i = 1; i < 26; ++i)
        letter = NextLogLetter(letter);
    EXPECT_EQ(letter, 'z'); // the 26th
    letter = NextLogLetter(letter);
    EXPECT_EQ(letter, '{'); // the 27th
    EXPECT_EQ(NextLogLetter('{'), '|');
    EXPECT_EQ(NextLogLetter('~'), 0x7F);
    EXPECT_EQ(NextLogLetter(0xFE), 0xFF);
}

// Past code 255 the byte would wrap to 0 and later reach ')' and '=', where the rules would
// cut an entry at its letter: the letters go on with 'A' instead.
TEST(LogEntry, LettersPastCode255NeverBreakTheRules) {
    unsigned char letter = kFirstLogLetter;
    for (int i = 1; i < 159; ++i)
        letter = NextLogLetter(letter);
    EXPECT_EQ(letter, 0xFF) << "the 159th letter is code 255";
    EXPECT_EQ(NextLogLetter(letter), 'A') << "the 160th";

    // Over several rounds: every letter is a printable code that keeps both rules intact,
    // and stepping back undoes every step.
    std::set<int> seen;
    letter = kFirstLogLetter;
    for (int i = 0; i < 3 * 256; ++i) {
        seen.insert(letter);
        ASSERT_GE(letter, 'A') << i;
        ASSERT_NE(letter, ')');
        ASSERT_NE(letter, '=');
        const QString entry = MakeLogEntry(letter, QStringLiteral("x^2"));
        ASSERT_EQ(LogEntryLabel(entry), Letter(letter) + QLatin1Char(')')) << int(letter);
        ASSERT_EQ(LogEntryTerm(entry), QStringLiteral(" x^2")) << int(letter);
        const unsigned char next = NextLogLetter(letter);
        ASSERT_EQ(PrevLogLetter(next), letter) << int(letter);
        letter = next;
    }
    EXPECT_EQ(seen.size(), 256u - 'A') << "the round is 'A' .. 255";
    // A letter below the round (none is ever given) steps into it.
    EXPECT_EQ(NextLogLetter(0), 'A');
    EXPECT_EQ(NextLogLetter(')'), 'A');
}

// A redraw asks about a refused term once, gives every entry its colour (drawn or not) and reads the
// list anew for each entry, so that a list that shrinks while a box is open ends the redraw.
TEST(LogEntry, RedrawAsksARefusedTermOnceAndGivesEveryEntryItsColour) {
    QStringList entries{QStringLiteral("a) f(x) = x^2"), QStringLiteral("b) f(x) = 2*"),
                        QStringLiteral("c) f(x) = x^2"), QStringLiteral("d) f(x) = 2*"),
                        QStringLiteral("e) f(x) = x")};
    QStringList asked;
    std::vector<std::pair<QString, TColor>> drawn;
    TColor next = 0;
    const TLogRedraw redraw{[&] { return int(entries.size()); },
                            [&](int i) { return entries.at(i); },
                            [&](const QString& term) {
                                asked << term;
                                return !term.endsWith(QLatin1Char('*'));
                            },
                            [&] { return next++; },
                            [&](const QString& term, TColor color) { drawn.emplace_back(term, color); }};
    RedrawLogGraphs(redraw);
    EXPECT_EQ(asked, (QStringList{QStringLiteral(" x^2"), QStringLiteral(" 2*"), QStringLiteral(" x^2"),
                                  QStringLiteral(" x")}));
    const std::vector<std::pair<QString, TColor>> want{
        {QStringLiteral(" x^2"), 0}, {QStringLiteral(" x^2"), 2}, {QStringLiteral(" x"), 4}};
    EXPECT_EQ(drawn, want);

    // The list loses its last three entries while the second is asked about.
    asked.clear();
    drawn.clear();
    next = 0;
    const TLogRedraw shrinking{redraw.EntryCount, redraw.EntryText,
                               [&](const QString& term) {
                                   asked << term;
                                   if (term == QStringLiteral(" 2*")) entries = entries.mid(0, 2);
                                   return !term.endsWith(QLatin1Char('*'));
                               },
                               redraw.ColorOfNext, redraw.DrawTerm};
    RedrawLogGraphs(shrinking);
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(next, 2u);
}

} // namespace
