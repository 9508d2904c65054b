// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the sixteen change pictures of the palette ("Schaubild-nach-oben.bmp" ...): for each
// change a small coordinate frame with f in blue and the changed function g in red (and h,
// dotted grey, for the changes with a second function). g is built by the program's own
// catalogue and every graph is computed by its term engine and drawn with its canvas, so the
// pictures show exactly what the program would draw. No text is drawn, so the output does
// not depend on the fonts of the machine.
//
//     make_pictures <folder>      writes the sixteen files into <folder>

#include "engine/TTBaum.h"
#include "model/Catalogue.h"
#include "toolkit/Ansi.h"
#include "toolkit/Canvas.h"
#include "toolkit/Locale.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

constexpr int Width = 240;
constexpr int Height = 160;
constexpr double XAnf = -6, XEnd = 6, YAnf = -4, YEnd = 4;

constexpr TColor GridColor = 0xE0E0E0;
constexpr TColor FColor = clBlue;
constexpr TColor GColor = clRed;
constexpr TColor HColor = clGray;

int PixelX(double x) {
    return int(std::lround((x - XAnf) / (XEnd - XAnf) * Width));
}
int PixelY(double y) {
    return int(std::lround((YEnd - y) / (YEnd - YAnf) * Height));
}

void DrawFrame(TCanvas& c) {
    c.Pen = TPen{};
    c.Brush.Color = clWhite;
    c.Pen.Color = clWhite;
    c.Rectangle(0, 0, Width, Height);
    c.Pen.Color = GridColor;
    for (int i = int(XAnf); i <= int(XEnd); ++i) {
        c.MoveTo(PixelX(i), 0);
        c.LineTo(PixelX(i), Height);
    }
    for (int i = int(YAnf); i <= int(YEnd); ++i) {
        c.MoveTo(0, PixelY(i));
        c.LineTo(Width, PixelY(i));
    }
    c.Pen.Color = clBlack;
    c.MoveTo(0, PixelY(0));
    c.LineTo(Width, PixelY(0));
    c.MoveTo(PixelX(0), 0);
    c.LineTo(PixelX(0), Height);
    for (int i = int(XAnf) + 1; i < int(XEnd); ++i) { // ticks
        c.MoveTo(PixelX(i), PixelY(0) - 2);
        c.LineTo(PixelX(i), PixelY(0) + 3);
    }
    for (int i = int(YAnf) + 1; i < int(YEnd); ++i) {
        c.MoveTo(PixelX(0) - 2, PixelY(i));
        c.LineTo(PixelX(0) + 3, PixelY(i));
    }
}

// The graph of `term`, two samples per pixel; the line breaks where the term has no value
// or leaves the picture far.
bool DrawGraph(TCanvas& c, const QString& term, TColor color, int width, TPenStyle style) {
    TTBaum tree(ToAnsi(term));
    if (!tree.IsOk()) {
        std::fprintf(stderr, "not a term: %s (%s)\n", qPrintable(term), tree.ErrorText().c_str());
        return false;
    }
    c.Pen = TPen{color, style, width, TPenMode::pmCopy};
    bool down = false;
    for (int i = 0; i <= 2 * Width; ++i) {
        const double x = XAnf + (XEnd - XAnf) * i / (2.0 * Width);
        const double y = tree.Evaluate(x);
        const bool ok = tree.Status() == TTermStatus::Ok && std::isfinite(y) &&
                        y > YAnf - 4 * (YEnd - YAnf) && y < YEnd + 4 * (YEnd - YAnf);
        if (!ok) {
            down = false;
            continue;
        }
        const int px = PixelX(x), py = PixelY(y);
        if (down)
            c.LineTo(px, py);
        else
            c.MoveTo(px, py);
        down = true;
    }
    return true;
}

struct TPicture {
    TChangeKind Kind;
    const char* F;
    float Amount;
    const char* H; // only for the changes with two functions
};

// One f per change, chosen so that the change is plain to see.
const TPicture Pictures[] = {
    {TChangeKind::NachOben, "0.5*x^2-3", 2, ""},             // up
    {TChangeKind::NachUnten, "0.5*x^2-1", 2, ""},            // down
    {TChangeKind::YStrecken, "sin(x)", 2.5f, ""},            // stretch in y
    {TChangeKind::YStauchen, "3*sin(x)", 0.35f, ""},         // compress in y
    {TChangeKind::SpiegelnXAchse, "0.5*(x-1)^2-2", 0, ""},   // mirror at the x-axis
    {TChangeKind::NachRechts, "3*exp(-x^2/2)-1", 2.5f, ""},  // right
    {TChangeKind::NachLinks, "3*exp(-x^2/2)-1", 2.5f, ""},   // left
    {TChangeKind::XStrecken, "2*sin(2*x)", 0.5f, ""},        // stretch in x
    {TChangeKind::XStauchen, "2*sin(0.5*x)", 2.5f, ""},      // compress in x
    {TChangeKind::SpiegelnYAchse, "0.5*(x-2.5)^2-2", 0, ""}, // mirror at the y-axis
    {TChangeKind::Betrag, "0.3*x^2-2.5", 0, ""},             // |f(x)|
    {TChangeKind::RechtsDoppelt, "0.4*(x-2)^2-2.5", 0, ""},  // f(|x|)
    {TChangeKind::Summe, "sin(2*x)", 0, "0.5*x"},            // sum
    {TChangeKind::Differenz, "0.5*x^2-2", 0, "0.5*x+1"},     // difference
    {TChangeKind::Produkt, "0.5*x", 0, "sin(2*x)"},          // product
    {TChangeKind::Quotient, "1", 0, "0.5*x"},                // quotient
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder>\n");
        return 2;
    }
    SetDecimalSeparator(u'.');
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) return 1;
    const QList<QRgb> palette{qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(0xE0, 0xE0, 0xE0),
                              qRgb(0, 0, 255),     qRgb(255, 0, 0), qRgb(0x80, 0x80, 0x80)};
    int failures = 0;
    for (const TPicture& p : Pictures) {
        QImage image(Width, Height, QImage::Format_RGB32);
        TCanvas canvas(&image);
        DrawFrame(canvas);
        const QString f = QString::fromLatin1(p.F), h = QString::fromLatin1(p.H);
        const TRebuildResult g = RebuildNewFunctionTexts(p.Kind, p.Amount, f, h);
        bool ok = true;
        if (!h.isEmpty()) ok &= DrawGraph(canvas, h, HColor, 1, TPenStyle::psDot);
        ok &= DrawGraph(canvas, f, FColor, 2, TPenStyle::psSolid);
        ok &= DrawGraph(canvas, g.NewTerm, GColor, 2, TPenStyle::psSolid);
        canvas.Flush();
        // Six colours: a bitmap with a palette (Qt writes 4 bits per pixel) keeps the files
        // small.
        const QImage indexed =
            image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
        const bool exact = indexed.convertToFormat(QImage::Format_RGB32) == image;
        const QString path = out.filePath(ChangePictureFile(p.Kind));
        if (!ok || !(exact ? indexed : image).save(path, "BMP")) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        std::printf("%s: f = %s, g = %s%s\n", qPrintable(ChangePictureFile(p.Kind)), p.F,
                    qPrintable(g.NewTerm), exact ? "" : " (24 bits)");
    }
    return failures == 0 ? 0 : 1;
}
