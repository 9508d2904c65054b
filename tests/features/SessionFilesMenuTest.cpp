// SPDX-License-Identifier: GPL-3.0-or-later
// The session files feature on the plot's menu "Datei", with the plot window alone: its items,
// their keys, and the recent files.

#include "TestSupport.h"
#include "features/SessionFiles.h"
#include "model/SessionFile.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SessionFilesMenu : public ::testing::Test {
protected:
    void SetUp() override {
        plot = std::make_unique<TFormKS>(model);
        // Without a main window: the session is loaded into the model alone.
        feature = new TSessionFilesFeature(
            model, plot->FileMenu(),
            {[this](const TSession& s) { model.Load(s); }, [] { return true; },
             [this](const QString& path, bool modified) {
                 title = QFileInfo(path).fileName() + (modified ? QStringLiteral(" *") : QString());
             }},
            plot.get());
    }

    TSessionModel model;
    std::unique_ptr<TFormKS> plot;
    TSessionFilesFeature* feature = nullptr;
    QString title;
};

TEST_F(SessionFilesMenu, ItemsWithTheirKeysInTheFileMenu) {
    const std::pair<const char*, const char*> items[] = {
        {"SitzungOeffnen", "Sitzung ö&ffnen…"},
        {"SitzungSpeichern", "Sitzung &speichern"},
        {"SitzungSpeichernUnter", "Sitzung speichern &unter…"},
    };
    for (const auto& [name, text] : items)
        EXPECT_EQ(Control<QAction>(plot.get(), name)->text(), QString::fromUtf8(text)) << name;
    // The session's items come first in "Datei".
    EXPECT_EQ(plot->FileMenu()->actions().value(0)->objectName(), QStringLiteral("SitzungOeffnen"));
    EXPECT_EQ(Control<QAction>(plot.get(), "SitzungOeffnen")->shortcut(),
              QKeySequence(QKeySequence::Open));
    EXPECT_EQ(Control<QAction>(plot.get(), "SitzungSpeichern")->shortcut(),
              QKeySequence(QKeySequence::Save));
    // A desktop without a key of its own for "save as" gets the usual Ctrl+Shift+S.
    EXPECT_EQ(Control<QAction>(plot.get(), "SitzungSpeichernUnter")->shortcut(),
              QKeySequence::keyBindings(QKeySequence::SaveAs)
                  .value(0, QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
    // Nothing opened yet: no recent files.
    EXPECT_FALSE(Control<QMenu>(plot.get(), "ZuletztGeoeffnet")->isEnabled());
}

TEST_F(SessionFilesMenu, SavedAndOpenedFilesHeadTheRecentFilesAndTheTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    model.SetF(QStringLiteral("x^2"));
    EXPECT_TRUE(feature->Modified());
    const QString path = dir.filePath(QStringLiteral("eins"));
    ASSERT_TRUE(feature->SaveSessionAs(path));
    EXPECT_FALSE(feature->Modified());
    EXPECT_EQ(title, QStringLiteral("eins.kurvilo"));
    auto* recent = Control<QMenu>(plot.get(), "ZuletztGeoeffnet");
    ASSERT_TRUE(recent->isEnabled());
    EXPECT_EQ(recent->actions().value(0)->text(), QStringLiteral("&1 eins.kurvilo"));

    model.SetF(QStringLiteral("x^3"));
    EXPECT_EQ(title, QStringLiteral("eins.kurvilo *"));
    // The recent item opens the file: the question on unsaved work is answered "Verwerfen".
    AnswerNextDialogs({mrDiscard});
    Control<QAction>(plot.get(), "ZuletztGeoeffnet1")->trigger();
    EXPECT_EQ(model.Session().F, QStringLiteral("x^2"));
    EXPECT_FALSE(feature->Modified());
    EXPECT_EQ(feature->SessionPath(), QFileInfo(path + QStringLiteral(".kurvilo")).absoluteFilePath());
}

} // namespace
