// SPDX-License-Identifier: GPL-3.0-or-later
// "Beamer-Darstellung": off at first and remembered, Ctrl+Shift+B toggles it; the picture on
// the screen with broad lines and large numbers (measured in the grabbed picture), "Kopieren"
// unchanged, the points' labels larger, the terms of the main window and the log's entries
// larger, F11 full screen.

#include "WindowsFixture.h"

#include "model/PictureRenderer.h"
#include "toolkit/Image.h"

#include <QClipboard>
#include <QFontInfo>
#include <QListWidget>
#include <QTest>

namespace {

class Projector : public WindowsTest {
protected:
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    static QAction* Item() { return Control<QAction>(FormKS, "BeamerDarstellung"); }
    static TImage* PlotImage() { return Control<TImage>(FormKS, "Image1"); }
    // What the window shows of the picture.
    static QImage Shown() {
        QApplication::processEvents();
        return PlotImage()
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(QRect(QPoint(0, 0), PlotImage()->Bitmap().size()));
    }
    // f = 2 drawn: a blue line across the picture.
    static void DrawLevelLine() {
        FormMain->SetOriginalTerm(QStringLiteral("2"));
        MainButton("ButtonOriginalfunktionZeichnen")->click();
        QApplication::processEvents();
    }
    // The rows of column `x` that are mostly blue.
    static int BlueRows(const QImage& image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            n += c.blue() - std::max(c.red(), c.green()) > 100;
        }
        return n;
    }
    // The height of the number under the x axis at x = 2: the rows below its tick with dark
    // pixels beside the grid line.
    static int NumberHeight(const QImage& image) {
        const TFrame& f = FormKS->Frame();
        const int px = f.PixelX(2), top = f.PixelY(static_cast<float>(-f.StepY / 5.0));
        const int bottom = f.PixelY(static_cast<float>(-f.StepY * 0.8));
        int first = -1, last = -1;
        for (int y = top - 1; y < bottom; ++y)
            for (int x = px - 14; x <= px + 14; ++x) {
                if (std::abs(x - px) <= 1) continue;
                if (qGray(image.pixel(x, y)) < 110) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
            }
        return first < 0 ? 0 : last - first + 1;
    }
    static void Toggle() {
        Item()->trigger();
        QApplication::processEvents();
    }
};

TEST_F(Projector, IsOffAtFirstTakesItsKeysAndIsRemembered) {
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_EQ(Item()->text(), u"B&eamer-Darstellung"_qs);
    EXPECT_TRUE(Item()->isCheckable());
    EXPECT_EQ(FormKS->PictureStyle(), TRenderStyle{});
    ASSERT_TRUE(ShowActive(FormMain));
    QTest::keySequence(FormMain, QKeySequence(u"Ctrl+Shift+B"_qs));
    QApplication::processEvents();
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(FormKS->PictureStyle(), ProjectorStyle());
    CloseProgramWindows();
    OpenProgramWindows(sessionModel, OtherWindows());
    FormMain->show();
    QApplication::processEvents();
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(FormKS->PictureStyle(), ProjectorStyle());
    ASSERT_TRUE(ShowActive(FormKS));
    QTest::keySequence(FormKS, QKeySequence(u"Ctrl+Shift+B"_qs));
    QApplication::processEvents();
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_EQ(FormKS->PictureStyle(), TRenderStyle{});
}

