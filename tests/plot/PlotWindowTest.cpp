// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/Mnemonics.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Image.h"
#include "toolkit/Locale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Shown after a zoom band that is too narrow; the ranges are then the defaults -5 to 5, not the
// previous ones. Texts are compared exactly, so the space before the \r counts.
const QString kTooSmall = QStringLiteral("Der Koordinatenbereich wird zu klein ! \r"
                                         "Ich stelle wieder Standardwerte ein !");
// Shown for limits that are reversed, equal as floats or beyond the float range. Here the last
// usable ranges stay, unlike after the other message.
const QString kUnusable = QStringLiteral("Dieser Koordinatenbereich ist nicht möglich ! \r"
                                         "Ich behalte den bisherigen Bereich bei !");

// Gives each test its own model and a shown window at the design size, on which the pixel numbers
// of the tests rest: 402 x 432 pixels for -5 to 5 are 40.2 pixels per unit in x and 43.2 in y,
// with the origin at (201, 216).
class PlotWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(QLatin1Char(','));
        form = std::make_unique<TFormKS>(sessionModel);
        FormKS = form.get();
        form->show(); // the first resize draws the frame
    }
    void TearDown() override {
        FormKS = nullptr;
        form.reset();
    }

    TImage* Image() const { return Control<TImage>(form.get(), "Image1"); }
    TFloatEdit* Field(const char* name) const { return Control<TFloatEdit>(form.get(), name); }
    const QImage& Bitmap() { return Image()->Bitmap(); }
    TColor Px(int x, int y) { return ToTColor(Bitmap().pixel(x, y)); }
    // Changes the texts alone; the frame keeps its ranges until something reads the fields, as
    // Redraw does with the click on "Neu zeichnen".
    void SetFields(const char* xa, const char* xe, const char* ya, const char* ye) {
        Field("FlEdXAnf")->SetText(QString::fromUtf8(xa));
        Field("FlEdXEnd")->SetText(QString::fromUtf8(xe));
        Field("FlEdyAnf")->SetText(QString::fromUtf8(ya));
        Field("FlEdyEnd")->SetText(QString::fromUtf8(ye));
    }
    void Redraw(const char* xa, const char* xe, const char* ya, const char* ye) {
        SetFields(xa, xe, ya, ye);
        form->BuKSAktualisierenClick();
    }
    // The texts as shown, which can be rounded to three digits; Ranges() gives the exact floats
    // the frame is drawn with.
    QStringList Fields() const {
        return {Field("FlEdXAnf")->Text(), Field("FlEdXEnd")->Text(), Field("FlEdyAnf")->Text(),
                Field("FlEdyEnd")->Text()};
    }
    TRanges Ranges() const { return form->Frame().Ranges(); }
    // Columns with a pixel of `color` in rows y1..y2 (and the same for rows).
    std::set<int> ColumnsWith(TColor color, int y1, int y2) {
        std::set<int> cols;
        // Both end rows count. A dotted line needs several rows to be found, since a single row
        // can fall into one of its gaps, and the rows should lie between two horizontal grid
        // lines, which would otherwise add their own columns.
        for (int y = y1; y <= y2; ++y)
            for (int x = 0; x < Bitmap().width(); ++x)
                if (Px(x, y) == color) cols.insert(x);
        return cols;
    }
    // The whole height is searched for x1 to x2, both included. With x1 equal to x2 this gives the
    // rows a curve takes in one column.
    std::set<int> RowsWith(TColor color, int x1, int x2) {
        std::set<int> rows;
        for (int x = x1; x <= x2; ++x)
            for (int y = 0; y < Bitmap().height(); ++y)
                if (Px(x, y) == color) rows.insert(y);
        return rows;
    }
    int CountColor(TColor color) {
        int n = 0;
        for (int y = 0; y < Bitmap().height(); ++y)
            for (int x = 0; x < Bitmap().width(); ++x)
                n += Px(x, y) == color ? 1 : 0;
        return n;
    }
    // The text as the picture writes it, on white.
    QImage TextImage(const QString& text) {
        // The size is measured with the picture's canvas and the font is taken from it, so the
        // glyphs match those in the bitmap.
        TCanvas& c = Image()->Canvas();
        QImage img(c.TextWidth(text), c.TextHeight(text), QImage::Format_RGB32);
        img.fill(Qt::white);
        TCanvas ref(&img);
        ref.Font = c.Font;
        ref.TextOut(0, 0, text);
        // The text has to be in the image before it is returned, so the canvas is flushed first.
        ref.Flush();
        return img;
    }
    // The picture shows `text` with its top-left corner at (x, y).
    bool TextAtPixel(const QString& text, int x, int y) {
        // The white background is compared too, so a grid line showing through the text makes this
        // false. Text cut off by the picture's edge does not match either, because the part of the
        // copy outside the bitmap is not white.
        const QImage want = TextImage(text);
        return Bitmap().copy(x, y, want.width(), want.height()) == want;
    }
    std::unique_ptr<TTermEdit> Term(const char* text) {
        auto e = std::make_unique<TTermEdit>();
        e->SetText(QString::fromUtf8(text));
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that gives one back.
        EXPECT_TRUE(e->TermOk()) << text;
        return e;
    }

    TSessionModel sessionModel;

    const TSession& session = sessionModel.Session();
    std::unique_ptr<TFormKS> form;
};

// ---------------------------------------------------------------------------------------
// Layout and the default frame

