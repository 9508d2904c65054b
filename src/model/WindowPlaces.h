// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's four windows go on a screen: the designed places where they fit, else
// places (and, for the sizeable picture and log, sizes) that keep every window inside the
// available area and let the main window, the palette and the picture cover each other as
// little as the area allows. No window is touched here; the rectangles are outer frames in
// device-independent pixels.

#include <QList>
#include <QRect>
#include <QSize>

// What a window's frame adds to its client area before the window system tells (4 pixels on
// each side and a title bar of 19), as the designed outer sizes count it.
inline constexpr QSize kWindowFrameAllowance(2 * 4, 2 * 4 + 19);

struct TWindowPlaces {
    QRect Main, Palette, Plot, Log;
    friend bool operator==(const TWindowPlaces&, const TWindowPlaces&) = default;
};

// The smallest frames the sizeable windows are given before they cover others instead.
struct TWindowMinimums {
    QSize Plot, Log;
};

// `designed` unchanged when every frame lies inside `area`; otherwise fitted places.
TWindowPlaces FitWindowPlaces(const QRect& area, const TWindowPlaces& designed,
                              const TWindowMinimums& minimums);

// Pixels that the main window, the palette and the picture cover of each other.
int CoveredArea(const TWindowPlaces& places);

// Whether a window's frame can still be reached on one of `areas`: a piece of its title bar
// large enough to take hold of lies on one of them.
bool ReachableOnScreens(const QRect& frame, const QList<QRect>& areas);

// Where a dialog of outer size `size` goes beside `anchor` (the window whose content it must
// not hide): right of it, left of it, below or above, each moved into `area`; of these the one
// that covers the anchor least, then the frames of `others` least, in that order of sides.
QRect PlaceBeside(const QRect& area, const QRect& anchor, const QSize& size,
                  const QList<QRect>& others);

// Where a window of frame `frame` goes so that all of it lies in `area`: moved no further than
// it needs; a frame larger than the area keeps its top-left corner (and title bar) on it.
QPoint KeptInside(const QRect& area, const QRect& frame);