TEST_F(Projector, PictureOnScreenHasBroadLinesAndLargeNumbersCopyKeepsTheBitmap) {
    FormKS->show();
    DrawLevelLine();
    const int x = FormKS->Frame().PixelX(-3.5F);
    const QImage before = Shown();
    EXPECT_EQ(BlueRows(before, x), 1);
    const int numberBefore = NumberHeight(before);
    ASSERT_GT(numberBefore, 4);
    const QImage bitmap = PlotImage()->Bitmap().copy();

    Toggle();
    const QImage projected = Shown();
    EXPECT_GE(BlueRows(projected, x), 3);
    const double scale = static_cast<double>(NumberHeight(projected)) / numberBefore;
    EXPECT_GT(scale, 1.5);
    EXPECT_LT(scale, 2.0);
    // The bitmap ("Kopieren", the session) stays as it was; the screen's copy is what is seen.
    EXPECT_EQ(PlotImage()->Bitmap(), bitmap);
    FormKS->ButtonKopierenClick();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              bitmap.convertToFormat(QImage::Format_RGB32));
    EXPECT_GE(BlueRows(FormKS->ScreenPicture(1), x), 3);
    // A graph drawn in the view is broad as well.
    FormMain->SetOriginalTerm(QStringLiteral("-2"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    QApplication::processEvents();
    const QImage twoLines = Shown();
    int rows = 0;
    for (int y = FormKS->Frame().PixelY(0) + 2; y < twoLines.height(); ++y) {
        const QColor c = twoLines.pixelColor(x, y);
        rows += c.blue() - std::max(c.red(), c.green()) > 100;
    }
    EXPECT_GE(rows, 3);

    Toggle();
    EXPECT_EQ(Shown(), PlotImage()->Bitmap().convertToFormat(QImage::Format_RGB32));
}

// The labels of the special points grow with the picture's texts: the pixels they change
// grow by about the square of 1.75.
TEST_F(Projector, PointLabelsGrowWithTheNumbers) {
    FormKS->show();
    FormMain->SetOriginalTerm(QStringLiteral("x^2-4"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    const auto changed = [] {
        const QImage without = Shown();
        Control<QAction>(FormKS, "BesonderePunkte")->trigger();
        const QImage with = Shown();
        Control<QAction>(FormKS, "BesonderePunkte")->trigger();
        int n = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) n += with.pixel(x, y) != without.pixel(x, y);
        return n;
    };
    const int ordinary = changed();
    ASSERT_GT(ordinary, 100);
    Toggle();
    EXPECT_GT(changed(), 2 * ordinary);
    Toggle();
}

TEST_F(Projector, TermsAndLogEntriesAreOneAndAHalfTimesTheirSize) {
    const char* labels[] = {"LabelTermOriginal", "LabelNeueFktAbstrakt", "LabelNeueFkt",
                            "LabelParaInfo", "LabelRegel"};
    std::vector<int> sizes;
    for (const char* name : labels) sizes.push_back(QFontInfo(MainLabel(name)->font()).pixelSize());
    auto* log = Control<QListWidget>(FormProtokoll, "ListBox1");
    const int logSize = QFontInfo(log->font()).pixelSize();
    const QSize window = FormMain->size();
    Toggle();
    for (std::size_t i = 0; i < std::size(labels); ++i)
        EXPECT_NEAR(QFontInfo(MainLabel(labels[i])->font()).pixelSize(), sizes[i] * 1.5, 1)
            << labels[i];
    EXPECT_NEAR(QFontInfo(log->font()).pixelSize(), logSize * 1.5, 1);
    // The log's rows grow with their text, so that no entry is cut off by the next.
    FormProtokoll->AppendLogEntry(u"x^2"_qs);
    FormProtokoll->AppendLogEntry(u"(x-3,5)^2"_qs);
    QApplication::processEvents();
    EXPECT_GE(log->visualItemRect(log->item(0)).height(), QFontMetrics(log->font()).height());
    // The window grows to hold them: nothing overlaps, the amount stays on one line.
    const auto box = [](const char* name) { return Control<QWidget>(FormMain, name)->geometry(); };
    EXPECT_LT(box("LabelTermOriginal").right(), box("TermEditOriginal").left());
    EXPECT_LE(box("LabelNeueFktAbstrakt").bottom(), box("LabelNeueFkt").top());
    EXPECT_LE(box("LabelNeueFkt").bottom(), box("ButtonNeueFunktionZeichnen").top());
    EXPECT_GE(box("LabelParaInfo").width(), MainLabel("LabelParaInfo")->sizeHint().width());
    EXPECT_GT(FormMain->height(), window.height());
    Toggle();
    EXPECT_EQ(FormMain->size(), window);
    for (std::size_t i = 0; i < std::size(labels); ++i)
        EXPECT_EQ(QFontInfo(MainLabel(labels[i])->font()).pixelSize(), sizes[i]) << labels[i];
    EXPECT_EQ(QFontInfo(log->font()).pixelSize(), logSize);
}

TEST_F(Projector, F11ShowsThePlotOnTheWholeScreenAndBack) {
    ASSERT_TRUE(ShowActive(FormKS));
    const QSize picture = FormKS->PictureSize();
    QTest::keyClick(FormKS, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(FormKS->isFullScreen());
    EXPECT_GT(FormKS->PictureSize().width(), picture.width());
    QTest::keyClick(FormKS, Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_FALSE(FormKS->isFullScreen());
}

} // namespace
