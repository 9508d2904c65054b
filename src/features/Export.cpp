// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Export.h"

#include "model/PictureExport.h"
#include "model/Worksheet.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSettings>

namespace {
// Adds three commands to a menu: saving the picture as PNG or SVG, printing the worksheet and
// writing it as PDF. Each one asks through a dialog, hands the model's session or its picture to a
// writer, and shows a box when the writer fails. The two file commands start in a shared folder
// kept in the settings, which moves after a successful write. Printing and PDF share the last
// answer to the check box, which lives as long as this object.
QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}
} // namespace

namespace {

const QString kExportFolderKey = QStringLiteral("Export/Ordner");
QString PngFilter() {
    return QCoreApplication::translate("TFormKS", "PNG-Bild (*.png)");
}
QString SvgFilter() {
    return QCoreApplication::translate("TFormKS", "SVG-Grafik (*.svg)");
}
QString AsTaskText() {
    return QCoreApplication::translate("TFormKS", "als &Aufgabe (ohne Terme)");
}

} // namespace

// The two functions are stored and called at the moment of saving, so the picture gets the size
// and look it has then. `pictureSize` is called without a check and must be set; `pictureStyle`
// may be empty. The model is held by reference and must outlive the menu that owns the feature.
TExportFeature::TExportFeature(const TSessionModel& model, QMenu* fileMenu,
                               std::function<QSize()> pictureSize,
                               std::function<TRenderStyle()> pictureStyle)
    : QObject(fileMenu), model_(model), pictureSize_(std::move(pictureSize)),
      pictureStyle_(std::move(pictureStyle)) {
    fileMenu->addSeparator();
    bildSpeichern_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "&Bild speichern…"));
    arbeitsblattDrucken_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "Arbeitsblatt &drucken…"));
    arbeitsblattDrucken_->setShortcuts(StandardKeys(QKeySequence::Print));
    // The usual key works from every window of the program.
    arbeitsblattDrucken_->setShortcutContext(Qt::ApplicationShortcut);
    arbeitsblattPdf_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "Arbeitsblatt als &PDF…"));
    // The captions go through the translation and can differ by language; the object names stay
    // fixed, so code can find the items by them.
    bildSpeichern_->setObjectName(QStringLiteral("BildSpeichern"));
    arbeitsblattDrucken_->setObjectName(QStringLiteral("ArbeitsblattDrucken"));
    arbeitsblattPdf_->setObjectName(QStringLiteral("ArbeitsblattPdf"));
    connect(bildSpeichern_, &QAction::triggered, this,
            [this] { Guarded([&] { BildSpeichernClick(); }); });
    connect(arbeitsblattDrucken_, &QAction::triggered, this,
            [this] { Guarded([&] { ArbeitsblattDruckenClick(); }); });
    connect(arbeitsblattPdf_, &QAction::triggered, this,
            [this] { Guarded([&] { ArbeitsblattPdfClick(); }); });
}

// Read from the settings at each call; until a first file has been saved the home directory stands
// in.
QString TExportFeature::ExportFolder() {
    return Settings().value(kExportFolderKey, QDir::homePath()).toString();
}

// Takes the path of the written file, not of a folder: absolutePath() drops the file name, so
// "/home/a/bild.png" stores "/home/a".
void TExportFeature::SetExportFolder(const QString& path) {
    Settings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
}

