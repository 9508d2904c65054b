#pragma once
// The worksheet: one A4 page with the title "Kurvilo – Arbeitsblatt" and the date, the
// picture as vectors, the rule of the selected change and the log lines in the colours of
// their graphs. As a task ("als Aufgabe (ohne Terme)") the page shows no term: the graphs
// carry their letters and each log line an empty line to fill in. Drawn onto any paged
// device: a QPdfWriter for "Arbeitsblatt als PDF…", a QPrinter for "Arbeitsblatt drucken…".

#include "model/Session.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The rule of the session's change: its name with g as the main window shows it abstractly
// ("Verschieben nach rechts: g(x) = f(x-2)"), then the rule in words ("Aus jedem Punkt
// P(x | y) von f wird P'(x + 2 | y).").
QStringList WorksheetRule(const TSession& session);

// The colour a log entry is drawn in on the worksheet: the colour of the picture's last graph
// of the entry's term; black when the picture has none.
TColor LogEntryColor(const TDisplayList& picture, const QString& entry);

// The picture the worksheet shows: as a task the texts keep only their labels ("a)") and
// each log entry whose graph is on the picture without its label gets the label beside the
// graph.
TDisplayList WorksheetPicture(const TSession& session, bool asTask);

// Lays out the page on `device` (A4, portrait). False when the device cannot be painted on.
bool WriteWorksheet(QPagedPaintDevice& device, const TSession& session, bool asTask,
                    const QDate& date = QDate::currentDate());
