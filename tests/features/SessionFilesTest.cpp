// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions through the windows: saved work opens again in a fresh program as it was, bad files
// are refused with one box and change nothing, a failed save keeps the old file, the title
// shows the file and unsaved changes, "Beenden" asks about them, and the recent files.

#include "FileFaults.h"
#include "WindowsFixture.h"
#include "fields/TFloatEdit.h"
#include "model/Catalogue.h"
#include "model/SessionFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <unistd.h>

namespace {

// Drives the program's windows as a pupil would and checks three things against each other: what
// the windows show, what the session model holds and which bytes lie on disk. Most tests build
// work with MakeWork() or DrawF(), send it through SaveSessionAs() and OpenSession(), then compare
// a snapshot from Shown() or the session itself with the state before. Message boxes and file
// dialogs are answered from queues, so the answers must be queued before the action that asks for
// them. The boxes shown are recorded until ClearTestRecords(), which is why loops over several
// cases call it before each one. Files live in a temporary folder that belongs to one test.
class SessionWindows : public WindowsTest {
protected:
    // No help window; a session fills the palette and the log.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    // The base opens the windows first. A failed ASSERT in SetUp() makes GoogleTest skip the test
    // body, so no test runs without a usable folder.
    void SetUp() override {
        WindowsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Names are taken as UTF-8. Callers with a QString pass toUtf8(), whose temporary lives until
    // the end of the full expression and so outlasts this call.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The copy has pixels of its own, so drawing after the call does not change a picture kept for
    // comparison.
    static QImage Picture() { return Control<TImage>(FormKS, "Image1")->Bitmap().copy(); }
    static QStringList RangeFields() {
        QStringList out;
        for (const char* name : {"FlEdXAnf", "FlEdXEnd", "FlEdyAnf", "FlEdyEnd"})
            out << Control<TFloatEdit>(FormKS, name)->Text();
        return out;
    }
    // The title otherwise follows a change with a delay, so the update is forced here to make the
    // comparison independent of timing. The end of TitleShowsTheFileAndUnsavedChanges reads
    // windowTitle() directly to test that delayed path.
    static QString Title() {
        SessionFiles()->UpdateTitle();
        return FormMain->windowTitle();
    }
    // Besides drawing, each click adds an entry to the log, even when f is unchanged. That makes
    // it the short way to an unsaved change in the tests below.
    static void DrawF() { MainButton("ButtonOriginalfunktionZeichnen")->click(); }

    // A session with something of everything: other ranges, the group "x - Ersetzen" shown,
    // "nach rechts" by 2 chosen, f and g drawn, a label dropped.
    void MakeWork() {
        MainField("TermEditOriginal")->SetText(QStringLiteral("x^2-2"));
        Control<TFloatEdit>(FormKS, "FlEdXAnf")->SetText(QStringLiteral("-4"));
        Control<TFloatEdit>(FormKS, "FlEdyEnd")->SetText(QStringLiteral("6"));
        // The typed ranges are applied by this click, so both fields are filled before it, and the
        // graphs are drawn after it in the new ranges.
        FormKS->BuKSAktualisierenClick();
        MainItem("MenuXErsetzen")->trigger();
        Choose(PaletteGroup("RadioGroupXErsetzen"), 0);
        // One step of the bar is 0.05, so position 40 gives the amount 40 * 0.05 = 2.
        MainBar("SbParameter")->setValue(40);
        MainField("TermEditFktH")->SetText(QStringLiteral("x^2"));
        DrawF();
        MainButton("ButtonNeueFunktionZeichnen")->click();
        auto* list = Control<TLogListBox>(FormProtokoll, "ListBox1");
        // Drawing f and then g made the log entries 0 and 1, so this selects g's. Selection and
        // label mode are set before the drop handler is called directly, in place of mouse
        // movements.
        list->item(1)->setSelected(true);
        list->SetDragLabelOnly(true);
        FormKS->Image1DragDrop(list, 60, 70);
        QApplication::processEvents();
        // A failed ASSERT in a helper leaves just the helper, not the test that called it. It
        // therefore stands last, where no later step of the set-up can be skipped by it.
        ASSERT_TRUE(ShownDialogs().empty());
    }

    // Everything a pupil sees of the session.
    struct TShown {
        QString f, h, g, abstract, amount;
        QStringList log, ranges;
        std::vector<bool> levels;
        int paletteWidth = 0;
        QImage picture;
        // The comparison covers each member, the picture by its pixels. A new member joins it by
        // itself but must also be filled in Shown(), or it compares equal without testing
        // anything.
        bool operator==(const TShown&) const = default;
    };
    // Reads the windows instead of the model, so a session that is loaded but not passed on to a
    // control shows up as a difference.
    static TShown Shown() {
        TShown s;
        s.f = MainField("TermEditOriginal")->Text();
        s.h = MainField("TermEditFktH")->Text();
        s.g = MainLabel("LabelNeueFkt")->text();
        s.abstract = MainLabel("LabelNeueFktAbstrakt")->text();
        s.amount = MainLabel("LabelParaInfo")->text();
        s.log = FormProtokoll->LogEntries();
        s.ranges = RangeFields();
        for (const char* item :
             {"MenuEinfacheAenderung", "MenuXErsetzen", "MenuBetrag", "MenuZweiFunktionen"})
            s.levels.push_back(MainItem(item)->isChecked());
        s.paletteWidth = FormAend->width();
        s.picture = Picture();
        return s;
    }

    QTemporaryDir dir;
};

// The state is recorded before saving, the windows are closed and opened again on another model,
// and the file is the one way by which the old state can reach them. Single members are compared
// first so that a failure names the part that differs.
TEST_F(SessionWindows, RoundTripOpensTheSameStateAndPictureInAFreshProgram) {
    MakeWork();
    const TShown before = Shown();
    const TSession saved = session;
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path("arbeit")));
    EXPECT_TRUE(QFileInfo::exists(Path("arbeit.kurvilo")));
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_FALSE(SessionFiles()->Modified());

