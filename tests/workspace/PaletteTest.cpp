// The change palette and the level menu: panels, selection and leaving a group, the layout
// and widths, ResetLevel, and the picture of the change.

#include "WindowsFixture.h"

#include "model/Catalogue.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

using PaletteTest = WindowsTest;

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
        EXPECT_EQ(GroupLefts(c.shown), c.lefts) << int(c.shown);
        EXPECT_EQ(PaletteOuterWidth(c.shown), c.width) << int(c.shown);
    }
}

TEST_F(PaletteTest, EachChangeShowsTheInputPanelItNeeds) {
    FormMain->AlleAenderungen->trigger();
    const struct {
        TRadioGroup* group;
        int item;
        int kind;
        bool amount;
        bool h;
    } cases[] = {
        {FormAend->RadioGroupZweiFunktionen, 0, 12, false, true}, // Summe f + h
        {FormAend->RadioGroupAenderung, 4, 4, false, false},      // Spiegeln an der x-Achse
        {FormAend->RadioGroupXErsetzen, 2, 7, true, false},       // Strecken in x-Richtung
        {FormAend->RadioGroupBetrag, 0, 10, false, false},        // untere hochspiegeln
        {FormAend->RadioGroupZweiFunktionen, 3, 15, false, true}, // Quotient f / h
        {FormAend->RadioGroupAenderung, 1, 1, true, false},       // Verschieben nach unten
        {FormAend->RadioGroupXErsetzen, 4, 9, false, false},      // Spiegeln an der y-Achse
        {FormAend->RadioGroupBetrag, 1, 11, false, false},        // rechte linksspiegeln
    };
    for (const auto& c : cases) {
        Choose(c.group, c.item);
        EXPECT_EQ(ChangeIndex(session.Change), c.kind);
        EXPECT_EQ(session.InputPanel(), ChangeInputPanel(session.Change));
        EXPECT_EQ(!FormMain->PanelParameter->isHidden(), c.amount) << c.kind;
        EXPECT_EQ(!FormMain->PanelZweiterFkt->isHidden(), c.h) << c.kind;
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PaletteTest, GroupsAndItemsAsDesigned) {
    const TRadioGroup* groups[] = {FormAend->RadioGroupAenderung, FormAend->RadioGroupXErsetzen,
                                   FormAend->RadioGroupBetrag, FormAend->RadioGroupZweiFunktionen};
    const char* captions[] = {"Einfache Änderung ", "x - Ersetzen", "Betrag", "Zwei Funktionen "};
    int kind = 0;
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(groups[g]->title(), QString::fromUtf8(captions[g]));
        for (int i = 0; i < groups[g]->Count(); ++i, ++kind)
            EXPECT_EQ(groups[g]->Button(i)->text(), ChangeItemCaption(*ChangeKindAt(kind)));
    }
    EXPECT_EQ(kind, 16);
    EXPECT_EQ(FormAend->windowTitle(), QStringLiteral("Änderung"));
}

TEST_F(PaletteTest, AGroupLeftForAnotherGroupLosesItsSelection) {
    FormMain->AlleAenderungen->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(FormAend->RadioGroupXErsetzen->Button(0), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 5);
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), 0);
    QTest::mouseClick(FormAend->RadioGroupBetrag->Button(1), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 11);
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), -1);
    EXPECT_FALSE(FormAend->RadioGroupXErsetzen->Button(0)->isChecked());
    EXPECT_EQ(FormAend->RadioGroupBetrag->ItemIndex(), 1);
    // Choosing in the emptied group again selects and runs the change.
    QTest::mouseClick(FormAend->RadioGroupXErsetzen->Button(1), Qt::LeftButton);
    EXPECT_EQ(ChangeIndex(session.Change), 6);
    EXPECT_EQ(FormAend->RadioGroupBetrag->ItemIndex(), -1);
}

TEST_F(PaletteTest, SwitchingWindowsKeepsTheSelectionTabDoesNot) {
    FormMain->AlleAenderungen->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(FormAend->RadioGroupXErsetzen->Button(2), Qt::LeftButton);
    ASSERT_EQ(ChangeIndex(session.Change), 7);
    ASSERT_TRUE(ShowActive(FormMain));
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), 2);
    ASSERT_TRUE(ShowActive(FormAend));
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), 2);
    // The Tab key moves on to the next group: no item shown, the change stays.
    SetFocus(FormAend->RadioGroupXErsetzen->Button(2));
    QTest::keyClick(FormAend->RadioGroupXErsetzen->Button(2), Qt::Key_Tab);
    EXPECT_TRUE(FormAend->RadioGroupBetrag->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), -1);
    EXPECT_EQ(ChangeIndex(session.Change), 7);
    EXPECT_EQ(FormMain->LabelNeueFktAbstrakt->text(), QStringLiteral("g(x) = f(0*x)"));
}

