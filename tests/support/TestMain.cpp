// SPDX-License-Identifier: GPL-3.0-or-later
// Shared main of the Qt test binaries.

#include "../../bench/OffscreenScreen.h"
#include "TestSupport.h"
#include "toolkit/Errors.h"
#include "toolkit/Language.h"

#include <QRegularExpression>
#include <memory>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts with no recorded boxes or beeps and the real decimal separator.
class TResetRecords : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ClearTestRecords(); }
};

} // namespace

int main(int argc, char** argv) {
    // Test discovery runs the binaries at build time, where no display may be present.
    // Its screen is as large as the e2e tests' one, so that the windows take their designed
    // places (the platform's own 800 x 800 is smaller than they need); KURVILO_TEST_SCREEN
    // ("1024x600" or "1280x800@1.5", device pixels and the scale) gives a test binary another
    // screen.
    std::unique_ptr<TOffscreenScreen> screen;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        int width = 1280, height = 1024;
        double ratio = 1;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)(?:@([0-9.]+))?$"))
                .match(qEnvironmentVariable("KURVILO_TEST_SCREEN"));
        if (m.hasMatch()) {
            width = m.captured(1).toInt();
            height = m.captured(2).toInt();
            if (m.hasCaptured(3)) ratio = m.captured(3).toDouble();
        }
        // The platform takes the size in device-independent pixels.
        screen = std::make_unique<TOffscreenScreen>(qRound(width / ratio), qRound(height / ratio),
                                                    ratio);
    }
    // The program's settings go to a configuration folder of this run alone.
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // And the files it keeps for a crash to a data folder of this run alone.
    QTemporaryDir data;
    if (!data.isValid()) return 1;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    // The tests read the German texts, whatever language the machine asks for.
    InstallLanguage(TLanguage::German);
    InstallTestDialogHook();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TResetRecords);
    return RUN_ALL_TESTS();
}