    // A fresh program on a session of its own.
    CloseProgramWindows();
    TSessionModel fresh;
    OpenProgramWindows(fresh);
    FormMain->show();
    QApplication::processEvents();
    // Without this check the test could pass with an OpenSession() that does nothing, if the new
    // windows happened to look like the old ones already.
    ASSERT_NE(Shown(), before);
    ASSERT_TRUE(SessionFiles()->OpenSession(Path("arbeit.kurvilo")));
    QApplication::processEvents();
    EXPECT_TRUE(ShownDialogs().empty());
    const TShown after = Shown();
    EXPECT_EQ(after.f, before.f);
    EXPECT_EQ(after.h, before.h);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.abstract, before.abstract);
    EXPECT_EQ(after.amount, before.amount);
    EXPECT_EQ(after.log, before.log);
    EXPECT_EQ(after.ranges, before.ranges);
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.paletteWidth, before.paletteWidth);
    EXPECT_TRUE(after.picture == before.picture) << PictureDiff(after.picture, before.picture);
    EXPECT_TRUE(fresh.Session() == saved);
    EXPECT_EQ(PaletteGroup("RadioGroupXErsetzen")->ItemIndex(), 0);
    EXPECT_FALSE(SessionFiles()->Modified());
    EXPECT_EQ(SessionFiles()->SessionPath(), QFileInfo(Path("arbeit.kurvilo")).absoluteFilePath());
    // Going on where the pupil stopped: f as opened, the next letter.
    FormKS->DrawAxes();
    DrawF();
    // The opened log holds the entries a) and b), so the next one stands at index 2 and must take
    // the letter c). This shows that the lettering continues from the file instead of starting
    // again at a).
    EXPECT_EQ(FormProtokoll->LogEntries().value(2), QStringLiteral("c) f(x) = x^2-2"));
    FormKS->DrawAxes();
    DrawF();
    const QImage f = Picture();
    FormKS->DrawAxes();
    auto* term = new TTermEdit(FormKS);
    term->SetText(QStringLiteral("x^2-2"));
    // The reference picture is drawn straight from a new term, without the field that was filled
    // on opening. Both pictures begin with DrawAxes(), so a difference can come only from f
    // itself.
    FormKS->DrawGraph(term, clBlue, TPenMode::pmCopy, 1);
    EXPECT_TRUE(Picture() == f) << "f drawn after opening is not the opened f";
    // These windows were opened on the local model `fresh`, so they are closed before it goes out
    // of scope.
    CloseProgramWindows();
}

