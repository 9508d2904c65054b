// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: captions, menus, the palette, a message, the help text and numbers
// with a decimal point; the mnemonics stay unique within each window in both languages.

#include "WindowsFixture.h"

#include "model/Mnemonics.h"
#include "toolkit/Language.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <map>

namespace {

// Installs English before the base set-up runs, then reads texts back from the live controls and
// compares them with fixed English strings. The tests work on windows that stay open, so a step
// such as setting a term can raise a box or a log entry that later steps have to allow for. A
// helper gathers the captions that carry a mnemonic, grouped by the scope in which their letters
// compete. The last test uses the base fixture instead and reopens the windows itself, once for
// each language.
class EnglishWindowsTest : public WindowsTest {
protected:
    void SetUp() override {
        InstallLanguage(TLanguage::English);
        WindowsTest::SetUp();
        // Has to follow the base set-up: called before it, the call would be overwritten by the
        // fixture's comma and the amount below would not read "1.25".
        SetDecimalSeparator(QChar()); // the language's point, not the fixture's comma
    }
};

TEST_F(EnglishWindowsTest, CaptionsAndMenus) {
    struct Case {
        QString shown;
        const char* want;
    };
    const auto text = [](QObject* window, const char* name) {
        return WithoutMnemonic(Control<QAction>(window, name)->text());
    };
    const auto menu = [](QObject* window, const char* name) {
        return WithoutMnemonic(Control<QMenu>(window, name)->title());
    };
    // The shown texts are read while this table is built, so each control named here has to exist
    // by then. The blank at the end of "Simple change " is part of the expected title.
    const Case cases[] = {
        {FormMain->windowTitle(), "Kurvilo 4.1"},
        {FormAend->windowTitle(), "Change"},
        {FormKS->windowTitle(), "Coordinate system"},
        {FormProtokoll->windowTitle(), "Log"},
        {FormHilfe->windowTitle(), "Help for Kurvilo"},
        {text(FormMain, "Beenden1"), "Exit"},
        {menu(FormMain, "Niveau1"), "Level"},
        {text(FormMain, "AlleAenderungen"), "All changes"},
        {text(FormMain, "MenueProtokoll"), "Log"},
        {WithoutMnemonic(MainButton("ButtonOriginalfunktionZeichnen")->text()),
         "Draw original function"},
        {WithoutMnemonic(MainButton("ButtonZeichnenUndUebernehmen")->text()), "draw and take over"},
        {menu(FormKS, "MenuDatei"), "File"},
        {menu(FormKS, "MenuUeben"), "Practice"},
        {text(FormKS, "WelcheAenderung"), "Which change was it?…"},
        {text(FormKS, "GraphenBeimZoomenBehalten"), "Keep graphs when zooming"},
        {WithoutMnemonic(Control<QPushButton>(FormKS, "ButtonKopieren")->text()), "Copy"},
        {WithoutMnemonic(Control<QPushButton>(FormProtokoll, "ButtonAllesLoeschen")->text()),
         "Clear all"},
        {PaletteGroup("RadioGroupAenderung")->title(), "Simple change "},
        {WithoutMnemonic(PaletteGroup("RadioGroupAenderung")->Button(0)->text()), "Shift up"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown.toStdString(), c.want);
}

// A faulty term: the box speaks English, the engine's reason among it; the amount has a point.
TEST_F(EnglishWindowsTest, MessagesAndNumbers) {
    // Setting an unreadable term can already bring up a box, so an answer is queued beforehand.
    // The record is then cleared and a second answer queued, so that the count of one below
    // belongs to the click alone.
    AnswerNextDialogs({mrCancel});
    MainField("TermEditOriginal")->SetText(QStringLiteral("x+*"));
    ShownDialogs().clear();
    AnswerNextDialogs({mrCancel});
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs().at(0).text.toStdString(),
              "\"x+*\"\r\nis not a valid mathematical term:\r\n\nUnknown name!");
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    // Each step of the bar is worth 0.05, so position 25 gives 25 * 0.05 = 1.25.
    MainBar("SbParameter")->setValue(25);
    EXPECT_EQ(MainLabel("LabelParaInfo")->text().toStdString(), "Change by 1.25");
    // What a screen reader says of the picture.
    MainField("TermEditOriginal")->SetText(QStringLiteral("x/2"));
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    auto* picture = Control<QWidget>(FormKS, "Image1");
    EXPECT_EQ(picture->accessibleName().toStdString(), "Coordinate system");
    // (the unreadable "x+*" was logged as a)
    EXPECT_EQ(picture->accessibleDescription().toStdString(),
              "Graphs: b) f(x) = x/2 (blue). Range: x from -5 to 5, y from -5 to 5.");
}

TEST_F(EnglishWindowsTest, HelpIsTheEnglishText) {
    EnterDataDir();
    // Queued before the trigger, because the modal window holds the trigger until it is closed.
    // The timer fires inside the window's own event loop and ends it; without it the test would
    // wait there for good.
    QTimer::singleShot(0, FormHilfe, [] { FormHilfe->reject(); });
    MainItem("Hilfe1")->trigger();
    // The window is closed by now, but its text control keeps the text that was loaded.
    const QString shown = Control<QTextEdit>(FormHilfe, "RichEdit1")->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Help for Kurvilo\n")))
        << shown.left(80).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("7. The log"))) << shown.toStdString();
    EXPECT_TRUE(ShownDialogs().empty());
}

