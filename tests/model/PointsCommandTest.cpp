// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's point list: lines, numbers, sorting, the range argument and the messages
// for faulty terms and arguments.

#include "model/PointsCommand.h"
#include "toolkit/Language.h"
#include "toolkit/Locale.h"
#include "toolkit/Quote.h"

#include <gtest/gtest.h>

namespace {

// Runs the point list command in process: each test passes an argument list to PointsCommand and
// checks the three parts of its result, namely the tab-separated lines, the error text and the
// exit code. A line holds the kind, x and y, in the current decimal separator and interface
// language. Both settings outlive a single call, so SetUp puts the comma back before each test,
// and a test that switches the language has to restore German itself.
class PointsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(u','); }
};

// Nine digits means significant digits: the root of 3, 1.7320508075..., becomes 1,73205081. At an
// equal x the zero comes before the y-intercept, as at 0 here.
TEST_F(PointsCommandTest, LinesSortedByXWithNineDigits) {
    const TPointsCommandResult r = PointsCommand({QStringLiteral("x^3-3*x")});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_EQ(r.Lines, QStringList({u"Nullstelle\t-1,73205081\t0"_qs, u"Hochpunkt\t-1\t2"_qs,
                                    u"Nullstelle\t0\t0"_qs, u"y-Achsenabschnitt\t0\t0"_qs,
                                    u"Tiefpunkt\t1\t-2"_qs, u"Nullstelle\t1,73205081\t0"_qs}));
}

TEST_F(PointsCommandTest, PolesAndGapsAndTheRange) {
    // A pole has no y value, so a dash fills the third field and the line keeps its three columns.
    EXPECT_EQ(PointsCommand({QStringLiteral("1/x")}).Lines, QStringList({u"Polstelle\t0\t–"_qs}));
    // Apart from the gap the term equals x+1, so its zero at -1 and its y-intercept at 0 both lie
    // outside 0,5 ... 3 and must not be listed.
    EXPECT_EQ(PointsCommand({QStringLiteral("(x^2-1)/(x-1)"), QStringLiteral("--x"),
                             QStringLiteral("0,5"), QStringLiteral("3")})
                  .Lines,
              QStringList({u"Lücke\t1\t2"_qs}));
    // The separator applies to reading the range as well as to printing: 4.5 goes in and
    // 1.57079633 comes out. The next low point, near 4.71, is already beyond the range.
    SetDecimalSeparator(u'.');
    EXPECT_EQ(PointsCommand({QStringLiteral("sin(x)"), QStringLiteral("--x"), QStringLiteral("1"),
                             QStringLiteral("4.5")})
                  .Lines,
              QStringList({u"Hochpunkt\t1.57079633\t1"_qs, u"Nullstelle\t3.14159265\t0"_qs}));
}

// Where the graph ends on the axis it has a zero there, and no gap; over a wide range the
// zeros are the term's own, never a point where the term is not 0.
TEST_F(PointsCommandTest, EndsOfTheDomainAndWideRanges) {
    EXPECT_EQ(PointsCommand({QStringLiteral("sqrt(x)")}).Lines,
              QStringList(
                  {u"Nullstelle\t0\t0"_qs, u"Tiefpunkt\t0\t0"_qs, u"y-Achsenabschnitt\t0\t0"_qs}));
    EXPECT_EQ(PointsCommand({QStringLiteral("sqrt(x-1)")}).Lines,
              QStringList({u"Nullstelle\t1\t0"_qs, u"Tiefpunkt\t1\t0"_qs}));
    // The zeros lie 2 apart in a range 2e10 wide. The bound -1e10 also shows that a leading minus
    // is read as a number, not as an option.
    EXPECT_EQ(PointsCommand({QStringLiteral("x^2-1"), QStringLiteral("--x"),
                             QStringLiteral("-1e10"), QStringLiteral("1e10")})
                  .Lines,
              QStringList({u"Nullstelle\t-1\t0"_qs, u"Tiefpunkt\t0\t-1"_qs,
                           u"y-Achsenabschnitt\t0\t-1"_qs, u"Nullstelle\t1\t0"_qs}));
}

// Every kind's name is in the language of the user interface.
TEST_F(PointsCommandTest, KindsSpeakTheInterfacesLanguage) {
    InstallLanguage(TLanguage::English);
    const QStringList lines = PointsCommand({QStringLiteral("sqrt(x)-1")}).Lines;
    // German returns before the comparison because later tests expect German texts.
    InstallLanguage(TLanguage::German);
    EXPECT_EQ(lines,
              QStringList({u"Low point\t0\t-1"_qs, u"y-intercept\t0\t-1"_qs, u"Zero\t1\t0"_qs}));
}

// A faulty term: the term field's message on stderr, exit code 1, nothing on stdout.
TEST_F(PointsCommandTest, FaultyTermGivesTheFieldsMessage) {
    const TPointsCommandResult r = PointsCommand({QStringLiteral("x+")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Lines.isEmpty());
    EXPECT_TRUE(r.Error.startsWith(u"\"x+\"\nist kein gültiger mathematischer Term:\n\n"_qs))
        << r.Error.toStdString();
    // The heading checked above is 45 characters long, so this requires the engine's own
    // explanation to follow it.
    EXPECT_GT(r.Error.size(), 50);
    EXPECT_FALSE(r.Error.contains(u'\r'));
    // The term field's version has "\r\n" where the command prints a plain "\n".
    EXPECT_EQ(TermErrorMessage(QStringLiteral("x+"), QStringLiteral("Fehler")),
              u"\"x+\"\r\nist kein gültiger mathematischer Term:\r\n\nFehler"_qs);
    // 1E400 is beyond the double range, about 1.8E308; this message comes without the heading that
    // quotes the term.
    const TPointsCommandResult overflow = PointsCommand({QStringLiteral("1E400*x")});
    EXPECT_EQ(overflow.ExitCode, 1);
    EXPECT_EQ(overflow.Error, u"Gleitkommaüberlauf\n"_qs);
    EXPECT_EQ(PointsCommand({QString()}).ExitCode, 1);
}

TEST_F(PointsCommandTest, FaultyArgumentsNameTheForm) {
    const QList<QStringList> bad = {
        {},
        {QStringLiteral("x"), QStringLiteral("--x")},
        {QStringLiteral("x"), QStringLiteral("--y"), QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("x"), QStringLiteral("--x"), QStringLiteral("2"), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("--x"), QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("--x"), QStringLiteral("1"), QStringLiteral("inf")},
    };
    // In turn: no term, missing bounds, an unknown option, bounds in reverse order, a bound that
    // is no number and an infinite one.
    for (const QStringList& args : bad) {
        const TPointsCommandResult r = PointsCommand(args);
        EXPECT_EQ(r.ExitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.Lines.isEmpty());
        EXPECT_TRUE(r.Error.contains(u"kurvilo --punkte TERM [--x VON BIS]"_qs));
    }
}

// The zeros of sin(50*x) are pi/50, about 0.063, apart, so -5 ... 5 alone would hold 159. Reaching
// the cap is no failure: the exit code stays 0 and the notice goes to Error, apart from the lines.
TEST_F(PointsCommandTest, CappedListSaysSo) {
    const TPointsCommandResult r = PointsCommand({QStringLiteral("sin(50*x)")});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Lines.size(), 100);
    EXPECT_TRUE(r.Error.contains(u"mehr als 100"_qs));
}

} // namespace