// Position and amount are stored separately and must both survive. Position 47 alone would give 47
// * 0.05 = 2.35 and position 48 gives 2.4, so the expected 2.37 proves that the amount is read
// from the file and not worked out from the bar.
TEST_F(SessionWindows, TypedAmountIsShownAndUsedForG) {
    // 2.37 lies between the positions of 2.35 and 2.4.
    QFile file(Path("getippt.kurvilo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "kurvilo-sitzung", "version": 1, "f": "x^2", "h": "",
        "change": "nach-rechts", "position": 47, "amount": 2.37,
        "levels": ["x-ersetzen"], "ranges": {"x": [-5, 5], "y": [-5, 5]}, "log": [],
        "picture": {"graphs": [], "texts": []}})");
    // QFile buffers what is written, so the file is closed before OpenSession() reads it by its
    // name.
    file.close();
    ASSERT_TRUE(SessionFiles()->OpenSession(file.fileName())) << ShownDialogs().size();
    EXPECT_EQ(MainBar("SbParameter")->value(), 47);
    EXPECT_FLOAT_EQ(session.Amount, 2.37f);
    EXPECT_EQ(MainLabel("LabelParaInfo")->text(), AmountLabelText(2.37f));
    EXPECT_TRUE(MainLabel("LabelNeueFkt")->text().contains(QStringLiteral("2,37")))
        << MainLabel("LabelNeueFkt")->text().toStdString();
    EXPECT_EQ(MainItem("MenuXErsetzen")->isChecked(), true);
    EXPECT_EQ(MainItem("MenuEinfacheAenderung")->isChecked(), false);
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(SessionWindows, BadFilesAreRefusedWithOneBoxAndChangeNothing) {
    MakeWork();
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path("gut.kurvilo")));
    DrawF(); // an unsaved change, kept through every refusal
    // The lambda checks with EXPECT because it returns a value; ASSERT contains a plain return and
    // compiles only in functions returning void.
    const QByteArray good = [&] {
        QFile f(Path("gut.kurvilo"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    struct TCase {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    QByteArray version = good, change = good, levels = good;
    version.replace("\"version\": 1", "\"version\": 2");
    change.replace("\"nach-rechts\"", "\"nach-hinten\"");
    const qsizetype at = levels.indexOf("\"levels\"");
    // Cuts from the key up to and including the first closing bracket after it, hence the + 1.
    // With the key at 100 and the bracket at 125, 26 bytes are replaced. The list becomes empty
    // while the rest stays valid JSON, so the refusal must come from the levels.
    levels.replace(at, levels.indexOf(']', at) - at + 1, "\"levels\": []");
    const TCase cases[] = {
        {"leer.kurvilo", QByteArray(), "die Datei ist leer"},
        {"kein-json.kurvilo", QByteArray("f = x^2"), ""},
        {"version.kurvilo", version, "version"},
        {"aenderung.kurvilo", change, "nach-hinten"},
        {"ebenen.kurvilo", levels, "levels"},
    };
    const TShown before = Shown();
    const TSession kept = session;
    const QString title = Title();
    for (const TCase& c : cases) {
        // The replacements above depend on the exact spelling in the saved file. If that spelling
        // changes, replace() finds nothing and the variant equals the good file; this stops the
        // test there instead of leaving a misleading failure further down.
        ASSERT_NE(c.bytes, good);
        QFile f(Path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        ClearTestRecords();
        SetDecimalSeparator(QLatin1Char(','));
        EXPECT_FALSE(SessionFiles()->OpenSession(Path(c.name))) << c.name;
        // The session has unsaved changes, yet the single box is the error. So a file is read and
        // checked before the question about unsaved work is asked, and nobody is asked to give up
        // work for a file that cannot be opened.
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.name;
        const QString text = ShownDialogs()[0].text;
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei \"%1\" ist keine Kurvilo-Sitzung: ")
                                        .arg(QString::fromUtf8(c.name))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        // Model, windows and title are checked separately, since a load broken off halfway could
        // change one and leave the others.
        EXPECT_TRUE(session == kept) << c.name;
        EXPECT_TRUE(Shown() == before) << c.name;
        EXPECT_EQ(Title(), title) << c.name;
        // A refused file is no recent file.
        EXPECT_FALSE(TSessionFilesFeature::RecentFiles().contains(QFileInfo(Path(c.name)).absoluteFilePath()));
    }
    EXPECT_TRUE(SessionFiles()->Modified());
    EXPECT_EQ(SessionFiles()->SessionPath(), QFileInfo(Path("gut.kurvilo")).absoluteFilePath());
}

TEST_F(SessionWindows, SaveIntoAFolderWithoutWritePermissionKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const QString folder = Path("nur-lesen");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/alt.kurvilo");
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(path));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    // The folder can still be listed and the old file read, but no file can be created or renamed
    // in it. The failure expected below therefore fits a save that needs a new file beside the old
    // one; overwriting the old file in place would not need write permission on the folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    DrawF();
    EXPECT_FALSE(SessionFiles()->SaveSessionAs(path));
    // Permissions are given back before the next ASSERT, because an early return would leave a
    // folder whose contents QTemporaryDir cannot delete.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(ShownDialogs()[0].text.contains(QStringLiteral("alt.kurvilo")))
        << ShownDialogs()[0].text.toStdString();
    // Opening again goes by the path, so this reads whatever file now bears the name, from its
    // start.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    EXPECT_TRUE(SessionFiles()->Modified());
    EXPECT_TRUE(Title().endsWith(QStringLiteral(" *")));
}

// "Sitzung speichern" when the file cannot grow (as on a full disk): one box names the file and
// the reason, the title keeps its " *", the old file stays byte for byte with nothing beside it.
TEST_F(SessionWindows, SaveThatDoesNotFitKeepsTheOldFileAndSaysWhy) {
    MakeWork();
    const QString path = Path("voll.kurvilo");
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(path));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    // Forty more graphs and log entries make the session clearly larger than the saved file, whose
    // size is the limit for the child.
    for (int i = 0; i < 40; ++i) {
        MainField("TermEditOriginal")->SetText(QStringLiteral("x^2-%1").arg(i));
        DrawF();
    }
    ASSERT_TRUE(ShownDialogs().empty());
    // Run in a child process whose files may not grow past the old file's size.
    const std::string seen = RunInChild(
        [] {
            // What happens in the child does not change the windows or records of this process.
            // The box texts and the title therefore come back as one string, and the expectations
            // run here in the parent.
            Control<QAction>(FormKS, "SitzungSpeichern")->trigger();
            std::string out;
            for (const DlgRecord& box : ShownDialogs())
                out += "box: " + box.text.toStdString() + "\n";
            return out + "title: " + Title().toStdString();
        },
        oldBytes.size());
    EXPECT_EQ(seen, "box: Die Sitzung kann nicht in der Datei \"voll.kurvilo\" gespeichert "
                    "werden: Die Datei ist zu groß.\ntitle: Kurvilo 4.1 – voll.kurvilo *");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    // Hidden files are listed too, so that a temporary file left behind by the broken save would
    // be noticed even if its name starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("voll.kurvilo")});
}

// A FIFO chosen as the session would block the program before any window shows.
TEST_F(SessionWindows, FifoIsRefusedWithOneBox) {
    // Opening a FIFO for reading normally waits until some process opens it for writing. Rescued()
    // tells that this wait took place, so the kind of file has to be found out without such a
    // wait.
    TFifo fifo(Path("rohr.kurvilo"));
    ASSERT_TRUE(fifo.Made());
    const TSession kept = session;
    EXPECT_FALSE(SessionFiles()->OpenSession(Path("rohr.kurvilo")));
    EXPECT_FALSE(fifo.Rescued()) << "the window waited for a writer";
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(ShownDialogs()[0].text.startsWith(
        QStringLiteral("Die Datei \"rohr.kurvilo\" kann nicht geöffnet werden: Das ist keine "
                       "gewöhnliche Datei")))
        << ShownDialogs()[0].text.toStdString();
    EXPECT_TRUE(session == kept);
}

TEST_F(SessionWindows, UnreadableTermIsNotSavedAndTheFieldShowsWhy) {
    for (const char* field : {"TermEditOriginal", "TermEditFktH"}) {
        ClearTestRecords();
        // Both fields get a readable term before one is spoilt, so each round has exactly one
        // fault and the box can only be about `field`.
        MainField("TermEditOriginal")->SetLayoutText(QStringLiteral("x^2"));
        MainField("TermEditFktH")->SetLayoutText(QStringLiteral("x"));
        MainField(field)->SetLayoutText(QStringLiteral("x+*"));
        EXPECT_FALSE(SessionFiles()->SaveSessionAs(Path("kaputt.kurvilo"))) << field;
        EXPECT_FALSE(QFileInfo::exists(Path("kaputt.kurvilo"))) << field;
        ASSERT_EQ(ShownDialogs().size(), 1u) << field;
        EXPECT_TRUE(ShownDialogs()[0].text.contains(
            QStringLiteral("ist kein gültiger mathematischer Term")));
        // Nor does "Beenden" end the program: saving is refused, the pupil stays.
        int ended = 0;
        FormMain->OnClose = [&] { ++ended; };
        AnswerNextDialogs({mrSave});
        // A file name is queued so that a refused save cannot be explained by a cancelled file
        // dialog; the term has to be the reason.
        AnswerNextFileDialogs({Path("kaputt.kurvilo")});
        FormMain->Beenden1Click();
        EXPECT_EQ(ended, 0) << field;
        EXPECT_TRUE(FormMain->isVisible()) << field;
        EXPECT_FALSE(QFileInfo::exists(Path("kaputt.kurvilo"))) << field;
        // The handler refers to `ended`, which ends with this round, so it is removed before the
        // window can call it again.
        FormMain->OnClose = nullptr;
    }
    // An empty h is no fault.
    ClearTestRecords();
    MainField("TermEditOriginal")->SetLayoutText(QStringLiteral("x^2"));
    MainField("TermEditFktH")->SetLayoutText(QString());
    EXPECT_TRUE(SessionFiles()->SaveSessionAs(Path("leeres-h.kurvilo")));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(SessionWindows, TitleShowsTheFileAndUnsavedChanges) {
    EXPECT_EQ(Title(), QStringLiteral("Kurvilo 4.1"));
    DrawF();
    EXPECT_EQ(Title(), QStringLiteral("Kurvilo 4.1 *"));
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path("titel.kurvilo")));
    EXPECT_EQ(Title(), QStringLiteral("Kurvilo 4.1 – titel.kurvilo"));
    // Each kind of change counts.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"f", [] { MainField("TermEditOriginal")->SetText(QStringLiteral("x^2")); }},
        {"h", [] { MainField("TermEditFktH")->SetText(QStringLiteral("x^2")); }},
        {"amount", [] { MainBar("SbParameter")->setValue(12); }},
        {"change", [] { Choose(PaletteGroup("RadioGroupAenderung"), 2); }},
        {"levels", [] { MainItem("MenuBetrag")->trigger(); }},
        {"ranges", [] { FormKS->BereichVerdoppelnClick(); }},
        {"log", [] { FormProtokoll->ButtonAllesLoeschenClick(); }},
        {"picture", [] { FormKS->DrawAxes(); }},
    };
    for (const auto& [what, change] : changes) {
        AnswerNextDialogs({mrDiscard}); // the change before is not kept
        ASSERT_TRUE(SessionFiles()->OpenSession(Path("titel.kurvilo"))) << what;
        DrawF();
        // The file is written anew just before each change, so the change under test is the only
        // difference between session and file.
        ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path("titel.kurvilo"))) << what;
        ASSERT_FALSE(SessionFiles()->Modified()) << what;
        change();
        EXPECT_TRUE(SessionFiles()->Modified()) << what;
        EXPECT_EQ(Title(), QStringLiteral("Kurvilo 4.1 – titel.kurvilo *")) << what;
    }
    // The title follows by itself, without being asked.
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path("titel.kurvilo")));
    DrawF();
    // Waits at most 100 * 20 ms = 2 s and stops as soon as the mark appears. qWait() keeps events
    // running, which the delayed update needs. A timeout is reported by the comparison after the
    // loop.
    for (int i = 0; i < 100 && !FormMain->windowTitle().endsWith(QStringLiteral(" *")); ++i)
        QTest::qWait(20);
    EXPECT_EQ(FormMain->windowTitle(), QStringLiteral("Kurvilo 4.1 – titel.kurvilo *"));
}