// The letters a window's captions carry: its buttons, labels with a field, group boxes and
// menu bar share one set; each menu's items another.
std::vector<QStringList> MnemonicSets(QWidget* window) {
    // Starts with one set, so sets[0] exists for the window's own scope even if no caption in it
    // has a letter.
    std::vector<QStringList> sets(1);
    // Keeps the whole caption and not just the letter, so that a clash can be reported with both
    // texts.
    const auto add = [](QStringList& set, const QString& caption) {
        if (!MnemonicOf(caption).isNull()) set.append(caption);
    };
    for (auto* b : window->findChildren<QAbstractButton*>())
        add(sets[0], b->text());
    // A label's mnemonic moves the focus to its buddy, so a label without one takes up no letter.
    for (auto* l : window->findChildren<QLabel*>())
        if (l->buddy()) add(sets[0], l->text());
    for (auto* g : window->findChildren<QGroupBox*>())
        add(sets[0], g->title());
    for (auto* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            add(sets[0], a->text());
    for (auto* m : window->findChildren<QMenu*>()) {
        // The search goes through all descendants, so a submenu gets a set of its own too. The new
        // set is fetched with back() after the growth, as growing the vector can move the earlier
        // ones.
        sets.emplace_back();
        for (QAction* a : m->actions())
            add(sets.back(), a->text());
    }
    return sets;
}

TEST_F(WindowsTest, MnemonicsAreUniqueInEachWindowInBothLanguages) {
    for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
        // The old windows go first and the new ones are opened after the language is installed, so
        // that their captions are made in that language.
        CloseProgramWindows();
        InstallLanguage(language);
        OpenProgramWindows(sessionModel);
        for (QWidget* window :
             std::initializer_list<QWidget*>{FormMain, FormAend, FormKS, FormProtokoll})
            for (const QStringList& set : MnemonicSets(window)) {
                std::map<QChar, QString> seen;
                for (const QString& caption : set) {
                    // emplace leaves an existing entry alone: if "&Datei" and "&Drucken" stood in
                    // one set, the second would find the letter taken, fresh would be false and
                    // "it" would point to "&Datei", which the message then names.
                    const auto [it, fresh] = seen.emplace(MnemonicOf(caption), caption);
                    EXPECT_TRUE(fresh)
                        << LanguageCode(language).toStdString() << ", "
                        << window->windowTitle().toStdString() << ": \"" << caption.toStdString()
                        << "\" and \"" << it->second.toStdString() << "\"";
                }
            }
    }
}

} // namespace
