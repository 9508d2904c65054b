// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real drag of LogXcbDrag.cpp under a virtual X server (xvfb-run) with the xcb
// platform, bounded in time, and reports its result.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

TEST(LogXcb, RealDragFromListOntoPlot) {
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Another test may take the display number that xvfb-run picked at the same moment:
    // then the server does not start, and the run is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // A process group of its own, so that a run past its time goes with its server.
        run.setChildProcessModifier([] { ::setpgid(0, 0); });
        run.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"),
                            QStringLiteral("-screen 0 1280x1024x24 -nolisten tcp"),
                            QStringLiteral(KURVILO_LOG_XCB_DRAG)});
        ASSERT_TRUE(run.waitForStarted(10000)) << run.errorString().toStdString();
        const qint64 pid = run.processId();
        if (!run.waitForFinished(60000)) {
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
            run.waitForFinished(5000);
            FAIL() << "no end after 60 s:\n" << run.readAll().toStdString();
        }
        const QByteArray output = run.readAll();
        if (run.exitCode() != 0 && output.contains("Xvfb failed to start")) continue;
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    FAIL() << "Xvfb did not start";
}

} // namespace