TEST_F(SessionWindows, BeendenAsksAboutUnsavedChanges) {
    int ended = 0;
    FormMain->OnClose = [&] { ++ended; };
    // Nothing changed: nothing is asked.
    FormMain->Beenden1Click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ShownDialogs().empty());
    FormMain->show();
    QApplication::processEvents();

    struct TCase {
        const char* what;
        int answer;
        std::vector<QString> dialog;
        bool ends, saved;
    };
    // The order matters: the case that saves comes last. Once the session has a file, saving no
    // longer asks for a name, so a later case could not test the file dialog. The check after the
    // loop also needs a session that has just been saved.
    const TCase cases[] = {
        {"Abbrechen", mrCancel, {}, false, false},
        {"Verwerfen", mrDiscard, {}, true, false},
        {"Speichern, Dialog abgebrochen", mrSave, {QString()}, false, false},
        {"Speichern", mrSave, {Path("ende.kurvilo")}, true, true},
    };
    for (const TCase& c : cases) {
        ClearTestRecords();
        // A file left from an earlier case would make the check on `saved` meaningless. The window
        // is shown again because a case that ends the program hides it.
        QFile::remove(Path("ende.kurvilo"));
        FormMain->show();
        DrawF();
        ended = 0;
        AnswerNextDialogs({c.answer});
        AnswerNextFileDialogs(c.dialog);
        FormMain->Beenden1Click();
        ASSERT_EQ(ShownDialogs().size(), 1u) << c.what;
        EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Sitzung speichern?"));
        EXPECT_EQ(ShownDialogs()[0].type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbSave | mbDiscard | mbCancel));
        EXPECT_EQ(ended, c.ends ? 1 : 0) << c.what;
        EXPECT_EQ(FormMain->isVisible(), !c.ends) << c.what;
        EXPECT_EQ(QFileInfo::exists(Path("ende.kurvilo")), c.saved) << c.what;
        if (c.saved) {
            TSession read;
            // Existence alone would not show that the right session was written, so the file is
            // read back and its picture and log are compared with the model's.
            ASSERT_TRUE(ReadSessionFile(Path("ende.kurvilo"), read, nullptr));
            EXPECT_TRUE(read.Picture == session.Picture);
            EXPECT_EQ(read.Log, session.Log);
        }
        // The same with the main window's close box.
        if (!c.ends) {
            AnswerNextDialogs({mrCancel});
            // QWidget::close() returns false when the window refuses the close event, so the close
            // box must ask the same question as "Beenden".
            EXPECT_FALSE(FormMain->close()) << c.what;
            EXPECT_EQ(ended, 0);
        }
    }
    // After a save nothing is asked again.
    FormMain->show();
    ClearTestRecords();
    ended = 0;
    FormMain->Beenden1Click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ShownDialogs().empty());
    // The handler refers to the local `ended`, and the window outlives this function.
    FormMain->OnClose = nullptr;
}

