// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/LiveChange.h"

#include "model/LogEntry.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

namespace {

// Connects three menu items to a change view and to the picture: a live preview, playing the
// change, and letters at the graphs' edge. The two switches live in members, mirrored by check
// marks and settings; the constructor restores them and the setters keep all three equal. Drawing
// code reports through GraphDrawn, which labels the newest graph from the newest log entry.
const QString kLivePreviewKey = QStringLiteral("Ansicht/LiveVorschau");
const QString kEdgeLabelsKey = QStringLiteral("Ansicht/GraphenAmRandBeschriften");

// QSettings cannot be copied; returning the temporary directly builds it in the caller's place.
QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

} // namespace

TLiveChangeFeature::TLiveChangeFeature(const TSessionModel& model, QMenu* viewMenu,
                                       TLiveChangeWindows windows)
    : QObject(viewMenu), session_(model.Session()), windows_(std::move(windows)) {
    // The caller's PreviewOn is replaced in a copy. The lambda reads the member at each call, so
    // the change view sees a switched preview without being handed a new value.
    TPreviewPicture preview = windows_.Preview;
    preview.PreviewOn = [this] { return livePreview_; };
    changeView_ = new TChangeView(session_, preview, this);
    // The preview and the playing head the menu; the letters at the edge end it.
    QAction* first = viewMenu->actions().value(0);
    livePreviewItem_ =
        new QAction(QCoreApplication::translate("TFormKS", "&Live-Vorschau"), viewMenu);
    livePreviewItem_->setCheckable(true);
    playChangeItem_ =
        new QAction(QCoreApplication::translate("TFormKS", "Änderung &abspielen"), viewMenu);
    playChangeItem_->setShortcut(QKeySequence(Qt::Key_F5));
    // The pupil moves the amount in the main window: the key plays from there too.
    playChangeItem_->setShortcutContext(Qt::ApplicationShortcut);
    // Both go before the same item, so the order of the calls is the order in the menu: preview,
    // then playing. In an empty menu `first` is null and insertAction appends.
    viewMenu->insertAction(first, livePreviewItem_);
    viewMenu->insertAction(first, playChangeItem_);
    edgeLabelsItem_ = viewMenu->addAction(
        QCoreApplication::translate("TFormKS", "Graphen am &Rand beschriften"));
    edgeLabelsItem_->setCheckable(true);
    livePreviewItem_->setObjectName(QStringLiteral("LiveVorschau"));
    playChangeItem_->setObjectName(QStringLiteral("AenderungAbspielen"));
    edgeLabelsItem_->setObjectName(QStringLiteral("GraphenAmRandBeschriften"));

    // Both states are restored before the connections exist, so no setter runs and nothing is
    // written back. The picture therefore has to be told about the letters by hand.
    livePreview_ = Settings().value(kLivePreviewKey, false).toBool();
    livePreviewItem_->setChecked(livePreview_);
    edgeLabels_ = Settings().value(kEdgeLabelsKey, false).toBool();
    edgeLabelsItem_->setChecked(edgeLabels_);
    if (windows_.SetTaskLetters) windows_.SetTaskLetters(edgeLabels_);
    connect(livePreviewItem_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetLivePreview(on); }); });
    connect(edgeLabelsItem_, &QAction::toggled, this,
            [this](bool on) { Guarded([&] { SetEdgeLabels(on); }); });
    connect(playChangeItem_, &QAction::triggered, this, [this] { Guarded([&] { PlayChange(); }); });
}

void TLiveChangeFeature::SetLivePreview(bool on) {
    // Compared before the member is written. Switched on from code, setChecked enters this method
    // again through toggled; that inner call finds the member already true, so the preview is
    // refreshed once, by the outer call.
    const bool changed = livePreview_ != on;
    livePreview_ = on;
    if (livePreviewItem_->isChecked() != on) livePreviewItem_->setChecked(on);
    Settings().setValue(kLivePreviewKey, on);
    if (changed) RefreshChangePreview();
}

void TLiveChangeFeature::SetEdgeLabels(bool on) {
    // The same guard as in SetLivePreview: the inner call sees no change, and SetTaskLetters is
    // called once.
    const bool changed = edgeLabels_ != on;
    edgeLabels_ = on;
    if (edgeLabelsItem_->isChecked() != on) edgeLabelsItem_->setChecked(on);
    Settings().setValue(kEdgeLabelsKey, on);
    // The task's names come and go with the item.
    if (changed && windows_.SetTaskLetters) windows_.SetTaskLetters(on);
}

void TLiveChangeFeature::PlayChange() {
    changeView_->Play();
}

void TLiveChangeFeature::RefreshChangePreview() {
    changeView_->Refresh();
}

// The log entry must exist before this call, as its letter is read from the log's end. With 2
// graphs before and 2 after, nothing was drawn and an older graph would get the letter; with 3 the
// newest is labelled.
void TLiveChangeFeature::GraphDrawn(std::size_t graphsBefore) {
    if (!edgeLabels_ || session_.Picture.Graphs.size() <= graphsBefore || session_.Log.isEmpty())
        return;
    if (windows_.LabelLastGraph) windows_.LabelLastGraph(LogEntryLabel(session_.Log.constLast()));
}
