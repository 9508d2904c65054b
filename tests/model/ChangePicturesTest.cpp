// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BitmapFile.h"
#include "model/Catalogue.h"
#include "model/ChangePictures.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The share of the pixels of `color` in `from` that have a pixel of that colour's kind within
// one pixel in `in`.
double Covered(const QImage& from, const QImage& in, QRgb color) {
    auto kind = [color](QRgb c) {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        if (color == qRgb(255, 0, 0)) return r > 150 && g < 150 && b < 150;
        return b > 150 && r < 150 && g < 150;
    };
    int n = 0, near = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            if ((from.pixel(x, y) & 0xFFFFFF) != (color & 0xFFFFFF)) continue;
            ++n;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = in.valid(x + dx, y + dy) && kind(in.pixel(x + dx, y + dy));
            near += found;
        }
    return n ? double(near) / n : 0;
}

// Each drawing shows the graphs of its change's bitmap: f (blue) and g (red) where the
// bitmap has them, and nowhere else.
TEST(ChangePictures, DrawingsShowTheBitmapsGraphs) {
    for (int i = 0; i < ChangeKindCount; ++i) {
        const TChangeKind kind = *ChangeKindAt(i);
        const QString file = ChangePictureFile(kind);
        QString error;
        const QImage bitmap =
            LoadBitmapFile(QDir(QStringLiteral(KURVILO_DATA_DIR)).filePath(file), &error)
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(bitmap.isNull()) << error.toStdString();
        ASSERT_EQ(bitmap.size(), kChangePictureSize) << file.toStdString();
        QImage drawing(kChangePictureSize, QImage::Format_RGB32);
        {
            QPainter p(&drawing);
            PaintChangePicture(p, kind);
        }
        for (QRgb color : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
            EXPECT_GT(Covered(bitmap, drawing, color), 0.97)
                << file.toStdString() << " colour " << std::hex << color;
            EXPECT_GT(Covered(drawing, bitmap, color), 0.97)
                << file.toStdString() << " colour " << std::hex << color << " in the drawing";
        }
    }
}

} // namespace