// A name of 255 bytes: the item shows its start and end, never wider than the screen's half;
// the tip names the whole path.
TEST_F(SessionWindows, LongRecentFileNameIsShortenedInTheMiddle) {
    // 247 letters and the 8 of ".kurvilo" make 255 bytes, the usual limit for one file name on
    // Linux. The file itself is never created; the list is handed over directly.
    const QString name = QString(247, u'n') + u".kurvilo"_qs;
    ASSERT_EQ(name.toUtf8().size(), 255);
    const QString path = QFileInfo(Path(name.toUtf8())).absoluteFilePath();
    SessionFiles()->ShowRecentFiles({path});
    auto* recent = Control<QMenu>(FormKS, "ZuletztGeoeffnet");
    QAction* item = Control<QAction>(FormKS, "ZuletztGeoeffnet1");
    EXPECT_TRUE(item->text().startsWith(u"&1 nnn"_qs)) << item->text().toStdString();
    EXPECT_TRUE(item->text().endsWith(u".kurvilo"_qs));
    EXPECT_TRUE(item->text().contains(QChar(0x2026)));
    EXPECT_EQ(item->toolTip(), path);
    EXPECT_EQ(item->statusTip(), path);
    EXPECT_LT(recent->sizeHint().width(), FormKS->screen()->availableGeometry().width() / 2);
}

