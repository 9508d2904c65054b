// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh set of the windows for every test (all five unless the test names fewer), started as the program starts them: the
// windows created in order and the main window shown (its start-up runs). Numbers use the
// comma, as on a German system.

#include "TestSupport.h"
#include "features/ChangeView.h"
#include "features/LiveChange.h"
#include "features/Points.h"
#include "features/Practice.h"
#include "features/SessionFiles.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/BitmapFile.h"
#include "model/Mnemonics.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Image.h"
#include "toolkit/Locale.h"
#include "program/ProgramWindows.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The main window's and the palette's controls, found by their names.
// Every item of `menu` (separators aside) has a mnemonic, and no two share one.
inline void ExpectOwnMnemonics(const QMenu* menu) {
    ASSERT_NE(menu, nullptr);
    QList<QChar> keys;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QChar key = MnemonicOf(a->text());
        ASSERT_FALSE(key.isNull()) << a->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << a->text().toStdString();
        keys.append(key);
    }
}

inline QPushButton* MainButton(const char* name) {
    return Control<QPushButton>(FormMain, name);
}
inline QLabel* MainLabel(const char* name) {
    return Control<QLabel>(FormMain, name);
}
inline TTermEdit* MainField(const char* name) {
    return Control<TTermEdit>(FormMain, name);
}
inline QAction* MainItem(const char* name) {
    return Control<QAction>(FormMain, name);
}
inline QFrame* MainPanel(const char* name) {
    return Control<QFrame>(FormMain, name);
}
inline QScrollBar* MainBar(const char* name) {
    return Control<QScrollBar>(FormMain, name);
}
inline TImage* MainImage(const char* name) {
    return Control<TImage>(FormMain, name);
}
inline TRadioGroup* PaletteGroup(const char* name) {
    return Control<TRadioGroup>(FormAend, name);
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(QLatin1Char(','));
        OpenProgramWindows(sessionModel, OtherWindows());
        FormMain->show(); // runs FormShow
        QApplication::processEvents();
    }
    void TearDown() override {
        CloseProgramWindows();
        if (!savedDir_.isEmpty()) QDir::setCurrent(savedDir_);
    }

    // The windows besides the main window and the plot that the test needs (all by default).
    virtual TOtherWindows OtherWindows() const { return {}; }

    // Runs the test in an empty folder of its own as the current directory (the data files
    // are looked up there first).
    QString EnterTempDir() {
        savedDir_ = QDir::currentPath();
        EXPECT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
        // No other folder of the lookup may hold the files the test leaves out.
        EXPECT_EQ(FindDataFile(QStringLiteral("Hilfe.rtf")), TempFile(QStringLiteral("Hilfe.rtf")));
        return dir_.path();
    }
    QString TempFile(const QString& name) const { return dir_.filePath(name); }

    // Runs the test in the program's own data folder as the current directory.
    void EnterDataDir() {
        savedDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(KURVILO_DATA_DIR)));
    }

    static QStringList LogEntries() { return FormProtokoll->LogEntries(); }

    // Selects item `index` of `group` as a click of the pupil does.
    static void Choose(TRadioGroup* group, int index) {
        group->Button(index)->click();
        QApplication::processEvents();
    }

    // Pixels of `color` on the plot's bitmap.
    static int PlotPixels(TColor color);

    TSessionModel sessionModel;

    const TSession& session = sessionModel.Session();

private:
    QTemporaryDir dir_;
    QString savedDir_;
};

inline int WindowsTest::PlotPixels(TColor color) {
    const QImage& image = Control<TImage>(FormKS, "Image1")->Bitmap();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ToTColor(image.pixel(x, y)) == color) ++n;
    return n;
}