TEST_F(PlotWindow, LayoutAndDefaults) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Koordinatensystem"));
    EXPECT_EQ(Image()->geometry(), QRect(89, 0, 402, 432));
    EXPECT_EQ(Bitmap().size(), QSize(402, 432));
    EXPECT_EQ(Fields(), QStringList({"-5", "5", "-5", "5"}));
    EXPECT_EQ(WithoutMnemonic(Control<QPushButton>(form.get(), "BuKSAktualisieren")->text()),
              QStringLiteral("Neu zeichnen"));
    EXPECT_EQ(WithoutMnemonic(Control<QPushButton>(form.get(), "ButtonKopieren")->text()),
              QStringLiteral("Kopieren"));
    EXPECT_EQ(WithoutMnemonic(Control<QAction>(form.get(), "Standardwerte1")->text()),
              QStringLiteral("Standardwerte"));
    EXPECT_EQ(WithoutMnemonic(Control<QAction>(form.get(), "BereichVerdoppeln")->text()),
              QStringLiteral("Bereich verdoppeln"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    // Zero is the middle of -5 to 5, so the origin lies at half the bitmap: 402 / 2 and 432 / 2.
    EXPECT_EQ(form->Frame().OffsetX, 201.0f);
    EXPECT_EQ(form->Frame().OffsetY, 216.0f);
}

TEST_F(PlotWindow, OverlaysShowOnTheScreenButNeverInTheBitmap) {
    const QImage before = Bitmap().copy();
    std::vector<TOverlayLayer> order;
    auto layer = [&](TOverlayLayer l, QColor c) {
        // Both layers fill the same square, so pixel (12, 12) shows whichever was painted last,
        // and `order` records the calls.
        form->SetOverlay(l, [&order, l, c](QPainter& p) {
            order.push_back(l);
            p.fillRect(QRect(10, 10, 5, 5), c);
        });
    };
    layer(TOverlayLayer::Trace, Qt::green); // set first, painted last
    layer(TOverlayLayer::Preview, Qt::red);
    // Grabbing paints the control at once and so runs both painters before the next line.
    const QImage shown = Image()->grab().toImage();
    EXPECT_EQ(order, (std::vector<TOverlayLayer>{TOverlayLayer::Preview, TOverlayLayer::Trace}));
    EXPECT_EQ(QColor(shown.pixel(12, 12)), QColor(Qt::green));
    EXPECT_EQ(Bitmap(), before) << "the bitmap, and so \"Kopieren\", stays as it was";
    // The painters hold a reference to the local `order` while the form lives on until TearDown,
    // so they are taken off before the test ends.
    form->SetOverlay(TOverlayLayer::Trace, {});
    form->SetOverlay(TOverlayLayer::Preview, {});
    EXPECT_EQ(Image()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(12, 12),
              before.pixel(12, 12));
}

TEST_F(PlotWindow, CloseRequestIsRefused) {
    // Nothing in the program would show the window again.
    ASSERT_TRUE(form->isVisible());
    // QWidget::close() gives false when the window ignores the close event.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
}

// Grid lines fall on truncated pixels: x = -4 is 201 - 160.8 = 40.2, column 40, and x = 4 is
// 361.8, column 361. In y, 4 is 216 - 172.8 = 43.2, row 43. The lines at 0 are missing from the
// grey sets because the black axes lie there.
TEST_F(PlotWindow, DefaultFrameGridAndAxes) {
    // Dotted grid columns between the horizontal lines 86 and 129, grid rows between the
    // columns 80 and 120 (away from the labels).
    EXPECT_EQ(ColumnsWith(clGray, 95, 120), (std::set<int>{40, 80, 120, 160, 241, 281, 321, 361}));
    EXPECT_EQ(RowsWith(clGray, 88, 108), (std::set<int>{43, 86, 129, 172, 259, 302, 345, 388}));
    // The axes run over the whole picture. The border is black where no grid line crosses
    // it; the dotted grid lines (gaps in the white brush) run over its bottom row and its
    // side columns, and stop short of its top row.
    const std::set<int> gridCols{40, 80, 120, 160, 241, 281, 321, 361};
    const std::set<int> gridRows{43, 86, 129, 172, 259, 302, 345, 388};
    for (int x = 0; x < 402; ++x) {
        EXPECT_EQ(Px(x, 216), clBlack) << x;
        EXPECT_EQ(Px(x, 0), clBlack) << x;
        // Compares two truth values: black has to hold exactly where no grid column meets the
        // bottom row.
        EXPECT_EQ(Px(x, 431) == clBlack, !gridCols.count(x)) << x;
    }
    for (int y = 0; y < 432; ++y) {
        EXPECT_EQ(Px(201, y), clBlack) << y;
        EXPECT_EQ(Px(0, y) == clBlack, !gridRows.count(y)) << y;
        EXPECT_EQ(Px(401, y) == clBlack, !gridRows.count(y)) << y;
    }
    // Beside the axes: no solid line.
    EXPECT_NE(Px(100, 215), clBlack);
    EXPECT_NE(Px(100, 217), clBlack);
    EXPECT_NE(Px(200, 100), clBlack);
    EXPECT_NE(Px(202, 100), clBlack);
}

TEST_F(PlotWindow, DefaultFrameTicksLeaveOutTheirEnds) {
    for (const int col : {40, 80, 120, 160, 241, 281, 321, 361}) {
        // The tick covers four rows on either side of the axis row 216; the rows 211 and 221 have
        // to stay free.
        for (int y = 212; y <= 220; ++y)
            EXPECT_EQ(Px(col, y), clBlack) << col << "," << y;
        EXPECT_NE(Px(col, 211), clBlack) << col;
        EXPECT_NE(Px(col, 221), clBlack) << col;
    }
    for (const int row : {43, 86, 129, 172, 259, 302, 345, 388}) {
        // These ticks are not even about the axis column 201: they start five columns to its left
        // and end three to its right.
        for (int x = 196; x <= 204; ++x)
            EXPECT_EQ(Px(x, row), clBlack) << x << "," << row;
        EXPECT_NE(Px(195, row), clBlack) << row;
        EXPECT_NE(Px(205, row), clBlack) << row;
    }
}

TEST_F(PlotWindow, DefaultFrameLabels) {
    TCanvas& c = Image()->Canvas();
    const int cols[] = {40, 80, 120, 160, 241, 281, 321, 361};
    const int values[] = {-4, -3, -2, -1, 1, 2, 3, 4};
    for (int i = 0; i < 8; ++i) {
        const QString t = QString::number(values[i]);
        // The label is centred on its grid column. Its top lies a fifth of a step below the axis:
        // 216 + 0.2 * 43.2 = 224.64, truncated to 224.
        EXPECT_TRUE(TextAtPixel(t, cols[i] - c.TextWidth(t) / 2, 224)) << "x label " << values[i];
    }
    // y labels: 0.2 right of the axis, a tenth of a step above their grid line.
    EXPECT_TRUE(TextAtPixel(QStringLiteral("1"), 209, 168));
    for (const int v : {-4, -3, -2, -1, 2, 3, 4}) {
        // For 4 this is 216 - 4.1 * 43.2 = 38.88, row 38; for -4 it is 216 + 3.9 * 43.2 = 384.48,
        // row 384. The column 209 is 201 + 0.2 * 40.2, truncated.
        const int row = static_cast<int>(std::trunc(216.0 - (v + 0.1f) * 43.2f));
        EXPECT_TRUE(TextAtPixel(QString::number(v), 209, row)) << "y label " << v;
    }
    // No label 0 anywhere near the origin.
    const QImage zero = TextImage(QStringLiteral("0"));
    // Looks at 80 x 50 positions around the origin. ASSERT ends the search at the first hit
    // instead of reporting one failure after another.
    for (int y = 160; y < 240; ++y)
        for (int x = 180; x < 230; ++x)
            ASSERT_NE(Bitmap().copy(x, y, zero.width(), zero.height()), zero) << x << "," << y;
}

TEST_F(PlotWindow, DrawAxesLeavesTheAxisPenAndWhiteBrush) {
    TCanvas& c = Image()->Canvas();
    // Each part of this pen and the brush colour differ from what is expected afterwards, so
    // DrawAxes has to set them all itself.
    c.Pen = TPen{clRed, TPenStyle::psDash, 3, TPenMode::pmNotXor};
    c.Brush.Color = clRed;
    form->DrawAxes();
    EXPECT_EQ(c.Pen, (TPen{clBlack, TPenStyle::psSolid, 1, TPenMode::pmCopy}));
    EXPECT_EQ(c.Brush.Color, clWhite);
}

TEST_F(PlotWindow, StepTwoPointFiveLabels) {
    // A width of 20 takes the step 2.5. The limits themselves and 0 get no label, which leaves six
    // per axis.
    Redraw("-10", "10", "-10", "10");
    EXPECT_EQ(form->Frame().StepX, 2.5f);
    EXPECT_EQ(form->Frame().StepY, 2.5f);
    TCanvas& c = Image()->Canvas();
    const char* labels[] = {"-7,5", "-5", "-2,5", "2,5", "5", "7,5"};
    const float values[] = {-7.5f, -5, -2.5f, 2.5f, 5, 7.5f};
    for (int i = 0; i < 6; ++i) {
        const QString t = QString::fromLatin1(labels[i]);
        // A fifth of the step below the axis again, here 0.2 * 2.5 = 0.5 units.
        EXPECT_TRUE(TextAtPixel(t, form->Frame().PixelX(values[i]) - c.TextWidth(t) / 2,
                                form->Frame().PixelY(-0.5f)))
            << labels[i];
    }
    // A width of 17 still takes the step 1, with 16 lines between the limits.
    Redraw("-17", "0", "-5", "5");
    EXPECT_EQ(form->Frame().StepX, 1.0f);
}

TEST_F(PlotWindow, WideRangeLabelsInScientificNotation) {
    Redraw("-500", "500", "-5", "5");
    EXPECT_EQ(form->Frame().StepX, 100.0f);
    TCanvas& c = Image()->Canvas();
    for (const int v : {-4, -1, 1, 4}) {
        // Two significant digits cannot show 400 in plain form, so it becomes 4E002 with a
        // three-digit exponent. The row stays 224 because the y range is still -5 to 5.
        const QString t = FormatGeneral(v * 100, 2, 3);
        EXPECT_EQ(t, QString::number(v) + QStringLiteral("E002"));
        EXPECT_TRUE(TextAtPixel(t, form->Frame().PixelX(v * 100.0f) - c.TextWidth(t) / 2, 224))
            << v;
    }
}

TEST_F(PlotWindow, NarrowRangeAwayFromTheYAxis) {
    Redraw("-8", "-7", "-5", "5");
    EXPECT_FLOAT_EQ(form->Frame().StepX, 0.1f);
    // -7.9 ... -7.1 as the running float sum; its next value, -7.000001, is the range end
    // and stays undrawn, the border stands there.
    std::set<int> want;
    float g = -7.9f;
    // Adds up in double and rounds to float at each step to get the same rounding errors as the
    // drawn lines; -7.9 + 0.1 * k would give slightly different values.
    for (int k = 1; k <= 9; ++k, g = static_cast<float>(static_cast<double>(g) + 0.1f))
        want.insert(form->Frame().PixelX(g));
    // The middle line lands on 200, not 201: the running sum lies just under -7.5, and truncation
    // takes the pixel to the left.
    EXPECT_EQ(want, (std::set<int>{40, 80, 120, 160, 200, 241, 281, 321, 361}));
    EXPECT_EQ(ColumnsWith(clGray, 95, 120), want);
    // No y-axis and no ticks on it: the only black in a row between grid lines is the border.
    EXPECT_EQ(ColumnsWith(clBlack, 100, 100), (std::set<int>{0, 401}));
    EXPECT_EQ(ColumnsWith(clBlack, 150, 150), (std::set<int>{0, 401}));
}

TEST_F(PlotWindow, YRangeAwayFromZeroHasNoXAxis) {
    Redraw("-5", "5", "10", "20");
    // Only the border is black in a column between the grid lines, and nothing but the top
    // border in a grid column: no x-axis, no tick.
    EXPECT_EQ(RowsWith(clBlack, 60, 60), (std::set<int>{0, 431}));
    // Column 241 is a grid column, and its dotted line also runs over the bottom border, so black
    // is left in row 0 alone.
    EXPECT_EQ(RowsWith(clBlack, 241, 241), (std::set<int>{0}));
}

TEST_F(PlotWindow, GridLineJustInsideTheRangeEndIsDrawn) {
    // 4 lies inside -5 ... 4.005 by half a percent of a step; on this picture its line falls
    // on the last column and row, where the border stands, and its label is cut in half.
    Redraw("-5", "4,005", "-5", "4,005");
    // 402 pixels for 9.005 units put 4 at 9 * 44.64 = 401.78, column 401; in y it lies at 432 -
    // 431.76 = 0.24, row 0.
    ASSERT_EQ(form->Frame().PixelX(4), 401);
    ASSERT_EQ(form->Frame().PixelY(4), 0);
    EXPECT_TRUE(ColumnsWith(clGray, 95, 120).count(401));
    EXPECT_TRUE(RowsWith(clGray, 95, 120).count(0));
    const QString four = QStringLiteral("4");
    const QImage want = TextImage(four);
    // TextAtPixel cannot be used here, since the label reaches past the right edge. With a text 7
    // pixels wide, `left` would be 398 and four columns would be visible.
    const int left = 401 - Image()->Canvas().TextWidth(four) / 2;
    const int visible = 402 - left;
    ASSERT_GT(visible, 0);
    EXPECT_EQ(Bitmap().copy(left, form->Frame().PixelY(-0.2f), visible, want.height()),
              want.copy(0, 0, visible, want.height()));
    // The float sum of -8 ... -7 that lands on -7.000001 is still the end.
    Redraw("-8", "-7", "-5", "5");
    // By its position this sum would be drawn as well: 0.999999 * 402 is 401.9996, column 401. It
    // is left out because it counts as the end of the range.
    EXPECT_FALSE(ColumnsWith(clGray, 95, 120).count(401));
}

TEST_F(PlotWindow, GridLoopsEndWhereTheStepNoLongerCounts) {
    // Adding the step 0.25 does not change a float near 1e7, nor 1e-7 near 1e30.
    Redraw("10000000", "10000002", "1E30", "1,0000001E30");
    // Floats near 1e7 are 1 apart, so adding 0.25 gives the same number again and a loop waiting
    // for the end of the range would not stop by itself.
    EXPECT_LE(ColumnsWith(clGray, 0, 431).size(), static_cast<std::size_t>(kMaxGridLines));
    // This call has no expectation of its own; it has to return.
    Redraw("-1E30", "-9,9999E29", "-5", "5");
    // The limits fit a float, but the width 6E38 does not: a difference taken in float would be
    // infinite and spoil the offset.
    Redraw("-3E38", "3E38", "-3E38", "3E38");
    EXPECT_TRUE(std::isfinite(form->Frame().OffsetX));
}

TEST_F(PlotWindow, FrameWithoutWidthStillEnds) {
    // Ranges set around the fields' checks: zero and negative widths, no number.
    const TRanges cases[] = {
        {1, 1, -5, 5}, {5, -5, -5, 5}, {-5, 5, 2, 2}, {std::nanf(""), 5, -5, 5}};
    // One term fails at all samples and the other has a value wherever x is a number, so both
    // paths of the sampling run on each frame.
    auto e = Term("SQRT(-1)");
    auto f = Term("x");
    for (const TRanges& r : cases) {
        form->SetFrameRanges(r);
        form->DrawAxes();
        form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
        form->DrawGraph(f.get(), clRed, TPenMode::pmCopy, 1);
    }
    // Getting here is the result: the loops over grid lines and samples have ended for each frame,
    // also for NaN, which compares false with any limit.
    SUCCEED();
}

// ---------------------------------------------------------------------------------------
// Graphs

TEST_F(PlotWindow, GraphRunsFromTheLeftEdgeToOneStepShortOfTheRight) {
    auto e = Term("0");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // The graph of 0 lies on the x-axis and replaces its black. Column 399 is left open; from 400
    // on the next sample would be needed.
    for (int x = 0; x <= 398; ++x)
        EXPECT_EQ(Px(x, 216), clRed) << x;
    EXPECT_NE(Px(400, 216), clRed);
    EXPECT_EQ(Image()->Canvas().Pen.Color, clRed);
}

TEST_F(PlotWindow, SqrtStartsNearZeroWithoutALineFromTheLeft) {
    auto e = Term("SQRT(x)");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // Samples left of 0 fail. With no valid point before it the first one must begin the line, or
    // a stroke from the left would cross these columns.
    for (int x = 0; x < 201; ++x)
        ASSERT_TRUE(RowsWith(clRed, x, x).empty()) << x;
    EXPECT_EQ(Px(201, 215), clRed);
    EXPECT_FALSE(RowsWith(clRed, 350, 350).empty());
}

TEST_F(PlotWindow, FailedSamplesDoNotBreakTheLine) {
    // SQRT(x^2-1): the two branches are joined across the gap close to the x-axis.
    auto e = Term("SQRT(x^2-1)");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // The root has no value between -1 and 1, which is between the columns 160 and 241, so these
    // three columns can be red through the joining line alone. Rows 200 to 216 are at most 0.37
    // units above the axis.
    for (const int x : {170, 201, 230}) {
        const std::set<int> rows = RowsWith(clRed, x, x);
        ASSERT_EQ(rows.size(), 1u) << x;
        EXPECT_GE(*rows.begin(), 200) << x;
        EXPECT_LE(*rows.begin(), 216) << x;
    }
}

TEST_F(PlotWindow, SamplesOutsideTheFrameBreakTheLine) {
    // 1/x leaves the frame for |x| below 0.2, about eight pixels on either side of column 201. A
    // line joining the samples there would run through the whole height of the picture.
    auto e = Term("1/x");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // Nothing crosses the y-axis: the branches stay apart.
    for (int x = 196; x <= 206; ++x)
        EXPECT_TRUE(RowsWith(clRed, x, x).empty()) << x;
    EXPECT_FALSE(RowsWith(clRed, 100, 100).empty());
    EXPECT_FALSE(RowsWith(clRed, 300, 300).empty());
}

TEST_F(PlotWindow, SamplesBeyondTheFloatRangeAreInvisible) {
    // x^50 is beyond the float range for |x| > 5.9: no line runs to such a point.
    auto e = Term("x^50 - 1E40");
    // Within the frame x^50 is at most 5^50, about 8.9E34, so each value is close to -1E40 and
    // would become infinite as a float.
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    EXPECT_EQ(CountColor(clRed), 0);
    // The power is large here too, but the quotient stays inside the frame for |x| up to about
    // 4.1, so part of this graph has to appear.
    auto f = Term("x^50/1E30");
    form->DrawGraph(f.get(), clRed, TPenMode::pmCopy, 1);
    EXPECT_GT(CountColor(clRed), 0);
}

TEST_F(PlotWindow, SecondGraphIsDrawnOverTheFirst) {
    auto a = Term("x");
    auto b = Term("-x");
    form->DrawGraph(a.get(), clRed, TPenMode::pmCopy, 3);
    form->DrawGraph(b.get(), clBlue, TPenMode::pmCopy, 3);
    EXPECT_EQ(Px(201, 216), clBlue); // the crossing
    // Away from the crossing the first graph is still there; drawing the second one does not clear
    // the picture.
    EXPECT_EQ(Px(form->Frame().PixelX(3), form->Frame().PixelY(3)), clRed);
    EXPECT_EQ(Image()->Canvas().Pen.Width, 3);
}

TEST_F(PlotWindow, UnparsableTermIsReportedOncePerCall) {
    // A syntax error and an empty field, each as a layout loads it (not checked yet).
    for (const char* text : {"x+", ""}) {
        ClearTestRecords();
        TTermEdit e;
        // SetLayoutText leaves the term unchecked, so DrawGraph is the first to find the error and
        // has to report it.
        e.SetLayoutText(QString::fromLatin1(text));
        const QImage before = Bitmap().copy();
        // One answer for each of the two DrawGraph calls, so that neither box waits for a user.
        AnswerNextDialogs({mrCancel, mrCancel});
        form->DrawGraph(&e, clRed, TPenMode::pmCopy, 1);
        EXPECT_EQ(ShownDialogs().size(), 1u) << text;
        EXPECT_EQ(Bitmap(), before) << text;
        form->DrawGraph(&e, clRed, TPenMode::pmCopy, 1);
        // The count runs on from the first call: a known error is reported again, once more and
        // not twice.
        EXPECT_EQ(ShownDialogs().size(), 2u) << text;
    }
}

TEST_F(PlotWindow, TermWithoutValidSampleDrawsNothing) {
    // This term can be read, but -1 - x^2 is at most -1 and the root fails at each sample. That is
    // no error for the user, so no box comes.
    auto e = Term("SQRT(-1-x^2)");
    const QImage before = Bitmap().copy();
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    EXPECT_EQ(Bitmap(), before);
    EXPECT_TRUE(ShownDialogs().empty());
}

// ---------------------------------------------------------------------------------------
// Ranges from the fields

TEST_F(PlotWindow, RedrawReadsTheFieldsAndErasesGraphs) {
    auto e = Term("x");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    Redraw("0", "10", "-1", "1");
    EXPECT_EQ(CountColor(clRed), 0);
    EXPECT_EQ(Ranges().XAnf, 0.0f);
    EXPECT_EQ(Ranges().XEnd, 10.0f);
    EXPECT_EQ(Ranges().YAnf, -1.0f);
    EXPECT_EQ(Ranges().YEnd, 1.0f);
    EXPECT_FLOAT_EQ(form->Frame().StepY, 0.25f);
    // The texts already stand for these ranges; a redraw with usable fields leaves them as typed.
    EXPECT_EQ(Fields(), QStringList({"0", "10", "-1", "1"})); // not rewritten
}

TEST_F(PlotWindow, UnusableRangesKeepTheLastOnesWithABox) {
    struct Case {
        const char *xa, *xe, *ya, *ye;
    };
    // In turn: reversed limits, no height, an upper limit beyond the float range, a lower one far
    // beyond it, and two numbers that differ as typed but are both 1 as floats.
    const Case cases[] = {{"5", "-5", "-5", "5"},
                          {"-5", "5", "3", "3"},
                          {"-5", "1E39", "-5", "5"},
                          {"-5", "5", "-1E300", "5"},
                          {"1", "1,00000000001", "-5", "5"}};
    // Ranges other than the defaults, so that keeping the last ones can be told from going back to
    // -5 to 5.
    Redraw("-2", "2", "-3", "3");
    for (const Case& c : cases) {
        ClearTestRecords();
        Redraw(c.xa, c.xe, c.ya, c.ye);
        // ASSERT, because the next lines read the first dialog and must not do so when there is
        // none.
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.xa << " " << c.xe << " " << c.ya << " " << c.ye;
        EXPECT_EQ(ShownDialogs()[0].text, kUnusable);
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(ShownDialogs()[0].buttons, static_cast<TMsgDlgButtons>(mbOK));
        EXPECT_EQ(Ranges().XAnf, -2.0f);
        EXPECT_EQ(Ranges().YEnd, 3.0f);
        EXPECT_EQ(Fields(), QStringList({"-2", "2", "-3", "3"}));
        // The frame is drawn for the kept ranges.
        EXPECT_EQ(Px(201, 100), clBlack);
    }
}

TEST_F(PlotWindow, CreationWithUnusableFieldsGivesTheDefaults) {
    SetFields("3", "3", "-5", "5");
    // Runs the creation step again on fields it cannot use. There are no earlier ranges to keep at
    // creation, so the defaults are taken and no box is shown.
    form->FormCreate();
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(Ranges().XAnf, -5.0f);
    EXPECT_EQ(Ranges().XEnd, 5.0f);
    EXPECT_EQ(Fields(), QStringList({"-5", "5", "-5", "5"}));
}

// ---------------------------------------------------------------------------------------
// Zoom band and popup menu

class Zoom : public PlotWindow {
protected:
    // Plays a whole drag with two moves, so the band is drawn, taken off and drawn again before
    // the release. The coordinates are pixels of the picture, and the second corner may lie above
    // or left of the first.
    void Band(int x1, int y1, int x2, int y2, Qt::MouseButton b = Qt::LeftButton) {
        form->Image1MouseDown(b, Qt::NoModifier, x1, y1);
        form->Image1MouseMove(Qt::NoModifier, (x1 + x2) / 2, (y1 + y2) / 2);
        form->Image1MouseMove(Qt::NoModifier, x2, y2);
        form->Image1MouseUp(b, Qt::NoModifier, x2, y2);
    }
};

TEST_F(Zoom, BandExampleBothWays) {
    for (const bool reverse : {false, true}) {
        // Back to -5 to 5 in each round; the second band would otherwise zoom into the result of
        // the first.
        form->Standardwerte1Click();
        if (reverse)
            Band(321, 216, 241, 129);
        else
            Band(241, 129, 321, 216);
        // (241 - 201) / 40.2 = 0.995 and (321 - 201) / 40.2 = 2.985. In y, row 129 is (216 - 129)
        // / 43.2 = 2.014 and row 216 is exactly 0.
        EXPECT_NEAR(Ranges().XAnf, 0.995, 1e-3);
        EXPECT_NEAR(Ranges().XEnd, 2.985, 1e-3);
        EXPECT_EQ(Ranges().YAnf, 0.0f);
        EXPECT_NEAR(Ranges().YEnd, 2.014, 1e-3);
        EXPECT_EQ(Fields(), QStringList({"0,995", "2,99", "0", "2,01"}));
        EXPECT_EQ(form->Frame().StepX, 0.25f);
        EXPECT_EQ(form->Frame().StepY, 0.25f);
        EXPECT_FALSE(form->MouseIsDown());
        EXPECT_TRUE(ShownDialogs().empty());
    }
    // "Neu zeichnen" reads the three-digit texts back.
    form->BuKSAktualisierenClick();
    // The zoom itself kept 2.985 while the field showed 2,99; reading the field back makes the
    // rounded number the limit.
    EXPECT_FLOAT_EQ(Ranges().XEnd, 2.99f);
}

TEST_F(Zoom, BandEventsFromThePicture) {
    // Sends real mouse events to the picture, with the corners of the example above, to show that
    // the control passes them on to the form's handlers.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(241, 129), QPointF(241, 129),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), QPointF(300, 200), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(321, 216), QPointF(321, 216),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &release);
    EXPECT_EQ(Fields(), QStringList({"0,995", "2,99", "0", "2,01"}));
}

TEST_F(Zoom, SmallBandRedrawsWithTheSameRanges) {
    // "-5,0" is the same limit in another form; finding "-5" afterwards shows that the redraw has
    // written the fields anew.
    SetFields("-5,0", "5", "-5", "5");
    auto e = Term("x");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // One short side is enough: the first band is 9 x 87 pixels, the second 80 x 9.
    for (const auto& corner : {QPoint(250, 216), QPoint(321, 138)}) { // 9 wide, 9 high
        Band(241, 129, corner.x(), corner.y());
        EXPECT_EQ(Ranges().XAnf, -5.0f);
        EXPECT_EQ(Ranges().YEnd, 5.0f);
        EXPECT_EQ(Fields(), QStringList({"-5", "5", "-5", "5"}));
        EXPECT_EQ(CountColor(clRed), 0);
    }
}

TEST_F(Zoom, ReleaseOnThePressColumnOrRowChangesNothing) {
    auto e = Term("x");
    form->DrawGraph(e.get(), clBlue, TPenMode::pmCopy, 3);
    // The press switches the pen to dashed and not-xor for the band, so a drag that comes to
    // nothing has to put the old pen back.
    const TPen pen = Image()->Canvas().Pen;
    const QImage before = Bitmap().copy();
    for (const auto& end : {QPoint(241, 300), QPoint(350, 129), QPoint(241, 129)}) {
        Band(241, 129, end.x(), end.y(),
             end == QPoint(241, 129) ? Qt::RightButton : Qt::LeftButton);
        EXPECT_EQ(Bitmap(), before) << end.x() << "," << end.y();
        EXPECT_EQ(Image()->Canvas().Pen, pen);
        EXPECT_EQ(Ranges().XAnf, -5.0f);
    }
}

TEST_F(Zoom, BandIsDrawnDashedInNotXorAndErasesItself) {
    const QImage before = Bitmap().copy();
    form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 50, 50);
    EXPECT_EQ(Image()->Canvas().Pen.Mode, TPenMode::pmNotXor);
    EXPECT_EQ(Image()->Canvas().Pen.Style, TPenStyle::psDash);
    form->Image1MouseMove(Qt::NoModifier, 150, 120);
    const QImage withBand = Bitmap().copy();
    EXPECT_NE(withBand, before);
    // The band's outline inverts the white picture; the inside stays.
    EXPECT_EQ(Px(55, 50), clBlack);
    EXPECT_EQ(Px(100, 100), ToTColor(before.pixel(100, 100)));
    // Not-xor with black inverts a pixel, and doing it twice gives the first colour back. Going
    // out to (300, 300) and returning therefore gives the same bitmap only if each move first
    // takes off the band before it.
    form->Image1MouseMove(Qt::NoModifier, 300, 300);
    form->Image1MouseMove(Qt::NoModifier, 150, 120);
    EXPECT_EQ(Bitmap(), withBand);
}

