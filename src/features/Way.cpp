// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Way.h"
#include "model/StepCaptions.h"

#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The remembered state hangs on this key and on the names in Settings(); if either changes, no
// value is found and the window starts hidden.
const QString kWayKey = QStringLiteral("Ansicht/WegDerAenderungen");

// QSettings cannot be copied; the return works because the object is built directly in the caller.
QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

// The swapped way is drawn in grey, apart from the graphs' colours.
constexpr TColor kSwappedColor = clGray;

// Closing the window by its frame takes the menu's check mark away.
class TCloseWatcher : public QObject {
public:
    TCloseWatcher(QObject* parent, std::function<void()> closed)
        : QObject(parent), closed_(std::move(closed)) {}

protected:
    // Runs the callback before the window handles the close, and gives false so that the close
    // still goes through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) Guarded([&] { closed_(); });
        return false;
    }

private:
    std::function<void()> closed_;
};

} // namespace

TWayFeature::TWayFeature(TSessionModel& model, QMenu* viewMenu, TWayWindows windows)
    : QObject(viewMenu), model_(model), windows_(std::move(windows)) {
    item_ = viewMenu->addAction(QCoreApplication::translate("TFormKS", "We&g der Änderungen"));
    item_->setCheckable(true);
    item_->setObjectName(QStringLiteral("WegDerAenderungen"));
    connect(item_, &QAction::toggled, this, [this](bool on) { Guarded([&] { ShowWindow(on); }); });
    connect(&model_, &TSessionModel::WayChanged, this, [this] { Guarded([&] { Refresh(); }); });
    // Comes last because ShowWindow needs item_ and windows_ and may build the window at once.
    if (Settings().value(kWayKey, false).toBool()) ShowWindow(true);
}

TWayFeature::~TWayFeature() {
    // The window belongs to windows_.Parent, not to this object, yet its connections and close
    // watcher call back into it. If the parent has deleted the window already, the QPointer is
    // null and the delete does nothing.
    delete window_;
}

void TWayFeature::CreateWindow() {
    window_ = new QWidget(windows_.Parent, Qt::Window);
    window_->setObjectName(QStringLiteral("WegFenster"));
    window_->setWindowTitle(QCoreApplication::translate("TWayFeature", "Weg der Änderungen"));
    window_->resize(520, 420);
    auto* layout = new QVBoxLayout(window_);
    steps_ = new QListWidget(window_);
    steps_->setObjectName(QStringLiteral("WegSchritte"));
    steps_->setWordWrap(true);
    formula_ = new QLabel(window_);
    formula_->setObjectName(QStringLiteral("WegFormel"));
    formula_->setWordWrap(true);
    formula_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QHBoxLayout;
    undo_ = new QPushButton(
        QCoreApplication::translate("TWayFeature", "letzten Schritt &zurücknehmen"), window_);
    undo_->setObjectName(QStringLiteral("WegZuruecknehmen"));
    swap_ = new QPushButton(QCoreApplication::translate("TWayFeature", "Reihenfolge &tauschen"),
                            window_);
    swap_->setObjectName(QStringLiteral("WegTauschen"));
    swap_->setToolTip(QCoreApplication::translate(
        "TWayFeature", "tauscht den gewählten Schritt mit dem nächsten"));
    buttons->addWidget(undo_);
    buttons->addWidget(swap_);
    buttons->addStretch();
    verdict_ = new QLabel(window_);
    verdict_->setObjectName(QStringLiteral("WegUrteil"));
    verdict_->setWordWrap(true);
    layout->addWidget(steps_, 1);
    layout->addWidget(formula_);
    layout->addLayout(buttons);
    layout->addWidget(verdict_);
    connect(undo_, &QPushButton::clicked, this, [this] { Guarded([&] { UndoLastStep(); }); });
    // Row 0 is f₀, so row r shows step r - 1: with row 2 selected, SwapSteps(1) swaps steps 1 and
    // 2, counted from 0.
    connect(swap_, &QPushButton::clicked, this,
            [this] { Guarded([&] { SwapSteps(steps_->currentRow() - 1); }); });
    // Needs a step with a successor. With three steps the rows are 0 to 3, and only 1 and 2 enable
    // the button: row 0 is f₀, row 3 the last step, and -1 means no selection.
    connect(steps_, &QListWidget::currentRowChanged, this, [this](int row) {
        Guarded([&] { swap_->setEnabled(row >= 1 && row < model_.Session().Way.StepCount()); });
    });
    window_->installEventFilter(new TCloseWatcher(window_, [this] { ShowWindow(false); }));
}

