// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one drawing of the picture: the frame (border, grid, ticks, labels, axes), graphs
// sampled over the x range and texts, in world coordinates through a TFrame. It draws onto a
// surface: a bitmap through TCanvas (the window's picture, "Kopieren", PNG at any size) or a
// vector device through QPainter (SVG, the worksheet's PDF and print page). The display list
// of a session is drawn by the same code as the window draws its picture, so that both give
// the same pixels.

#include "model/Frame.h"
#include "model/Session.h"
#include "model/SmoothLine.h"
#include "toolkit/Canvas.h"
#include "toolkit/PaintTypes.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

class QPainter;

// Never more samples per step of a graph's walk.
inline constexpr int kMaxGraphDetail = 32;

// The picture's size at the window's design size.
inline constexpr QSize kPictureDesignSize{402, 432};

// How the picture's lines and texts are drawn: the ordinary look, or a bolder one that the
// back of a classroom reads on a projector (ProjectorStyle).
struct TRenderStyle {
    int GraphWidth = 1; // the least width of a graph's line, in picture pixels
    int AxisWidth = 1;  // the axes, the ticks and the border
    TColor GridColor = clGray;
    double TextScale = 1; // the numbers, the letters and the texts
    bool operator==(const TRenderStyle&) const = default;
};

// The look for a projector: graphs 3 pixels wide, axes 2, the grid darker, the texts 1.75 times
// their size.
TRenderStyle ProjectorStyle();

// The font of the picture's labels and texts (in `style`, scaled by its text scale).
QFont PictureFont();
QFont PictureFont(const TRenderStyle& style);

// What the picture is drawn on. Positions are world coordinates, mapped by the frame given to
// the surface; Pen() and Brush() are the current settings that the next calls use.
class TPictureSurface {
public:
    explicit TPictureSurface(const TFrame& frame) : frame_(frame) {}
    virtual ~TPictureSurface() = default;
    TPictureSurface(const TPictureSurface&) = delete;
    TPictureSurface& operator=(const TPictureSurface&) = delete;

    virtual TPen& Pen() = 0;
    virtual TBrush& Brush() = 0;
    // Border with the pen, inside with the brush; pixels l..r-1 and t..b-1.
    virtual void Rectangle(int l, int t, int r, int b) = 0;
    virtual void MoveTo(float x, float y) = 0;
    // A line from the pen position to (x, y), which becomes the pen position.
    virtual void LineTo(float x, float y) = 0;
    // The text on a box of the brush colour: horizontally centred on x, or beginning at x;
    // its top at y.
    virtual void TextCentredAt(const QString& text, float x, float y) = 0;
    virtual void TextAt(const QString& text, float x, float y) = 0;
    // A text of the display list (a dropped log entry) with its top-left corner at the world
    // point, which the drop took from a pixel: the nearest pixel, so that the text stands
    // where it was dropped.
    virtual void PlacedTextAt(const QString& text, float x, float y) = 0;
    // Ends what is still pending (a vector path that is being collected).
    virtual void Finish() {}
    // The texts from here on in `font` (the vector surface; the bitmap keeps its canvas's).
    virtual void SetFont(const QFont& font) { (void)font; }

    const TFrame& Frame() const { return frame_; }

protected:
    const TFrame& frame_;
};

// A bitmap through a TCanvas: pixels as the frame's PixelX / PixelY give them.
class TCanvasSurface final : public TPictureSurface {
public:
    TCanvasSurface(TCanvas& canvas, const TFrame& frame)
        : TPictureSurface(frame), canvas_(canvas) {}

    TPen& Pen() override { return canvas_.Pen; }
    TBrush& Brush() override { return canvas_.Brush; }
    void Rectangle(int l, int t, int r, int b) override { canvas_.Rectangle(l, t, r, b); }
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void TextCentredAt(const QString& text, float x, float y) override;
    void TextAt(const QString& text, float x, float y) override;
    void PlacedTextAt(const QString& text, float x, float y) override;
    // A text at a pixel (where a drop happened).
    void TextAtPixel(const QString& text, int px, int py) { canvas_.TextOut(px, py, text); }

private:
    TCanvas& canvas_;
};

// A vector device through QPainter, in the picture's pixel units (the painter's transform
// maps them onto the device): lines of one pen become one path, texts stay texts.
class TPainterSurface final : public TPictureSurface {
public:
    TPainterSurface(QPainter& painter, const TFrame& frame);
    ~TPainterSurface() override;

    TPen& Pen() override { return pen_; }
    TBrush& Brush() override { return brush_; }
    void Rectangle(int l, int t, int r, int b) override;
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void TextCentredAt(const QString& text, float x, float y) override;
    void TextAt(const QString& text, float x, float y) override;
    void PlacedTextAt(const QString& text, float x, float y) override;
    void Finish() override;
    void SetFont(const QFont& font) override { font_ = font; }
    // The device pixels the lines stroked so far may touch (smoothing included).
    QRect LinesArea() const { return linesArea_; }

    // The solid smoothed lines that our rasterizer draws are kept in `into` instead, to be
    // drawn later (TSmoothStroke::DrawOn) on an image of the painter's size, ratio and format;
    // RecordedAll() tells whether anything else was drawn (onto the painter's device).
    void RecordInto(std::vector<TSmoothStroke>* into) { recorded_ = into; }
    bool RecordedAll() const { return recordedAll_; }

private:
    QPointF Point(float x, float y) const;
    // A dashed line of the path (one straight line, the whole path) whose dashes cover whole
    // device pixels: drawn as rectangles without smoothing. False (nothing drawn) otherwise.
    bool DashesOnWholePixels(const QPen& pen);
    // A solid smoothed line on an image of the raster engine: drawn by our own rasterizer,
    // the whole path in one pass; false where the painter has to stroke it.
    bool DrawnSmoothly(const QPen& pen);
    void Text(const QString& text, QPointF topLeft);

