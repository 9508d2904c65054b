// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform for the benchmarks that run windows, with Qt's notes kept quiet.

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>

// The offscreen platform's notes ("does not support raise()") are not figures.
inline void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Call first in main, before the application object exists.
inline void UseQuietOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
}
