// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: "Hilfe.rtf" loaded each time the window opens; a missing file goes to the
// error box and the window shows what it showed before.

#include "WindowsFixture.h"

#include <QAction>
#include <QFile>
#include <QTextEdit>
#include <QTimer>

namespace {

// Opens the help window through the main window's menu item and checks the text its control holds
// after closing. The tests that open it first enter a directory: a temporary one, where they
// write, replace or remove the file, or the data directory with the program's own text. Failures
// to load are seen in the recorded dialogs, which are cleared between openings where a count has
// to stand for one opening.
class HelpTest : public WindowsTest {
protected:
    // "Hilfe" from the menu; the modal window is closed as soon as it runs.
    static void OpenHelp() {
        bool wasVisible = false;
        // Visibility is noted while the window runs, since afterwards a window that never opened
        // would look the same as a closed one.
        QTimer::singleShot(0, FormHilfe, [&wasVisible] {
            wasVisible = FormHilfe->isVisible();
            FormHilfe->reject();
        });
        MainItem("Hilfe1")->trigger();
        EXPECT_TRUE(wasVisible);
        EXPECT_FALSE(FormHilfe->isVisible());
    }
    void WriteHelp(const QByteArray& rtf) {
        // Truncate drops the previous text, and the file is flushed and closed when this object
        // goes out of scope, before the window reads it.
        QFile file(TempFile(QStringLiteral("Hilfe.rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rtf);
    }
    static QString Shown() { return Control<QTextEdit>(FormHilfe, "RichEdit1")->toPlainText(); }
};

TEST_F(HelpTest, WindowAsDesigned) {
    EXPECT_EQ(FormHilfe->windowTitle(), QStringLiteral("Hilfe für Kurvilo ändern"));
    EXPECT_EQ(FormHilfe->size(), QSize(530, 532));
    EXPECT_EQ(Control<QTextEdit>(FormHilfe, "RichEdit1")->geometry(), QRect(0, 0, 530, 532));
    EXPECT_TRUE(Control<QTextEdit>(FormHilfe, "RichEdit1")->isReadOnly());
    EXPECT_TRUE(FormHilfe->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Shown(), QStringLiteral("RichEdit1"));
}

TEST_F(HelpTest, ReloadedEachTimeItOpens) {
    EnterTempDir();
    WriteHelp("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Erste {\\b Fassung}}");
    OpenHelp();
    EXPECT_EQ(Shown(), QStringLiteral("Erste Fassung"));
    // In RTF \'e4 is a byte in hex, here "ä" in the ANSI code page, so the test covers decoding as
    // well as the reload.
    WriteHelp("{\\rtf1\\ansi Zweite Fassung mit \\'e4}");
    OpenHelp();
    EXPECT_EQ(Shown(), QStringLiteral("Zweite Fassung mit ä"));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(HelpTest, MissingFileGoesToTheErrorBoxAndKeepsThePreviousText) {
    EnterTempDir();
    // No file has been written yet, so this opening fails and the initial text "RichEdit1" has to
    // survive.
    OpenHelp();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs().at(0).type, TMsgDlgType::mtError);
    EXPECT_EQ(ShownDialogs().at(0).buttons, TMsgDlgButtons(mbOK));
    EXPECT_TRUE(ShownDialogs().at(0).text.contains(QStringLiteral("Hilfe.rtf")));
    EXPECT_EQ(Shown(), QStringLiteral("RichEdit1"));

    WriteHelp("{\\rtf1 Hilfetext}");
    OpenHelp();
    EXPECT_EQ(Shown(), QStringLiteral("Hilfetext"));
    ASSERT_TRUE(QFile::remove(TempFile(QStringLiteral("Hilfe.rtf"))));
    // Forgets the box of the first opening; otherwise the count below would be 2.
    ClearTestRecords();
    OpenHelp();
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(Shown(), QStringLiteral("Hilfetext"));

    // A file that is no rich text is refused the same way.
    WriteHelp("Hilfe ohne RTF");
    // Again only the box of the next opening may count; the text expected after it is still the
    // last one that loaded.
    ClearTestRecords();
    OpenHelp();
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(Shown(), QStringLiteral("Hilfetext"));
}

TEST_F(HelpTest, TheProgramsHelpTextOpens) {
    EnterDataDir();
    OpenHelp();
    EXPECT_TRUE(ShownDialogs().empty());
    const QString text = Shown();
    for (const char* word :
         {"Kurvilo", "Verschieben nach rechts", "Quotient", "Protokoll", "2^3^2"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
}

} // namespace
