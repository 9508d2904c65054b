// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sixteen change pictures as drawings: the same graphs as the pictures' bitmaps
// (Schaubild-*.bmp), on the same grid, so that a screen with a device pixel ratio above 1
// shows them crisp. The bitmaps stay what a ratio of 1 shows.

#include "model/Catalogue.h"

#include <QSize>

class QPainter;

// The size of a change picture in pixels (its bitmap's).
inline constexpr QSize kChangePictureSize{240, 160};

// Draws the picture of `kind` into the rectangle (0, 0) to kChangePictureSize of `painter`'s
// coordinates: the grid of one unit per 20 pixels over x from -6 to 6 and y from -4 to 4, the
// axes with their ticks, then f in blue, the second function h in grey (where the change has
// one) and the changed function g in red.
void PaintChangePicture(QPainter& painter, TChangeKind kind);
