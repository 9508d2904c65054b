// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Worksheet.h"
#include "model/TermReading.h"

#include "engine/TTBaum.h"
#include "model/Catalogue.h"
#include "model/ChangePreview.h"
#include "model/LogEntry.h"
#include "model/PictureRenderer.h"
#include "toolkit/Ansi.h"
#include "toolkit/Locale.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace {

// Prints worksheets on a paged device: WriteWorksheet puts one session on a page,
// WriteRoundWorksheet a practice round on a page of tasks and a page of solutions. Log entries are
// tied to graphs by their trimmed terms, which decides the colour of a log line and the graph a
// label belongs to. WorksheetPicture looks for label places in pixels of the design size and
// stores them in world coordinates, so the finished picture can be painted at another scale. Both
// writers set the page layout before they start painting, then work down the page in device units.
QString TermOf(const QString& entry) {
    return LogEntryTerm(entry).trimmed();
}

// Searching from the back lets the graph added last win when a term was drawn twice. The pointer
// leads into picture.Graphs, so it holds only while that list is not changed.
const TPictureGraph* LastGraphOf(const TDisplayList& picture, const QString& term) {
    for (auto it = picture.Graphs.rbegin(); it != picture.Graphs.rend(); ++it)
        if (it->Term.trimmed() == term) return &*it;
    return nullptr;
}

// Where a label of the graph of `term` stands: the last sample that lies well inside the
// frame (not at its right or top edge, where the label would leave the picture).
std::optional<std::pair<float, float>> LabelPoint(const TRanges& r, const QString& term) {
    TTBaum tree;
    // A term that cannot be read has no label point, and the caller then tries nothing further.
    if (!ReadTerm(tree, term).Ok()) return std::nullopt;
    const double w = static_cast<double>(r.XEnd) - r.XAnf;
    const double h = static_cast<double>(r.YEnd) - r.YAnf;
    std::optional<std::pair<float, float>> point;
    WalkGraphSamples(r.XAnf, r.XEnd, [&](float x, bool) {
        // IsOk tells about the evaluation just made, so it is asked after Evaluate and before y is
        // used.
        const double y = tree.Evaluate(x);
        if (!tree.IsOk()) return TSampleResult::Invalid;
        // Each fitting sample overwrites the one before, so the last one remains. With x and y
        // both from -5 to 5, a sample counts up to x = 4 and for y from -4.5 to 4.
        if (x <= r.XAnf + 0.9 * w && y >= r.YAnf + 0.05 * h && y <= r.YEnd - 0.1 * h)
            point = std::pair{x, ToFloat(y)};
        return TSampleResult::Valid;
    });
    return point;
}

// The design picture's frame for the list's ranges.
TFrame DesignFrame(const TDisplayList& list) {
    // The pixels of this frame are the common measure for text rectangles, graph lines and label
    // places; mixing in another picture size would make the overlap tests meaningless.
    TFrame frame;
    frame.SetRanges(list.Ranges);
    frame.UpdateScale(kPictureDesignSize.width(), kPictureDesignSize.height());
    return frame;
}

std::vector<QPolygon> GraphLines(const TPictureGraph& graph, const TFrame& frame) {
    // The surface and the renderer work on one copy, so the caller's frame stays as it is. Drawing
    // goes through the picture's own renderer, which makes the lines tested those that it draws.
    TFrame f = frame;
    TPolylineSurface surface(f);
    TPictureRenderer(surface, f).DrawGraph(graph);
    return surface.Pieces();
}

QSizeF TextSize(const QString& text) {
    // The height is that of the font, not of the letters used, so a flat letter reserves as much
    // room as a tall one.
    const QFontMetricsF fm(PictureFont());
    return {fm.horizontalAdvance(text), fm.height()};
}

QRectF TextRect(const TPictureText& t, const TFrame& frame) {
    // The renderer puts a text's top-left corner on the pixel nearest to its point.
    const double x = static_cast<double>(t.X) * frame.ScaleX + frame.OffsetX;
    // World y grows upwards and pixel y downwards, hence the subtraction: with OffsetY 100 and
    // ScaleY 20, y = 2 lands on pixel 60.
    const double y = frame.OffsetY - static_cast<double>(t.Y) * frame.ScaleY;
    return {QPointF(std::round(x), std::round(y)), TextSize(t.Text)};
}

