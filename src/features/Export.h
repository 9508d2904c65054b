// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture and the worksheet as files and on paper: "Bild speichern…" (PNG or SVG),
// "Arbeitsblatt drucken…" and "Arbeitsblatt als PDF…" in the plot's menu "Datei".

#include "model/PictureRenderer.h"
#include "model/SessionModel.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

class QAction;
class QMenu;

class TExportFeature : public QObject {
    Q_OBJECT
public:
    // Adds the items to `fileMenu` (which owns the feature); `pictureSize` gives the
    // picture's size in pixels (the bitmap's), `pictureStyle` the look it is seen in (none:
    // the ordinary one).
    TExportFeature(const TSessionModel& model, QMenu* fileMenu, std::function<QSize()> pictureSize,
                   std::function<TRenderStyle()> pictureStyle = {});

    // "Bild speichern…": the picture as PNG (at the bitmap's size, pixel for pixel the
    // bitmap) or SVG, by the chosen name's ending; a name without one takes the chosen
    // filter's. A failure is a box with the reason and leaves no file.
    void BildSpeichernClick();
    // "Arbeitsblatt drucken…": the print dialog with "als Aufgabe (ohne Terme)" among its
    // options, then the worksheet on the printer.
    void ArbeitsblattDruckenClick();
    // "Arbeitsblatt als PDF…": asks "als Aufgabe (ohne Terme)", then for the file, then
    // writes the worksheet.
    void ArbeitsblattPdfClick();

private:
    // The folder the picture and worksheet dialogs start in; remembered.
    static QString ExportFolder();
    static void SetExportFolder(const QString& path);

    const TSessionModel& model_;
    std::function<QSize()> pictureSize_;
    std::function<TRenderStyle()> pictureStyle_;
    QAction *bildSpeichern_ = nullptr, *arbeitsblattDrucken_ = nullptr, *arbeitsblattPdf_ = nullptr;
    // The last answer to "als Aufgabe (ohne Terme)" while the program runs.
    bool worksheetAsTask_ = false;
};
