// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value table: x and the values of f, g and h at the grid steps of the frame or at a typed
// step, as cells and as tab-separated text that pastes into a spreadsheet. Plain code; the
// dialog only shows it.

#include "model/Catalogue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A table never has more rows.
inline constexpr int kMaxValueTableRows = 10000;

// What an undefined value shows: "–".
inline constexpr char16_t kUndefinedValue[] = u"–";

// One column of values: its title ("f(x)") and the function.
struct TValueColumn {
    QString Title;
    TValueAt Value;
};

struct TValueTable {
    QString Message;       // empty, or why there is no table (no rows then)
    QStringList Titles;    // "x", then the columns' titles
    std::vector<double> X; // the rows' x
    std::vector<std::vector<std::optional<double>>> Values; // [row][column]
};

// The rows at the multiples of `step` from xFrom to xTo, both ends included (so the x of a
// row is k * step, and the rows fall on the grid lines when step is the frame's grid step).
// A step that is not a finite number above 0, a range that is not finite or whose end lies
// before its start, and a table of more than kMaxValueTableRows rows give no rows and a German
// message.
TValueTable BuildValueTable(double xFrom, double xTo, double step,
                            const std::vector<TValueColumn>& columns);

// A cell: nine significant digits with the locale's decimal separator, "–" when undefined.
QString ValueCellText(std::optional<double> value);

// The table as text: the titles, then one line per row, cells separated by tabs, each line
// ending in "\n". The message alone when there is no table.
QString ValueTableText(const TValueTable& table);