TEST_F(PaletteTest, AClickThatActivatesThePaletteAlsoLeavesTheGroupUsedBefore) {
    FormMain->AlleAenderungen->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(FormAend->RadioGroupXErsetzen->Button(0), Qt::LeftButton);
    ASSERT_TRUE(ShowActive(FormMain));
    // The press in the inactive palette puts its focus into "Betrag" before the window
    // becomes active: "x - Ersetzen" is left all the same.
    FormAend->RadioGroupBetrag->Button(1)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(ShowActive(FormAend));
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->ItemIndex(), -1);
    FormAend->RadioGroupBetrag->Button(1)->click();
    EXPECT_EQ(ChangeIndex(session.Change), 11);
}

TEST_F(PaletteTest, TheFirstChoiceInAnotherGroupClearsTheStartSelection) {
    FormMain->MenuBetrag->trigger();
    ASSERT_TRUE(ShowActive(FormAend));
    QTest::mouseClick(FormAend->RadioGroupBetrag->Button(0), Qt::LeftButton);
    EXPECT_EQ(FormAend->RadioGroupAenderung->ItemIndex(), -1);
    EXPECT_EQ(ChangeIndex(session.Change), 10);
}

TEST_F(PaletteTest, ArrowKeysChooseWithinAGroup) {
    ASSERT_TRUE(ShowActive(FormAend));
    SetFocus(FormAend->RadioGroupAenderung->Button(0));
    QTest::keyClick(FormAend->RadioGroupAenderung->Button(0), Qt::Key_Down);
    EXPECT_EQ(FormAend->RadioGroupAenderung->ItemIndex(), 1);
    EXPECT_EQ(ChangeIndex(session.Change), 1);
}

TEST_F(PaletteTest, ClickOnTheSelectedItemRunsNothing) {
    int runs = 0;
    FormAend->RadioGroupAenderung->OnClick = [&] { ++runs; };
    Choose(FormAend->RadioGroupAenderung, 0);
    EXPECT_EQ(runs, 0);
    Choose(FormAend->RadioGroupAenderung, 2);
    EXPECT_EQ(runs, 1);
}

TEST_F(PaletteTest, UncheckingTheOnlyLevelResetsIt) {
    Choose(FormAend->RadioGroupAenderung, 3);
    ASSERT_EQ(ChangeIndex(session.Change), 3);
    FormMain->MenuEinfacheAenderung->trigger();
    EXPECT_TRUE(FormMain->MenuEinfacheAenderung->isChecked());
    EXPECT_EQ(session.ShownGroups, 1);
    EXPECT_EQ(FormAend->RadioGroupAenderung->ItemIndex(), 0);
    EXPECT_EQ(ChangeIndex(session.Change), 0);
    EXPECT_EQ(FormAend->OuterWidth(), 156);
    EXPECT_EQ(FormMain->LabelNeueFktAbstrakt->text(), QStringLiteral("g(x) = f(x)"));

    // The same when the last group checked is another one.
    FormMain->MenuBetrag->trigger();
    FormMain->MenuEinfacheAenderung->trigger();
    EXPECT_EQ(session.ShownGroups, 4);
    Choose(FormAend->RadioGroupBetrag, 1);
    FormMain->MenuBetrag->trigger();
    EXPECT_EQ(session.ShownGroups, 1);
    EXPECT_TRUE(FormMain->MenuEinfacheAenderung->isChecked());
    EXPECT_FALSE(FormMain->MenuBetrag->isChecked());
    EXPECT_EQ(ChangeIndex(session.Change), 0);
}

TEST_F(PaletteTest, HidingAGroupKeepsTheChange) {
    FormMain->AlleAenderungen->trigger();
    EXPECT_EQ(FormAend->OuterWidth(), 606);
    for (QAction* item : {FormMain->MenuEinfacheAenderung, FormMain->MenuXErsetzen,
                          FormMain->MenuBetrag, FormMain->MenuZweiFunktionen})
        EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(FormMain->AlleAenderungen->isChecked());
    Choose(FormAend->RadioGroupBetrag, 0);
    FormMain->MenuBetrag->trigger();
    EXPECT_EQ(session.ShownGroups, 0xB);
    EXPECT_TRUE(FormAend->RadioGroupBetrag->isHidden());
    EXPECT_EQ(FormAend->OuterWidth(), 456);
    EXPECT_EQ(FormAend->RadioGroupZweiFunktionen->x(), 300);
    EXPECT_EQ(ChangeIndex(session.Change), 10);
    EXPECT_EQ(FormMain->LabelNeueFkt->text(), QStringLiteral("= abs(x^3-x)"));
}