TEST_F(Zoom, TooNarrowBandBringsTheMessageAndTheDefaults) {
    Redraw("0", "1", "0", "1");
    // The height is just as small: 30 / 432 is 0.069 units.
    Band(100, 100, 130, 130); // 30 pixels are 0.075 world units
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, kTooSmall);
    EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(ShownDialogs()[0].buttons, static_cast<TMsgDlgButtons>(mbOK));
    EXPECT_EQ(Ranges().XAnf, -5.0f);
    EXPECT_EQ(Ranges().YEnd, 5.0f);
    EXPECT_EQ(Fields(), QStringList({"-5", "5", "-5", "5"}));
    // With 0 at the left end the offset would be 0, so 201 shows that the frame was computed anew
    // for the defaults.
    EXPECT_EQ(form->Frame().OffsetX, 201.0f);
}

TEST_F(Zoom, StandardValuesAndDoubling) {
    Redraw("1", "3", "1", "3");
    // Doubles the limits themselves, not the width about its middle: 1 to 3 becomes 2 to 6.
    form->BereichVerdoppelnClick();
    EXPECT_EQ(Fields(), QStringList({"2", "6", "2", "6"}));
    form->Standardwerte1Click();
    EXPECT_EQ(Fields(), QStringList({"-5", "5", "-5", "5"}));
    form->BereichVerdoppelnClick();
    EXPECT_EQ(Ranges().XAnf, -10.0f);
    EXPECT_EQ(Ranges().YEnd, 10.0f);
    EXPECT_EQ(form->Frame().StepX, 2.5f);
    EXPECT_EQ(Fields(), QStringList({"-10", "10", "-10", "10"}));
}