bool Crosses(const QPolygon& line, const QRectF& rect) {
    // The edges are needed besides the points: a segment from (0,5) to (20,5) cuts a rectangle
    // from (5,0) to (15,10) although neither of its ends lies inside.
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (int i = 0; i < line.size(); ++i) {
        if (rect.contains(line[i])) return true;
        // The first point has no segment leading to it; a line of a single point is tested by that
        // point alone.
        if (i == 0) continue;
        const QLineF segment(line[i - 1], line[i]);
        for (const QLineF& edge : edges)
            if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    }
    return false;
}

// A place for `label` beside the graph `lines` belong to: near one of its points, from its
// right end back, clear of `taken` and of every line in `all` by a small gap, inside the
// picture. None when the picture has no such place.
std::optional<QPointF> FreePlace(const QString& label, const std::vector<QPolygon>& lines,
                                 const std::vector<QPolygon>& all,
                                 const std::vector<QRectF>& taken) {
    // kGap is the distance from the graph's point and from the picture's border, kClear the margin
    // kept around the label against lines and other texts.
    constexpr qreal kGap = 3, kClear = 1.5;
    const QSizeF size = TextSize(label);
    const QRectF inside =
        QRectF(QPointF(0, 0), QSizeF(kPictureDesignSize)).adjusted(kGap, kGap, -kGap, -kGap);
    // Pieces and their points are both walked backwards, so the search starts at the end of the
    // last piece and the first place that passes is taken.
    for (auto piece = lines.rbegin(); piece != lines.rend(); ++piece)
        for (int i = piece->size() - 1; i >= 0; --i) {
            const QPointF at = (*piece)[i];
            // Tried in this order: above right, above left, below right, below left. For a point
            // at (100,80) and a label of 20 by 12 pixels the top-left corners are (103,65),
            // (77,65), (103,83) and (77,83).
            const QPointF corners[] = {at + QPointF(kGap, -kGap - size.height()),
                                       at + QPointF(-kGap - size.width(), -kGap - size.height()),
                                       at + QPointF(kGap, kGap),
                                       at + QPointF(-kGap - size.width(), kGap)};
            for (const QPointF& corner : corners) {
                const QRectF rect(corner, size);
                if (!inside.contains(rect)) continue;
                // The widened rectangle is used for the tests only; the corner returned is that of
                // the label itself.
                const QRectF clear = rect.adjusted(-kClear, -kClear, kClear, kClear);
                if (std::any_of(taken.begin(), taken.end(),
                                [&](const QRectF& t) { return t.intersects(clear); }))
                    continue;
                // The lines include those of the label's own graph, so a label never sits on the
                // curve it names.
                if (std::any_of(all.begin(), all.end(),
                                [&](const QPolygon& l) { return Crosses(l, clear); }))
                    continue;
                return corner;
            }
        }
    return std::nullopt;
}

// A font of the page in points.
QFont PageFont(qreal points, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The date in the language of the user interface: "22. Dezember 2026", "22 December 2026".
QString WorksheetDateText(const QDate& date) {
    return LongDateText(date);
}

} // namespace

QStringList WorksheetRule(const TSession& session) {
    const TRebuildResult r =
        RebuildNewFunctionTexts(session.Change, session.Amount, session.F, session.H);
    // The first line names the change and shows it in abstract form, the second says it as a
    // sentence. WriteWorksheet prints each on one line of its own.
    return {ChangeItemCaption(session.Change) + QStringLiteral(": ") + r.AbstractCaption,
            RuleSentence(session.Change, session.Amount, session.H)};
}

TColor LogEntryColor(const TDisplayList& picture, const QString& entry) {
    const TPictureGraph* g = LastGraphOf(picture, TermOf(entry));
    // An entry whose graph is no longer in the picture is printed in black.
    return g ? g->Color : clBlack;
}

std::vector<QRectF> WorksheetTextRects(const TDisplayList& list) {
    const TFrame frame = DesignFrame(list);
    std::vector<QRectF> rects;
    // The rectangles keep the order of list.Texts and are in design pixels.
    for (const TPictureText& t : list.Texts)
        rects.push_back(TextRect(t, frame));
    return rects;
}

std::vector<QPolygon> WorksheetGraphLines(const TDisplayList& list) {
    const TFrame frame = DesignFrame(list);
    std::vector<QPolygon> lines;
    // A graph can yield several pieces or none, so the positions in the result do not correspond
    // to those in list.Graphs.
    for (const TPictureGraph& g : list.Graphs)
        for (QPolygon& piece : GraphLines(g, frame))
            lines.push_back(std::move(piece));
    return lines;
}

