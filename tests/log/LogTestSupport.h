// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the log window's tests: pictures of the plot as they should look.

#include "toolkit/Canvas.h"
#include "program/ProgramWindows.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <utility>
#include <vector>

class QDrag;
class TImage;

// The plot's picture (FormKS's "Image1").
TImage* PlotImage();

// The plot as a redraw should leave it: the frame read anew from the range fields, then the
// graph of each term in its colour, pen mode copy, width 3. Draws on the plot itself.
QImage ReferencePlot(const std::vector<std::pair<QString, TColor>>& graphs);

// `image` with `text` written at `at` in the plot's font, on its brush.
QImage WithText(const QImage& image, QPoint at, const QString& text);

// What the window system does with a drag released over the plot at `at` (picture pixels):
// asks the plot whether it takes the drag's source and drops it there. Gives the action.
Qt::DropAction DeliverDropOnPlot(QDrag* drag, QPoint at);
