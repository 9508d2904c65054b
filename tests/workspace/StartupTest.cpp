// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and end: the five windows, the state right after start, closing windows.

#include "WindowsFixture.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace {

using StartupTest = WindowsTest;

TEST_F(StartupTest, StateRightAfterStart) {
    // g is built once from the initial texts; the change is neutral at position 0.
    EXPECT_EQ(MainLabel("LabelNeueFktAbstrakt")->text(), QStringLiteral("g(x) = f(x)"));
    EXPECT_EQ(MainLabel("LabelNeueFkt")->text(), QStringLiteral("= x^3-x"));
    EXPECT_EQ(MainField("TermEditNeu")->Text(), QStringLiteral("x^3-x"));
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), QStringLiteral("Änderung um 0,00"));
    EXPECT_EQ(MainField("TermEditOriginal")->Text(), QStringLiteral("x^3-x"));
    EXPECT_EQ(MainField("TermEditFktH")->Text(), QStringLiteral("x-1"));
    EXPECT_EQ(MainBar("SbParameter")->value(), 0);
    EXPECT_EQ(ChangeIndex(session.Change), 0);
    EXPECT_EQ(static_cast<int>(session.InputPanel()), 1);
    EXPECT_EQ(session.Amount, 0.0f);

    // Only "Einfache Änderung " with "Verschieben nach oben" selected, 156 pixels wide.
    EXPECT_EQ(session.ShownGroups, 1);
    EXPECT_TRUE(MainItem("MenuEinfacheAenderung")->isChecked());
    EXPECT_FALSE(MainItem("MenuXErsetzen")->isChecked());
    EXPECT_FALSE(MainItem("MenuBetrag")->isChecked());
    EXPECT_FALSE(MainItem("MenuZweiFunktionen")->isChecked());
    EXPECT_FALSE(MainItem("AlleAenderungen")->isChecked());
    EXPECT_FALSE(PaletteGroup("RadioGroupAenderung")->isHidden());
    EXPECT_TRUE(PaletteGroup("RadioGroupXErsetzen")->isHidden());
    EXPECT_TRUE(PaletteGroup("RadioGroupBetrag")->isHidden());
    EXPECT_TRUE(PaletteGroup("RadioGroupZweiFunktionen")->isHidden());
    EXPECT_EQ(PaletteGroup("RadioGroupAenderung")->ItemIndex(), 0);
    EXPECT_EQ(FormAend->OuterWidth(), 156);

    // The amount panel is shown, the panel for h is not.
    EXPECT_FALSE(MainPanel("PanelParameter")->isHidden());
    EXPECT_TRUE(MainPanel("PanelZweiterFkt")->isHidden());
    EXPECT_TRUE(MainField("TermEditNeu")->isHidden());

    // Palette, main, plot and log window are visible, the help window is not.
    EXPECT_TRUE(FormMain->isVisible());
    EXPECT_TRUE(FormAend->isVisible());
    EXPECT_TRUE(FormKS->isVisible());
    EXPECT_TRUE(FormProtokoll->isVisible());
    EXPECT_FALSE(FormHilfe->isVisible());
    EXPECT_FALSE(MainItem("MenueProtokoll")->isEnabled());

    EXPECT_EQ(session.LogLetter, 'a');
    EXPECT_EQ(session.GraphColorIndex, 0);
    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("Kurvilo 4.1"));
    // No picture file in the test's folder: the start goes on without a box.
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(StartupTest, FirstEntryCarriesLetterA) {
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    ASSERT_EQ(LogEntries().size(), 1);
    EXPECT_EQ(LogEntries().at(0), QStringLiteral("a) f(x) = x^3-x"));
}

TEST(StartupOrder, PaletteShowsItselfWhenCreatedMainWindowWaitsForTheLoop) {
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
    OpenProgramWindows(sessionModel);
    ASSERT_NE(FormMain, nullptr);
    ASSERT_NE(FormAend, nullptr);
    ASSERT_NE(FormKS, nullptr);
    ASSERT_NE(FormHilfe, nullptr);
    ASSERT_NE(FormProtokoll, nullptr);
    EXPECT_TRUE(FormAend->isVisible());
    EXPECT_FALSE(FormMain->isVisible());
    // Until the main window is shown, the palette keeps its designed layout.
    EXPECT_EQ(session.ShownGroups, 0);
    EXPECT_FALSE(PaletteGroup("RadioGroupZweiFunktionen")->isHidden());
    CloseProgramWindows();
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FormAend, nullptr);
    EXPECT_EQ(FormKS, nullptr);
    EXPECT_EQ(FormHilfe, nullptr);
    EXPECT_EQ(FormProtokoll, nullptr);
}

TEST(StartupOrder, FreshWindowsStartFromTheStartValues) {
    TSessionModel sessionModel;
    const TSession& session = sessionModel.Session();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    sessionModel.SetChange(TChangeKind::RechtsDoppelt);
    sessionModel.SetGraphColorIndex(4);
    sessionModel.SetLogLetter('q');
    OpenProgramWindows(sessionModel); // a fresh set replaces the old one
    EXPECT_EQ(ChangeIndex(session.Change), 0);
    EXPECT_EQ(session.GraphColorIndex, 0);
    FormMain->show();
    EXPECT_EQ(session.LogLetter, 'a');
    CloseProgramWindows();
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgramWithAllWindows) {
    int ended = 0;
    FormMain->OnClose = [&] { ++ended; };
    MainItem("Beenden1")->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(FormMain->isVisible());
    EXPECT_FALSE(FormAend->isVisible());
    EXPECT_FALSE(FormKS->isVisible());
    EXPECT_FALSE(FormProtokoll->isVisible());
}

TEST_F(StartupTest, OtherWindowsOnlyHideWhenClosed) {
    int ended = 0;
    FormMain->OnClose = [&] { ++ended; };
    // The palette keeps its selection and layout and comes back with "Leiste zeigen".
    Choose(PaletteGroup("RadioGroupAenderung"), 3);
    FormAend->close();
    EXPECT_FALSE(FormAend->isVisible());
    MainItem("MenuLeisteAnzeigen")->trigger();
    EXPECT_TRUE(FormAend->isVisible());
    EXPECT_EQ(PaletteGroup("RadioGroupAenderung")->ItemIndex(), 3);
    EXPECT_EQ(FormAend->OuterWidth(), 156);

    // The log window comes back through the menu "Protokoll", which it enables when closed.
    FormProtokoll->close();
    EXPECT_FALSE(FormProtokoll->isVisible());
    EXPECT_TRUE(MainItem("MenueProtokoll")->isEnabled());
    MainItem("MenueProtokoll")->trigger();
    EXPECT_TRUE(FormProtokoll->isVisible());
    EXPECT_FALSE(MainItem("MenueProtokoll")->isEnabled());

    // The plot has no close box and no menu item to bring it back: it stays.
    FormKS->close();
    EXPECT_TRUE(FormKS->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(FormMain->isVisible());
}

} // namespace