TDisplayList WorksheetPicture(const TSession& session, bool asTask) {
    // A copy is changed, so the session's own picture keeps its full texts.
    TDisplayList list = session.Picture;
    if (!asTask) return list;
    for (TPictureText& t : list.Texts) {
        const QString label = LogEntryLabel(t.Text);
        // On a task sheet a text that carries a whole log entry would give away the term, so only
        // its label stays. Texts without a label are left as they are.
        if (!label.isEmpty()) t.Text = label;
    }
    const TFrame frame = DesignFrame(list);
    const std::vector<QPolygon> all = WorksheetGraphLines(list);
    // Measured after the texts were cut to their labels; before that, the rectangles would be too
    // wide and block free places.
    std::vector<QRectF> taken = WorksheetTextRects(list);
    // The letters the graphs carry at the edge are drawn too: the others keep clear of them.
    TDisplayList avoid;
    // Holds the ranges and all texts, edge letters included, but no graphs. EdgeLabel gets it in
    // place of list, because the edge letters must be avoided yet not be added to the picture as
    // texts.
    avoid.Ranges = list.Ranges;
    avoid.Texts = list.Texts;
    for (const TPictureText& t : EdgeLetters(list, frame, kPictureDesignSize, PictureFont())) {
        taken.push_back(TextRect(t, frame));
        avoid.Texts.push_back(t);
    }
    for (const QString& entry : session.Log) {
        const QString label = LogEntryLabel(entry);
        // The pointer into list.Graphs stays valid through the loop, as only list.Texts grows.
        const TPictureGraph* graph = LastGraphOf(list, TermOf(entry));
        if (label.isEmpty() || !graph) continue;
        // Labels added earlier in this loop count as well, so two log entries with the same label
        // give one text.
        const bool labelled =
            std::any_of(list.Texts.begin(), list.Texts.end(),
                        [&](const TPictureText& t) { return t.Text == label; }) ||
            std::any_of(list.Graphs.begin(), list.Graphs.end(),
                        [&](const TPictureGraph& g) { return g.Letter == label; });
        if (labelled) continue;
        TPictureText text{label, 0, 0};
        // Three places are tried in turn: one clear of lines and texts, one where the graph leaves
        // the picture, and last a sample point well inside the frame, which may lie on the curve.
        // If all fail, the entry gets no label.
        if (const auto at = FreePlace(label, GraphLines(*graph, frame), all, taken)) {
            // FreePlace answers in pixels, while a picture text is stored in world coordinates;
            // TextRect makes the opposite conversion.
            text.X = frame.PixelToWorldX(static_cast<int>(std::lround(at->x())));
            text.Y = frame.PixelToWorldY(static_cast<int>(std::lround(at->y())));
        } else if (const auto edge =
                       EdgeLabel(*graph, label, avoid, frame, kPictureDesignSize, PictureFont())) {
            // No place clear of the lines: where the graph leaves the picture, clear of the
            // other letters.
            text = *edge;
        } else if (const auto p = LabelPoint(list.Ranges, TermOf(entry))) {
            text.X = p->first;
            text.Y = p->second;
        } else {
            continue;
        }
        // The three lists must grow together: list is what gets painted, avoid and taken keep the
        // next labels off this one.
        list.Texts.push_back(text);
        avoid.Texts.push_back(text);
        taken.push_back(TextRect(text, frame));
    }
    return list;
}

