// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ValueTable.h"

#include "toolkit/Locale.h"

#include <cmath>

#include <QCoreApplication>

// Samples functions at the multiples of a step and turns the result into tab-separated text.
// BuildValueTable checks the step, the range and the row count before it adds a title or a row, so
// a table with a message is otherwise empty. ValueTableText prints that message alone, or else
// sends x and the values through ValueCellText, where an undefined value gets its sign.
TValueTable BuildValueTable(double xFrom, double xTo, double step,
                            const std::vector<TValueColumn>& columns) {
    TValueTable table;
    if (!std::isfinite(step) || !(step > 0)) {
        table.Message = QCoreApplication::translate(
            "ValueTable", "Die Schrittweite muss eine Zahl größer als 0 sein.");
        return table;
    }
    if (!std::isfinite(xFrom) || !std::isfinite(xTo) || xTo < xFrom) {
        table.Message =
            QCoreApplication::translate("ValueTable", "Der Bereich der Wertetabelle ist ungültig.");
        return table;
    }
    const double first = std::ceil(xFrom / step);
    const double last = std::floor(xTo / step);
    // From -1.2 to 1.2 with step 0.5, first is -2 and last is 2, so 5 rows run from x = -1 to 1.
    // From 0.6 to 0.9 they are 2 and 1, so there are 0 rows: titles, but no message.
    const double rows = last - first + 1;
    if (!std::isfinite(rows) || rows > kMaxValueTableRows) {
        table.Message = QCoreApplication::translate(
            "ValueTable", "Die Wertetabelle hätte mehr als 10 000 Zeilen. Bitte eine "
                          "größere Schrittweite wählen.");
        return table;
    }
    table.Titles << QStringLiteral("x");
    for (const TValueColumn& c : columns)
        table.Titles << c.Title;
    for (double k = first; k <= last; ++k) {
        // Multiplying afresh keeps rounding errors from adding up over the rows.
        const double x = k * step;
        table.X.push_back(x);
        std::vector<std::optional<double>>& row = table.Values.emplace_back();
        for (const TValueColumn& c : columns) {
            std::optional<double> v = c.Value ? c.Value(x) : std::nullopt;
            // Infinity and NaN are stored as undefined, like the values of a column without a
            // function.
            if (v && !std::isfinite(*v)) v.reset();
            row.push_back(v);
        }
    }
    return table;
}

QString ValueCellText(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return QString::fromUtf16(kUndefinedValue);
    return FormatGeneral(*value, 9, 1);
}

QString ValueTableText(const TValueTable& table) {
    if (!table.Message.isEmpty()) return table.Message + u'\n';
    QString text = table.Titles.join(u'\t') + u'\n';
    for (std::size_t r = 0; r < table.X.size(); ++r) {
        text += ValueCellText(table.X[r]);
        for (const std::optional<double>& v : table.Values[r])
            text += u'\t' + ValueCellText(v);
        text += u'\n';
    }
    return text;
}
