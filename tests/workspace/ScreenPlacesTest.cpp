// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on the screen this binary runs on (KURVILO_TEST_SCREEN, one test run per screen
// size): the designed places where they fit, every window inside the available area where
// they do not, and the places the pupil moved the windows to kept for the next start.
// KURVILO_EXPECT_AREA names the available area in device-independent pixels and whether the
// designed places fit ("1093x614 fitted" or "1280x720 designed").

#include "WindowsFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

namespace {

struct TNamedWindow {
    QWidget* window;
    const char* name;
};

std::vector<TNamedWindow> Windows() {
    return {{FormMain, "main"}, {FormAend, "palette"}, {FormKS, "plot"}, {FormProtokoll, "log"}};
}

// The frame as the designed places count it: 4 pixels each side and a title bar of 19.
QRect OuterFrame(const QWidget* w) {
    return QRect(w->pos(), w->size() + QSize(8, 27));
}

QRect Area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool DesignedExpected() {
    return qEnvironmentVariable("KURVILO_EXPECT_AREA").endsWith(QLatin1String("designed"));
}

QString Covered() {
    QString text;
    const auto w = Windows();
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) {
            const QRect c = OuterFrame(w[i].window).intersected(OuterFrame(w[j].window));
            if (!c.isEmpty())
                text += QStringLiteral("%1/%2: %3x%4 ")
                            .arg(QLatin1String(w[i].name), QLatin1String(w[j].name))
                            .arg(c.width())
                            .arg(c.height());
        }
    return text;
}

// The buttons, fields and scroll bars of `window` that are shown but cut off by the window or
// by a panel they stand in; contents that scroll count as reachable.
QString CutControls(QWidget* window) {
    QString cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() == 0 ||
            !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
              qobject_cast<QScrollBar*>(w)))
            continue;
        QRect r = w->geometry();
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().contains(r)) {
                cut += w->objectName() + QLatin1Char(' ');
                break;
            }
            auto* scroll = qobject_cast<QScrollArea*>(p->parentWidget());
            if (p == window || (scroll && scroll->widget() == p)) break;
            r.translate(p->pos());
        }
    }
    return cut;
}

using ScreenPlacesTest = WindowsTest;

TEST_F(ScreenPlacesTest, TheScreenIsTheOneAskedFor) {
    const QString expected = qEnvironmentVariable("KURVILO_EXPECT_AREA").section(u' ', 0, 0);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QStringLiteral("%1x%2").arg(Area().width()).arg(Area().height()).toStdString(),
              expected.toStdString());
}

TEST_F(ScreenPlacesTest, EveryWindowInsideTheAvailableAreaAndTheDesignWhereItFits) {
    for (const TNamedWindow& w : Windows()) {
        EXPECT_TRUE(w.window->isVisible()) << w.name;
        EXPECT_TRUE(Area().contains(OuterFrame(w.window))) << w.name;
        EXPECT_TRUE(Area().contains(w.window->frameGeometry())) << w.name;
    }
    // At start the palette shows one group and stands clear of the main window.
    EXPECT_FALSE(OuterFrame(FormMain).intersects(OuterFrame(FormAend))) << Covered().toStdString();
    if (DesignedExpected()) {
        EXPECT_EQ(FormMain->pos(), QPoint(5, 5));
        EXPECT_EQ(FormAend->pos(), QPoint(287, 10));
        EXPECT_EQ(FormKS->pos(), QPoint(291, 186));
        EXPECT_EQ(FormProtokoll->pos(), QPoint(798, 184));
        EXPECT_EQ(Control<QWidget>(FormKS, "Image1")->size(), QSize(402, 432));
        EXPECT_EQ(FormProtokoll->size(), QSize(207 - 8, 360 - 27));
        EXPECT_EQ(Covered().toStdString(), "");
    } else {
        // The picture is drawn at the size the window got.
        auto* image = Control<TImage>(FormKS, "Image1");
        EXPECT_EQ(image->Bitmap().size(), image->size());
        EXPECT_GE(image->width(), 200);
        EXPECT_GE(image->height(), 200);
        // No control is cut off: a window lower than designed lets its contents scroll.
        for (const TNamedWindow& w : Windows())
            EXPECT_EQ(CutControls(w.window).toStdString(), "") << w.name;
        // Where main window and palette fit beside each other, nothing of the three is covered.
        if (Area().width() >= 271 + 614 || Area().height() >= 568 + 167)
            EXPECT_EQ(Covered().toStdString(), "");
        // Nor with the rule in words under g, which makes the main window's contents taller.
        Control<QAction>(FormKS, "PunkteVerfolgen")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(CutControls(FormMain).toStdString(), "");
        EXPECT_TRUE(Area().contains(OuterFrame(FormMain)));
    }
}

TEST_F(ScreenPlacesTest, ThePaletteWithAllGroupsStaysOnTheScreen) {
    Control<QAction>(FormMain, "AlleAenderungen")->trigger();
    QApplication::processEvents();
    EXPECT_GE(FormAend->width(), 4 * 150);
    EXPECT_TRUE(Area().contains(OuterFrame(FormAend)));
}

TEST_F(ScreenPlacesTest, AMovedWindowKeepsItsPlaceAtTheNextStart) {
    const QPoint moved = Area().topLeft() + QPoint(20, 30);
    FormKS->move(moved);
    FormProtokoll->move(moved + QPoint(10, 10));
    QApplication::processEvents();
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    EXPECT_EQ(FormKS->pos(), moved);
    EXPECT_EQ(FormProtokoll->pos(), moved + QPoint(10, 10));
    EXPECT_TRUE(Area().contains(OuterFrame(FormMain)));
}

TEST_F(ScreenPlacesTest, APlaceNoLongerOnAScreenIsForgotten) {
    FormKS->move(Area().topLeft() + QPoint(20, 30));
    QApplication::processEvents();
    // The screen it lay on is gone.
    QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"))
        .setValue(QStringLiteral("Fenster/Koordinatensystem"), QPoint(5000, 5000));
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    for (const TNamedWindow& w : Windows())
        EXPECT_TRUE(Area().contains(OuterFrame(w.window))) << w.name;
    if (DesignedExpected()) EXPECT_EQ(FormKS->pos(), QPoint(291, 186));
}

} // namespace
