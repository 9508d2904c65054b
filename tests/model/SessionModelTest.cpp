// SPDX-License-Identifier: GPL-3.0-or-later
// The session model: every setter announces its part and Changed, the saved state decides
// Modified (a change made and taken back is no change), and a load announces everything.

#include "model/SessionModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(SessionModel, EverySetterAnnouncesItsPartAndModifiedFollowsTheSavedState) {
    TSessionModel m;
    QSignalSpy modified(&m, &TSessionModel::ModifiedChanged);
    QSignalSpy changed(&m, &TSessionModel::Changed);
    const struct {
        const char* name;
        void (TSessionModel::*signal)();
        std::function<void()> set;
    } cases[] = {
        {"F", &TSessionModel::TermsChanged, [&] { m.SetF(QStringLiteral("x^2")); }},
        {"H", &TSessionModel::TermsChanged, [&] { m.SetH(QStringLiteral("2")); }},
        {"change", &TSessionModel::ChangeChanged, [&] { m.SetChange(TChangeKind::Betrag); }},
        {"amount", &TSessionModel::AmountChanged, [&] { m.SetAmount(40, 2.0f); }},
        {"levels", &TSessionModel::LevelsChanged, [&] { m.SetShownGroups(0x03); }},
        {"log", &TSessionModel::LogChanged, [&] { m.AppendLogEntry(QStringLiteral("x")); }},
        {"colour", &TSessionModel::ColorCycleChanged, [&] { m.NextGraphColor(); }},
        {"picture", &TSessionModel::PictureChanged,
         [&] { m.AddGraph({QStringLiteral("x"), clRed, TPenMode::pmCopy, 3}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.MarkSaved();
        modified.clear();
        changed.clear();
        QSignalSpy part(&m, c.signal);
        c.set();
        EXPECT_EQ(part.count(), 1);
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(modified.count(), 1);
        EXPECT_TRUE(modified.at(0).at(0).toBool());
        EXPECT_TRUE(m.Modified());
    }
    // Taken back to the saved state, the session is unmodified again.
    m.MarkSaved();
    m.SetF(QStringLiteral("sin(x)"));
    EXPECT_TRUE(m.Modified());
    m.SetF(QStringLiteral("x^2"));
    EXPECT_FALSE(m.Modified());
    // A restored session stays unsaved whatever it holds, until it is saved.
    m.MarkSaved(true);
    EXPECT_TRUE(m.Modified());
    m.MarkSaved();
    EXPECT_FALSE(m.Modified());
}

TEST(SessionModel, LoadAnnouncesEveryPartThenLoadedAndResetForgetsTheSavedState) {
    TSessionModel m;
    TSession in;
    in.F = QStringLiteral("x^3");
    in.Change = TChangeKind::Summe;
    in.AppendLogEntry(QStringLiteral("x^3"));
    in.Picture.Texts.push_back({QStringLiteral("a)"), 1, 2});
    QStringList order;
    for (auto [name, signal] :
         {std::pair{"terms", &TSessionModel::TermsChanged}, {"log", &TSessionModel::LogChanged},
          {"picture", &TSessionModel::PictureChanged}, {"loaded", &TSessionModel::Loaded}})
        QObject::connect(&m, signal, [&order, n = QString::fromLatin1(name)] { order << n; });
    m.Load(in);
    EXPECT_TRUE(m.Session() == in);
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.constLast(), QStringLiteral("loaded"));
    EXPECT_TRUE(order.contains(QStringLiteral("picture")));
    EXPECT_TRUE(m.Modified());
    m.Reset();
    EXPECT_TRUE(m.Session() == TSession());
    EXPECT_FALSE(m.Modified());
}

} // namespace

namespace {

// "Änderung übernehmen" adds the selected change as the way's step (the amount only for a
// change with one, h only for one with two functions); a typed f that the way does not end in
// starts a new way, and a g the way would not build starts one from g.
TEST(SessionModel, WayFollowsTakenOverChangesAndATypedFStartsANewOne) {
    TSessionModel model;
    QSignalSpy way(&model, &TSessionModel::WayChanged);
    const TSession& s = model.Session();
    model.SetF(QStringLiteral("x^2"));
    EXPECT_EQ(s.Way, TChangeWay(QStringLiteral("x^2")));
    EXPECT_EQ(way.count(), 1);
    const auto takeOver = [&](TChangeKind kind, float amount) {
        model.SetChange(kind);
        model.SetAmount(0, amount);
        const QString g = RebuildNewFunctionTexts(kind, amount, s.F, s.H).NewTerm;
        model.AppendWayStep(g);
        model.SetF(g);
    };
    model.SetH(QStringLiteral("sin(x)"));
    takeOver(TChangeKind::NachRechts, 2);
    takeOver(TChangeKind::Summe, 7);
    takeOver(TChangeKind::Betrag, 3);
    ASSERT_EQ(s.Way.StepCount(), 3);
    EXPECT_EQ(s.Way.Steps()[0], (TWayStep{TChangeKind::NachRechts, 2, {}}));
    EXPECT_EQ(s.Way.Steps()[1], (TWayStep{TChangeKind::Summe, 0, QStringLiteral("sin(x)")}));
    EXPECT_EQ(s.Way.Steps()[2], (TWayStep{TChangeKind::Betrag, 0, {}}));
    EXPECT_TRUE(s.Way.Follows(s.F));
    // Taken back: the term before, f itself stays the caller's.
    const QString before = s.Way.TermAt(2);
    EXPECT_EQ(model.UndoWayStep(), before);
    EXPECT_EQ(s.Way.StepCount(), 2);
    model.SetF(before);
    EXPECT_EQ(s.Way.StepCount(), 2);
    // A g the way would not build, and a typed f: a new way each.
    model.AppendWayStep(QStringLiteral("x+1"));
    EXPECT_EQ(s.Way, TChangeWay(QStringLiteral("x+1")));
    model.SetF(QStringLiteral("x+1"));
    takeOver(TChangeKind::NachOben, 1);
    model.SetF(QStringLiteral("cos(x)"));
    EXPECT_EQ(s.Way, TChangeWay(QStringLiteral("cos(x)")));
    // An empty g (f could not be read) adds nothing.
    model.SetF(QStringLiteral("sin(x"));
    model.AppendWayStep(QString());
    EXPECT_TRUE(s.Way.IsEmpty());
    EXPECT_FALSE(model.UndoWayStep());
}

} // namespace
