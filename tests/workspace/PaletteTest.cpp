// SPDX-License-Identifier: GPL-3.0-or-later
// The change palette and the level menu: panels, selection and leaving a group, the layout
// and widths, ResetLevel, and the picture of the change.

#include "WindowsFixture.h"

#include "model/Mnemonics.h"
#include "model/Catalogue.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

using PaletteTest = WindowsTest;

// The mask has one bit per group, lowest bit first, and a hidden group gets -1 as its left edge.
// Shown groups stand 150 apart without gaps, and the outer width is 150 for each of them plus 6.
// For 0xA, bits 1 and 3 are set, so the second group stands at 0, the fourth at 150, and the width
// is 2 * 150 + 6 = 306.
TEST(PaletteLayout, LeftEdgesAndWidthFromTheShownGroups) {
    const struct {
        std::uint8_t shown;
        QList<int> lefts;
        int width;
    } cases[] = {
        {0x1, {0, -1, -1, -1}, 156},    {0x2, {-1, 0, -1, -1}, 156},
        {0xA, {-1, 0, -1, 150}, 306},   {0x7, {0, 150, 300, -1}, 456},
        {0xF, {0, 150, 300, 450}, 606}, {0xD, {0, -1, 150, 300}, 456},
    };
    for (const auto& c : cases) {
        // The mask is a std::uint8_t, which a stream would print as a character; the cast makes a
        // failure name it as a number.
        EXPECT_EQ(GroupLefts(c.shown), c.lefts) << int(c.shown);
        EXPECT_EQ(PaletteOuterWidth(c.shown), c.width) << int(c.shown);
    }
}

// The expected kind is the running number of an item over the four groups, which hold 5, 5, 2 and
// 4 items. Item 2 of "x - Ersetzen" is therefore 5 + 2 = 7, and item 3 of "Zwei Funktionen" is 12
// + 3 = 15. Neighbouring rows lie in different groups, so each step also changes the group, and
// both panels have to appear and disappear again along the way.
TEST_F(PaletteTest, EachChangeShowsTheInputPanelItNeeds) {
    MainItem("AlleAenderungen")->trigger();
    const struct {
        TRadioGroup* group;
        int item;
        int kind;
        bool amount;
        bool h;
    } cases[] = {
        {PaletteGroup("RadioGroupZweiFunktionen"), 0, 12, false, true}, // Summe f + h
        {PaletteGroup("RadioGroupAenderung"), 4, 4, false, false},      // Spiegeln an der x-Achse
        {PaletteGroup("RadioGroupXErsetzen"), 2, 7, true, false},       // Strecken in x-Richtung
        {PaletteGroup("RadioGroupBetrag"), 0, 10, false, false},        // untere hochspiegeln
        {PaletteGroup("RadioGroupZweiFunktionen"), 3, 15, false, true}, // Quotient f / h
        {PaletteGroup("RadioGroupAenderung"), 1, 1, true, false},       // Verschieben nach unten
        {PaletteGroup("RadioGroupXErsetzen"), 4, 9, false, false},      // Spiegeln an der y-Achse
        {PaletteGroup("RadioGroupBetrag"), 1, 11, false, false},        // rechte linksspiegeln
    };
    for (const auto& c : cases) {
        Choose(c.group, c.item);
        EXPECT_EQ(ChangeIndex(session.Change), c.kind);
        EXPECT_EQ(session.InputPanel(), ChangeInputPanel(session.Change));
        // isHidden() asks only whether the panel itself was hidden, so the result does not depend
        // on whether the window around it is on the screen.
        EXPECT_EQ(!MainPanel("PanelParameter")->isHidden(), c.amount) << c.kind;
        EXPECT_EQ(!MainPanel("PanelZweiterFkt")->isHidden(), c.h) << c.kind;
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PaletteTest, GroupsAndItemsAsDesigned) {
    const TRadioGroup* groups[] = {
        PaletteGroup("RadioGroupAenderung"), PaletteGroup("RadioGroupXErsetzen"),
        PaletteGroup("RadioGroupBetrag"), PaletteGroup("RadioGroupZweiFunktionen")};
    // The blanks at the end of the first and last caption belong to the expected titles; trimming
    // them on one side only makes the comparison fail.
    const char* captions[] = {"Einfache Änderung ", "x - Ersetzen", "Betrag", "Zwei Funktionen "};
    int kind = 0;
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(groups[g]->title(), QString::fromUtf8(captions[g]));
        // The number runs on from group to group instead of starting again at 0, so the order of
        // the groups, their sizes and the order of their items must all agree with the catalogue.
        for (int i = 0; i < groups[g]->Count(); ++i, ++kind)
            EXPECT_EQ(WithoutMnemonic(groups[g]->Button(i)->text()),
                      ChangeItemCaption(*ChangeKindAt(kind)));
    }
    // The loop compares only the buttons that exist; without this count, items missing at the end
    // of the last group would go unnoticed.
    EXPECT_EQ(kind, 16);
    EXPECT_EQ(FormAend->windowTitle(), QStringLiteral("Änderung"));
}