// Reached from the menu item, the window's close and the constructor. setChecked emits toggled and
// so calls this again; because shown_ is set first, the inner call finds nothing changed and
// returns after writing the setting, and the outer one shows or hides the window once.
void TWayFeature::ShowWindow(bool on) {
    const bool changed = shown_ != on;
    shown_ = on;
    if (item_->isChecked() != on) item_->setChecked(on);
    Settings().setValue(kWayKey, on);
    if (!changed) return;
    if (on) {
        if (!window_) CreateWindow();
        Refresh();
        window_->show();
        window_->raise();
    } else {
        HideSwap();
        if (window_) window_->hide();
    }
}

// Runs at every WayChanged, also while the window is hidden. The overlay goes first, even without
// a window, since it was drawn from the way as it was before.
void TWayFeature::Refresh() {
    HideSwap();
    if (!window_) return;
    const TChangeWay& way = model_.Session().Way;
    steps_->clear();
    steps_->addItem(way.F0Line());
    // The three lines of a step form one list item; the row arithmetic of the swap button relies
    // on one row for each step.
    for (const TWayStepView& step : way.StepViews())
        steps_->addItem(step.Line + QStringLiteral("\n      ") + step.Name +
                        QStringLiteral("(x) = ") + step.Term + QStringLiteral("\n      ") +
                        step.Rule);
    if (way.IsEmpty()) {
        formula_->setText(
            QCoreApplication::translate("TWayFeature", "Noch keine Änderung übernommen."));
    } else {
        const TWayFormula formula = way.Formula();
        formula_->setText(formula.Text + QLatin1Char('\n') + formula.Words);
    }
    undo_->setEnabled(!way.IsEmpty());
    swap_->setEnabled(false);
}

void TWayFeature::HideSwap() {
    if (verdict_) verdict_->clear();
    // SetOverlay is called only if SwapSteps has put a curve there, so a plain refresh leaves the
    // picture's overlay alone.
    if (!swapShown_) return;
    swapShown_ = false;
    if (windows_.SetOverlay) windows_.SetOverlay({});
}

void TWayFeature::UndoLastStep() {
    // Must stay a named object: it lives until the function returns, so taking the step back,
    // setting f and drawing it all happen within its lifetime. f is set before DrawF, which would
    // otherwise draw the old function.
    const TSessionModel::TStep step(model_, WayBackCaption());
    const std::optional<QString> back = model_.UndoWayStep();
    if (!back) return;
    if (windows_.SetF) windows_.SetF(*back);
    if (windows_.DrawF) windows_.DrawF();
}

TPreviewCurve TWayFeature::SwappedCurve(const TChangeWay& swapped, const TFrame& frame) {
    return TermCurve(swapped.LastTerm(), frame);
}

// Works on a swapped copy; the session's way keeps its order. Without a swapped way or a verdict
// it returns before changing anything, so a swap shown earlier stays.
bool TWayFeature::SwapSteps(int index) {
    const TChangeWay& way = model_.Session().Way;
    const std::optional<TChangeWay> swapped = way.Swapped(index);
    const TFrame frame = windows_.Frame ? windows_.Frame() : TFrame();
    const std::optional<TWaySwapVerdict> verdict = way.SwapVerdict(index, frame.Ranges());
    if (!swapped || !verdict) return false;
    if (verdict_) verdict_->setText(verdict->Text);
    swapShown_ = true;
    // The painter runs after this function has returned, so it holds its own copy of the swapped
    // way. It asks for the frame at each painting and thus follows a changed range, while the
    // verdict's text stays the one for the ranges at the time of the call.
    if (windows_.SetOverlay)
        windows_.SetOverlay([this, s = *swapped](QPainter& p) {
            PaintPreviewCurve(p, SwappedCurve(s, windows_.Frame()), kSwappedColor);
        });
    return true;
}
