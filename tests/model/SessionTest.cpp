// SPDX-License-Identifier: GPL-3.0-or-later
// The session: start values, the one reset, the log with its letters and the colour cycle.

#include "model/Session.h"
#include "model/LogEntry.h"

#include <gtest/gtest.h>

namespace {

// Fields are moved off their start values before Reset, so one that Reset skipped would keep its
// test value and fail below.
TEST(Session, ResetGivesBackEveryStartValue) {
    TSession s;
    const TSession fresh;
    s.F = QStringLiteral("sin(x)");
    s.H = QString();
    s.Change = TChangeKind::Quotient;
    s.Position = 77;
    s.Amount = 3.85f;
    s.ShownGroups = 0x0B;
    s.AppendLogEntry(QStringLiteral("x"));
    s.NextGraphColor();
    s.Picture.Graphs.push_back({QStringLiteral("x"), clRed, TPenMode::pmCopy, 3});
    s.Picture.Texts.push_back({QStringLiteral("a)"), 1, 2});
    s.Picture.Ranges.XEnd = 9;
    s.Reset();
    EXPECT_EQ(s.F, QStringLiteral("x^3-x"));
    EXPECT_EQ(s.H, QStringLiteral("x-1"));
    EXPECT_EQ(s.Change, TChangeKind::NachOben);
    // InputPanel() is not assigned above; the test expects Amount together with the restored
    // change NachOben.
    EXPECT_EQ(s.InputPanel(), TInputPanel::Amount);
    EXPECT_EQ(s.Position, 0);
    EXPECT_EQ(s.Amount, 0.0f);
    EXPECT_EQ(s.ShownGroups, 0);
    EXPECT_TRUE(s.Log.isEmpty());
    EXPECT_EQ(s.LogLetter, 'a');
    EXPECT_EQ(s.GraphColorIndex, 0);
    EXPECT_TRUE(s.Picture.Graphs.empty());
    EXPECT_TRUE(s.Picture.Texts.empty());
    // Compared with an untouched session instead of a literal, so the test holds if the default
    // range changes.
    EXPECT_EQ(s.Picture.Ranges.XEnd, fresh.Picture.Ranges.XEnd);
}

TEST(Session, LogKeepsLettersInStepWithItsEntries) {
    TSession s;
    EXPECT_FALSE(s.UndoLastLogEntry()); // nothing to undo: the letter stays
    EXPECT_EQ(s.LogLetter, 'a');
    EXPECT_EQ(s.AppendLogEntry(QStringLiteral("x^2")), QStringLiteral("a) f(x) = x^2"));
    s.AppendLogEntry(QStringLiteral("x"));
    s.AppendLogEntry(QStringLiteral("1"));
    s.AppendLogEntry(QStringLiteral("2"));
    EXPECT_EQ(s.LogLetter, 'e');
    EXPECT_TRUE(s.UndoLastLogEntry());
    // Four entries took a to d and left e as the next letter; undoing d) makes d free again.
    EXPECT_EQ(s.LogLetter, 'd');
    // Removing a selection keeps the letter; duplicate and unknown indexes are ignored.
    s.RemoveLogEntries({2, 0, 2, 7, -1});
    // Indexes count in the list before the call: of a), b), c), 2 and 0 take out c) and a).
    EXPECT_EQ(s.Log, QStringList{QStringLiteral("b) f(x) = x")});
    EXPECT_EQ(s.LogLetter, 'd');
    // Unlike removing a selection, clearing starts the letters over.
    s.ClearLog();
    EXPECT_TRUE(s.Log.isEmpty());
    EXPECT_EQ(s.LogLetter, kFirstLogLetter);
}

TEST(Session, ColourCycleOfNewFunctions) {
    TSession s;
    // Five colours make up the cycle, so the sixth call gives clRed again.
    const TColor expected[] = {clRed, clGreen, clFuchsia, clMaroon, clBlack, clRed};
    for (const TColor c : expected)
        EXPECT_EQ(s.NextGraphColor(), c);
    // The index wraps with the cycle: after six calls it is 1, the place of clGreen, which comes
    // next.
    EXPECT_EQ(s.GraphColorIndex, 1);
}

} // namespace