TEST_F(PaletteTest, AGroupLeftForAnotherGroupLosesItsSelection) {
    MainItem("AlleAenderungen")->trigger();
    // Leaving a group depends on the keyboard focus, so the palette has to be the active window
    // before the clicks.
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(PaletteGroup("RadioGroupXErsetzen")->Button(0), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 5);
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), 0);
    QTest::mouseClick(PaletteGroup("RadioGroupBetrag")->Button(1), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 11);
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), -1);
    // The index and the button are checked separately, because a cleared index with a button still
    // marked would show the pupil a selection that no longer counts.
    EXPECT_FALSE(PaletteGroup("RadioGroupXErsetzen")->Button(0)->isChecked());
    EXPECT_EQ(PaletteGroup("RadioGroupBetrag")->ItemIndex(), 1);
    // Choosing in the emptied group again selects and runs the change.
    QTest::mouseClick(PaletteGroup("RadioGroupXErsetzen")->Button(1), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 6);
    EXPECT_EQ(PaletteGroup("RadioGroupBetrag")->ItemIndex(), -1);
}

TEST_F(PaletteTest, SwitchingWindowsKeepsTheSelectionTabDoesNot) {
    MainItem("AlleAenderungen")->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(PaletteGroup("RadioGroupXErsetzen")->Button(2), Qt::LeftButton);
    ASSERT_EQ(ChangeIndex(session.Change), 7);
    ASSERT_TRUE(ShowActive(FormMain));
    // The focus went to another window, not to another group of the palette, so the group does not
    // count as left; coming back must not clear it either.
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), 2);
    ASSERT_TRUE(ShowActive(FormAend));
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), 2);
    // The Tab key moves on to the next group: no item shown, the change stays.
    SetFocus(PaletteGroup("RadioGroupXErsetzen")->Button(2));
    QTest::keyClick(PaletteGroup("RadioGroupXErsetzen")->Button(2), Qt::Key_Tab);
    EXPECT_TRUE(PaletteGroup("RadioGroupBetrag")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), -1);
    EXPECT_EQ(ChangeIndex(session.Change), 7);
    // The scroll bar still stands at its start position 0, which gives this change the factor 0.
    // The text stays because Tab clears only the mark in the group and runs no change.
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(0*x)"));
}

TEST_F(PaletteTest, AClickThatActivatesThePaletteAlsoLeavesTheGroupUsedBefore) {
    MainItem("AlleAenderungen")->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(PaletteGroup("RadioGroupXErsetzen")->Button(0), Qt::LeftButton);
    ASSERT_TRUE(ShowActive(FormMain));
    // The press in the inactive palette puts its focus into "Betrag" before the window
    // becomes active: "x - Ersetzen" is left all the same.
    PaletteGroup("RadioGroupBetrag")->Button(1)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(ShowActive(FormAend));
    // This is checked before the click below, so the cleared selection must come from activating
    // the window with the focus already in "Betrag", not from choosing an item there.
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), -1);
    PaletteGroup("RadioGroupBetrag")->Button(1)->click();
    EXPECT_EQ(ChangeIndex(session.Change), 11);
}

// Item 0 of the first group is selected from the start without a click by the pupil. It must give
// way to the first choice elsewhere all the same, or two groups would show a selection at once.
TEST_F(PaletteTest, TheFirstChoiceInAnotherGroupClearsTheStartSelection) {
    MainItem("MenuBetrag")->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(PaletteGroup("RadioGroupBetrag")->Button(0), Qt::LeftButton);
    EXPECT_EQ(PaletteGroup("RadioGroupAenderung")->ItemIndex(), -1);
    EXPECT_EQ(ChangeIndex(session.Change), 10);
}

TEST_F(PaletteTest, ArrowKeysChooseWithinAGroup) {
    ASSERT_TRUE(ShowActive(FormAend));
    SetFocus(PaletteGroup("RadioGroupAenderung")->Button(0));
    // The arrow key both moves the mark and runs the change; the session has to follow without a
    // click or a further key.
    QTest::keyClick(PaletteGroup("RadioGroupAenderung")->Button(0), Qt::Key_Down);
    EXPECT_EQ(PaletteGroup("RadioGroupAenderung")->ItemIndex(), 1);
    EXPECT_EQ(ChangeIndex(session.Change), 1);
}

