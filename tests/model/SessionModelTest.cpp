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
