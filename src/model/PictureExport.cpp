/*
 * Writes a session as PNG, SVG or PDF, the kind chosen by ExportSession from the ending of the
 * path. The writers share one course: Open starts a QSaveFile, the content goes into it, and
 * Commit either replaces the target or discards what was written. Painting must have ended before
 * Commit runs, since the device is closed there. Failures come back as false, with a text in
 * `error` if the caller passed one.
 */
#include "model/PictureExport.h"

#include "model/PictureRenderer.h"
#include "model/Worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

QString NativeName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString WriteError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("PictureExport",
                                       "Die Datei \"%1\" kann nicht geschrieben werden: %2")
        .arg(NativeName(path), reason);
}

void SetError(QString* error, const QString& text) {
    // Callers may pass null when they do not want the text.
    if (error) *error = text;
}

// Opens the temporary file beside `path`.
bool Open(QSaveFile& file, QString* error) {
    // QSaveFile writes to a temporary file, so an existing target keeps its content until
    // commit().
    if (file.open(QIODevice::WriteOnly)) return true;
    SetError(error, WriteError(file.fileName(), file.errorString()));
    return false;
}

// Replaces the target by what was written; `written` false throws it away.
bool Commit(QSaveFile& file, bool written, QString* error) {
    if (!written) {
        // The reason is read before cancelWriting(), which sets an error of its own. The general
        // text serves failures the file knows nothing of, such as an image that could not be
        // created.
        const QString reason =
            file.error() != QFileDevice::NoError
                ? file.errorString()
                : QCoreApplication::translate("PictureExport", "Das Schreiben ist fehlgeschlagen.");
        file.cancelWriting();
        file.commit(); // only discards the temporary file
        SetError(error, WriteError(file.fileName(), reason));
        return false;
    }
    if (file.commit()) return true;
    SetError(error, WriteError(file.fileName(), file.errorString()));
    return false;
}

} // namespace

std::optional<TExportKind> ExportKindOf(const QString& path) {
    // The part after the last dot decides: "bild.svg.png" is a PNG. A name without a dot has an
    // empty suffix and so no kind.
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
    // At most five digits a side keeps toInt() within the range of int. "99999x10" still matches
    // here and is turned down by the limit below.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX×]([0-9]{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    if (w < 1 || h < 1 || w > kMaxExportSide || h > kMaxExportSide) return std::nullopt;
    return QSize(w, h);
}

bool WritePicturePng(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error) {
    const QImage image = RenderPictureImage(picture, size);
    QSaveFile file(path);
    if (!Open(file, error)) return false;
    // A null image skips the save and reaches Commit as not written, so the target stays as it
    // was.
    return Commit(file, !image.isNull() && image.save(&file, "PNG"), error);
}

bool WritePictureSvg(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error) {
    QSaveFile file(path);
    if (!Open(file, error)) return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    // With the view box equal to the size, one drawing unit is one picture pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Kurvilo"));
    // A picture pixel is a screen pixel.
    svg.setResolution(96);
    QPainter painter;
    bool written = painter.begin(&svg);
    if (written) {
        PaintPicture(painter, picture, size);
        // end() completes the SVG document on the device, so it has to come before Commit, and its
        // result counts as part of the writing.
        written = painter.end();
    }
    return Commit(file, written && file.error() == QFileDevice::NoError, error);
}

bool WriteWorksheetPdf(const QString& path, const TSession& session, bool asTask,
                       QString* error) {
    QSaveFile file(path);
    if (!Open(file, error)) return false;
    bool written = false;
    {
        // The writer lives in a block of its own: it uses `file` and must be gone before Commit
        // closes it.
        QPdfWriter pdf(&file);
        pdf.setTitle(QCoreApplication::translate("PictureExport", "Kurvilo – Arbeitsblatt"));
        pdf.setCreator(QStringLiteral("Kurvilo"));
        pdf.setResolution(600);
        written = WriteWorksheet(pdf, session, asTask);
    }
    // The file's own error is checked as well, since a full disk may show up there and not in the
    // painting's result.
    return Commit(file, written && file.error() == QFileDevice::NoError, error);
}

bool ExportSession(const QString& path, const TSession& session, QSize size, QString* error) {
    const std::optional<TExportKind> kind = ExportKindOf(path);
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
        // `asTask` is false on this path; a caller who wants the other form calls
        // WriteWorksheetPdf directly.
        return WriteWorksheetPdf(path, session, false, error);
    }
    return false;
}
