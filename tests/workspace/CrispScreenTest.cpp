// SPDX-License-Identifier: GPL-3.0-or-later
// The picture and the change pictures on a screen of any device pixel ratio: one run per
// screen (KURVILO_TEST_SCREEN), at 1, 1.5 and 2, and once under QT_SCALE_FACTOR=2. At 1 the bitmaps
// are shown as they are; above 1 the picture is drawn from its display list and the change picture
// from its drawing at the screen's resolution, never the bitmap scaled up.

#include "WindowsFixture.h"
#include "model/ChangePictures.h"
#include "model/PictureRenderer.h"
#include "model/ScreenPicture.h"
#include "toolkit/Image.h"

#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {

qreal Ratio() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// What the control shows, in device pixels, without its device pixel ratio.
QImage Shown(QWidget* w) {
    QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// A drawing rendered as a screen of `ratio` shows it.
QImage Rendered(QSize size, qreal ratio, const std::function<void(QPainter&)>& paint) {
    QImage image(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setClipRect(QRect(QPoint(0, 0), size));
        paint(p);
    }
    image.setDevicePixelRatio(1);
    return image;
}

// The bitmap as a screen of `ratio` would show it scaled up, pixel for pixel.
QImage ScaledUp(const QImage& bitmap, qreal ratio) {
    QImage image(qCeil(bitmap.width() * ratio), qCeil(bitmap.height() * ratio),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           bitmap.pixel(std::min(int(x / ratio), bitmap.width() - 1),
                                        std::min(int(y / ratio), bitmap.height() - 1)));
    return image;
}

bool Reddish(QRgb c) {
    return qRed(c) > 160 && qGreen(c) < 140 && qBlue(c) < 140;
}

// Along a red graph: of the groups of device pixels that scaling the bitmap up would fill
// from one bitmap pixel (2 x 2 at a ratio of 2, 1 or 2 a side at 1.5) and that touch the
// graph, the share that is not one colour. A bitmap scaled up has none.
double SplitShare(const QImage& image, qreal ratio) {
    int groups = 0, split = 0;
    const int w = int(image.width() / ratio), h = int(image.height() / ratio);
    for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx) {
            const int x0 = qCeil(bx * ratio), x1 = qCeil((bx + 1) * ratio);
            const int y0 = qCeil(by * ratio), y1 = qCeil((by + 1) * ratio);
            bool red = false, uniform = true;
            for (int y = y0; y < y1 && y < image.height(); ++y)
                for (int x = x0; x < x1 && x < image.width(); ++x) {
                    red |= Reddish(image.pixel(x, y));
                    uniform &= image.pixel(x, y) == image.pixel(x0, y0);
                }
            if (!red) continue;
            ++groups;
            if (!uniform) ++split;
        }
    return groups ? double(split) / groups : 0;
}

class CrispScreen : public WindowsTest {
protected:
    void SetUp() override {
        EnterDataDir();
        WindowsTest::SetUp();
        FormKS->show();
        QApplication::processEvents();
    }
    static TImage* Picture() { return Control<TImage>(FormKS, "Image1"); }
    // f drawn and g of the first change drawn (red, width 3).
    void DrawGraphs() {
        MainField("TermEditOriginal")->SetText(QStringLiteral("x^3-x"));
        MainButton("ButtonOriginalfunktionZeichnen")->click();
        MainButton("ButtonNeueFunktionZeichnen")->click();
        QApplication::processEvents();
        ASSERT_EQ(session.Picture.Graphs.size(), 2u);
        ASSERT_EQ(session.Picture.Graphs.back().Color, clRed);
    }
    // The picture as the screen must show it: the bitmap at a ratio of 1, else the display
    // list drawn at the screen's resolution.
    QImage Expected() {
        const QImage& bitmap = Picture()->Bitmap();
        if (Ratio() == 1) return bitmap;
        return Rendered(bitmap.size(), Ratio(),
                        [&](QPainter& p) { PaintPicture(p, session.Picture, bitmap.size()); });
    }
    static void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, Picture()->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(Picture(), &e);
        QApplication::processEvents();
    }
};

TEST_F(CrispScreen, PictureIsDrawnFromTheDisplayListAtTheScreensResolution) {
    // A run under Qt's own scale factor is one at that ratio.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        ASSERT_EQ(Ratio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    DrawGraphs();
    const QImage shown = Shown(Picture());
    EXPECT_EQ(shown, Expected());
    if (Ratio() > 1) {
        EXPECT_NE(shown, ScaledUp(Picture()->Bitmap(), Ratio()));
        EXPECT_GT(SplitShare(shown, Ratio()), 0.25) << "the graph is the bitmap's, scaled up";
    }
}