TEST_F(Zoom, DoublingAgainAndAgainStopsAtTheFloatRange) {
    int boxes = 0, clicks = 0;
    // 5 can be doubled 125 times, to 2.13E38; the next step, 4.25E38, is beyond the largest float
    // of about 3.4E38 and brings the box. The bound of 300 ends the loop if no box comes.
    for (; clicks < 300 && boxes == 0; ++clicks) {
        form->BereichVerdoppelnClick();
        boxes = static_cast<int>(ShownDialogs().size());
    }
    ASSERT_EQ(boxes, 1);
    EXPECT_EQ(ShownDialogs()[0].text, kUnusable);
    const TRanges kept = Ranges();
    EXPECT_TRUE(std::isfinite(kept.XAnf) && std::isfinite(kept.XEnd));
    EXPECT_GT(kept.XEnd, 1e38f);
    // A further click has to be refused in the same way, with one more box and unchanged ranges.
    form->BereichVerdoppelnClick();
    EXPECT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(Ranges().XEnd, kept.XEnd);
    // The fields show the kept ranges, which "Neu zeichnen" takes without a box.
    EXPECT_EQ(Fields(), QStringList({"-2,13E38", "2,13E38", "-2,13E38", "2,13E38"}));
    form->BuKSAktualisierenClick();
    EXPECT_EQ(ShownDialogs().size(), 2u);
    // The limit is now the three-digit number from the field, slightly different from the kept
    // one.
    EXPECT_FLOAT_EQ(Ranges().XEnd, 2.13e38f);
}