TEST_F(PaletteTest, LevelMenuLaysTheGroupsOut) {
    // Only "x - Ersetzen" and "zwei Funktionen": at 0 and 150, 306 wide.
    FormMain->MenuXErsetzen->trigger();
    FormMain->MenuZweiFunktionen->trigger();
    FormMain->MenuEinfacheAenderung->trigger();
    EXPECT_EQ(session.ShownGroups, 0xA);
    EXPECT_TRUE(FormAend->RadioGroupAenderung->isHidden());
    EXPECT_TRUE(FormAend->RadioGroupBetrag->isHidden());
    EXPECT_EQ(FormAend->RadioGroupXErsetzen->pos(), QPoint(0, 0));
    EXPECT_EQ(FormAend->RadioGroupZweiFunktionen->pos(), QPoint(150, 0));
    EXPECT_EQ(FormAend->OuterWidth(), 306);
    // The selected change is still "Verschieben nach oben".
    EXPECT_EQ(ChangeIndex(session.Change), 0);

    const struct {
        QAction* item;
        int width;
    } steps[] = {{FormMain->MenuBetrag, 456},
                 {FormMain->MenuEinfacheAenderung, 606},
                 {FormMain->MenuXErsetzen, 456},
                 {FormMain->MenuZweiFunktionen, 306},
                 {FormMain->MenuBetrag, 156}};
    for (const auto& s : steps) {
        s.item->trigger();
        EXPECT_EQ(FormAend->OuterWidth(), s.width) << s.item->text().toStdString();
        EXPECT_EQ(FormAend->OuterWidth(), PaletteOuterWidth(session.ShownGroups));
    }
}

TEST_F(PaletteTest, AChangeWhosePanelWasHiddenTakesTheCurrentPosition) {
    FormMain->SbParameter->setValue(40);
    EXPECT_EQ(FormMain->LabelParaInfo->text(), QStringLiteral("Änderung um 2,00"));
    Choose(FormAend->RadioGroupAenderung, 4); // no amount: kept
    EXPECT_TRUE(FormMain->PanelParameter->isHidden());
    EXPECT_EQ(FormMain->LabelParaInfo->text(), QStringLiteral("Änderung um 2,00"));
    Choose(FormAend->RadioGroupAenderung, 2); // from the position 40: 3
    EXPECT_EQ(FormMain->LabelParaInfo->text(), QStringLiteral("Änderung um 3,00"));
    EXPECT_EQ(FormMain->LabelNeueFkt->text(), QStringLiteral("= 3 * (x^3-x)"));
    Choose(FormAend->RadioGroupAenderung, 0);
    EXPECT_EQ(FormMain->LabelNeueFkt->text(), QStringLiteral("= x^3-x + 2"));
}

TEST_F(PaletteTest, SelectionLoadsThePictureOfTheChange) {
    EnterTempDir();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(TempFile(QStringLiteral("Schaubild-nach-unten.bmp")), "BMP"));
    // A bitmap cut short, and a file that is no bitmap at all.
    QFile full(TempFile(QStringLiteral("Schaubild-nach-unten.bmp")));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    QFile cut(TempFile(QStringLiteral("Schaubild-y-strecken.bmp")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    QFile text(TempFile(QStringLiteral("Schaubild-y-stauchen.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    Choose(FormAend->RadioGroupAenderung, 1);
    EXPECT_EQ(FormMain->Image1->BitmapWidth(), 40);
    EXPECT_EQ(FormMain->Image1->BitmapHeight(), 30);
    EXPECT_TRUE(FormMain->Image1->Center());
    for (int item : {2, 3, 4}) { // cut short, no bitmap, missing
        Choose(FormAend->RadioGroupAenderung, 1);
        Choose(FormAend->RadioGroupAenderung, item);
        EXPECT_EQ(FormMain->Image1->BitmapWidth(), 0) << item;
        // The rest of the selection goes on.
        EXPECT_EQ(ChangeIndex(session.Change), item);
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(PaletteTest, EveryChangeHasItsPictureInTheDataFolder) {
    EnterDataDir();
    FormMain->AlleAenderungen->trigger();
    TRadioGroup* groups[] = {FormAend->RadioGroupAenderung, FormAend->RadioGroupXErsetzen,
                             FormAend->RadioGroupBetrag, FormAend->RadioGroupZweiFunktionen};
    int kind = 0;
    for (TRadioGroup* group : groups) {
        for (int item = 0; item < group->Count(); ++item, ++kind) {
            FormMain->Image1->SetBitmap(QImage());
            group->SetItemIndex(-1); // so that the click selects, also item 0 of the first group
            Choose(group, item);
            ASSERT_EQ(ChangeIndex(session.Change), kind);
            EXPECT_GT(FormMain->Image1->BitmapWidth(), 0)
                << ChangePictureFile(session.Change).toStdString();
            // The picture fits the panel it is shown in.
            EXPECT_LE(FormMain->Image1->BitmapWidth(), FormMain->PanelTermeBeobachten->width());
            EXPECT_LE(FormMain->Image1->BitmapHeight(), FormMain->PanelTermeBeobachten->height());
        }
    }
    EXPECT_TRUE(ShownDialogs().empty());
}

} // namespace
