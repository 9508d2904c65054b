// Shared main of the Qt test binaries.

#include "TestSupport.h"
#include "toolkit/Errors.h"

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings go to a configuration folder of this run alone.
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    InstallTestDialogHook();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TResetRecords);
    return RUN_ALL_TESTS();
}
