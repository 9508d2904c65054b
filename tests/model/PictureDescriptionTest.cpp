// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureDescription.h"

#include "toolkit/Locale.h"

#include <gtest/gtest.h>

namespace {

// Wraps the graphs and ranges of a case in a display list. Without ranges the list gets a default
// TRanges, which the cases below expect to read as -5 to 5 on both axes.
TDisplayList Picture(std::vector<TPictureGraph> graphs, TRanges ranges = {}) {
    TDisplayList list;
    list.Ranges = ranges;
    list.Graphs = std::move(graphs);
    return list;
}

} // namespace

// Each graph is matched to a log entry by its term, and an entry once used is not given again: two
// graphs of x^2 against the log x^2, x, x^2 take a) and c), passing over b). A graph without an
// entry reads "y = term", and a colour without a name, such as 0x123456, drops the bracket.
TEST(PictureDescription, NamesEveryGraphByItsLogEntry) {
    // Taken from the locale, so that the fractional bounds -0.5 and 2.25 in the last case match
    // whatever separator is set.
    const QString sep = DecimalSeparator();
    struct {
        const char* what;
        TDisplayList picture;
        QStringList log;
        QString want;
    } const cases[] = {
        {"empty picture",
         Picture({}),
         {"a) f(x) = x"},
         "Keine Graphen gezeichnet. Bereich: x von -5 bis 5, y von -5 bis 5."},
        {"f and g with their letters and pens",
         Picture({{"x^3-x", clBlue}, {"(x-2)^3-(x-2)", clRed, TPenMode::pmCopy, 3}}),
         {"a) f(x) = x^3-x", "b) f(x) = (x-2)^3-(x-2)"},
         "Graphen: a) f(x) = x^3-x (blau); b) f(x) = (x-2)^3-(x-2) (rot). "
         "Bereich: x von -5 bis 5, y von -5 bis 5."},
        {"the same term twice takes two entries, in order",
         Picture({{"x^2", clBlue}, {"x^2", clGreen}}),
         {"a) f(x) = x^2", "b) f(x) = x", "c) f(x) = x^2"},
         "Graphen: a) f(x) = x^2 (blau); c) f(x) = x^2 (grün). "
         "Bereich: x von -5 bis 5, y von -5 bis 5."},
        {"a graph no entry holds (log cleared, or the practice's)",
         Picture({{"x-1", clGray}, {"sin(x)", 0x123456}}),
         {},
         "Graphen: y = x-1 (grau); y = sin(x). Bereich: x von -5 bis 5, y von -5 bis 5."},
        {"the colours of the view for the colour-blind",
         Picture({{"x", GraphLook(TGraphPalette::ColorBlind, TGraphRole::F).Color},
                  {"x+1", CycleLook(TGraphPalette::ColorBlind, 1).Color},
                  {"x+2", CycleLook(TGraphPalette::ColorBlind, 2).Color}}),
         {"a) f(x) = x", "b) f(x) = x+1", "c) f(x) = x+2"},
         "Graphen: a) f(x) = x (blau); b) f(x) = x+1 (zinnoberrot); c) f(x) = x+2 (blaugrün). "
         "Bereich: x von -5 bis 5, y von -5 bis 5."},
        {"zoomed ranges as the range fields show them",
         Picture({{"x", clFuchsia}}, {-0.5f, 2.25f, -100, 1000}),
         {"A) f(x) = x"},
         "Graphen: A) f(x) = x (magenta). Bereich: x von -0" + sep + "5 bis 2" + sep +
             "25, y von -100 bis 1E3."},
    };
    // Both sides are compared as UTF-8 strings, so a mismatch prints as readable text beside the
    // name of its case.
    for (const auto& c : cases)
        EXPECT_EQ(PictureDescription(c.picture, c.log).toStdString(), c.want.toStdString())
            << c.what;
}
