// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform with one screen of a chosen size (its default screen is 800 x 800),
// so that a benchmark measures pictures as large as on a desktop screen. Create it before
// the application object and keep it alive while that is created.

#include <QByteArray>
#include <QTemporaryFile>

class TOffscreenScreen {
public:
    TOffscreenScreen(int width, int height, double devicePixelRatio = 1) {
        if (!file_.open()) return;
        file_.write(
            QByteArray("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": ") +
            QByteArray::number(width) + ", \"height\": " + QByteArray::number(height) +
            ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": " +
            QByteArray::number(devicePixelRatio) + "}]}");
        file_.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file_.fileName().toLocal8Bit());
    }

private:
    QTemporaryFile file_;
};