bool WriteWorksheet(QPagedPaintDevice& device, const TSession& session, bool asTask,
                    const QDate& date) {
    // The layout comes before begin, because the width and height read below depend on it. With
    // these margins A4 leaves 174 by 267 mm.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&device)) return false;
    // Device units per millimetre; the painter's origin is the top-left of the margins.
    const qreal mm = device.logicalDpiX() / 25.4;
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
    qreal y = 0;

    // Title and date.
    const QFont title = PageFont(18, true);
    // Metrics are taken for the device; without it they would be for the screen's resolution and
    // every position derived from them would be off.
    const QFontMetricsF titleMetrics(title, &device);
    p.setFont(title);
    p.setPen(Qt::black);
    // drawText at a point sets the baseline there, so the ascent is added to y, which marks the
    // top of the line.
    p.drawText(QPointF(0, y + titleMetrics.ascent()),
               QCoreApplication::translate("Worksheet", "Kurvilo – Arbeitsblatt"));
    const QFont body = PageFont(11);
    const QFontMetricsF bodyMetrics(body, &device);
    const QString dateText = WorksheetDateText(date);
    p.setFont(body);
    // The title's ascent is used for the date too, so that the small and the large text share one
    // baseline.
    p.drawText(
        QPointF(pageWidth - bodyMetrics.horizontalAdvance(dateText), y + titleMetrics.ascent()),
        dateText);
    y += titleMetrics.height() + 2 * mm;
    p.drawLine(QPointF(0, y), QPointF(pageWidth, y));
    y += 6 * mm;

    // The picture as vectors, in its design proportions.
    const QSize design = kPictureDesignSize;
    const qreal pictureWidth = std::min<qreal>(120 * mm, pageWidth);
    // One factor for both directions keeps the proportions; the height follows from it when y
    // moves on.
    const qreal scale = pictureWidth / design.width();
    // The translation and scale apply to the picture only. Without the restore, all later text
    // would be shifted and scaled as well.
    p.save();
    p.translate((pageWidth - pictureWidth) / 2, y);
    p.scale(scale, scale);
    PaintPicture(p, WorksheetPicture(session, asTask), design);
    p.restore();
    y += design.height() * scale + 8 * mm;

    // The rule of the change; as a task a line to write it on.
    p.setFont(PageFont(11, true));
    p.drawText(QPointF(0, y + bodyMetrics.ascent()),
               QCoreApplication::translate("Worksheet", "Änderung"));
    y += bodyMetrics.height() * 1.3;
    p.setFont(body);
    if (asTask) {
        y += bodyMetrics.height() * 1.2;
        p.setPen(QPen(Qt::black, 0.25 * mm));
        p.drawLine(QPointF(0, y), QPointF(pageWidth, y));
        p.setPen(Qt::black);
        y += bodyMetrics.height() * 0.8;
    } else {
        // Each line is cut with an ellipsis at the page width instead of wrapping, so y can
        // advance by a fixed amount.
        for (const QString& line : WorksheetRule(session)) {
            p.drawText(QPointF(0, y + bodyMetrics.ascent()),
                       bodyMetrics.elidedText(line, Qt::ElideRight, pageWidth));
            y += bodyMetrics.height() * 1.35;
        }
    }
    y += bodyMetrics.height() * 0.65;

    // The log lines in their graphs' colours; as a task the letter with a line to fill in.
    if (!session.Log.isEmpty()) {
        p.setFont(PageFont(11, true));
        p.setPen(Qt::black);
        p.drawText(QPointF(0, y + bodyMetrics.ascent()),
                   QCoreApplication::translate("Worksheet", "Protokoll"));
        y += bodyMetrics.height() * 1.3;
    }
    // A task needs taller lines, as the terms are written in by hand.
    const qreal lineHeight = bodyMetrics.height() * (asTask ? 1.9 : 1.35);
    // Rounded down to whole lines. With room for 8 lines and 11 entries, 7 are shown and the
    // eighth line counts the other 4; with exactly 8 entries all are shown. Without any room, none
    // is shown but the count is still written.
    const int room = std::max(0, static_cast<int>((pageHeight - y) / lineHeight));
    const int n = static_cast<int>(session.Log.size());
    // What does not fit on the page is counted in a last line.
    const int shown = n <= room ? n : std::max(0, room - 1);
    p.setFont(body);
    for (int i = 0; i < shown; ++i) {
        const QString& entry = session.Log.at(i);
        const qreal baseline = y + bodyMetrics.ascent();
        // Set anew for each entry, because the line to fill in changes the pen to black.
        p.setPen(ToQColor(LogEntryColor(session.Picture, entry)));
        if (asTask) {
            const QString label = LogEntryLabel(entry);
            const QString lead =
                (label.isEmpty() ? QString() : label + QLatin1Char(' ')) + QStringLiteral("f(x) =");
            p.drawText(QPointF(0, baseline), lead);
            // The line starts just after the printed lead, so its length depends on the label.
            const qreal from = bodyMetrics.horizontalAdvance(lead) + 2 * mm;
            p.setPen(QPen(Qt::black, 0.25 * mm));
            p.drawLine(QPointF(from, baseline + 0.5 * mm), QPointF(pageWidth, baseline + 0.5 * mm));
        } else {
            p.drawText(QPointF(0, baseline),
                       bodyMetrics.elidedText(entry, Qt::ElideRight, pageWidth));
        }
        y += lineHeight;
    }
    if (shown < n) {
        p.setPen(Qt::black);
        p.drawText(
            QPointF(0, y + bodyMetrics.ascent()),
            QCoreApplication::translate("Worksheet", "… und %1 weitere Einträge").arg(n - shown));
        y += lineHeight;
    }

    // The way of the changes, as far as the page holds it.
    const QStringList way = WorksheetWay(session, asTask);
    p.setPen(Qt::black);
    for (qsizetype i = 0; i < way.size(); ++i) {
        // The rest of the way is dropped at the first line that does not fit, without a count like
        // the log's.
        if (y + bodyMetrics.height() > pageHeight) break;
        // WorksheetWay puts its heading first, so index 0 gets the gap above and the bold font;
        // the body font is restored right after it.
        if (i == 0) {
            y += bodyMetrics.height() * 0.65;
            p.setFont(PageFont(11, true));
        }
        p.drawText(QPointF(0, y + bodyMetrics.ascent()),
                   bodyMetrics.elidedText(way.at(i), Qt::ElideRight, pageWidth));
        if (i == 0) p.setFont(body);
        y += bodyMetrics.height() * (i == 0 ? 1.3 : 1.35);
    }
    // The result of end tells whether the output could be finished, so it is passed on to the
    // caller.
    return p.end();
}

