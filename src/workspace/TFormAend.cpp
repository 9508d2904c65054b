// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/TFormAend.h"
#include "model/StepCaptions.h"

#include "model/BitmapFile.h"
#include "model/Catalogue.h"
#include "model/Mnemonics.h"
#include "model/WindowPlaces.h"
#include "toolkit/Canvas.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Turns a click in one of four radio groups into the session's change and passes the consequences
// on through callbacks. A click runs from TRadioGroup::ItemClicked through OnClick to
// RadioGroupXErsetzenClick, which writes the model first and then asks for picture, input panel
// and amount step. The groups are separate button groups, so Qt does not keep them exclusive among
// each other; FocusChanged and SelectChange clear the others. The layout works in steps of 150
// pixels per shown group.
constexpr int GroupWidth = 149;
constexpr int GroupHeight = 139;
constexpr int GroupStep = 150;
// The frame of the tool window that the outer width includes.
constexpr int FrameWidth = 6;
constexpr int ClientHeight = 140;

} // namespace

// Hidden groups take no room but keep their place in the list: with only groups 0 and 2 shown the
// result is 0, -1, 150, -1.
QList<int> GroupLefts(std::uint8_t shownGroups) {
    QList<int> lefts;
    int left = 0;
    for (int group = 0; group < ChangeGroupCount; ++group) {
        if (shownGroups & ChangeGroupBit(group)) {
            lefts.append(left);
            left += GroupStep;
        } else {
            lefts.append(-1);
        }
    }
    return lefts;
}

// Two shown groups give 150 * 2 + 6 = 306, all four give 606.
int PaletteOuterWidth(std::uint8_t shownGroups) {
    int n = 0;
    for (int group = 0; group < ChangeGroupCount; ++group)
        if (shownGroups & ChangeGroupBit(group)) ++n;
    return GroupStep * n + FrameWidth;
}

// ---- TRadioGroup ------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
    group_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 0, 2);
    column->setSpacing(0);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        // The button's id is its position in buttons_, so the id that idClicked reports serves
        // directly as the item index.
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        column->addWidget(button);
    }
    // idClicked fires for user clicks but not for setChecked, which is why SetItemIndex stays
    // silent.
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { Guarded([&] { ItemClicked(id); }); });
}

int TRadioGroup::ItemIndex() const {
    return itemIndex_;
}

