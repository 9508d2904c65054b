// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each call asks for, its German refusals, and the export of a real
// program run, whose PNG is the picture that "Kopieren" gives for the same session.

#include "WindowsFixture.h"
#include "model/PictureRenderer.h"
#include "model/SessionFile.h"
#include "workspace/CommandLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <optional>

namespace {

// Tests the command line on two levels. The plain tests hand argument lists to ParseCommandLine
// inside the test process and compare the fields of the TCommandLine it returns. The fixture tests
// start the built program as a child process and judge its exit code, its output streams and the
// files it leaves. Parse puts a program name in front, as argv has one, so the lists in the tests
// hold just what follows it. RunProgram overwrites stdoutText and stderrText on each run, so a
// test has to read them before it starts the next one.
TCommandLine Parse(std::initializer_list<const char*> args) {
    QStringList list{QStringLiteral("kurvilo")};
    for (const char* a : args)
        list.append(QString::fromUtf8(a));
    return ParseCommandLine(list);
}

TEST(CommandLine, WhatEachCallAsksFor) {
    TCommandLine line = Parse({});
    EXPECT_EQ(line.Mode, TCommandLineMode::Run);
    EXPECT_TRUE(line.SessionPath.isEmpty());

    line = Parse({"stunde.kurvilo"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Run);
    EXPECT_EQ(line.SessionPath, QStringLiteral("stunde.kurvilo"));

    line = Parse({"--export", "bild.png", "stunde.kurvilo"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Export);
    EXPECT_EQ(line.OutputPath, QStringLiteral("bild.png"));
    EXPECT_EQ(line.SessionPath, QStringLiteral("stunde.kurvilo"));
    // Without --size an export gets the design size. The PNG test further down relies on this when
    // it compares the export with the clipboard picture pixel by pixel.
    EXPECT_EQ(line.Size, kPictureDesignSize);

    // The session may stand before the options, a value may follow its option after a space or
    // after "=", and the file ending may be in upper case.
    line = Parse({"stunde.kurvilo", "--size", "800x600", "--export=bild.SVG"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Export);
    EXPECT_EQ(line.Size, QSize(800, 600));
    EXPECT_EQ(line.OutputPath, QStringLiteral("bild.SVG"));

    EXPECT_EQ(Parse({"--export", "blatt.pdf", "s.kurvilo"}).Mode, TCommandLineMode::Export);
    // Qt's own options stay Qt's.
    line = Parse({"-platform", "offscreen", "-style=fusion", "-reverse", "stunde.kurvilo"});
    // "-platform" takes the next argument as its value, "-style=fusion" carries its own and
    // "-reverse" has none. If "offscreen" were left over, it would count as a second file and the
    // call would be refused.
    EXPECT_EQ(line.Mode, TCommandLineMode::Run);
    EXPECT_EQ(line.SessionPath, QStringLiteral("stunde.kurvilo"));
    // The first list spells out its type because a nested brace list gives the loop nothing to
    // deduce one from. The last call has no session, which --export alone would be refused for;
    // --help wins over that.
    for (const auto& args : {std::initializer_list<const char*>{"--help"}, {"-h"},
                             {"--export", "x.png", "--help"}})
        EXPECT_EQ(Parse(args).Mode, TCommandLineMode::Help);
    EXPECT_EQ(Parse({"--version"}).Mode, TCommandLineMode::Version);
    EXPECT_EQ(Parse({"-v"}).Mode, TCommandLineMode::Version);
}

TEST(CommandLine, RefusalsSayWhyInGerman) {
    struct Case {
        // An initializer_list only refers to its elements. They live as long as the table because
        // they are written directly in its braces; a Case filled later by assignment would be left
        // pointing at dead temporaries.
        std::initializer_list<const char*> args;
        const char* start;
    };
    // Each text is just the beginning of the message, so the hint after it can change freely.
    // "--export" as the last argument lacks a value, while "--export=" has an empty one, and the
    // two get different messages. Sizes are bounded on both ends: 0x5 and 9000x5 are refused,
    // 800x600 passes. A repeated option is refused even when both values are equal, as with a.png
    // twice.
    const Case cases[] = {
        {{"--bunt"}, "Unbekannte Option \"--bunt\"."},
        {{"-q"}, "Unbekannte Option \"-q\"."},
        {{"a.kurvilo", "b.kurvilo"}, "Kurvilo öffnet eine Sitzung, nicht 2 Dateien."},
        {{"--size", "800x600", "a.kurvilo"}, "--size gilt nur zusammen mit --export."},
        {{"--export"}, "Nach --export fehlt die Angabe."},
        {{"--export", "bild.png", "a.kurvilo", "--size"}, "Nach --size fehlt die Angabe."},
        {{"--export=", "a.kurvilo"}, "Nach --export fehlt der Name der Ausgabedatei."},
        {{"--export", "bild.png"}, "Zu --export gehört eine Sitzung: "},
        {{"--export", "bild.jpg", "a.kurvilo"},
         "Die Ausgabe \"bild.jpg\" hat keine bekannte Endung"},
        {{"--export", "bild", "a.kurvilo"}, "Die Ausgabe \"bild\" hat keine bekannte Endung"},
        {{"--export", "bild.png", "a.kurvilo", "--size", "800"}, "Die Größe \"800\" ist keine"},
        {{"--export", "bild.png", "a.kurvilo", "--size", "0x5"}, "Die Größe \"0x5\" ist keine"},
        {{"--export", "bild.svg", "a.kurvilo", "--size", "9000x5"},
         "Die Größe \"9000x5\" ist keine"},
        {{"--export", "blatt.pdf", "a.kurvilo", "--size", "800x600"}, "--size gilt nur für Bilder"},
        {{"--lang"}, "Nach --lang fehlt die Angabe."},
        {{"a.kurvilo", "--lang", "fr"}, "Die Sprache \"fr\" kennt Kurvilo nicht: --lang de"},
        {{"--lang=EN"}, "Die Sprache \"EN\" kennt Kurvilo nicht"},
        {{"--lang="}, "Die Sprache \"\" kennt Kurvilo nicht"},
        // An option twice is not guessed at.
        {{"--export", "a.png", "--export", "b.png", "s.kurvilo"}, "--export steht zweimal."},
        {{"--export=a.png", "s.kurvilo", "--export=a.png"}, "--export steht zweimal."},
        {{"--export", "a.png", "s.kurvilo", "--size", "10x10", "--size", "20x20"},
         "--size steht zweimal."},
        {{"--lang", "de", "--lang", "en"}, "--lang steht zweimal."},
        {{"--lang=en", "--export", "a.png", "s.kurvilo", "--lang", "en"}, "--lang steht zweimal."},
    };
    // EXPECT rather than ASSERT lets the loop go on after a wrong case, and the streamed text
    // tells which case it was.
    for (const Case& c : cases) {
        const TCommandLine line = Parse(c.args);
        EXPECT_EQ(line.Mode, TCommandLineMode::Error) << c.start;
        EXPECT_TRUE(line.Error.startsWith(QString::fromUtf8(c.start))) << line.Error.toStdString();
    }
}

// "--punkte", "--runde" and "--weg" take every argument after them, dashes included; anywhere
// but first they are refused.
TEST(CommandLine, PointsAndRoundTakeTheRest) {
    // Read as ordinary arguments, "--x" and "-3" would be unknown options; here they must arrive
    // untouched and in order.
    TCommandLine line = Parse({"--punkte", "x^2", "--x", "-3", "3"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Points);
    EXPECT_EQ(line.CommandArguments, QStringList({u"x^2"_qs, u"--x"_qs, u"-3"_qs, u"3"_qs}));
    // Qt's option and its value do not count as earlier arguments, so --runde still stands first.
    line = Parse({"-platform", "offscreen", "--runde", "4711", "--niveau", "betrag"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Round);
    EXPECT_EQ(line.CommandArguments, QStringList({u"4711"_qs, u"--niveau"_qs, u"betrag"_qs}));
    // The first --lang sets the language. The second belongs to --weg and must neither change the
    // language nor be refused as a repetition.
    line = Parse({"--lang", "en", "--weg", "-x", "nach-rechts:2", "--lang", "de"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Way);
    EXPECT_EQ(line.Language, TLanguage::English);
    EXPECT_EQ(line.CommandArguments,
              QStringList({u"-x"_qs, u"nach-rechts:2"_qs, u"--lang"_qs, u"de"_qs}));
    // A missing number is no parse error: the mode is still Round, with an empty argument list.
    EXPECT_EQ(Parse({"--runde"}).Mode, TCommandLineMode::Round);
    EXPECT_TRUE(Parse({"--runde"}).CommandArguments.isEmpty());
    // A file or an export in front is enough for a refusal; only Qt's options and --lang may come
    // before these commands.
    for (const auto& args : {std::initializer_list<const char*>{"a.kurvilo", "--punkte", "x"},
                             {"--export", "b.png", "--runde", "3"},
                             {"a.kurvilo", "--weg", "x"}}) {
        line = Parse(args);
        EXPECT_EQ(line.Mode, TCommandLineMode::Error);
        EXPECT_TRUE(line.Error.contains(u"steht als erste Angabe"_qs)) << line.Error.toStdString();
    }
    // After "--" it is a file name.
    line = Parse({"--", "--punkte"});
    EXPECT_EQ(line.Mode, TCommandLineMode::Run);
    EXPECT_EQ(line.SessionPath, QStringLiteral("--punkte"));
    const QString help = CommandLineHelp();
    for (const char* want : {"kurvilo --punkte TERM [--x VON BIS]", "kurvilo --runde NUMMER",
                             "kurvilo --weg TERM ÄNDERUNG[:BETRAG] ..."})
        EXPECT_TRUE(help.contains(QString::fromUtf8(want))) << want;
}

// "--lang" anywhere before "--punkte" or "--runde" chooses the language and is no file.
TEST(CommandLine, LangChoosesTheLanguage) {
    struct Case {
        std::initializer_list<const char*> args;
        TCommandLineMode mode;
        // Empty means that no --lang was given, which has to stay distinct from a chosen German so
        // that the system's language can decide.
        std::optional<TLanguage> language;
        const char* session;
    };
    const Case cases[] = {
        {{}, TCommandLineMode::Run, std::nullopt, ""},
        {{"--lang", "en"}, TCommandLineMode::Run, TLanguage::English, ""},
        {{"--lang=de", "a.kurvilo"}, TCommandLineMode::Run, TLanguage::German, "a.kurvilo"},
        {{"a.kurvilo", "--lang", "en"}, TCommandLineMode::Run, TLanguage::English, "a.kurvilo"},
        {{"--lang", "en", "--help"}, TCommandLineMode::Help, TLanguage::English, ""},
        {{"--lang", "en", "--punkte", "x", "--lang", "de"},
         TCommandLineMode::Points,
         TLanguage::English,
         ""},
        {{"--", "--lang"}, TCommandLineMode::Run, std::nullopt, "--lang"},
    };
    for (const Case& c : cases) {
        const TCommandLine line = Parse(c.args);
        EXPECT_EQ(line.Mode, c.mode) << line.Error.toStdString();
        // An empty optional equals only another empty one, so a parser that filled in German by
        // default would fail the first case.
        EXPECT_EQ(line.Language, c.language);
        EXPECT_EQ(line.SessionPath, QString::fromUtf8(c.session));
    }
    // The rest after "--punkte" is the command's, "--lang de" among it.
    EXPECT_EQ(Parse({"--lang", "en", "--punkte", "x", "--lang", "de"}).CommandArguments,
              QStringList({u"x"_qs, u"--lang"_qs, u"de"_qs}));
    EXPECT_TRUE(CommandLineHelp().contains(u"--lang de|en"_qs));
}

TEST(CommandLine, HelpNamesEveryCallAndVersionIsTheProgramsOne) {
    const QString help = CommandLineHelp();
    for (const char* want : {"kurvilo [DATEI.kurvilo]", "kurvilo --export AUSGABE DATEI.kurvilo",
                             "[--size BREITExHÖHE]", "kurvilo --help | --version", ".pdf: das Arbeitsblatt"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(want))) << want;
    // The number is written out on purpose: the program test at the end compares with
    // ProgramVersion() itself and would not notice a wrong value. It has to be changed together
    // with the program's version.
    EXPECT_EQ(ProgramVersion(), QStringLiteral("4.1"));
}

// Brings together the windows and session of the test process and a separately started program.
// The tests hand data to the program through files in tmp and through its arguments.
class CommandLineProgram : public WindowsTest {
protected:
    // The real program with its arguments, without a display; gives the exit code.
    // The language comes from `locale` (LC_ALL and LANG; the machine's own are not used).
    int RunProgram(const QStringList& args, const QString& locale = QStringLiteral("C.UTF-8")) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LANGUAGE can outrank LC_ALL when a program picks its message language, so a value set on
        // the machine could defeat `locale`.
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KURVILO_PROGRAM), args);
        // This is also false when the program could not be started. ASSERT is not possible here,
        // because it needs a function that returns void.
        EXPECT_TRUE(p.waitForFinished(60000));
        stdoutText = QString::fromLocal8Bit(p.readAllStandardOutput());
        stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        // An exit code means something only after a normal exit. A crash gives -1, which matches
        // neither the 0 nor the 1 that the tests expect.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString stdoutText, stderrText;
    // Each test gets a fresh fixture and so an empty folder, which is deleted with its contents
    // when the fixture goes.
    QTemporaryDir tmp;
};

// The pupil's work in the windows: f, h and two g drawn and taken over, a dropped label and
// a zoom; saved; the exported PNG is what "Kopieren" copies.
TEST_F(CommandLineProgram, ExportedPngIsThePictureThatKopierenCopies) {
    MainButton("ButtonOriginalfunktionZeichnen")->click();
    MainButton("ButtonFktHzeichnen")->click();
    Choose(PaletteGroup("RadioGroupAenderung"), 0);
    MainBar("SbParameter")->setValue(40);
    MainButton("ButtonZeichnenUndUebernehmen")->click();
    MainBar("SbParameter")->setValue(70);
    MainButton("ButtonZeichnenUndUebernehmen")->click();
    // The label is dragged from item(1), so the log needs at least two entries before it is
    // touched.
    ASSERT_GE(LogEntries().size(), 2);
    auto* list = Control<TLogListBox>(FormProtokoll, "ListBox1");
    list->item(1)->setSelected(true);
    list->SetDragLabelOnly(false);
    // Calls the drop handler directly with a position in the picture, in place of a real drag with
    // the mouse.
    FormKS->Image1DragDrop(list, 63, 77);
    ASSERT_EQ(session.Picture.Texts.size(), 1u);

    const QString file = tmp.filePath(QStringLiteral("stunde.kurvilo"));
    QString error;
    // The session must not change between saving and copying, or the two pictures would show
    // different states.
    ASSERT_TRUE(WriteSessionFile(file, session, &error)) << error.toStdString();
    Control<QPushButton>(FormKS, "ButtonKopieren")->click();
    // QImage's comparison also takes the format into account, so both pictures are brought to
    // RGB32 first.
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), kPictureDesignSize);

    const QString png = tmp.filePath(QStringLiteral("bild.png"));
    ASSERT_EQ(RunProgram({QStringLiteral("--export"), png, file}), 0) << stderrText.toStdString();
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), copied);

    // At another size the picture has that size.
    const QString big = tmp.filePath(QStringLiteral("gross.png"));
    ASSERT_EQ(RunProgram({QStringLiteral("--export"), big, file, QStringLiteral("--size"),
                          QStringLiteral("1200x900")}),
              0)
        << stderrText.toStdString();
    // Only the size is compared, as the clipboard picture exists at the design size alone.
    EXPECT_EQ(QImage(big).size(), QSize(1200, 900));
}

TEST_F(CommandLineProgram, RefusedSessionPrintsTheBoxTextAndLeavesNoFile) {
    const QString file = tmp.filePath(QStringLiteral("kaputt.kurvilo"));
    {
        // The inner block closes the file, so that its content is written out before this process
        // and the program read it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ kein json");
    }
    TSession unchanged;
    QString boxText;
    // Reading the broken file here supplies the expected message, so its wording is not repeated
    // in the test.
    ASSERT_FALSE(ReadSessionFile(file, unchanged, &boxText));
    for (const char* out : {"bild.png", "bild.svg", "blatt.pdf"}) {
        const QString path = tmp.filePath(QString::fromLatin1(out));
        EXPECT_EQ(RunProgram({QStringLiteral("--export"), path, file}), 1) << out;
        EXPECT_TRUE(stderrText.contains(boxText)) << stderrText.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << out;
    }
    // Listing the whole folder also catches leftovers under other names, which the check of each
    // output path would miss.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files) == QStringList{QStringLiteral("kaputt.kurvilo")});
}

// The system's language unless --lang says otherwise; English only for an English system.
// Help and refusals speak it.
TEST_F(CommandLineProgram, LanguageOfTheSystemOrOfLang) {
    struct Case {
        const char* locale;
        QStringList args;
        int exitCode;
        const char* start; // of stdout, or of stderr for a refusal
    };
    const QString lang = QStringLiteral("--lang");
    const QString help = QStringLiteral("--help");
    // --lang beats the system in both directions: en_GB with de gives German, de_DE with en gives
    // English. The C and French locales fall back to German. A refused --lang fr chooses nothing,
    // so its message comes in the system's language.
    const Case cases[] = {
        {"en_US.UTF-8", {help}, 0, "Usage:\n  kurvilo [FILE.kurvilo]"},
        {"en_GB.UTF-8", {lang, u"de"_qs, help}, 0, "Aufruf:\n  kurvilo [DATEI.kurvilo]"},
        {"de_DE.UTF-8", {lang, u"en"_qs, help}, 0, "Usage:"},
        {"de_DE.UTF-8", {help}, 0, "Aufruf:"},
        {"C.UTF-8", {help}, 0, "Aufruf:"},
        {"fr_FR.UTF-8", {help}, 0, "Aufruf:"},
        {"en_US.UTF-8",
         {lang, u"fr"_qs},
         1,
         "Kurvilo does not know the language \"fr\": --lang de (German) or --lang en"},
        {"C.UTF-8", {lang, u"fr"_qs}, 1, "Die Sprache \"fr\" kennt Kurvilo nicht"},
        {"en_US.UTF-8",
         {u"--bunt"_qs},
         1,
         "Unknown option \"--bunt\". (kurvilo --help shows how to call Kurvilo)"},
        {"C.UTF-8",
         {lang, u"en"_qs, u"--export"_qs, u"b.jpg"_qs, u"a.kurvilo"_qs},
         1,
         "The output \"b.jpg\" has no known extension"},
    };
    for (const Case& c : cases) {
        const QString locale = QString::fromLatin1(c.locale);
        EXPECT_EQ(RunProgram(c.args, locale), c.exitCode) << c.start;
        // Help is expected on stdout with exit code 0, refusals on stderr with 1, so the expected
        // code also selects the stream.
        const QString& out = c.exitCode == 0 ? stdoutText : stderrText;
        EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.start)))
            << c.locale << ": " << out.left(200).toStdString();
    }
}

TEST_F(CommandLineProgram, VersionIsTheOneOfTheWindowTitle) {
    EXPECT_EQ(RunProgram({QStringLiteral("--version")}), 0);
    // Compares the entire output, line end included, so any extra line on stdout fails the test.
    EXPECT_EQ(stdoutText, QStringLiteral("Kurvilo %1\n").arg(ProgramVersion()));
    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("Kurvilo ") + ProgramVersion());
}

} // namespace