TEST_F(SessionWindows, RecentFilesOpenAndForgetMissingOnes) {
    auto* recent = Control<QMenu>(FormKS, "ZuletztGeoeffnet");
    EXPECT_FALSE(recent->isEnabled());
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path(QStringLiteral("s%1.kurvilo").arg(i).toUtf8())));
    QStringList want;
    for (int i = 10; i >= 3; --i)
        want << QFileInfo(Path(QStringLiteral("s%1.kurvilo").arg(i).toUtf8())).absoluteFilePath();
    // The list keeps the eight newest files, latest first, so s1 and s2 have dropped out. In
    // `want`, index i stands for s(10 - i): want[2] is s8 and want[5] is s5.
    EXPECT_EQ(TSessionFilesFeature::RecentFiles(), want);
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 8);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 s10.kurvilo"));

    // A fresh program remembers them; an item opens its file.
    CloseProgramWindows();
    OpenProgramWindows(sessionModel);
    FormMain->show();
    QApplication::processEvents();
    // The earlier menu went with the closed windows, so it is looked up again.
    recent = Control<QMenu>(FormKS, "ZuletztGeoeffnet");
    ASSERT_EQ(recent->actions().size(), 8);
    Control<QAction>(FormKS, "ZuletztGeoeffnet3")->trigger();
    EXPECT_EQ(SessionFiles()->SessionPath(), want[2]);
    EXPECT_TRUE(ShownDialogs().empty());
    // Opening s8 moves it to the front, giving s8, s10, s9, s7, s6, s5, s4, s3. Only the entries
    // that stood before it shift, so item 6 is still s5, which is want[5].
    EXPECT_EQ(TSessionFilesFeature::RecentFiles().first(), want[2]);

    // A file that is gone: one box naming it, and it leaves the list.
    ASSERT_TRUE(QFile::remove(want[5]));
    const TSession kept = session;
    Control<QAction>(FormKS, "ZuletztGeoeffnet6")->trigger();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_TRUE(ShownDialogs()[0].text.contains(QStringLiteral("s5.kurvilo")))
        << ShownDialogs()[0].text.toStdString();
    EXPECT_TRUE(session == kept);
    EXPECT_FALSE(TSessionFilesFeature::RecentFiles().contains(want[5]));
    EXPECT_EQ(Control<QMenu>(FormKS, "ZuletztGeoeffnet")->actions().size(), 7);
}

