// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface over a bitmap (QImage, RGB32) that behaves like the old Windows canvas
// the program's pictures were designed with:
//  - colours are 0x00BBGGRR values (TColor), converted to Qt in one place (ToQColor);
//  - a line drawn with LineTo runs from the pen position and leaves out its end pixel; the
//    end becomes the new pen position;
//  - Rectangle(l, t, r, b) covers the columns l..r-1 and the rows t..b-1: the outline with
//    the pen, the inside with the brush;
//  - dotted (3 on, 3 off) and dashed (18 on, 6 off) 1-pixel pens fill their gaps with the
//    brush colour (opaque background), wider pens are always solid;
//  - the pen mode applies to lines and rectangles (not to text); in not-xor mode a black pen
//    inverts what it covers and a white brush leaves it alone, so drawing the same
//    rectangle twice restores the picture;
//  - no antialiasing anywhere.

#include "toolkit/PaintTypes.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QColor;
class QFontMetrics;
class QImage;
class QPainter;

QColor ToQColor(TColor color);
// The colour of a pixel value of an RGB32 image (alpha ignored).
TColor ToTColor(unsigned int rgb);

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;

    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;

    bool operator==(const TBrush&) const = default;
};

class TCanvas {
public:
    // The canvas draws on *image (which must stay alive while it is the target); null: no
    // target, every drawing call does nothing.
    explicit TCanvas(QImage* image = nullptr);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Changes the target; the pen position stays.
    void SetImage(QImage* image);
    QImage* Image() const { return image_; }

    TPen Pen;
    TBrush Brush;
    // The text font; its colour is TextColor. Text is drawn without antialiasing.
    QFont Font;
    TColor TextColor = clBlack;

    void MoveTo(int x, int y);
    // Line from the pen position to (x, y) without the pixel at (x, y); (x, y) becomes the pen
    // position. A line of length zero draws nothing.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }

    // Outline with the pen, inside with the brush; covers columns l..r-1 and rows t..b-1.
    // Nothing when r <= l or b <= t.
    void Rectangle(int l, int t, int r, int b);

    // The text with its top-left corner at (x, y) on a box of the brush colour as wide as the
    // text and as high as the font's line.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // Ends the painting that the drawing calls keep open between them, so that the image can
    // be read, copied or resized safely. Every drawing call opens it again when needed.
    void Flush();

    // Called for each part of the image that a drawing call may have changed (bitmap
    // pixels, within the image): the picture widget schedules a repaint of it.
    std::function<void(const QRect& changed)> OnChange;

private:
    QPainter* Painter();
    void ApplyMode(QPainter& p, int mode);
    // Lines and rectangles are set pixel by pixel (exact end pixels, dash patterns and
    // raster modes); only text goes through QPainter.
    void ThinLine(QPoint from, QPoint to, int& phase);
    void WideLine(QPoint from, QPoint to);
    void FillPixels(int l, int t, int r, int b, TColor color, TPenMode mode);
    quint32* Row(int y);
    const QFontMetrics& Metrics() const;
    void Changed(const QRect& r) const;

    QImage* image_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QPoint penPos_{0, 0};
    // The composition mode the painter currently has, to avoid setting it for every call.
    int appliedMode_ = -1;
    // Font without antialiasing and its metrics, for the Font they were made from.
    mutable QFont metricsFor_, textFont_;
    mutable std::unique_ptr<QFontMetrics> metrics_;
};