void TExportFeature::BildSpeichernClick() {
    // Goes in as the filter selected at first and comes back as the one chosen; below it decides
    // the ending of a name typed without one.
    QString filter = PngFilter();
    QString path =
        FileDialog(true, QCoreApplication::translate("TFormKS", "Bild speichern"), ExportFolder(),
                   PngFilter() + QStringLiteral(";;") + SvgFilter(), &filter);
    // No file was chosen: nothing is written and the remembered folder stays.
    if (path.isEmpty()) return;
    // A name typed without an ending takes the chosen kind's.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == SvgFilter() ? QStringLiteral(".svg") : QStringLiteral(".png");
    // Taken from the finished name, so a typed ending wins over the filter: "a.svg" under the PNG
    // filter becomes an SVG. An empty optional equals neither kind below and ends in the message
    // about the ending.
    const std::optional<TExportKind> kind = ExportKindOf(path);
    QString error;
    bool written = false;
    // What is seen: the picture in the look of the screen.
    const TRenderStyle style = pictureStyle_ ? pictureStyle_() : TRenderStyle{};
    if (kind == TExportKind::Png)
        written = WritePicturePng(path, model_.Session().Picture, pictureSize_(), &error, style);
    else if (kind == TExportKind::Svg)
        written = WritePictureSvg(path, model_.Session().Picture, pictureSize_(), &error, style);
    else
        error = QCoreApplication::translate(
                    "TFormKS", "Das Bild \"%1\" hat keine bekannte Endung: möglich sind .png "
                               "und .svg.")
                    .arg(QDir::toNativeSeparators(path));
    // An unknown ending never sets `written`, so it shares this box with a failed write; `error`
    // holds the text of whichever happened.
    if (!written) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    // Reached after a successful write alone, so a folder that could not be written to is not
    // offered next time.
    SetExportFolder(path);
}

void TExportFeature::ArbeitsblattDruckenClick() {
    // The printer (and with it the print system) only comes when a worksheet is printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("TFormKS", "Kurvilo – Arbeitsblatt"));
    // The dialog works on a copy, so cancelling leaves the remembered answer as it was.
    bool asTask = worksheetAsTask_;
    // The tab of our own is named for what it sets: Qt's tab "Optionen" stands beside it.
    if (!PrintDialog(printer, QCoreApplication::translate("TFormKS", "Arbeitsblatt drucken"),
                     QCoreApplication::translate("TFormKS", "Arbeitsblatt"), AsTaskText(),
                     &asTask))
        return;
    // Kept before the output starts: the answer holds even if the printing then fails, and
    // "Arbeitsblatt als PDF…" starts with it too.
    worksheetAsTask_ = asTask;
    // Printed into a file, the page goes through the checked writer as "Arbeitsblatt als PDF…"
    // writes it: the printer would write the file directly and take a full disk for success.
    if (!printer.outputFileName().isEmpty()) {
        // The name is non-empty when the user chose printing into a file. This way leaves the
        // export folder alone, unlike the two file commands.
        QString error;
        if (!WriteWorksheetPdf(printer.outputFileName(), model_.Session(), asTask, &error))
            MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (WriteWorksheet(printer, model_.Session(), asTask)) return;
    // The printer gives no reason; its name tells which one.
    const QString name = printer.printerName();
    // The name brings its own leading blank and quotes, so the sentence reads well either way:
    // "der Drucker "Laser" nimmt es nicht an" with a name, "der Drucker nimmt es nicht an"
    // without.
    MessageDlg(QCoreApplication::translate(
                   "TFormKS", "Das Arbeitsblatt kann nicht gedruckt werden: der Drucker%1 "
                              "nimmt es nicht an.")
                   .arg(name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name)),
               TMsgDlgType::mtError, mbOK);
}

void TExportFeature::ArbeitsblattPdfClick() {
    // Again a copy, written back once the dialog was confirmed. Cancelling the file dialog further
    // down no longer undoes the answer.
    bool asTask = worksheetAsTask_;
    if (!CheckBoxDialog(
            QCoreApplication::translate("TFormKS", "Arbeitsblatt als PDF"),
            QCoreApplication::translate("TFormKS", "Das Arbeitsblatt als PDF-Datei speichern."),
            AsTaskText(), QCoreApplication::translate("TFormKS", "&Weiter"), &asTask))
        return;
    worksheetAsTask_ = asTask;
    // The proposed name follows the answer just given and is joined to the remembered folder, for
    // example "/home/a/Aufgabe.pdf".
    const QString name = asTask ? QCoreApplication::translate("TFormKS", "Aufgabe.pdf")
                                : QCoreApplication::translate("TFormKS", "Arbeitsblatt.pdf");
    QString path = FileDialog(true, QCoreApplication::translate("TFormKS", "Arbeitsblatt als PDF"),
                              QDir(ExportFolder()).filePath(name),
                              QCoreApplication::translate("TFormKS", "PDF-Dokument (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    QString error;
    if (!WriteWorksheetPdf(path, model_.Session(), asTask, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return;
    }
    SetExportFolder(path);
}

