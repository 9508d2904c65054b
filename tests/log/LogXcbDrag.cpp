// SPDX-License-Identifier: GPL-3.0-or-later
// One real drag from the log list onto the plot under the xcb platform (run under Xvfb by
// log.LogXcb.RealDragFromListOntoPlot). There QDrag::exec runs its own event loop, so the
// rest of each gesture (moves over the target, the release) is armed with a timer before
// the press that starts the drag.

#include "LogTestSupport.h"
#include "TestSupport.h"
#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/SessionModel.h"
#include "plot/TFormKS.h"
#include "toolkit/Beep.h"
#include "toolkit/Image.h"
#include "program/ProgramWindows.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

// However the drag goes wrong, the process ends in bounded time.
void StartWatchdog() {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(40));
        std::fprintf(stderr, "log_xcb_drag: watchdog: no end after 40 s\n");
        std::fflush(stderr);
        std::_Exit(3);
    }).detach();
}

// The gesture goes to the windows, as the window system delivers it (not straight to the
// widgets): `at` is a point of `target` in the coordinates of its window.
QPoint InWindow(QWidget* w, QPoint at) {
    return w->mapTo(w->window(), at);
}

TLogListBox* LogList() {
    return Control<TLogListBox>(FormProtokoll, "ListBox1");
}

// Presses `button` on row `row` of the log list and moves 8 pixels, which starts the drag;
// the timer then moves the pointer over `target` and releases it at `at` (pixels of
// `target`). Gives the number of timer steps taken (3 when the gesture ran to its release).
int DragEntry(Qt::MouseButton button, int row, QWidget* target, QPoint at) {
    TLogListBox* list = LogList();
    QWidget* vp = list->viewport();
    QWindow* source = FormProtokoll->windowHandle();
    QWindow* dest = target->window()->windowHandle();
    const QPoint start = InWindow(vp, {20, list->visualItemRect(list->item(row)).center().y()});
    int step = 0;
    QTimer timer;
    timer.setInterval(40);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++step;
        if (step == 1) {
            QTest::mouseMove(dest, InWindow(target, at - QPoint(6, 6)));
        } else if (step == 2) {
            QTest::mouseMove(dest, InWindow(target, at));
        } else if (step == 3) {
            QTest::mouseRelease(dest, button, {}, InWindow(target, at));
            timer.stop();
        }
    });
    // A drag that does not end by the release is cancelled with Escape after 5 s.
    QTimer escape;
    escape.setSingleShot(true);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (list->Dragging()) QTest::keyClick(dest, Qt::Key_Escape);
    });
    timer.start();
    escape.start(5000);
    QTest::mousePress(source, button, {}, start);
    QTest::mouseMove(source, start + QPoint(0, 8)); // runs the drag to its end
    timer.stop();
    escape.stop();
    QTest::qWait(50);
    return step;
}

TEST(XcbDrag, EntryFromTheListOntoThePlot) {
    if (QApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs the xcb platform";
    StartWatchdog();
    TSessionModel sessionModel;
    OpenProgramWindows(sessionModel);
    FormMain->show();
    // Only the two windows of the drag stay on the screen, side by side as at start-up.
    for (QWidget* w : {static_cast<QWidget*>(FormMain), static_cast<QWidget*>(FormAend),
                       static_cast<QWidget*>(FormHilfe)})
        w->hide();
    FormKS->show();
    FormProtokoll->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormKS));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormProtokoll));
    ASSERT_FALSE(FormKS->frameGeometry().intersects(FormProtokoll->frameGeometry()));

    Control<TTermEdit>(FormMain, "TermEditOriginal")->SetText(QStringLiteral("x^3-x"));
    FormMain->ButtonOriginalfunktionZeichnenClick();
    Control<TTermEdit>(FormMain, "TermEditOriginal")->SetText(QStringLiteral("x^2-1"));
    FormMain->ButtonOriginalfunktionZeichnenClick();
    ASSERT_EQ(LogList()->count(), 2);
    QTest::qWait(100);
    BeepLog().clear();

    struct {
        Qt::MouseButton button;
        QPoint at;
        QString written;
    } const cases[] = {{Qt::LeftButton, {120, 60}, QStringLiteral("b)")},
                       {Qt::RightButton, {120, 200}, QStringLiteral("b) f(x) = x^2-1")}};
    for (const auto& c : cases) {
        const QImage expected = WithText(PlotImage()->Bitmap(), c.at, c.written);
        EXPECT_EQ(DragEntry(c.button, 1, PlotImage(), c.at), 3) << c.written.toStdString();
        EXPECT_FALSE(LogList()->Dragging());
        EXPECT_TRUE(LogList()->item(1)->isSelected());
        EXPECT_EQ(LogList()->DragLabelOnly(), c.button == Qt::LeftButton);
        EXPECT_TRUE(PlotImage()->Bitmap() == expected) << c.written.toStdString();
        EXPECT_TRUE(BeepLog().empty()) << "the plot took the drop";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the release ended the drag only";
    }

    // Released over the log list itself, which takes no drop: the default beep.
    const QImage before = PlotImage()->Bitmap().copy();
    EXPECT_EQ(DragEntry(Qt::LeftButton, 0, LogList()->viewport(), {30, 100}), 3);
    EXPECT_EQ(BeepLog(), std::vector<unsigned>{MB_OK});
    EXPECT_TRUE(PlotImage()->Bitmap() == before);

    CloseProgramWindows();
}

} // namespace
