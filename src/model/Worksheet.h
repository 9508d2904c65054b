// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet: one A4 page with the title "Kurvilo – Arbeitsblatt" and the date, the
// picture as vectors, the rule of the selected change and the log lines in the colours of
// their graphs. As a task ("als Aufgabe (ohne Terme)") the page gives nothing of the answer
// away: no term, no amount, no rule of g; the graphs carry their letters, clear of each other
// and of the graphs, and the change and each log line have an empty line to fill in. Drawn
// onto any paged device: a QPdfWriter for "Arbeitsblatt als PDF…", a QPrinter for
// "Arbeitsblatt drucken…".

#include "model/Practice.h"
#include "model/Session.h"

#include <QDate>
#include <QPolygon>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;

// The rule of the session's change: its name with g as the main window shows it abstractly
// ("Verschieben nach rechts: g(x) = f(x-2)"), then the rule in words ("Aus jedem Punkt
// P(x | y) von f wird P'(x + 2 | y).").
QStringList WorksheetRule(const TSession& session);

// The way of the changes under the log: f₀, each step's line and the way's formula with its
// words; nothing without a step, and nothing as a task (the way is the answer).
QStringList WorksheetWay(const TSession& session, bool asTask);

// The colour a log entry is drawn in on the worksheet: the colour of the picture's last graph
// of the entry's term; black when the picture has none.
TColor LogEntryColor(const TDisplayList& picture, const QString& entry);

// The picture the worksheet shows: as a task the texts keep only their labels ("a)") and
// each log entry whose graph is on the picture without its label gets the label beside the
// graph, where it overlaps no other text and no graph (where the picture has such a place).
TDisplayList WorksheetPicture(const TSession& session, bool asTask);

// Where the texts of `list` stand in its picture at the design size (kPictureDesignSize), in
// its pixels, and the graphs' lines there: the geometry the letters are placed by.
std::vector<QRectF> WorksheetTextRects(const TDisplayList& list);
std::vector<QPolygon> WorksheetGraphLines(const TDisplayList& list);

// Lays out the page on `device` (A4, portrait). False when the device cannot be painted on.
bool WriteWorksheet(QPagedPaintDevice& device, const TSession& session, bool asTask,
                    const QDate& date = QDate::currentDate());

// The practice round `id` as a worksheet of two A4 pages, the round's title ("Runde 4711
// (Einfache Änderung)") in the header of both: page 1 the ten tasks (the number, a picture of
// f in blue, g in red and h in grey for a change with two functions, "Welche Änderung?" and a
// line to write g on), page 2 the solutions (the change with its amount or h, g abstractly
// and as a term) for the teacher. The tasks are those of RoundCommandLines: the built-in
// functions on the default frame. False when the device cannot be painted on.
bool WriteRoundWorksheet(QPagedPaintDevice& device, const TRoundId& id);
