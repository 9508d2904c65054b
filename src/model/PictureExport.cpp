// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureExport.h"

#include "model/PictureRenderer.h"
#include "model/ScreenPicture.h"
#include "model/Worksheet.h"
#include "toolkit/Files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <functional>

namespace {

// For messages only; the writer gets the path as the caller passed it.
QString NativeName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString WriteError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("PictureExport",
                                       "Die Datei \"%1\" kann nicht geschrieben werden: %2")
        .arg(NativeName(path), reason);
}

// Callers may pass null when they don't want the text. It is called on failure only, so after a
// success the string still holds what it held before.
void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

// The file's bytes, drawn in memory first, through the one checked writer; a drawing that
// failed writes nothing.
bool Write(const QString& path, const QByteArray& bytes, bool drawn, QString* error) {
    // Both failures end in the same message and differ only in the reason: a fixed text when the
    // drawing failed, otherwise the one WriteFileSafely filled in. After a failed drawing the
    // writer isn't called, so a file already at the path keeps its content.
    QString reason;
    if (!drawn)
        reason = QCoreApplication::translate("PictureExport", "Das Schreiben ist fehlgeschlagen.");
    else if (WriteFileSafely(path, bytes, &reason))
        return true;
    SetError(error, WriteError(path, reason));
    return false;
}

} // namespace

std::optional<TExportKind> ExportKindOf(const QString& path) {
    // Only the part behind the last dot counts, in any case: "kurve.v2.PNG" gives "png". A name
    // without a dot has an empty suffix and ends at nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return TExportKind::Png;
    if (suffix == QLatin1String("svg")) return TExportKind::Svg;
    if (suffix == QLatin1String("pdf")) return TExportKind::Pdf;
    return std::nullopt;
}

QString UnknownExportKindMessage(const QString& path) {
    return QCoreApplication::translate(
               "PictureExport", "Die Ausgabe \"%1\" hat keine bekannte Endung: möglich sind .png, "
                                ".svg und .pdf.")
        .arg(NativeName(path));
}

std::optional<QSize> ParseExportSize(const QString& text) {
    // Five digits at most keep toInt within range (99999 at the largest); the real limit is
    // checked below. Being static, the pattern is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX×]([0-9]{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    // "0x600" passes the pattern and is refused here; "800x600" gives QSize(800, 600).
    if (w < 1 || h < 1 || w > kMaxExportSide || h > kMaxExportSide) return std::nullopt;
    return QSize(w, h);
}

bool WritePicturePng(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error, const TRenderStyle& style) {
    // The plain style and the others take different renderers, so a change to the look of exported
    // pictures may have to be made in both.
    QImage image = style == TRenderStyle{} ? RenderPictureImage(picture, size)
                                           : RenderScreenPicture(picture, size, 1, style);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The chain stops at the first failure: an image that couldn't be made is never saved, and
    // Write then reports the failed drawing.
    const bool drawn = !image.isNull() && buffer.open(QIODevice::WriteOnly) &&
                       image.save(&buffer, "PNG");
    return Write(path, bytes, drawn, error);
}

bool WritePictureSvg(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error, const TRenderStyle& style) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    bool drawn = buffer.open(QIODevice::WriteOnly);
    {
        // Generator and painter live in a block of their own, so both are gone before the bytes
        // are read. The painter is declared after the generator and therefore goes first, as a
        // painter must not outlive its device.
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // With a view box equal to the size, one unit of the drawing is one picture pixel and
        // PaintPicture's coordinates go in unscaled.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Kurvilo"));
        // A picture pixel is a screen pixel.
        svg.setResolution(96);
        QPainter painter;
        drawn = drawn && painter.begin(&svg);
        if (drawn) {
            PaintPicture(painter, picture, size, style);
            // The generator puts the document together when painting ends, so end() has to come
            // before Write, and its result decides whether there is anything to write.
            drawn = painter.end();
        }
    }
    return Write(path, bytes, drawn, error);
}

namespace {

// A PDF drawn by `draw` in memory, titled `title`, through the checked writer.
bool WritePdf(const QString& path, const QString& title,
              const std::function<bool(QPdfWriter&)>& draw, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    bool drawn = buffer.open(QIODevice::WriteOnly);
    if (drawn) {
        // The writer finishes the file when it goes.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Kurvilo"));
        // Set before draw runs, because the painter's units on the page follow from it: 600 to the
        // inch.
        pdf.setResolution(600);
        // When draw returns false, whatever already stands in the buffer is discarded by Write.
        drawn = draw(pdf);
    }
    return Write(path, bytes, drawn, error);
}

} // namespace

bool WriteWorksheetPdf(const QString& path, const TSession& session, bool asTask,
                       QString* error) {
    // The lambda may capture by reference because WritePdf calls it before returning and doesn't
    // keep it.
    return WritePdf(
        path, QCoreApplication::translate("PictureExport", "Kurvilo – Arbeitsblatt"),
        [&](QPdfWriter& pdf) { return WriteWorksheet(pdf, session, asTask); }, error);
}

// Title and sheet come from the same id, so the document's title fits the round drawn in it.
bool WriteRoundWorksheetPdf(const QString& path, const TRoundId& id, QString* error) {
    return WritePdf(
        path, RoundTitle(id), [&](QPdfWriter& pdf) { return WriteRoundWorksheet(pdf, id); },
        error);
}

// The ending of the path alone picks the format. `size` matters for PNG and SVG only, and a PDF
// holds the whole session as a worksheet, with asTask off, not just the picture.
bool ExportSession(const QString& path, const TSession& session, QSize size, QString* error) {
    const std::optional<TExportKind> kind = ExportKindOf(path);
    // An unknown ending is refused before anything is drawn or written.
    if (!kind) {
        SetError(error, UnknownExportKindMessage(path));
        return false;
    }
    switch (*kind) {
    case TExportKind::Png:
        return WritePicturePng(path, session.Picture, size, error);
    case TExportKind::Svg:
        return WritePictureSvg(path, session.Picture, size, error);
    case TExportKind::Pdf:
        return WriteWorksheetPdf(path, session, false, error);
    }
    // Each kind returns above; this line only gives the function a result on the path behind the
    // switch.
    return false;
}