TEST_F(SessionWindows, MenuItemsRunTheFileDialogs) {
    DrawF();
    AnswerNextFileDialogs({Path("menue")});
    Control<QAction>(FormKS, "SitzungSpeichernUnter")->trigger();
    EXPECT_EQ(FileDialogCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(Path("menue.kurvilo")));
    // "speichern" now writes to that file without asking.
    DrawF();
    Control<QAction>(FormKS, "SitzungSpeichern")->trigger();
    // The count is still 1, which shows that the second save took its path from the first.
    EXPECT_EQ(FileDialogCount(), 1);
    EXPECT_FALSE(SessionFiles()->Modified());
    // "öffnen" cancelled changes nothing; chosen, it opens.
    FormKS->DrawAxes();
    const TSession kept = session;
    // No answer is queued, which counts as a cancelled dialog. The session is changed at this
    // point, but the single box counted at the end belongs to the second opening, so the question
    // about unsaved work comes only after a file has been chosen.
    Control<QAction>(FormKS, "SitzungOeffnen")->trigger();
    EXPECT_TRUE(session == kept);
    AnswerNextFileDialogs({Path("menue.kurvilo")});
    AnswerNextDialogs({mrDiscard}); // "Sitzung speichern?" about the axes drawn anew
    Control<QAction>(FormKS, "SitzungOeffnen")->trigger();
    // One graph was in the file after "speichern unter" and the second was added by "speichern",
    // so two graphs prove that both saves reached the file.
    EXPECT_EQ(session.Picture.Graphs.size(), 2u);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Sitzung speichern?"));
}

} // namespace
