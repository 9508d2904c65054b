// SPDX-License-Identifier: GPL-3.0-or-later
// The session's display list drawn again without the window gives the window's picture, pixel
// for pixel: the frame, the graphs and the dropped texts, at the design size, after a zoom
// and at another window size; "Kopieren" copies the same picture.

#include "TestSupport.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/PictureExport.h"
#include "model/PictureRenderer.h"
#include "plot/TFormKS.h"
#include "program/ProgramWindows.h"
#include "toolkit/Image.h"
#include "toolkit/Locale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TGraphCase {
    const char* term;
    TColor color;
    int width;
};

// Each drop goes through the form's own drop handler, so its text comes from the log list's
// selection and drag mode, not from a string in the case.
struct TDropCase {
    int row;        // the log entry dropped
    bool labelOnly; // left drag: only "a)"
    int x, y;       // the pixel of the drop
};

struct TReplayCase {
    const char* name;
    TRanges ranges;
    std::vector<TGraphCase> graphs;
    std::vector<TDropCase> drops;
};

void PrintTo(const TReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureReplay : public ::testing::TestWithParam<TReplayCase> {
protected:
    void SetUp() override {
        SetDecimalSeparator(QLatin1Char(','));
        form = std::make_unique<TFormKS>(sessionModel);
        FormKS = form.get();
        form->show();
        log = std::make_unique<TFormProtokoll>(sessionModel);
        FormProtokoll = log.get();
        LinkLogAndPlot(*log, *form);
        log->SetEntries({"a) f(x) = x^3-x", "b) f(x) = SIN(x)*3", "c) f(x) = 2"});
    }
    // The log is linked to the form, so it goes first. Each global pointer is cleared before its
    // window is destroyed, so that it does not point at a dead window.
    void TearDown() override {
        FormProtokoll = nullptr;
        log.reset();
        FormKS = nullptr;
        form.reset();
    }

    TImage* Image() const { return Control<TImage>(form.get(), "Image1"); }
    TLogListBox* List() const { return Control<TLogListBox>(log.get(), "ListBox1"); }

    // Draws the case in the window: the frame on its ranges, the graphs, the drops.
    void DrawInWindow(const TReplayCase& c) {
        form->SetFrameRanges(c.ranges);
        form->DrawAxes();
        for (const TGraphCase& g : c.graphs) {
            // The edit lives for one round of the loop, so the session's list has to hold the term
            // itself to be drawn again later.
            TTermEdit edit;
            edit.SetText(QString::fromUtf8(g.term));
            form->DrawGraph(&edit, g.color, TPenMode::pmCopy, g.width);
        }
        for (const TDropCase& d : c.drops) {
            // With several rows selected the highest index wins. "WideFrame" drops row 1 and then
            // row 0; without clearing, row 1 would be written twice.
            List()->clearSelection();
            List()->item(d.row)->setSelected(true);
            List()->SetDragLabelOnly(d.labelOnly);
            form->Image1DragDrop(List(), d.x, d.y);
        }
    }
    QImage Copied() {
        form->ButtonKopierenClick();
        // QImage counts two images of different formats as unequal, so the clipboard's image is
        // brought to the bitmap's format first.
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    }

    TSessionModel sessionModel;

    // Members are initialised in the order of their declaration, so this reference has to stay
    // after the model it is taken from.
    const TSession& session = sessionModel.Session();
    std::unique_ptr<TFormKS> form;
    std::unique_ptr<TFormProtokoll> log;
};

TEST_P(PictureReplay, ListGivesTheWindowsPicture) {
    const TReplayCase& c = GetParam();
    DrawInWindow(c);
    // A graph or text that was neither drawn nor recorded would leave both pictures equal, so the
    // counts are checked before the pixels.
    ASSERT_EQ(session.Picture.Graphs.size(), c.graphs.size());
    ASSERT_EQ(session.Picture.Texts.size(), c.drops.size());
    const QImage window = Image()->Bitmap().copy();
    const QImage replay = RenderPictureImage(session.Picture, window.size());
    EXPECT_EQ(replay, window);
    EXPECT_EQ(Copied(), replay);

    // The PNG file of the list holds the same pixels.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.png"));
    QString error;
    ASSERT_TRUE(WritePicturePng(path, session.Picture, window.size(), &error))
        << error.toStdString();
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), window);
}