TEST_F(Zoom, BandBeyondTheFloatRangeKeepsTheRanges) {
    Redraw("-3E38", "3E38", "-3E38", "3E38");
    const TRanges before = Ranges();
    // A drag can leave the picture, so such pixels are possible. One pixel is about 1.5E36 units
    // here, which puts the corners near 7E39, beyond a float.
    Band(-5000, -5000, 5000, 5000);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, kUnusable);
    EXPECT_EQ(Ranges().XAnf, before.XAnf);
}

// ---------------------------------------------------------------------------------------
// Drop of a log entry and copy

TEST(DropText, EntryRules) {
    const QStringList entries = {"a) f(x) = x^3-x", "b) f(x) = x^2-1", "c) f(x) = 2"};
    struct Case {
        QList<int> selected;
        bool labelOnly;
        QString want;
    };
    // In {0, 2, 1} the highest index is neither the first nor the last, so taking the row from
    // either end of the selection would fail.
    const Case cases[] = {
        {{1}, true, "b)"},
        {{1}, false, "b) f(x) = x^2-1"},
        {{0, 2, 1}, true, "c)"},        // the highest selected index
        {{}, false, "a) f(x) = x^3-x"}, // none selected: the first entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropText(entries, c.selected, c.labelOnly), c.want);
    // An entry without a bracket has no label, and an empty log has no first entry to fall back
    // on; both give an empty text.
    EXPECT_EQ(DropText({"ohne Klammer"}, {}, true), QString());
    EXPECT_EQ(DropText({}, {}, false), QString());
    EXPECT_EQ(DropText({}, {}, true), QString());
}

class Drop : public PlotWindow {
protected:
    // The plot window has to exist before the log can be linked to it, so the base class sets up
    // first; TearDown goes the other way round.
    void SetUp() override {
        PlotWindow::SetUp();
        log = std::make_unique<TFormProtokoll>(sessionModel);
        FormProtokoll = log.get();
        LinkLogAndPlot(*log, *form);
        log->SetEntries({"a) f(x) = x^3-x", "b) f(x) = x^2-1", "c) f(x) = 2"});
    }
    void TearDown() override {
        FormProtokoll = nullptr;
        log.reset();
        PlotWindow::TearDown();
    }
    // Replaces the whole selection; an empty list leaves no row selected, which makes the drop
    // fall back on the first entry.
    void Select(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (const int r : rows)
            List()->item(r)->setSelected(true);
    }
    TLogListBox* List() const { return Control<TLogListBox>(log.get(), "ListBox1"); }
    std::unique_ptr<TFormProtokoll> log;
};

TEST_F(Drop, LeftDragWritesTheLabelRightDragTheEntry) {
    Select({1});
    List()->SetDragLabelOnly(true);
    form->Image1DragDrop(List(), 30, 40);
    EXPECT_TRUE(TextAtPixel(QStringLiteral("b)"), 30, 40));
    List()->SetDragLabelOnly(false);
    form->Image1DragDrop(List(), 30, 300);
    // The text's box lies across grid row 302 and column 40, so the match also shows that it
    // covers the grid with white.
    EXPECT_TRUE(TextAtPixel(QStringLiteral("b) f(x) = x^2-1"), 30, 300));
    // The viewport of the list counts as the list.
    Select({0, 2});
    form->Image1DragDrop(List()->viewport(), 250, 40);
    EXPECT_TRUE(TextAtPixel(QStringLiteral("c) f(x) = 2"), 250, 40));
    Select({});
    // No row is selected now, so the label is that of the first entry.
    List()->SetDragLabelOnly(true);
    form->Image1DragDrop(List(), 250, 300);
    EXPECT_TRUE(TextAtPixel(QStringLiteral("a)"), 250, 300));
}

TEST_F(Drop, OtherSourcesAndAnEmptyLogWriteNothing) {
    const QImage before = Bitmap().copy();
    List()->SetDragLabelOnly(false);
    form->Image1DragDrop(Control<QPushButton>(form.get(), "ButtonKopieren"), 30, 40);
    form->Image1DragDrop(nullptr, 30, 40);
    // The list is still the source here, but there is no entry to write.
    log->SetEntries({});
    form->Image1DragDrop(List(), 30, 40);
    EXPECT_EQ(Bitmap(), before);
}

TEST_F(Drop, SyntheticEventsAreAcceptedButWriteNothingWithoutTheList) {
    const QImage before = Bitmap().copy();
    // The events keep a pointer to this object, so it has to outlive them all.
    QMimeData data;
    // The data carries a complete entry, yet nothing may be written from it: the text comes from
    // the log list, which has to be the source of the drag.
    data.setData(QString::fromLatin1(kLogEntryMimeType), QByteArray("b) f(x) = x^2-1"));
    QDragEnterEvent enter(QPoint(30, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(35, 45), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    // A synthetic drop has no drag source: not the log list.
    QDropEvent drop(QPointF(35, 45), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Bitmap(), before);
}

TEST_F(PlotWindow, CopyPutsTheBitmapAloneOnTheClipboard) {
    auto e = Term("x^2");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 3);
    QClipboard* cb = QGuiApplication::clipboard();
    // Old content of another kind, to show that copying replaces the clipboard and does not add to
    // it.
    cb->setText(QStringLiteral("alter Text"));
    form->ButtonKopierenClick();
    // The clipboard owns this object, so it is read before anything else is put there.
    const QMimeData* data = cb->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
    // A deep copy, because the bitmap is drawn on further down and must not take the comparison
    // with it.
    const QImage copied = Bitmap().copy();
    EXPECT_EQ(cb->image().convertToFormat(QImage::Format_RGB32), copied);
    // Drawing on goes to the picture only, never into the clipboard's copy.
    Image()->Canvas().TextOut(10, 10, QStringLiteral("a)"));
    form->DrawGraph(e.get(), clBlue, TPenMode::pmCopy, 1);
    EXPECT_NE(Bitmap(), copied);
    EXPECT_EQ(cb->image().convertToFormat(QImage::Format_RGB32), copied);
}

// The largest screen in device pixels, each side at most 8192.
QSize LargestScreen() {
    // Width and height are taken separately, so screens of 1920 x 1080 and 1200 x 1920 give 1920 x
    // 1920, a size that none of them has. Starting at 1 x 1 keeps the result from being empty.
    QSize size(1, 1);
    for (const QScreen* s : QGuiApplication::screens())
        size = size.expandedTo((QSizeF(s->size()) * s->devicePixelRatio()).toSize());
    return size.boundedTo(QSize(8192, 8192));
}

TEST_F(PlotWindow, HugeWindowKeepsABitmapThatAScreenCanShow) {
    form->resize(32767, 32767);
    QApplication::processEvents();
    const QSize bitmap = Bitmap().size();
    EXPECT_EQ(bitmap, LargestScreen());
    // The window may be wider than the bitmap by the 89 columns of the panel, and higher by the
    // menu bar.
    EXPECT_LE(form->width(), 89 + bitmap.width());
    EXPECT_LE(form->height() - form->MenuBarHeight(), bitmap.height());
    // Still answering: a queued call runs, and a redraw with a graph fills the bitmap.
    bool ran = false;
    // The lambda writes to a local variable, so the events are processed before the test goes on.
    QTimer::singleShot(0, form.get(), [&] { ran = true; });
    QApplication::processEvents();
    EXPECT_TRUE(ran);
    Redraw("-5", "5", "-5", "5");
    auto e = Term("x");
    form->DrawGraph(e.get(), clRed, TPenMode::pmCopy, 1);
    // The graph of x rises by one picture height over one width and so has a red pixel in nearly
    // each column.
    EXPECT_GT(CountColor(clRed), bitmap.width() * 9 / 10); // the diagonal, nearly corner to corner
    EXPECT_EQ(Px(bitmap.width() - 1, bitmap.height() / 3), clBlack); // the right border
    // Back to the design size, the picture follows again.
    form->resize(89 + 402, 432 + form->MenuBarHeight());
    EXPECT_EQ(Bitmap().size(), QSize(402, 432));
}

TEST_F(PlotWindow, PictureLargerThanAnyScreenDrawsTheFrameOnTheBitmap) {
    // A window system that ignores the window's maximum size.
    const QSize limit = LargestScreen();
    if (limit.width() > 2000 || limit.height() > 2000) GTEST_SKIP() << "screen too large";
    // Lifts the limit that the form has set for itself, so that the control really becomes larger
    // than the bitmap.
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form->resize(89 + limit.width() + 300, limit.height() + 200 + form->MenuBarHeight());
    ASSERT_EQ(Image()->size(), QSize(limit.width() + 300, limit.height() + 200));
    ASSERT_EQ(Bitmap().size(), limit);
    // Frame, border and origin belong to the bitmap, not to the larger control.
    const int w = limit.width(), h = limit.height();
    // The range is 10 units wide. Taken from the control instead, the scale would be (w + 300) /
    // 10 and the right border would lie outside the bitmap.
    EXPECT_FLOAT_EQ(form->Frame().ScaleX, w / 10.0f);
    EXPECT_FLOAT_EQ(form->Frame().ScaleY, h / 10.0f);
    // The upper limit maps to w, one past the last column; the border is therefore looked for at w
    // - 1.
    EXPECT_EQ(form->Frame().PixelX(5), w);
    EXPECT_EQ(form->Frame().PixelY(-5), h);
    EXPECT_EQ(Px(w - 1, h / 3), clBlack);
    EXPECT_EQ(Px(w / 3, h - 1), clBlack);
    EXPECT_EQ(Px(w / 2, h / 2), clBlack);
    // A band over the top-left quarter of the bitmap zooms onto what it showed there.
    form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
    // The quarter runs from the top-left corner to the origin in the middle: x from -5 to 0 and y
    // from 0 to 5. The release alone sets the second corner; no move is needed.
    form->Image1MouseUp(Qt::LeftButton, Qt::NoModifier, w / 2, h / 2);
    EXPECT_FLOAT_EQ(Ranges().XAnf, -5);
    EXPECT_NEAR(Ranges().XEnd, 0, 1e-5);
    EXPECT_FLOAT_EQ(Ranges().YEnd, 5);
    EXPECT_NEAR(Ranges().YAnf, 0, 1e-5);
}

TEST_F(PlotWindow, ResizeKeepsTheRangesAndFollowsTheSize) {
    form->resize(89 + 600, 300 + form->MenuBarHeight());
    EXPECT_EQ(Bitmap().size(), QSize(600, 300));
    // The two scales are independent: 600 pixels and 300 pixels for 10 units each, so the units
    // are no longer nearly square.
    EXPECT_FLOAT_EQ(form->Frame().ScaleX, 60.0f);
    EXPECT_FLOAT_EQ(form->Frame().ScaleY, 30.0f);
    EXPECT_EQ(Px(300, 150), clBlack); // the origin in the middle
    form->resize(40, 20);             // narrower than the panel: an empty picture, no fault
    // The ranges have to survive a picture without room, since the next larger size is scaled from
    // them.
    EXPECT_EQ(Ranges().XAnf, -5.0f);
}

// ---------------------------------------------------------------------------------------
// The menu bar and "Graphen beim Zoomen behalten"

TEST_F(PlotWindow, MenuBarAboveThePictureWithItsItems) {
    auto* bar = Control<QMenuBar>(form.get(), "MainMenuKS");
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->height(), 0);
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the first row
    // beneath the bar, where the picture begins.
    EXPECT_EQ(bar->geometry().bottom() + 1, Image()->mapTo(form.get(), QPoint(0, 0)).y());
    // The window grew by the menu bar; the picture kept the design size.
    EXPECT_EQ(form->height(), 432 + form->MenuBarHeight());
    EXPECT_EQ(Control<QMenu>(form.get(), "MenuDatei")->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(Control<QMenu>(form.get(), "MenuAnsicht")->title(), QStringLiteral("&Ansicht"));
    // The session's items are the session files feature's (tests/features).
    EXPECT_EQ(Control<QAction>(form.get(), "GraphenBeimZoomenBehalten")->text(),
              QStringLiteral("Graphen beim &Zoomen behalten"));
}

class KeepGraphs : public PlotWindow {
protected:
    // f in blue and x in red at width 3, and a text, on the current frame.
    void DrawSome() {
        // Kept as members because Expected draws the same terms again in another window.
        f = Term("x^3-x");
        g = Term("x");
        form->DrawGraph(f.get(), clBlue, TPenMode::pmCopy, 1);
        form->DrawGraph(g.get(), clRed, TPenMode::pmCopy, 3);
        form->Image1DragDrop(nullptr, 0, 0); // no source: nothing
        // The text is put into the session's list here and drawn on the canvas by hand next;
        // without either step the list and the bitmap would not agree.
        sessionModel.AddText({QStringLiteral("a)"), 1.0f, 2.0f});
        const TFrame& fr = form->Frame();
        // Rounds to the nearest pixel where the grid truncates: on the default frame (1, 2) lies
        // at 241.2 and 129.6, which gives column 241 and row 130.
        Image()->Canvas().TextOut(int(std::lround(1.0 * fr.ScaleX + fr.OffsetX)),
                                  int(std::lround(fr.OffsetY - 2.0 * fr.ScaleY)),
                                  QStringLiteral("a)"));
    }
    // What a fresh picture of the same frame and size shows with the same graphs and text.
    QImage Expected() {
        // A model of its own, so that drawing the comparison picture leaves the tested session
        // alone.
        TSessionModel other;
        TFormKS fresh(other);
        fresh.resize(form->size());
        fresh.show();
        QApplication::processEvents();
        // Takes the ranges and the size of the tested form as they are now, so Expected has to be
        // called after the redraw being tested.
        fresh.SetRanges(form->Frame().Ranges());
        fresh.DrawAxes();
        // The same order as in DrawSome: red lies over blue where they cross, and the text over
        // both.
        fresh.DrawGraph(f.get(), clBlue, TPenMode::pmCopy, 1);
        fresh.DrawGraph(g.get(), clRed, TPenMode::pmCopy, 3);
        TImage* image = Control<TImage>(&fresh, "Image1");
        // A text lies at the pixel nearest its world point.
        const TFrame& fr = fresh.Frame();
        image->Canvas().TextOut(int(std::lround(1.0 * fr.ScaleX + fr.OffsetX)),
                                int(std::lround(fr.OffsetY - 2.0 * fr.ScaleY)),
                                QStringLiteral("a)"));
        image->Canvas().Flush();
        // The window is destroyed on return, so its bitmap is copied out.
        return image->Bitmap().copy();
    }
    std::unique_ptr<TTermEdit> f, g;
};

TEST_F(KeepGraphs, OffByDefaultEveryRedrawLeavesAnEmptyFrame) {
    EXPECT_FALSE(form->KeepGraphsOnZoom());
    EXPECT_FALSE(Control<QAction>(form.get(), "GraphenBeimZoomenBehalten")->isChecked());
    const std::function<void()> redraws[] = {
        [&] { form->Standardwerte1Click(); },
        [&] { form->BereichVerdoppelnClick(); },
        [&] { form->BuKSAktualisierenClick(); },
        [&] { form->resize(form->width() + 10, form->height()); },
        [&] {
            form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
            form->Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 300, 300);
        },
    };
    for (const auto& redraw : redraws) {
        DrawSome();
        // Makes sure that there was something to erase; otherwise finding no red afterwards would
        // prove nothing.
        ASSERT_GT(CountColor(clRed), 100);
        redraw();
        EXPECT_EQ(CountColor(clRed), 0);
        EXPECT_EQ(CountColor(clBlue), 0);
        // The list has to be emptied with the bitmap, or a later replay would bring back graphs
        // that are no longer shown.
        EXPECT_TRUE(session.Picture.Graphs.empty());
        EXPECT_TRUE(session.Picture.Texts.empty());
    }
}

TEST_F(KeepGraphs, OnEveryRedrawDrawsTheGraphsAndTextsInTheNewFrame) {
    Control<QAction>(form.get(), "GraphenBeimZoomenBehalten")->trigger();
    ASSERT_TRUE(form->KeepGraphsOnZoom());
    const std::pair<const char*, std::function<void()>> redraws[] = {
        {"Standardwerte", [&] { form->Standardwerte1Click(); }},
        {"Bereich verdoppeln", [&] { form->BereichVerdoppelnClick(); }},
        {"Neu zeichnen",
         [&] {
             // New limits, so that this button really changes the frame; with the old texts a
             // redraw in the old frame would pass too.
             SetFields("-3", "4", "-2", "6");
             form->BuKSAktualisierenClick();
         }},
        {"Größe", [&] { form->resize(form->width() + 37, form->height() - 20); }},
        {"Zoom",
         [&] {
             form->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
             form->Image1MouseMove(Qt::NoModifier, 200, 200);
             form->Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 300, 300);
         }},
    };
    for (const auto& [what, redraw] : redraws) {
        // Each redraw starts from -5 to 5, whatever ranges the one before has left.
        form->Standardwerte1Click();
        // Start from the picture itself only: the graphs of earlier rounds are gone.
        form->DrawAxes();
        DrawSome();
        redraw();
        const QImage want = Expected();
        // Compared inside EXPECT_TRUE so that a failure reports where the pictures differ.
        EXPECT_TRUE(Bitmap() == want) << what << ": " << PictureDiff(Bitmap(), want);
        ASSERT_EQ(session.Picture.Graphs.size(), 2u) << what;
        EXPECT_EQ(session.Picture.Graphs[1], (TPictureGraph{"x", clRed, TPenMode::pmCopy, 3}))
            << what;
        ASSERT_EQ(session.Picture.Texts.size(), 1u) << what;
        EXPECT_EQ(session.Picture.Ranges, Ranges()) << what;
        EXPECT_TRUE(ShownDialogs().empty()) << what;
    }
}

