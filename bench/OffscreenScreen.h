// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform with one screen of a chosen size (its default screen is 800 x 800),
// so that a benchmark measures pictures as large as on a desktop screen. Create it before
// the application object and keep it alive while that is created. The size is in
// device-independent pixels.
//
// The platform's own device pixel ratio (TRatio::Platform) gives the windows that ratio, but
// they paint into stores of device-independent pixels: every picture at the screen's
// resolution is scaled down to them. Given as Qt's scale factor (TRatio::ScaleFactor) the
// ratio makes the stores device pixels, as a real screen of that ratio does.
#include <QByteArray>
#include <QTemporaryFile>
#include <QtGlobal>

enum class TRatio { Platform, ScaleFactor };

class TOffscreenScreen {
public:
    TOffscreenScreen(int width, int height, double devicePixelRatio = 1,
                     TRatio as = TRatio::Platform) {
        if (!file_.open()) return;
        const bool scale = as == TRatio::ScaleFactor && devicePixelRatio != 1;
        // The platform takes the size in device pixels where Qt scales.
        const double pixels = scale ? devicePixelRatio : 1;
        file_.write(
            QByteArray("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": ") +
            QByteArray::number(qRound(width * pixels)) +
            ", \"height\": " + QByteArray::number(qRound(height * pixels)) +
            ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": " +
            QByteArray::number(scale ? 1.0 : devicePixelRatio) + "}]}");
        file_.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file_.fileName().toLocal8Bit());
        if (scale) qputenv("QT_SCALE_FACTOR", QByteArray::number(devicePixelRatio));
    }

private:
    QTemporaryFile file_;
};
