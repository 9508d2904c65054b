// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot window of a bench, shown and grown until its picture has the size asked for (the
// window holds the menu bar and the panel besides the picture). Gives the picture, found by
// its name as the window's controls are, or null when the window has none.

#include "plot/TFormKS.h"
#include "toolkit/Image.h"

#include <QApplication>

inline TImage* ShowWithPictureSize(TFormKS& form, int width, int height) {
    form.show();
    QApplication::processEvents();
    TImage* image = form.findChild<TImage*>(QStringLiteral("Image1"));
    if (!image) return nullptr;
    form.resize(form.width() + width - image->width(), form.height() + height - image->height());
    QApplication::processEvents();
    return image;
}