TEST_F(CrispScreen, ZoomBandShowsOverTheCrispPictureAndLeavesNoTrace) {
    DrawGraphs();
    const QImage before = Shown(Picture());
    Mouse(QEvent::MouseButtonPress, QPoint(45, 53), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(200, 300), Qt::LeftButton);
    const QImage during = Shown(Picture());
    const int r = qCeil(Ratio());
    // The band's top-left corner is a dash: inverted from white to black; far from the band
    // the picture is the one before.
    // The device pixel at the centre of bitmap pixel (47, 53).
    const QPoint dash(int(47.5 * Ratio()), int(53.5 * Ratio()));
    EXPECT_EQ(before.pixel(dash), qRgb(255, 255, 255));
    EXPECT_EQ(during.pixel(dash), qRgb(0, 0, 0));
    const QRect far(int(250 * Ratio()), int(320 * Ratio()), 100 * r, 80 * r);
    EXPECT_EQ(during.copy(far), before.copy(far));
    if (Ratio() > 1) EXPECT_GT(SplitShare(during, Ratio()), 0.25);
    // Released in the column it began in: no zoom, the band goes and the picture stays.
    Mouse(QEvent::MouseButtonRelease, QPoint(45, 300), Qt::NoButton);
    EXPECT_EQ(session.Picture.Graphs.size(), 2u);
    EXPECT_EQ(Shown(Picture()), Expected());
}

// Collects the regions a control is asked to paint.
class TPaintedRegions : public QObject {
public:
    explicit TPaintedRegions(QWidget* w) { w->installEventFilter(this); }
    QRegion Painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) Painted |= static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

int Area(const QRegion& r) {
    int area = 0;
    for (const QRect& q : r)
        area += q.width() * q.height();
    return area;
}

// The one-pixel outline of the band over the control's pixels from `a` to `b` (b excluded).
QRegion Outline(QPoint a, QPoint b) {
    const QRect band(a, b - QPoint(1, 1));
    return QRegion(band).subtracted(QRegion(band.adjusted(1, 1, -1, -1)));
}

TEST_F(CrispScreen, ZoomBandMoveRepaintsItsOutlinesAndTheWindowShowsThePicture) {
    DrawGraphs();
    Mouse(QEvent::MouseButtonPress, QPoint(45, 53), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(200, 300), Qt::LeftButton);
    TPaintedRegions painted(Picture());
    Mouse(QEvent::MouseMove, QPoint(230, 320), Qt::LeftButton);
    ASSERT_FALSE(painted.Painted.isEmpty());
    // Over the screen's picture only the band's outline shows the bitmap: where it was and
    // where it is are all that change, not the rectangle around both.
    if (Ratio() > 1)
        EXPECT_LE(Area(painted.Painted),
                  Area(Outline({45, 53}, {200, 300})) + Area(Outline({45, 53}, {230, 320})));
    // What the window holds is what the control draws, where the window's store has the
    // screen's device pixels (under Qt's scale factor; the platform's own ratio keeps it at
    // device-independent pixels).
    QWidget* window = Picture()->window();
    QPaintDevice* device = window->backingStore()->paintDevice();
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage store = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    const QImage shown = Shown(Picture());
    if (store.width() == qCeil(window->width() * Ratio())) {
        const QPoint at = Picture()->mapTo(window, QPoint(0, 0)) * Ratio();
        QImage part = store.copy(QRect(at, shown.size()));
        part.setDevicePixelRatio(1);
        EXPECT_EQ(part, shown);
    }
    Mouse(QEvent::MouseButtonRelease, QPoint(45, 300), Qt::NoButton);
}

TEST_F(CrispScreen, ANewGraphRepaintsThePictureAloneAndNotTheWindowBelowIt) {
    DrawGraphs();
    TPaintedRegions picture(Picture()), below(Picture()->parentWidget());
    MainButton("ButtonNeueFunktionZeichnen")->click();
    QApplication::processEvents();
    EXPECT_FALSE(picture.Painted.isEmpty());
    EXPECT_TRUE(below.Painted.isEmpty()) << "the picture's parent painted under it";
    EXPECT_EQ(Shown(Picture()), Expected());
}

TEST_F(CrispScreen, CopyGivesTheBitmapAndTheOtherItemTheScreensPicture) {
    DrawGraphs();
    QClipboard* clipboard = QGuiApplication::clipboard();
    Control<QPushButton>(FormKS, "ButtonKopieren")->click();
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), Picture()->Bitmap());
    QAction* item = Control<QAction>(FormKS, "KopierenBildschirm");
    EXPECT_EQ(item->text(), QStringLiteral("In Bildschirm&auflösung kopieren"));
    // The button's context menu offers both; the picture's popup menu ends with the item.
    QStringList offered;
    for (QAction* a : Control<QMenu>(FormKS, "KopierenMenu")->actions())
        offered << a->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("&Kopieren"), item->text()}));
    EXPECT_EQ(Control<QMenu>(FormKS, "PopupMenu1")->actions().constLast(), item);
    item->trigger();
    const QImage copied = clipboard->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), Expected().size());
    EXPECT_EQ(copied, Expected());
}

