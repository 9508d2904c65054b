// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/Family.h"
#include "model/StepCaptions.h"

#include "model/GraphFamily.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The members are drawn with the pen of a drawn g.
constexpr int kFamilyWidth = 3;

} // namespace

// The item's enabled state depends on the session's change, so it is set once here and again
// whenever the model reports another change or a loaded session.
TFamilyFeature::TFamilyFeature(TSessionModel& model, QMenu* viewMenu, TFamilyWindows windows)
    : QObject(viewMenu), model_(model), windows_(std::move(windows)) {
    item_ = viewMenu->addAction(QCoreApplication::translate("TFormKS", "&Schar zeichnen…"));
    item_->setObjectName(QStringLiteral("ScharZeichnen"));
    connect(item_, &QAction::triggered, this, [this] { Guarded([&] { DrawFamilyClick(); }); });
    connect(&model_, &TSessionModel::ChangeChanged, this, [this] { UpdateItem(); });
    connect(&model_, &TSessionModel::Loaded, this, [this] { UpdateItem(); });
    UpdateItem();
}

// An empty default list marks a change for which no family can be drawn.
void TFamilyFeature::UpdateItem() {
    item_->setEnabled(!DefaultFamilyAmountsText(model_.Session().Change).isEmpty());
}

void TFamilyFeature::DrawFamilyClick() {
    const TChangeKind change = model_.Session().Change;
    // The method is public and can be called without the menu item, so the condition for enabling
    // it is checked again.
    if (DefaultFamilyAmountsText(change).isEmpty()) return;
    // One list is remembered together with its change. "1; 2" typed for one change is offered
    // again for that change; another change gets its default, and once a list is confirmed there,
    // the first one is forgotten.
    QString text = lastChange_ == change && !lastText_.isEmpty() ? lastText_
                                                                 : DefaultFamilyAmountsText(change);
    if (!TextDialog(QCoreApplication::translate("TFormKS", "Schar zeichnen"),
                    QCoreApplication::translate(
                        "TFormKS", "Beträge, durch Semikolon getrennt (höchstens %1):")
                        .arg(kMaxFamilyMembers),
                    &text))
        return;
    // Stored before the list is parsed, so a rejected list comes back in the next dialog to be
    // corrected.
    lastChange_ = change;
    lastText_ = text;
    DrawFamily(text);
}

bool TFamilyFeature::DrawFamily(const QString& amountsText) {
    const TSession& s = model_.Session();
    const TFamilyAmounts amounts = ParseFamilyAmounts(s.Change, amountsText);
    if (!amounts.Ok) {
        MessageDlg(amounts.Message, TMsgDlgType::mtError, mbOK);
        return false;
    }
    // The family takes the next colour of the cycle as its base, and its dash in the view for
    // the colour-blind.
    const TSessionModel::TStep step(model_, FamilyCaption());
    // A list that cannot be used has returned above, before the step was opened or a colour asked
    // for. `step` lives to the end of the method and so spans all the members.
    const TColor base = model_.NextGraphColor();
    const TDashPattern dash = DashOfColor(model_.Palette(), base);
    const std::vector<TFamilyMember> members =
        FamilyMembers(s.Change, amounts.Amounts, s.F, s.H, base);
    for (const TFamilyMember& m : members) {
        // A member without a term is neither drawn nor logged, which keeps graphs and log entries
        // in pairs.
        if (m.Term.isEmpty()) continue;
        if (windows_.DrawGraph)
            windows_.DrawGraph(
                TPictureGraph{m.Term, m.Color, TPenMode::pmCopy, kFamilyWidth, m.Label, dash});
        if (windows_.AppendLogEntry) windows_.AppendLogEntry(m.Term);
    }
    // True says that the list was accepted, also when members were skipped.
    return true;
}