TEST_F(PaletteTest, ClickOnTheSelectedItemRunsNothing) {
    int runs = 0;
    // This replaces the handler the palette had set, so from here on a selection is only counted.
    PaletteGroup("RadioGroupAenderung")->OnClick = [&] { ++runs; };
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    EXPECT_EQ(runs, 0);
    Choose(PaletteGroup("RadioGroupAenderung"), 2);
    // The second choice proves that the counter is connected; without it, the 0 above would also
    // come from a handler that is never called.
    EXPECT_EQ(runs, 1);
}

TEST_F(PaletteTest, UncheckingTheOnlyLevelResetsIt) {
    // An item other than the first is chosen so that the return to item 0 and change 0 can be
    // seen.
    Choose(PaletteGroup("RadioGroupAenderung"), 3);
    ASSERT_EQ(ChangeIndex(session.Change), 3);
    MainItem("MenuEinfacheAenderung")->trigger();
    EXPECT_TRUE(MainItem("MenuEinfacheAenderung")->isChecked());
    // Unchecking the only group would leave the mask at 0. Instead the first group comes back with
    // its first item selected, and its menu item stays checked.
    EXPECT_EQ(session.ShownGroups, 1);
    EXPECT_EQ(PaletteGroup("RadioGroupAenderung")->ItemIndex(), 0);
    EXPECT_EQ(ChangeIndex(session.Change), 0);
    EXPECT_EQ(FormAend->OuterWidth(), 156);
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x)"));

    // The same when the last group checked is another one.
    MainItem("MenuBetrag")->trigger();
    // "Betrag" is switched on first, so the mask goes 1, 5, 4 and is never empty on the way; no
    // reset happens yet.
    MainItem("MenuEinfacheAenderung")->trigger();
    EXPECT_EQ(session.ShownGroups, 4);
    Choose(PaletteGroup("RadioGroupBetrag"), 1);
    MainItem("MenuBetrag")->trigger();
    // The reset leads to the first group, not back to the one just unchecked: 4 becomes 1, and
    // change 11 becomes 0.
    EXPECT_EQ(session.ShownGroups, 1);
    EXPECT_TRUE(MainItem("MenuEinfacheAenderung")->isChecked());
    EXPECT_FALSE(MainItem("MenuBetrag")->isChecked());
    EXPECT_EQ(ChangeIndex(session.Change), 0);
}

TEST_F(PaletteTest, HidingAGroupKeepsTheChange) {
    MainItem("AlleAenderungen")->trigger();
    EXPECT_EQ(FormAend->OuterWidth(), 606);
    for (QAction* item : {MainItem("MenuEinfacheAenderung"), MainItem("MenuXErsetzen"),
                          MainItem("MenuBetrag"), MainItem("MenuZweiFunktionen")})
        EXPECT_TRUE(item->isChecked());
    // The item for all changes is a command without a state of its own; only the four group items
    // carry check marks.
    EXPECT_FALSE(MainItem("AlleAenderungen")->isChecked());
    Choose(PaletteGroup("RadioGroupBetrag"), 0);
    MainItem("MenuBetrag")->trigger();
    // Taking bit 2 out of 0xF leaves 0xB. Three groups make 3 * 150 + 6 = 456, and the fourth
    // moves up from 450 to 300.
    EXPECT_EQ(session.ShownGroups, 0xB);
    EXPECT_TRUE(PaletteGroup("RadioGroupBetrag")->isHidden());
    EXPECT_EQ(FormAend->OuterWidth(), 456);
    EXPECT_EQ(PaletteGroup("RadioGroupZweiFunktionen")->x(), 300);
    EXPECT_EQ(ChangeIndex(session.Change), 10);
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= abs(x^3-x)"));
}

TEST_F(PaletteTest, LevelMenuLaysTheGroupsOut) {
    // Only "x - Ersetzen" and "zwei Funktionen": at 0 and 150, 306 wide.
    MainItem("MenuXErsetzen")->trigger();
    MainItem("MenuZweiFunktionen")->trigger();
    // The first group goes last, so the mask runs 0x1, 0x3, 0xB, 0xA. Unchecked at the beginning,
    // it would have been the only group and would have been reset.
    MainItem("MenuEinfacheAenderung")->trigger();
    EXPECT_EQ(session.ShownGroups, 0xA);
    EXPECT_TRUE(PaletteGroup("RadioGroupAenderung")->isHidden());
    EXPECT_TRUE(PaletteGroup("RadioGroupBetrag")->isHidden());
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->pos(), QPoint(0, 0));
    EXPECT_EQ(PaletteGroup("RadioGroupZweiFunktionen")->pos(), QPoint(150, 0));
    EXPECT_EQ(FormAend->OuterWidth(), 306);
    // The selected change is still "Verschieben nach oben".
    EXPECT_EQ(ChangeIndex(session.Change), 0);

    // Starting from 0xA, the steps give the masks 0xE, 0xF, 0xD, 0x5 and 0x1. Each row builds on
    // the one before, so their order matters.
    const struct {
        QAction* item;
        int width;
    } steps[] = {{MainItem("MenuBetrag"), 456},
                 {MainItem("MenuEinfacheAenderung"), 606},
                 {MainItem("MenuXErsetzen"), 456},
                 {MainItem("MenuZweiFunktionen"), 306},
                 {MainItem("MenuBetrag"), 156}};
    for (const auto& s : steps) {
        s.item->trigger();
        EXPECT_EQ(FormAend->OuterWidth(), s.width) << s.item->text().toStdString();
        EXPECT_EQ(FormAend->OuterWidth(), PaletteOuterWidth(session.ShownGroups));
    }
}