TEST_F(CrispScreen, NotXorGraphsAreDrawnAtTheScreensResolutionAndDrawnTwiceDisappear) {
    // A session file's not-xor graphs: red and wide, then a blue one twice.
    TDisplayList list;
    list.Graphs = {{QStringLiteral("x^3-x"), clRed, TPenMode::pmNotXor, 3},
                   {QStringLiteral("x-1"), clBlue, TPenMode::pmNotXor, 1},
                   {QStringLiteral("x-1"), clBlue, TPenMode::pmNotXor, 1}};
    FormKS->ShowDisplayList(list);
    QApplication::processEvents();
    ASSERT_EQ(session.Picture.Graphs.size(), 3u);
    const QImage shown = Shown(Picture());
    if (Ratio() == 1) {
        EXPECT_EQ(shown, Picture()->Bitmap());
        return;
    }
    const QSize size = Picture()->Bitmap().size();
    QImage expected = RenderScreenPicture(session.Picture, size, Ratio());
    expected.setDevicePixelRatio(1);
    EXPECT_EQ(shown, expected);
    EXPECT_GT(SplitShare(shown, Ratio()), 0.25) << "the graph is the bitmap's, scaled up";
    TDisplayList once = session.Picture;
    once.Graphs.resize(1);
    QImage withoutBlue = RenderScreenPicture(once, size, Ratio());
    withoutBlue.setDevicePixelRatio(1);
    EXPECT_EQ(shown, withoutBlue);
}

// The picture shown at the screen's resolution comes from an image its source keeps and draws
// on: showing it keeps no second reference, which would make the next drawing copy it whole.
TEST_F(CrispScreen, ShowingThePicturesImageLeavesItToItsSource) {
    TImage image;
    image.SetBitmapSize(60, 40);
    QImage kept(qCeil(60 * Ratio()), qCeil(40 * Ratio()), QImage::Format_RGB32);
    kept.setDevicePixelRatio(Ratio());
    kept.fill(Qt::red);
    int asked = 0;
    image.SetSceneImage([&](qreal) {
        ++asked;
        return kept;
    });
    image.show();
    const QImage shown = Shown(&image);
    if (Ratio() == 1) return; // the bitmap is shown as it is
    EXPECT_GT(asked, 0);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_TRUE(kept.isDetached());
}

// The letters at the edge stay over the graphs drawn after them at the screen's resolution too.
TEST_F(CrispScreen, LettersAreShownOverTheGraphsDrawnAfterThem) {
    Control<QAction>(FormKS, "GraphenAmRandBeschriften")->trigger();
    MainField("TermEditOriginal")->SetText(QStringLiteral("x/2"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    MainButton("ButtonNeueFunktionZeichnen")->click();
    QApplication::processEvents();
    ASSERT_FALSE(session.Picture.Graphs.back().Letter.isEmpty());
    EXPECT_EQ(Shown(Picture()), Expected()) << "lettered";
    // h = 2.5 runs along where x/2 and its shifted g leave the picture, under their letters.
    MainField("TermEditFktH")->SetText(QStringLiteral("2.5"));
    FormMain->ButtonFktHzeichnenClick();
    QApplication::processEvents();
    ASSERT_EQ(session.Picture.Graphs.size(), 3u);
    EXPECT_EQ(Shown(Picture()), Expected()) << "a graph drawn over the letters";
}

TEST_F(CrispScreen, ChangePictureIsDrawnAtTheScreensResolution) {
    Choose(PaletteGroup("RadioGroupAenderung"), 1);
    TImage* image = MainImage("Image1");
    ASSERT_EQ(image->Bitmap().size(), kChangePictureSize);
    // Centred in the control.
    const QPoint origin((image->width() - kChangePictureSize.width()) / 2,
                        (image->height() - kChangePictureSize.height()) / 2);
    const QImage shown =
        Shown(image).copy(QRect(QPointF(origin * Ratio()).toPoint(), kChangePictureSize * Ratio()));
    if (Ratio() == 1) {
        EXPECT_EQ(shown, image->Bitmap());
        return;
    }
    EXPECT_EQ(shown, Rendered(kChangePictureSize, Ratio(),
                              [&](QPainter& p) { PaintChangePicture(p, session.Change); }));
    EXPECT_GT(SplitShare(shown, Ratio()), 0.25) << "the curve is the bitmap's, scaled up";
}

TEST_F(CrispScreen, AnotherPictureInPlaceOfTheChangesIsShownAsItIs) {
    // A picture that is not the change's bitmap (another size) keeps to its pixels; no
    // picture shows nothing.
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::red);
    FormMain->SetChangePicture(other, TChangeKind::NachOben);
    TImage* image = MainImage("Image1");
    EXPECT_FALSE(image->HasScene());
    FormMain->SetChangePicture(QImage(), TChangeKind::NachOben);
    EXPECT_FALSE(image->HasScene());
    EXPECT_EQ(image->BitmapWidth(), 0);
}

} // namespace