TEST_P(PictureReplay, ListGivesTheWindowsPictureAtAnotherSize) {
    const TReplayCase& c = GetParam();
    // The resize comes before the drawing because it redraws an empty frame and empties the list
    // while graphs are not kept. The picture grows from 402 x 432 to 713 x 529 if the screen has
    // room.
    form->resize(form->width() + 311, form->height() + 97);
    DrawInWindow(c);
    const QImage window = Image()->Bitmap().copy();
    // Without a real change of size this test would merely repeat the one at the design size.
    ASSERT_NE(window.size(), kPictureDesignSize);
    EXPECT_EQ(RenderPictureImage(session.Picture, window.size()), window);
}

// "BreaksAndGaps" has a pole at 0, roots and logarithms without a value, and powers beyond the
// float range. In "NarrowFrameAwayFromZero" the line x*0.5-1050 runs from -1000 at x = 100 to
// -999.75 at x = 100.5, from corner to corner. The drops of "WideFrame" sit on the first and the
// last pixel of the picture.
const TReplayCase kReplayCases[] = {
    {"EmptyDefaultFrame", {}, {}, {}},
    {"FunctionsOfTheMainWindow",
     {},
     {{"x^3-x", clBlue, 1}, {"x-1", clGray, 1}, {"(x-2)^3-(x-2)", clRed, 3}},
     {{0, true, 30, 40}, {0, false, 200, 300}}},
    {"BreaksAndGaps",
     {-2.3f, 7.1f, -0.5f, 4.25f},
     {{"1/x", clRed, 3}, {"SQRT(x^2-1)", clGreen, 3}, {"LN(x)", clFuchsia, 1},
      {"x^50/1E30", clMaroon, 3}},
     {{1, false, 5, 400}, {2, true, 390, 10}}},
    {"NarrowFrameAwayFromZero",
     {100, 100.5f, -1000, -999.75f},
     {{"x*0.5-1050", clRed, 3}, {"SIN(x)-999.8", clBlack, 1}},
     {{2, false, 100, 100}}},
    {"WideFrame",
     {-2.5e6f, 1.5e6f, -3e5f, 7e5f},
     {{"x^2/1E7", clGreen, 3}, {"2", clRed, 1}},
     {{1, true, 0, 0}, {0, false, 401, 431}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureReplay, ::testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A zoom band brings ranges that no field was typed with; the list keeps them as drawn.
TEST(PictureReplayZoom, AfterAZoomTheListGivesTheWindowsPicture) {
    SetDecimalSeparator(QLatin1Char(','));
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
    TFormKS form(sessionModel);
    FormKS = &form;
    form.show();
    // At 40.2 and 43.2 pixels per unit with the origin at (201, 216), this band gives x from about
    // -4.08 to 2.29 and y from about -2.82 to 3.82. The corner comes from the release at (293,
    // 338), not from the last move.
    form.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 37, 51);
    form.Image1MouseMove(Qt::NoModifier, 290, 333);
    form.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 293, 338);
    TTermEdit edit;
    edit.SetText(QStringLiteral("x^3-x"));
    form.DrawGraph(&edit, clRed, TPenMode::pmCopy, 3);
    edit.SetText(QStringLiteral("ABS(x)-2"));
    form.DrawGraph(&edit, clBlue, TPenMode::pmCopy, 1);
    const QImage window = Control<TImage>(&form, "Image1")->Bitmap().copy();
    // The floats are compared exactly: ranges read back from the rounded texts of the fields would
    // differ.
    EXPECT_EQ(session.Picture.Ranges, form.Frame().Ranges());
    EXPECT_EQ(RenderPictureImage(session.Picture, window.size()), window);
    FormKS = nullptr;
}

} // namespace