QStringList WorksheetWay(const TSession& session, bool asTask) {
    const TChangeWay& way = session.Way;
    // A task sheet gets no way, since its lines contain the terms to be found. Empty also means no
    // heading.
    if (asTask || way.IsEmpty()) return {};
    // The heading must stay first, as WriteWorksheet sets it in bold by its position.
    QStringList lines{QCoreApplication::translate("Worksheet", "Weg der Änderungen"),
                      way.F0Line()};
    for (const TWayStepView& step : way.StepViews())
        lines << step.Line;
    const TWayFormula formula = way.Formula();
    lines << formula.Text << formula.Words;
    return lines;
}

namespace {

// The header of a round's page: the title, the round's title on the right, a rule below.
// Returns where the page's content starts.
qreal RoundPageHeader(QPainter& p, QPagedPaintDevice& device, const QString& title,
                      const QString& round) {
    const qreal mm = device.logicalDpiX() / 25.4;
    const QFont titleFont = PageFont(16, true);
    const QFontMetricsF titleMetrics(titleFont, &device);
    const QFont body = PageFont(11);
    const QFontMetricsF bodyMetrics(body, &device);
    p.setPen(Qt::black);
    p.setFont(titleFont);
    p.drawText(QPointF(0, titleMetrics.ascent()), title);
    p.setFont(body);
    // Right-aligned by its measured width, on the title's baseline.
    p.drawText(QPointF(device.width() - bodyMetrics.horizontalAdvance(round), titleMetrics.ascent()),
               round);
    const qreal y = titleMetrics.height() + 2 * mm;
    p.drawLine(QPointF(0, y), QPointF(device.width(), y));
    return y + 5 * mm;
}

// The task's picture as the practice window shows it: f blue, h grey, g red, each lettered.
TDisplayList TaskPicture(const TPracticeTask& task) {
    TDisplayList list;
    // The graphs are listed as f, h, g. h is left out when the task has no second function; the
    // ranges keep their defaults, as in the call of MakeRoundTasks.
    list.Graphs.push_back({task.F, clBlue, TPenMode::pmCopy, 2, QStringLiteral("f")});
    if (!task.H.isEmpty())
        list.Graphs.push_back({task.H, clGray, TPenMode::pmCopy, 2, QStringLiteral("h")});
    list.Graphs.push_back({task.G, clRed, TPenMode::pmCopy, 3, QStringLiteral("g")});
    return list;
}

} // namespace

