// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a session's picture and worksheet to files: PNG (the bitmap at any size), SVG (the
// picture as vectors) and PDF (the worksheet). Every file is written through a temporary
// file that replaces the target only when everything was written, so a failure leaves no
// file behind (and an old one whole). Errors come back as the German text of the box.

#include "model/PictureRenderer.h"
#include "model/Practice.h"
#include "model/Session.h"

#include <QSize>
#include <QString>
#include <optional>

enum class TExportKind { Png, Svg, Pdf };

// The kind of file an output name asks for, by its ending (.png, .svg, .pdf in any case).
std::optional<TExportKind> ExportKindOf(const QString& path);
// The message for an output name of no known kind.
QString UnknownExportKindMessage(const QString& path);

// The longest side of an exported picture.
inline constexpr int kMaxExportSide = 8192;

// "BREITExHÖHE" (for example "800x600"), each side 1..kMaxExportSide; none for anything else.
std::optional<QSize> ParseExportSize(const QString& text);

// The picture in the ordinary look: the PNG pixel for pixel the bitmap; in another look (the
// projector's) the PNG is the picture as the screen shows it at a ratio of 1.
bool WritePicturePng(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error, const TRenderStyle& style = {});
bool WritePictureSvg(const QString& path, const TDisplayList& picture, QSize size,
                     QString* error, const TRenderStyle& style = {});
bool WriteWorksheetPdf(const QString& path, const TSession& session, bool asTask,
                       QString* error);
// The practice round `id` as its two-page worksheet (tasks, then solutions) in the PDF file
// `path`: "Runde als Arbeitsblatt…" and "kurvilo --runde N --pdf DATEI".
bool WriteRoundWorksheetPdf(const QString& path, const TRoundId& id, QString* error);

// The file `path` of the kind its ending names: the picture at `size` or the worksheet. An
// unknown ending is refused with its message.
bool ExportSession(const QString& path, const TSession& session, QSize size, QString* error);