TEST_F(KeepGraphs, TheChoiceIsRemembered) {
    Control<QAction>(form.get(), "GraphenBeimZoomenBehalten")->trigger();
    {
        // The inner block destroys this window before the last one is created. Both have new
        // models, so the choice cannot have come through the session.
        TSessionModel other;
        TFormKS next(other);
        EXPECT_TRUE(next.KeepGraphsOnZoom());
        EXPECT_TRUE(Control<QAction>(&next, "GraphenBeimZoomenBehalten")->isChecked());
        // Stores the opposite choice, which the next window has to find: turning the option off is
        // remembered like turning it on.
        next.SetKeepGraphsOnZoom(false);
    }
    TSessionModel other;
    TFormKS last(other);
    EXPECT_FALSE(last.KeepGraphsOnZoom());
}

TEST_F(KeepGraphs, ShowDisplayListDrawsWithoutBoxesAndLeavesOutUnreadableTerms) {
    TDisplayList list;
    list.Ranges = {-2, 2, -3, 3};
    // The second term is a syntax error and the third is empty. Both are passed over without a
    // box, as nobody has typed them just now, and the graph after them is still drawn.
    list.Graphs = {{"x^3-x", clBlue, TPenMode::pmCopy, 1},
                   {"x+*", clRed, TPenMode::pmCopy, 3},
                   {"", clRed, TPenMode::pmCopy, 3},
                   {"x", clRed, TPenMode::pmCopy, 3}};
    list.Texts = {{QStringLiteral("a)"), 1.0f, 2.0f}};
    form->ShowDisplayList(list);
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_EQ(Fields(), QStringList({"-2", "2", "-3", "3"}));
    TDisplayList want = list;
    // The end of an erase range is not included, so this removes the entries 1 and 2 and leaves
    // x^3-x and x.
    want.Graphs.erase(want.Graphs.begin() + 1, want.Graphs.begin() + 3);
    EXPECT_EQ(session.Picture, want);
    // Expected draws from these two members, with the colours, widths and text position that the
    // list has.
    f = Term("x^3-x");
    g = Term("x");
    const QImage picture = Expected();
    EXPECT_TRUE(Bitmap() == picture) << PictureDiff(Bitmap(), picture);
}

} // namespace