bool WriteRoundWorksheet(QPagedPaintDevice& device, const TRoundId& id) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    // The tasks are made once and used for both pages, so solution n belongs to task n.
    const std::vector<TPracticeTask> tasks = MakeRoundTasks({id, QString(), TRanges{}});
    QPainter p;
    if (!p.begin(&device)) return false;
    const qreal mm = device.logicalDpiX() / 25.4;
    const qreal pageWidth = device.width();
    const qreal pageHeight = device.height();
    const QString round = RoundTitle(id);
    const QFont body = PageFont(11);
    const QFont bold = PageFont(11, true);
    const QFontMetricsF bodyMetrics(body, &device);

    // Page 1: the tasks in two columns of five.
    qreal top = RoundPageHeader(
        p, device, QCoreApplication::translate("Worksheet", "Kurvilo – Übungsrunde"), round);
    const int rows = 5;
    // The height left under the header is shared by the five rows, so ten tasks fill the page.
    const qreal cellWidth = pageWidth / 2, cellHeight = (pageHeight - top) / rows;
    const QSize design = kPictureDesignSize;
    // The heading's line and 4 mm of space are taken off first; the picture's width then follows
    // from its proportions.
    const qreal pictureHeight = cellHeight - bodyMetrics.height() - 4 * mm;
    const qreal scale = pictureHeight / design.height();
    const qreal pictureWidth = design.width() * scale;
    const QString question = QCoreApplication::translate("Worksheet", "Welche Änderung?");
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Integer division fills the left column first: i = 7 gives column 1 and row 2, the third
        // cell on the right. The grid holds ten tasks; i = 10 would start at the right edge of the
        // page.
        const qreal left = static_cast<qreal>(i / rows) * cellWidth;
        const qreal y = top + static_cast<qreal>(i % rows) * cellHeight;
        p.setPen(Qt::black);
        p.setFont(bold);
        p.drawText(QPointF(left, y + bodyMetrics.ascent()),
                   QCoreApplication::translate("Worksheet", "Aufgabe %1").arg(i + 1));
        // Each picture is painted in its own shifted and scaled coordinates; the restore brings
        // back page units for the text beside it.
        p.save();
        p.translate(left, y + bodyMetrics.height() + 1 * mm);
        p.scale(scale, scale);
        PaintPicture(p, TaskPicture(tasks[i]), design);
        p.restore();
        // Beside the picture: the question and the line for g.
        const qreal textLeft = left + pictureWidth + 4 * mm;
        const qreal textRight = left + cellWidth - 4 * mm;
        qreal line = y + bodyMetrics.height() * 2.5;
        p.setFont(body);
        p.setPen(Qt::black);
        p.drawText(QPointF(textLeft, line), question);
        line += bodyMetrics.height() * 2.2;
        p.setPen(QPen(Qt::black, 0.2 * mm, Qt::DotLine));
        p.drawLine(QPointF(textLeft, line), QPointF(textRight, line));
        line += bodyMetrics.height() * 2.4;
        p.setPen(Qt::black);
        const QString lead = QStringLiteral("g(x) =");
        p.drawText(QPointF(textLeft, line), lead);
        p.setPen(QPen(Qt::black, 0.2 * mm));
        p.drawLine(QPointF(textLeft + bodyMetrics.horizontalAdvance(lead) + 1.5 * mm, line + 0.5 * mm),
                   QPointF(textRight, line + 0.5 * mm));
    }

    // Page 2: the solutions.
    if (!device.newPage()) {
        p.end();
        return false;
    }
    top = RoundPageHeader(
        p, device, QCoreApplication::translate("Worksheet", "Kurvilo – Lösungen"), round);
    qreal y = top;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const TPracticeTask& t = tasks[i];
        p.setPen(Qt::black);
        p.setFont(bold);
        const QString number = QStringLiteral("%1.").arg(i + 1);
        p.drawText(QPointF(0, y + bodyMetrics.ascent()), number);
        p.setFont(body);
        const qreal indent = 10 * mm;
        // The number stands in the indent, so the width for cutting the text is smaller by that
        // much.
        p.drawText(QPointF(indent, y + bodyMetrics.ascent()),
                   bodyMetrics.elidedText(TaskDescription(t), Qt::ElideRight, pageWidth - indent));
        y += bodyMetrics.height() * 1.3;
        p.drawText(QPointF(indent, y + bodyMetrics.ascent()),
                   bodyMetrics.elidedText(t.Abstract + QStringLiteral(" = ") + t.G, Qt::ElideRight,
                                          pageWidth - indent));
        // Together with the 1.3 above, a solution takes 3.5 line heights, so ten of them take 35.
        y += bodyMetrics.height() * 2.2;
    }
    return p.end();
}