TEST_F(PaletteTest, AChangeWhosePanelWasHiddenTakesTheCurrentPosition) {
    MainBar("SbParameter")->setValue(40);
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), QStringLiteral("Änderung um 2,00"));
    Choose(PaletteGroup("RadioGroupAenderung"), 4); // no amount: kept
    EXPECT_TRUE(MainPanel("PanelParameter")->isHidden());
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), QStringLiteral("Änderung um 2,00"));
    Choose(PaletteGroup("RadioGroupAenderung"), 2); // from the position 40: 3
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), QStringLiteral("Änderung um 3,00"));
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= 3 * (x^3-x)"));
    // The bar has not moved from 40, yet the amount is 2 again and not the 3 of the stretch: it is
    // worked out anew from the position for the change chosen, not carried over from the last one.
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^3-x + 2"));
}

TEST_F(PaletteTest, SelectionLoadsThePictureOfTheChange) {
    EnterTempDir();
    // The unusual size of 40 by 30 serves to recognise this picture in the image control later.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(TempFile(QStringLiteral("Schaubild-nach-unten.bmp")), "BMP"));
    // A bitmap cut short, and a file that is no bitmap at all.
    QFile full(TempFile(QStringLiteral("Schaubild-nach-unten.bmp")));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    QFile cut(TempFile(QStringLiteral("Schaubild-y-strecken.bmp")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Half of the bytes still include the whole header, so the file begins like a proper bitmap
    // and only runs out within the pixels.
    cut.write(bytes.left(bytes.size() / 2));
    // Closing writes out what is buffered; otherwise the selection below could find a shorter file
    // than intended.
    cut.close();
    QFile text(TempFile(QStringLiteral("Schaubild-y-stauchen.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    Choose(PaletteGroup("RadioGroupAenderung"), 1);
    EXPECT_EQ(MainImage("Image1")->BitmapWidth(), 40);
    EXPECT_EQ(MainImage("Image1")->BitmapHeight(), 30);
    EXPECT_TRUE(MainImage("Image1")->Center());
    for (int item : {2, 3, 4}) { // cut short, no bitmap, missing
        // The good picture is shown again before each bad one, so a width of 0 means that the old
        // picture was removed and not that it had been missing already.
        Choose(PaletteGroup("RadioGroupAenderung"), 1);
        Choose(PaletteGroup("RadioGroupAenderung"), item);
        EXPECT_EQ(MainImage("Image1")->BitmapWidth(), 0) << item;
        // The rest of the selection goes on.
        EXPECT_EQ(ChangeIndex(session.Change), item);
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PaletteTest, EveryChangeHasItsPictureInTheDataFolder) {
    EnterDataDir();
    MainItem("AlleAenderungen")->trigger();
    TRadioGroup* groups[] = {PaletteGroup("RadioGroupAenderung"),
                             PaletteGroup("RadioGroupXErsetzen"), PaletteGroup("RadioGroupBetrag"),
                             PaletteGroup("RadioGroupZweiFunktionen")};
    int kind = 0;
    for (TRadioGroup* group : groups) {
        for (int item = 0; item < group->Count(); ++item, ++kind) {
            // Emptying the image first makes sure that a width above 0 comes from this selection
            // and not from the picture of the previous change.
            MainImage("Image1")->SetBitmap(QImage());
            group->SetItemIndex(-1); // so that the click selects, also item 0 of the first group
            Choose(group, item);
            // The test stops at the first wrong number, since the checks below would then judge
            // the picture of another change.
            ASSERT_EQ(ChangeIndex(session.Change), kind);
            EXPECT_GT(MainImage("Image1")->BitmapWidth(), 0)
                << ChangePictureFile(session.Change).toStdString();
            // The picture fits the panel it is shown in.
            EXPECT_LE(MainImage("Image1")->BitmapWidth(),
                      MainPanel("PanelTermeBeobachten")->width());
            EXPECT_LE(MainImage("Image1")->BitmapHeight(),
                      MainPanel("PanelTermeBeobachten")->height());
        }
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

} // namespace
