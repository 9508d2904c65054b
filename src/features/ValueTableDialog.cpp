// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/ValueTableDialog.h"

#include "fields/TFloatEdit.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The table's cells for the view, as the text the copy gives.
class TValueTableModel : public QAbstractTableModel {
public:
    explicit TValueTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Keeps the pointer without copying, so the table must outlive its use here. The dialog hands
    // over the same address after each calculation; it is the reset, not a new pointer, that makes
    // the view read row count, titles and cells afresh.
    void Show(const TValueTable* table) {
        beginResetModel();
        table_ = table;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a cell, and cells of a flat table have no children. Before the first
        // Show there is no table and so no rows.
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->X.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->Titles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!table_ || !index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const auto row = static_cast<std::size_t>(index.row());
        if (index.column() == 0) return ValueCellText(table_->X[row]);
        // Column 0 is x and not part of Values, so the functions are shifted by one: column 2 of
        // row 4 reads Values[4][1]. Each row of Values therefore needs at least Titles.size() - 1
        // entries.
        return ValueCellText(table_->Values[row][static_cast<std::size_t>(index.column() - 1)]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !table_ || section < 0 ||
            section >= table_->Titles.size())
            return {};
        return table_->Titles.at(section);
    }

private:
    const TValueTable* table_ = nullptr;
};

// Only stores `source`; nothing is calculated until ShowWithStep, BerechnenClick or Refresh asks
// for it.
TValueTableDialog::TValueTableDialog(std::function<TValueTableSource()> source, QWidget* parent)
    : QDialog(parent), source_(std::move(source)) {
    setWindowTitle(QCoreApplication::translate("ValueTableDialog", "Wertetabelle"));
    setObjectName(QStringLiteral("Wertetabelle"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label =
        new QLabel(QCoreApplication::translate("ValueTableDialog", "&Schrittweite:"), this);
    stepEdit_ = new TFloatEdit(this);
    stepEdit_->setObjectName(QStringLiteral("FlEdSchrittweite"));
    label->setBuddy(stepEdit_);
    // The number field takes every key it is given, Enter among them (refused with a beep).
    stepEdit_->installEventFilter(this);
    berechnen_ =
        new QPushButton(QCoreApplication::translate("ValueTableDialog", "&Berechnen"), this);
    berechnen_->setObjectName(QStringLiteral("ButtonBerechnen"));
    berechnen_->setDefault(true);
    top->addWidget(label);
    top->addWidget(stepEdit_, 1);
    top->addWidget(berechnen_);
    column->addLayout(top);

    model_ = new TValueTableModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("TabelleWerte"));
    view_->setAccessibleName(tr("Wertetabelle"));
    view_->setModel(model_);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    // The arrows go from cell to cell; Tab leaves the table for the buttons.
    view_->setTabKeyNavigation(false);
    column->addWidget(view_, 1);

    auto* bottom = new QHBoxLayout;
    kopieren_ = new QPushButton(QCoreApplication::translate("ValueTableDialog", "&Kopieren"), this);
    kopieren_->setObjectName(QStringLiteral("ButtonKopieren"));
    // A push button in a dialog is otherwise auto-default: with the focus on it, it would take
    // Enter away from "Berechnen".
    kopieren_->setAutoDefault(false);
    schliessen_ =
        new QPushButton(QCoreApplication::translate("ValueTableDialog", "Schl&ießen"), this);
    schliessen_->setObjectName(QStringLiteral("ButtonSchliessen"));
    schliessen_->setAutoDefault(false);
    bottom->addWidget(kopieren_);
    bottom->addStretch(1);
    bottom->addWidget(schliessen_);
    column->addLayout(bottom);
    resize(360, 420);

    connect(berechnen_, &QPushButton::clicked, this,
            [this] { Guarded([&] { BerechnenClick(); }); });
    connect(kopieren_, &QPushButton::clicked, this, [this] { Guarded([&] { KopierenClick(); }); });
    // Hiding keeps the dialog object with its table and step, so Refresh and Table() go on working
    // while it is out of sight.
    connect(schliessen_, &QPushButton::clicked, this, &QDialog::hide);
}

TValueTableDialog::~TValueTableDialog() = default;

bool TValueTableDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stepEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([&] { BerechnenClick(); });
            // Taken even when the calculation failed; passed on, the key would reach the field's
            // filter as character 13 and be refused.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Calculates with `step` itself, not with the field's text, which is rounded to 15 significant
// digits: 1/3 is used in full although the field shows 0.333333333333333. A step that fails brings
// its message before the dialog appears, which then opens with the table it had.
void TValueTableDialog::ShowWithStep(double step) {
    stepEdit_->SetValue(step);
    Calculate(step, true);
    show();
    raise();
    activateWindow();
}

bool TValueTableDialog::BerechnenClick() {
    double step = 0;
    // TextToValue gives 0 for a number, else the position of the first misfit. Value() is then
    // called only for its box and focus; its result, the last good number, is dropped so that no
    // table is built from a step the user did not type.
    if (stepEdit_->TextToValue(stepEdit_->Text(), step) != 0) {
        stepEdit_->Value(); // the number field's own box, with the caret in the field
        return false;
    }
    return Calculate(step, true);
}

// Uses the step of the last table that succeeded, not the field's text: after a table with 0.5 and
// a refused 0, it goes on with 0.5.
void TValueTableDialog::Refresh() {
    Calculate(step_, false);
}

// Builds into a local table and touches table_ and step_ only when Message is empty, so the two
// stay a matching pair after a failure. Without a source the default range -5 to 5 with no
// function columns is used.
bool TValueTableDialog::Calculate(double step, bool report) {
    const TValueTableSource source = source_ ? source_() : TValueTableSource{};
    TValueTable table = BuildValueTable(source.XFrom, source.XTo, step, source.Columns);
    if (!table.Message.isEmpty()) {
        if (report) MessageDlg(table.Message, TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    table_ = std::move(table);
    step_ = step;
    model_->Show(&table_);
    return true;
}

// Copies the last table that was built, whatever step has been typed since.
void TValueTableDialog::KopierenClick() {
    QGuiApplication::clipboard()->setText(ValueTableText(table_));
}
