// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogTestSupport.h"
#include "program/ProgramWindows.h"

#include "TestSupport.h"
#include "fields/TTermEdit.h"
#include "plot/TFormKS.h"
#include "toolkit/Image.h"

#include <QDrag>

// Builds expected pictures from the live plot, for tests to compare with what the log window's
// actions leave there, and stands in for the window system when a drag is dropped. All of it works
// through FormKS, so the program windows must be open first.
TImage* PlotImage() {
    return Control<TImage>(FormKS, "Image1");
}

// The result is a copy, so it keeps its pixels when the test then redraws the same plot.
QImage ReferencePlot(const std::vector<std::pair<QString, TColor>>& graphs) {
    FormKS->BuKSAktualisierenClick();
    TTermEdit field;
    for (const auto& [term, color] : graphs) {
        field.SetText(term);
        FormKS->DrawGraph(&field, color, TPenMode::pmCopy, 3);
    }
    return PlotImage()->Bitmap().copy();
}

// Font, brush and text colour are read from the plot's canvas at the call, so later changes to
// them are not reflected.
QImage WithText(const QImage& image, QPoint at, const QString& text) {
    QImage copy = image.copy();
    TCanvas& plot = PlotImage()->Canvas();
    TCanvas canvas(&copy);
    canvas.Font = plot.Font;
    canvas.Brush = plot.Brush;
    canvas.TextColor = plot.TextColor;
    canvas.TextOut(at.x(), at.y(), text);
    canvas.Flush();
    return copy;
}

// A refusal skips the drop and returns IgnoreAction, on which the log list beeps.
Qt::DropAction DeliverDropOnPlot(QDrag* drag, QPoint at) {
    if (!FormKS->Image1DragOver(drag->source(), at.x(), at.y())) return Qt::IgnoreAction;
    FormKS->Image1DragDrop(drag->source(), at.x(), at.y());
    return Qt::CopyAction;
}