    QPainter& painter_;
    QFont font_;
    TPen pen_;
    TBrush brush_;
    QPointF position_;
    // The lines collected since the pen last changed, drawn with pathPen_.
    QPainterPath path_;
    TSmoothLine smooth_; // the scratch of the solid smoothed lines
    TPen pathPen_;
    // The device is a raster image seen without rotation or shear: a solid smoothed line is
    // drawn by our own rasterizer (onto an image) or stroked in pieces.
    bool raster_ = false;
    QRect linesArea_;
    std::vector<TSmoothStroke>* recorded_ = nullptr;
    bool recordedAll_ = true;
};

// A graph's value at x: Valid with the value in y, Invalid where the term is undefined, Stop
// when the term cannot be evaluated at all.
using TGraphValue = std::function<TSampleResult(float x, float& y)>;

class TTBaum;
// The value of the term `tree` holds at x, as a graph takes it: Stop for a term that does not
// parse (none or a syntax error), Invalid where it is undefined, else Valid with the value in
// y (a value beyond the float range an infinity: an invisible point).
TSampleResult TermValueAt(TTBaum& tree, float x, float& y);

class TPictureRenderer {
public:
    // Draws on `surface`, whose frame is `frame`: DrawFrame updates the frame's scale.
    TPictureRenderer(TPictureSurface& surface, TFrame& frame) : surface_(surface), frame_(frame) {}

    // The frame's scale for a picture of width x height, then the white picture with its
    // border, grid, ticks, labels and axes.
    void DrawFrame(int width, int height);
    // The frame's scale and the dashes' length for a picture of width x height, as DrawFrame
    // sets them, with nothing drawn (graphs drawn onto a picture whose frame is there).
    void SetPictureSize(int width, int height);
    // The graph as a polyline through its samples over the x range (about 200, times the
    // graph detail).
    // A dash pattern other than solid breaks the line into its dashes, in pixels of the
    // picture's design width (longer on a wider picture), running on along the whole graph.
    void DrawGraph(TColor color, TPenMode mode, int width, const TGraphValue& value,
                   const TDashPattern& dash = {});
    // Samples per step of the graphs' walk: 1 (the window's bitmap), more for a larger output
    // so that its curves stay smooth (GraphDetail).
    void SetGraphDetail(int samplesPerStep) {
        detail_ = std::clamp(samplesPerStep, 1, kMaxGraphDetail);
    }
    // The graph of the list: its term parsed and evaluated without any box; a term that does
    // not parse draws nothing and gives false.
    bool DrawGraph(const TPictureGraph& graph);
    void DrawText(const TPictureText& text);
    // The letters of the list's graphs, each where its graph leaves the current frame of a
    // picture of width x height (EdgeLetters), over everything drawn before.
    void DrawLetters(const TDisplayList& list, int width, int height);
    // The whole list on a picture of width x height: frame on the list's ranges, the graphs,
    // the texts, then the graphs' letters.
    void Draw(const TDisplayList& list, int width, int height);

    // Visible within the frame enlarged by one step; moves the pen to the point when the
    // previous point was not visible.
    bool PointVisible(float x, float y);
    void MoveToWorld(float x, float y);
    void LineToWorld(float x, float y);
    void SetGridPen();
    void SetAxisPen();
    // The look of what is drawn from here on (the surface's font included).
    void SetStyle(const TRenderStyle& style);
    const TRenderStyle& Style() const { return style_; }

private:
    // LineToWorld with the dash pattern dash_: the dashes as lines, the gaps as moves.
    void DashedLineToWorld(float x, float y);

    TPictureSurface& surface_;
    TFrame& frame_;
    TRenderStyle style_;
    int detail_ = 1;
    // The graph's dash pattern, where the last point drawn lies in it, and that point.
    TDashPattern dash_;
    double dashScale_ = 1;
    int dashIndex_ = 0;
    double dashDone_ = 0;
    float dashX_ = 0, dashY_ = 0;
    // The last point given to PointVisible was visible: the next visible one continues the
    // line.
    bool lastPointVisible_ = false;
};

// The samples per step of a graph's walk for an output `pixels` wide: a graph is sampled about
// as densely against the output as the window's picture samples it at its design width (1
// there and below, 4 for 1600 pixels).
int GraphDetail(double pixels);

// The display list on a bitmap (RGB32) of `size`, as the window draws it at that size.
QImage RenderPictureImage(const TDisplayList& list, QSize size);
// The graph layer of the list on such a bitmap: the frame and the graphs, without the texts
// and the letters. `image` shows the frame and the first `from` graphs already (with 0, or
// of another size, it is made anew); the graphs from there are drawn onto it.
void DrawGraphLayer(QImage& image, const TDisplayList& list, QSize size, std::size_t from);
// The display list as vectors into the rectangle of `painter`'s current coordinates from
// (0, 0) to `size`, clipped there: the frame computed for `size` picture pixels, in `style`.
void PaintPicture(QPainter& painter, const TDisplayList& list, QSize size,
                  const TRenderStyle& style = {});
