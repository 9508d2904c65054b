// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Points.h"

#include "features/PointsView.h"
#include "features/ValueTableDialog.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

namespace {

// Puts marked points, arrows and a mouse trace over a picture and opens a value table. Two
// switches kept in the settings and two task views decide in UpdatePointOverlays which painters
// the picture gets; the painters read frame, size and style anew when they run. PointsChanged
// refills the session's own view. For a task the order is ShowTask, ShowTaskArrows, EndTask, and
// its views stand in front of the session's, which is kept for afterwards.
const QString kSpecialPointsKey = QStringLiteral("Ansicht/BesonderePunkte");
const QString kTrackPointsKey = QStringLiteral("Ansicht/PunkteVerfolgen");

QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

} // namespace

TPointsFeature::TPointsFeature(const TSessionModel& model, QMenu* viewMenu, QAction* before,
                               TPointsWindows windows)
    : QObject(viewMenu), session_(model.Session()), windows_(std::move(windows)) {
    pointsView_ = std::make_unique<TPointsView>();
    pointsView_->Take(session_);
    // Inserting before the same action keeps the items in the order of the calls.
    // QT_TRANSLATE_NOOP below marks the literals for the translation tools, while the lookup
    // happens here at run time.
    auto item = [viewMenu, before](const char* text, const char* name) {
        auto* action = new QAction(QCoreApplication::translate("TFormKS", text), viewMenu);
        action->setObjectName(QString::fromLatin1(name));
        viewMenu->insertAction(before, action);
        return action;
    };
    besonderePunkte_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Besondere Punkte"), "BesonderePunkte");
    punkteVerfolgen_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Punkte verfolgen"), "PunkteVerfolgen");
    wertetabelle_ = item(QT_TRANSLATE_NOOP("TFormKS", "&Wertetabelle…"), "Wertetabelle");
    besonderePunkte_->setCheckable(true);
    punkteVerfolgen_->setCheckable(true);
    showSpecialPoints_ = Settings().value(kSpecialPointsKey, false).toBool();
    trackPoints_ = Settings().value(kTrackPointsKey, false).toBool();
    besonderePunkte_->setChecked(showSpecialPoints_);
    punkteVerfolgen_->setChecked(trackPoints_);
    connect(besonderePunkte_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetShowSpecialPoints(on); }); });
    connect(punkteVerfolgen_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetTrackPoints(on); }); });
    connect(wertetabelle_, &QAction::triggered, this,
            [this] { Guarded([&] { WertetabelleClick(); }); });
    // Needed even with both switches off: it gives the picture its empty painters and sets the
    // mouse tracking.
    UpdatePointOverlays();
}

// Defined here because the header knows TPointsView by a forward declaration alone, and unique_ptr
// needs the full type to delete it.
TPointsFeature::~TPointsFeature() = default;

void TPointsFeature::SetShowSpecialPoints(bool show) {
    showSpecialPoints_ = show;
    if (besonderePunkte_->isChecked() != show) besonderePunkte_->setChecked(show);
    Settings().setValue(kSpecialPointsKey, show);
    UpdatePointOverlays();
}

void TPointsFeature::SetTrackPoints(bool track) {
    // Compared before the member is written: if setChecked enters the method again through
    // toggled, the inner call sees no change, and RuleChanged is called once.
    const bool changed = trackPoints_ != track;
    trackPoints_ = track;
    if (punkteVerfolgen_->isChecked() != track) punkteVerfolgen_->setChecked(track);
    Settings().setValue(kTrackPointsKey, track);
    // Forgets the last position, so that no cross appears at an old place when tracking is
    // switched on again.
    if (!track) pointsView_->SetMouse(std::nullopt);
    if (!track && taskPoints_) taskPoints_->SetMouse(std::nullopt);
    UpdatePointOverlays();
    if (changed && windows_.RuleChanged) windows_.RuleChanged();
}

