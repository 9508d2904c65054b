// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureDescription.h"

#include "model/GraphPalette.h"
#include "model/LogEntry.h"
#include "toolkit/Locale.h"

#include <QCoreApplication>
#include <vector>

namespace {

// The names of the pens the program draws with; another colour is not named.
QString ColorName(TColor color) {
    // The fixed pens are tried before the colour-blind table, so a colour that appears in both
    // gets the name given here.
    switch (color) {
    case clBlue:
        return QCoreApplication::translate("PictureDescription", "blau");
    case clGray:
        return QCoreApplication::translate("PictureDescription", "grau");
    case clRed:
        return QCoreApplication::translate("PictureDescription", "rot");
    case clGreen:
        return QCoreApplication::translate("PictureDescription", "grün");
    case clFuchsia:
        return QCoreApplication::translate("PictureDescription", "magenta");
    case clMaroon:
        return QCoreApplication::translate("PictureDescription", "dunkelrot");
    case clBlack:
        return QCoreApplication::translate("PictureDescription", "schwarz");
    default:
        break;
    }
    // The colours of the view for the colour-blind (its black is named above).
    const struct {
        // The role is stored instead of a colour value, so the names follow whatever GraphLook
        // returns for that role.
        TGraphRole role;
        const char* name;
    } colorBlind[] = {{TGraphRole::F, QT_TRANSLATE_NOOP("PictureDescription", "blau")},
                      {TGraphRole::H, QT_TRANSLATE_NOOP("PictureDescription", "dunkelgrau")},
                      {TGraphRole::Cycle1, QT_TRANSLATE_NOOP("PictureDescription", "zinnoberrot")},
                      {TGraphRole::Cycle2, QT_TRANSLATE_NOOP("PictureDescription", "blaugrün")},
                      {TGraphRole::Cycle3, QT_TRANSLATE_NOOP("PictureDescription", "rotviolett")},
                      {TGraphRole::Cycle4, QT_TRANSLATE_NOOP("PictureDescription", "himmelblau")}};
    // QT_TRANSLATE_NOOP only marks the names for the translation files; the lookup happens here at
    // run time, in the language active at the call. The first role with the colour wins.
    for (const auto& c : colorBlind)
        if (GraphLook(TGraphPalette::ColorBlind, c.role).Color == color)
            return QCoreApplication::translate("PictureDescription", c.name);
    // The empty result tells PictureDescription to leave out the brackets. TaskPictureDescription
    // doesn't check for it, so the pens it passes must be among the named ones.
    return {};
}

QString RangeText(float value) {
    return FormatGeneral(static_cast<double>(value), 3, 1);
}

QString RangesText(const TRanges& r) {
    // The four values go into one arg() call, which fills all the places in a single pass.
    return QCoreApplication::translate("PictureDescription",
                                       "Bereich: x von %1 bis %2, y von %3 bis %4.")
        .arg(RangeText(r.XAnf), RangeText(r.XEnd), RangeText(r.YAnf), RangeText(r.YEnd));
}

} // namespace

QString PictureDescription(const TDisplayList& picture, const QStringList& log) {
    // One flag for each log entry, so that graphs with equal terms take different entries. With
    // "a) f(x) = x^2" and "b) f(x) = x^2" in the log, the first graph x^2 is named by a), the
    // second by b), and a third falls back to "y = x^2".
    std::vector<bool> used(static_cast<std::size_t>(log.size()), false);
    QStringList graphs;
    for (const TPictureGraph& g : picture.Graphs) {
        QString name = QCoreApplication::translate("PictureDescription", "y = %1").arg(g.Term);
        for (qsizetype i = 0; i < log.size(); ++i) {
            // LogEntryTerm leaves the blank behind the '=', so " x^3-x" would never equal "x^3-x"
            // untrimmed. The comparison is by text: a term spelled differently doesn't match.
            if (used[static_cast<std::size_t>(i)] ||
                LogEntryTerm(log.at(i)).trimmed() != g.Term.trimmed())
                continue;
            used[static_cast<std::size_t>(i)] = true;
            name = log.at(i);
            break;
        }
        const QString color = ColorName(g.Color);
        // Name and colour are filled in together; with two chained arg() calls, a "%" followed by
        // a digit inside the name could be taken for a place to fill.
        graphs.append(
            color.isEmpty()
                ? name
                : QCoreApplication::translate("PictureDescription", "%1 (%2)").arg(name, color));
    }
    const QString ranges = RangesText(picture.Ranges);
    const QString drawn =
        graphs.isEmpty()
            ? QCoreApplication::translate("PictureDescription", "Keine Graphen gezeichnet.")
            : QCoreApplication::translate("PictureDescription", "Graphen: %1.")
                  .arg(graphs.join(QStringLiteral("; ")));
    return drawn + u' ' + ranges;
}

// Works without display list and log: the names f, h and g and their pens blue, grey and red are
// fixed here and must match what the task's picture shows.
QString TaskPictureDescription(const QString& f, const QString& h, const TRanges& ranges) {
    auto graph = [](const QString& name, const QString& term, TColor color) {
        return QCoreApplication::translate("PictureDescription", "%1 (%2)")
            .arg(name + QStringLiteral("(x) = ") + term, ColorName(color));
    };
    QStringList graphs{graph(QStringLiteral("f"), f, clBlue)};
    if (!h.isEmpty()) graphs << graph(QStringLiteral("h"), h, clGray);
    // g's term isn't even a parameter, so the text can't give the answer away.
    graphs << QCoreApplication::translate("PictureDescription", "g (%1), sein Term ist gesucht")
                  .arg(ColorName(clRed));
    return QCoreApplication::translate("PictureDescription", "Aufgabe: %1.")
               .arg(graphs.join(QStringLiteral("; "))) +
           u' ' + RangesText(ranges);
}
