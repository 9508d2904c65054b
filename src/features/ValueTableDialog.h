// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Wertetabelle": x, f(x), g(x) and, for the changes with two functions, h(x) over
// the picture's x range at the frame's grid step or a typed step; "Kopieren" puts the table
// on the clipboard as tab-separated text. Created when first used.

#include "model/ValueTable.h"

#include <QDialog>
#include <functional>
#include <vector>

class TValueTableModel;
class QPushButton;
class QTableView;
class TFloatEdit;

// What the table is built from, asked for at every calculation.
struct TValueTableSource {
    double XFrom = -5, XTo = 5;
    std::vector<TValueColumn> Columns;
};

class TValueTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit TValueTableDialog(std::function<TValueTableSource()> source,
                               QWidget* parent = nullptr);
    ~TValueTableDialog() override;

    // The step field shows `step` and the table is calculated with it.
    void ShowWithStep(double step);
    // "Berechnen": the table for the typed step. A text that is no number brings the number
    // field's box, a table that cannot be built (a step not above 0, more than 10 000 rows)
    // brings the model's message; either way the table stays as it was. Gives whether the
    // table was calculated.
    bool BerechnenClick();
    // The table again with the step it has, without a box (f, g, h or the range changed).
    void Refresh();
    // "Kopieren": the table as tab-separated text on the clipboard.
    void KopierenClick();

    const TValueTable& Table() const { return table_; }

protected:
    // Enter in the step field computes the table, as "Berechnen" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Calculate(double step, bool report);

    std::function<TValueTableSource()> source_;
    TValueTable table_;
    double step_ = 1;
    TFloatEdit* stepEdit_ = nullptr;
    QTableView* view_ = nullptr;
    TValueTableModel* model_ = nullptr;
    QPushButton *berechnen_ = nullptr, *kopieren_ = nullptr, *schliessen_ = nullptr;
};