void TRadioGroup::SetItemIndex(int index) {
    // An index out of range counts as "none", so the array access below stays within bounds.
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    if (index >= 0) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group does not let its last checked button go.
    group_->setExclusive(false);
    // With exclusivity off, each button can be unchecked; it is switched on again afterwards so
    // that the next click selects one item only.
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroup::ItemClicked(int index) {
    if (index == itemIndex_) return;
    // Stored before OnClick runs, because the handler reads the selection back through ItemIndex.
    itemIndex_ = index;
    if (OnClick) OnClick();
}

// ---- TFormAend ----------------------------------------------------------------------------------

TFormAend::TFormAend(TSessionModel& model, QWidget* parent)
    : QWidget(parent), model_(model), session_(model.Session()) {
    setWindowTitle(QCoreApplication::translate("TFormAend", "Änderung"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(VclFont(QStringLiteral("Arial Narrow"), 13));

    // The sixteen entries share the window: each gets a letter of its own, the one wished
    // here by change where the caption has it ("nach &rechts").
    QStringList captions;
    for (int kind = 0; kind < ChangeKindCount; ++kind)
        captions.append(ChangeItemCaption(*ChangeKindAt(kind)));
    captions = WithMnemonics(captions, QStringLiteral("oustxrleayhcmdpq"));
    auto makeGroup = [this, &captions](int group, const char* name) {
        QStringList items;
        // The captions lie in one flat list over all kinds; group and item are mapped to a kind
        // and then to its place in that list.
        for (int i = 0; i < ChangeGroupItemCount(group); ++i)
            items.append(captions.at(ChangeIndex(*ChangeKindOf(group, i))));
        auto* g = new TRadioGroup(ChangeGroupCaption(group), items, this);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(ChangeGroupDesignedLeft(group), 0, GroupWidth, GroupHeight);
        QPalette pal = g->palette();
        pal.setColor(QPalette::Window, ToQColor(ChangeGroupColor(group)));
        g->setPalette(pal);
        g->setAutoFillBackground(true);
        // The group passes itself as Sender, by which the shared handlers tell the four groups
        // apart.
        g->OnClick = [this, g] { RadioGroupXErsetzenClick(g); };
        return g;
    };
    // Created in table order, which is also the tab order.
    radioGroupAenderung_ = makeGroup(0, "RadioGroupAenderung");
    radioGroupXErsetzen_ = makeGroup(1, "RadioGroupXErsetzen");
    radioGroupBetrag_ = makeGroup(2, "RadioGroupBetrag");
    radioGroupZweiFunktionen_ = makeGroup(3, "RadioGroupZweiFunktionen");
    // Only marks the button: the session is not written and no callback runs until a click,
    // SelectFirstChange or SelectChange.
    radioGroupAenderung_->SetItemIndex(0);
    focusGroup_ = radioGroupAenderung_;

    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { Guarded([&] { FocusChanged(now); }); });

    move(287, 10);
    // Room for all four groups, 4 * 150 + 6, until ArrangeGroups sets the width for the groups
    // really shown.
    setFixedSize(606, ClientHeight);
    FormCreate();
}

TFormAend::~TFormAend() {
    // The base class deletes the child groups after this destructor, which can still move the
    // focus; without the disconnect FocusChanged could run on a palette partly destroyed.
    disconnect(focusConnection_);
}

void TFormAend::FormCreate() {
    show();
}

// Any index other than 0, 1 or 2 yields the fourth group, so callers keep to 0 to ChangeGroupCount
// - 1.
TRadioGroup* TFormAend::Group(int index) const {
    switch (index) {
    case 0:
        return radioGroupAenderung_;
    case 1:
        return radioGroupXErsetzen_;
    case 2:
        return radioGroupBetrag_;
    default:
        return radioGroupZweiFunktionen_;
    }
}

void TFormAend::FocusChanged(QWidget* now) {
    // A switch to another window (or to none) leaves no group: coming back, the focus
    // returns to the group that had it, or moves on from it to the group clicked.
    if (!now || now->window() != this) return;
    // The focus sits on a radio button, so the group is found as its ancestor. The groups are
    // siblings, so at most one matches.
    TRadioGroup* entered = nullptr;
    for (int i = 0; i < ChangeGroupCount; ++i)
        if (Group(i)->isAncestorOf(now)) entered = Group(i);
    if (!entered || entered == focusGroup_) return;
    TRadioGroup* left = focusGroup_;
    focusGroup_ = entered;
    // A group hidden by the level menu was not left by the pupil.
    if (left && !left->isHidden()) RadioGroupXErsetzenExit(left);
}

void TFormAend::RadioGroupXErsetzenClick(QObject* Sender) {
    int group = 3;
    if (Sender == radioGroupAenderung_)
        group = 0;
    else if (Sender == radioGroupXErsetzen_)
        group = 1;
    else if (Sender == radioGroupBetrag_)
        group = 2;
    const auto kind = ChangeKindOf(group, Group(group)->ItemIndex());
    // The step object lives until the method returns, so SetChange and whatever OnChangeChosen
    // does fall within its lifetime. Without a matching kind the session keeps its change, but the
    // calls below still run.
    const TSessionModel::TStep step(model_, kind ? ChooseChangeCaption(*kind) : ChangeCaption());
    if (kind) model_.SetChange(*kind);
    // The picture only illustrates the change: a missing one must not keep the pupil from
    // using it.
    Guarded([&] { LoadChangePicture(); });
    ShowInputPanel();
    if (OnChangeChosen) OnChangeChosen();
}

void TFormAend::RadioGroupXErsetzenExit(QObject* Sender) {
    TRadioGroup* group = radioGroupZweiFunktionen_;
    if (Sender == radioGroupAenderung_)
        group = radioGroupAenderung_;
    else if (Sender == radioGroupXErsetzen_)
        group = radioGroupXErsetzen_;
    else if (Sender == radioGroupBetrag_)
        group = radioGroupBetrag_;
    // Clears the buttons only; the session's change stays as it was.
    group->SetItemIndex(-1);
}

void TFormAend::ArrangeGroups() {
    for (int i = 0; i < ChangeGroupCount; ++i)
        Group(i)->hide();
    // `left` grows by 150 per shown group and so ends as the client width needed: three groups
    // give 450, and 456 as outer width.
    int left = 0;
    for (int i = 0; i < ChangeGroupCount; ++i)
        if (session_.ShownGroups & ChangeGroupBit(i)) PlaceGroup(Group(i), left);
    SetOuterWidth(left + FrameWidth, left);
    KeepOnScreen();
}

void TFormAend::KeepOnScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // The frame may not be known yet, so the larger of the measured width and client width plus
    // allowance counts.
    const int outer = std::max(frameGeometry().width(), width() + kWindowFrameAllowance.width());
    // Right edges are inclusive, hence the -1: at x 1500 with outer width 606 and an area ending
    // at 1919, 186 pixels lie beyond and the window moves to 1314. A window wider than the area
    // starts at its left edge.
    const int beyond = x() + outer - 1 - area.right();
    if (beyond > 0) move(std::max(area.left(), x() - beyond), y());
}

void TFormAend::PlaceGroup(TRadioGroup* group, int& left) {
    group->move(left, 0);
    group->show();
    left += GroupStep;
}

int TFormAend::OuterWidth() const {
    return frameGeometry().width();
}

void TFormAend::SetOuterWidth(int width, int clientWidth) {
    // Outer minus client width is the real frame. For 456 outside and 450 inside, a frame of 6
    // gives 450, while a frame of 16 would give 440 and is held at 450.
    const int frame = std::max(0, frameGeometry().width() - geometry().width());
    setFixedSize(std::max(clientWidth, width - frame), ClientHeight);
}

void TFormAend::LoadChangePicture() {
    // A change without a table row returns before the clearing, so the picture shown stays.
    if (ChangeRow(session_.Change) == nullptr) return;
    // Cleared first, so that a picture that cannot be read leaves the area empty rather
    // than showing the previous change.
    if (!OnChangePicture) return;
    OnChangePicture(QImage(), std::nullopt);
    OnChangePicture(LoadBitmapFile(FindDataFile(ChangePictureFile(session_.Change))),
                    session_.Change);
}

void TFormAend::ShowInputPanel() {
    if (OnInputPanel) OnInputPanel(session_.InputPanel());
}

void TFormAend::SelectFirstChange() {
    radioGroupAenderung_->SetItemIndex(0);
    // SetItemIndex does not run OnClick, so the handler is called by hand.
    RadioGroupXErsetzenClick(radioGroupAenderung_);
}

void TFormAend::SelectChange(TChangeKind kind) {
    TRadioGroup* group = Group(ChangeGroup(kind));
    // A selection made by code need not move the focus, so FocusChanged cannot be relied on to
    // clear the other groups.
    for (int i = 0; i < ChangeGroupCount; ++i)
        if (Group(i) != group) Group(i)->SetItemIndex(-1);
    // Must come before the handler, which takes the kind from the group's ItemIndex.
    group->SetItemIndex(ChangeItemIndex(kind));
    RadioGroupXErsetzenClick(group);
}
