// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The change palette: a small tool window with up to four radio groups side by side, one per
// group of changes. Choosing an item sets the session's change, loads the change's picture into the
// main window, shows the input panel the change needs and rebuilds g.

#include "model/SessionModel.h"

#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QRadioButton;

// The layout of the palette without a window: the left edges of the shown groups, in the
// order RadioGroupAenderung, RadioGroupXErsetzen, RadioGroupBetrag, RadioGroupZweiFunktionen
// (-1 for a hidden group), 150 pixels apart from 0; and the window's outer width,
// 150 * n + 6 for n shown groups.
QList<int> GroupLefts(std::uint8_t shownGroups);
int PaletteOuterWidth(std::uint8_t shownGroups);

// A group box of radio buttons with one selected item or none (ItemIndex -1).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    // Selects item `index` (-1: none) without running OnClick.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    // An item became selected by the user (mouse or keyboard); a click on the item that is
    // already selected changes nothing and runs nothing.
    std::function<void()> OnClick;

private:
    void ItemClicked(int index);

    QButtonGroup* group_ = nullptr;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
};

class TFormAend : public QWidget {
    Q_OBJECT
public:
    // The palette writes the chosen change into `session`.
    explicit TFormAend(TSessionModel& model, QWidget* parent = nullptr);
    ~TFormAend() override;

    // What a chosen change asks of the main window, wired by the program (unset: nothing):
    // the amount step for the change, its picture (an empty one clears the area; with the
    // change whose bitmap it is) and the input panel it needs.
    std::function<void()> OnChangeChosen;
    std::function<void(const QImage& picture, std::optional<TChangeKind> change)> OnChangePicture;
    std::function<void(TInputPanel panel)> OnInputPanel;

    void FormCreate();
    // The selection handler of all four groups.
    void RadioGroupXErsetzenClick(QObject* Sender);
    // The group Sender lost the focus to another control of the palette: no item selected.
    void RadioGroupXErsetzenExit(QObject* Sender);
    // Shows the session's shown groups side by side and sets the window's width.
    void ArrangeGroups();
    void PlaceGroup(TRadioGroup* group, int& left);
    // Loads the picture of the selected change into the main window; a file that is missing or
    // no readable bitmap leaves the picture empty.
    void LoadChangePicture();
    // Shows the main window's input panel the selected change needs.
    void ShowInputPanel();
    // Selects the first change of the first group and runs the selection as a click does.
    void SelectFirstChange();
    // Selects `kind` in its group and runs the selection as a click does (a session opened).
    void SelectChange(TChangeKind kind);

    // The window's outer width (frame included) as ArrangeGroups set it.
    int OuterWidth() const;
    // Gives the window the outer width `width`; the client area never gets narrower than
    // `clientWidth`, so that no group is cut by a wider frame.
    void SetOuterWidth(int width, int clientWidth);

private:
    // Grown to the right beyond its screen's available area, the window moves back into it.
    void KeepOnScreen();
    TSessionModel& model_;
    const TSession& session_;

    // The groups; each keeps its name as its objectName.
    TRadioGroup* radioGroupAenderung_ = nullptr;
    TRadioGroup* radioGroupXErsetzen_ = nullptr;
    TRadioGroup* radioGroupBetrag_ = nullptr;
    TRadioGroup* radioGroupZweiFunktionen_ = nullptr;

    // The groups in table order.
    TRadioGroup* Group(int index) const;
    // The focus moved to `now`: when it entered a group other than the one that had it last
    // in this window, that group is left.
    void FocusChanged(QWidget* now);
    QMetaObject::Connection focusConnection_;
    // The group that held this window's focus last; like the window's active control it
    // stays while another window is active. At first the first group, which takes the focus
    // when the window first becomes active.
    TRadioGroup* focusGroup_ = nullptr;
};