// Must run after a switch or a task view has changed, since it decides which layers exist. The
// setters, Frame and BitmapSize are called without a check and must be set, unlike RuleChanged and
// PictureStyle.
void TPointsFeature::UpdatePointOverlays() {
    // The painters read the frame and the bitmap's size when they paint: a new frame or f
    // needs no new painter.
    auto layer = [](bool on, auto paint) {
        // An empty function stands for a layer that is off. Both branches name the same type
        // because a lambda and an empty function have none in common.
        return on ? std::function<void(QPainter&)>(paint) : std::function<void(QPainter&)>();
    };
    // While a task is shown the points and the trace are the task's f and graphs; the arrows of
    // "Punkte verfolgen" would name the change, so only the last hint shows them.
    windows_.SetPointsOverlay(layer(showSpecialPoints_, [this](QPainter& p) {
        const QSize size = windows_.BitmapSize();
        ActivePoints().SetStyle(Style());
        ActivePoints().PaintPoints(p, windows_.Frame(), size.width(), size.height());
    }));
    // Three cases: a task's hint shows its arrows whatever the switch says; without a task the
    // switch decides; a task without its hint shows none.
    const bool arrows = taskArrows_ || (trackPoints_ && !taskPoints_);
    windows_.SetArrowsOverlay(layer(arrows, [this](QPainter& p) {
        (taskArrows_ ? *taskArrows_ : *pointsView_).PaintArrows(p, windows_.Frame());
    }));
    windows_.SetTraceOverlay(layer(trackPoints_, [this](QPainter& p) {
        // The trace runs along the graphs on view: the shown picture during a task, the session's
        // otherwise.
        const QSize size = windows_.BitmapSize();
        ActivePoints().SetStyle(Style());
        ActivePoints().PaintTrace(p, windows_.Frame(), size.width(), size.height(),
                                  taskPoints_ ? windows_.ShownPicture() : session_.Picture);
    }));
    windows_.SetMouseTracking(trackPoints_);
}

// The reference holds until ShowTask or EndTask replaces the task's view, so it is fetched anew at
// each paint and not kept.
TPointsView& TPointsFeature::ActivePoints() const {
    return taskPoints_ ? *taskPoints_ : *pointsView_;
}

bool TPointsFeature::RuleInWords() const {
    return trackPoints_ && !taskPoints_;
}

void TPointsFeature::PointsChanged() {
    // Taken even when both layers are off, so that switching one on later shows current points. It
    // also has to come before the table's refresh, which reads its columns from this view.
    pointsView_->Take(session_);
    if (showSpecialPoints_ || trackPoints_) windows_.RepaintOverlay();
    if (valueTable_ && valueTable_->isVisible()) valueTable_->Refresh();
}

void TPointsFeature::TraceMouse(std::optional<QPoint> at) {
    // While a zoom band is drawn the band alone follows the mouse.
    if (windows_.MouseIsDown()) at.reset();
    // Spares a repaint when the position is the same. During a zoom band the first move clears the
    // cross and the following ones, empty again, return here.
    if (at == pointsView_->Mouse()) return;
    pointsView_->SetMouse(at);
    // Both views get the position, so the comparison above holds for the task's view too and the
    // cross stays when the task ends.
    if (taskPoints_) taskPoints_->SetMouse(at);
    windows_.RepaintOverlay();
}

void TPointsFeature::WertetabelleClick() {
    // Created once and then reused. The source function reads the frame and the columns when the
    // dialog asks, so a later zoom or another f needs no new dialog.
    if (!valueTable_) {
        valueTable_ = new TValueTableDialog(
            [this] {
                const TFrame frame = windows_.Frame();
                return TValueTableSource{frame.XAnf, frame.XEnd, pointsView_->TableColumns()};
            },
            windows_.DialogParent);
    }
    pointsView_->Take(session_);
    valueTable_->ShowWithStep(windows_.Frame().StepX);
}

void TPointsFeature::ShowTask(const QString& f) {
    // Noted before the view is replaced. Going from one task straight to the next leaves
    // RuleInWords unchanged, so RuleChanged is called for the first alone.
    const bool started = !taskPoints_;
    taskArrows_.reset();
    // The task's f for the points and the trace; no g, so that nothing shows the change.
    taskPoints_ = std::make_unique<TPointsView>();
    taskPoints_->TakeFunction(f);
    // A new view knows no mouse position; taking it over keeps the trace in place until the next
    // move.
    taskPoints_->SetMouse(pointsView_->Mouse());
    UpdatePointOverlays();
    if (started && windows_.RuleChanged) windows_.RuleChanged();
}

// Belongs after ShowTask, which drops earlier arrows; EndTask removes these only while a task's f
// is set. The arrows come from a session made up here, so the real one stays untouched.
void TPointsFeature::ShowTaskArrows(const QString& f, TChangeKind change, float amount,
                                    const QString& h) {
    TSession task;
    task.F = f;
    task.H = h;
    task.Change = change;
    task.Amount = amount;
    taskArrows_ = std::make_unique<TPointsView>();
    taskArrows_->Take(task);
    UpdatePointOverlays();
}

void TPointsFeature::EndTask() {
    // Without a task there is nothing to take back, so a repeated call neither repaints nor
    // reports.
    if (!taskPoints_) return;
    taskArrows_.reset();
    // Cleared before the two calls below, since both the painters and RuleInWords look at this
    // pointer to tell whether a task is shown.
    taskPoints_.reset();
    UpdatePointOverlays();
    if (windows_.RuleChanged) windows_.RuleChanged();
}
