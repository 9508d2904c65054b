// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing of the pupil's work is lost on the way out or in: a failed save keeps the program
// and the work, opening another session asks first, a file changed by another program is not
// overwritten unasked, a second close while the question waits changes nothing, and unsaved
// work is kept in a recovery file that the next start offers.

#include "WindowsFixture.h"
#include "model/Recovery.h"
#include "model/SessionFile.h"
#include "toolkit/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SessionSafety : public WindowsTest {
protected:
    // No help window; a session fills the palette and the log.
    TOtherWindows OtherWindows() const override { return {true, false, true}; }
    void SetUp() override {
        WindowsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        FormMain->OnClose = [this] { ++ended; };
    }
    void TearDown() override {
        FormMain->OnClose = nullptr;
        WindowsTest::TearDown();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    static void DrawF() { MainButton("ButtonOriginalfunktionZeichnen")->click(); }
    static QString Title() {
        SessionFiles()->UpdateTitle();
        return FormMain->windowTitle();
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    int ended = 0;
};

TEST_F(SessionSafety, FailedSaveOnTheWayOutKeepsTheProgramAndTheWork) {
    // The session's folder is gone by the time it is saved; a new session's dialog names a
    // folder that does not exist.
    const QString folder = Path(QStringLiteral("ordner"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(folder + QStringLiteral("/alt.kurvilo")));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"Beenden", [] { FormMain->Beenden1Click(); }},
        {"close box", [] { FormMain->close(); }},
    };
    for (const auto& [road, end] : roads) {
        for (const bool named : {true, false}) {
            ClearTestRecords();
            if (!named) {
                // A fresh program with a new session.
                CloseProgramWindows();
                OpenProgramWindows(sessionModel);
                FormMain->show();
                FormMain->OnClose = [this] { ++ended; };
                QApplication::processEvents();
            }
            DrawF();
            ended = 0;
            AnswerNextDialogs({mrSave});
            AnswerNextFileDialogs({Path(QStringLiteral("fehlt/neu.kurvilo"))});
            end();
            ASSERT_EQ(ShownDialogs().size(), 2u) << road;
            EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Sitzung speichern?"));
            EXPECT_EQ(ShownDialogs()[1].type, TMsgDlgType::mtError) << road;
            EXPECT_EQ(ended, 0) << road;
            EXPECT_TRUE(FormMain->isVisible()) << road;
            EXPECT_TRUE(SessionFiles()->Modified()) << road;
            EXPECT_TRUE(Title().endsWith(QStringLiteral(" *"))) << road;
            // And "Sitzung speichern" alone: the same box, the work still unsaved.
            ClearTestRecords();
            AnswerNextFileDialogs({Path(QStringLiteral("fehlt/neu.kurvilo"))});
            EXPECT_FALSE(SessionFiles()->SitzungSpeichernClick()) << road;
            EXPECT_EQ(ShownDialogs().size(), 1u) << road;
            EXPECT_TRUE(SessionFiles()->Modified()) << road;
        }
    }
}

TEST_F(SessionSafety, OpeningOverUnsavedWorkAsksFirst) {
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path(QStringLiteral("andere.kurvilo"))));
    const QString other = QFileInfo(Path(QStringLiteral("andere.kurvilo"))).absoluteFilePath();
    struct TCase {
        const char* what;
        std::vector<int> answers;
        std::vector<QString> dialog;
        bool opens, saved;
    };
    const TCase cases[] = {
        {"Abbrechen", {mrCancel}, {}, false, false},
        {"Speichern, Dialog abgebrochen", {mrSave}, {QString()}, false, false},
        {"Speichern misslingt", {mrSave}, {Path(QStringLiteral("fehlt/x.kurvilo"))}, false, false},
        {"Verwerfen", {mrDiscard}, {}, true, false},
        {"Speichern", {mrSave}, {Path(QStringLiteral("neu.kurvilo"))}, true, true},
    };
    for (const bool recent : {false, true}) {
        for (const TCase& c : cases) {
            // A new session with unsaved work.
            CloseProgramWindows();
            OpenProgramWindows(sessionModel);
            FormMain->show();
            QApplication::processEvents();
            DrawF();
            QFile::remove(Path(QStringLiteral("neu.kurvilo")));
            const TSession work = session;
            ShownDialogs().clear(); // (the recent files stay)
            AnswerNextDialogs(c.answers);
            AnswerNextFileDialogs(c.dialog);
            if (recent)
                Control<QAction>(FormKS, "ZuletztGeoeffnet1")->trigger();
            else
                SessionFiles()->OpenSession(other);
            ASSERT_GE(ShownDialogs().size(), 1u) << c.what;
            EXPECT_EQ(ShownDialogs()[0].text, QStringLiteral("Sitzung speichern?")) << c.what;
            EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbSave | mbDiscard | mbCancel));
            EXPECT_EQ(SessionFiles()->SessionPath() == other, c.opens) << c.what;
            EXPECT_EQ(session == work, !c.opens) << c.what;
            EXPECT_EQ(SessionFiles()->Modified(), !c.opens) << c.what;
            EXPECT_EQ(QFileInfo::exists(Path(QStringLiteral("neu.kurvilo"))), c.saved) << c.what;
            if (c.saved) {
                TSession read;
                ASSERT_TRUE(ReadSessionFile(Path(QStringLiteral("neu.kurvilo")), read, nullptr));
                EXPECT_EQ(read.Log, work.Log);
            }
        }
    }
    // Nothing unsaved (as at start, with a file named on the command line): no question.
    ClearTestRecords();
    EXPECT_TRUE(SessionFiles()->OpenSession(other));
    EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(SessionSafety, FileChangedByAnotherProgramIsOverwrittenOnlyWhenThePupilSaysSo) {
    const QString path = QFileInfo(Path(QStringLiteral("geteilt.kurvilo"))).absoluteFilePath();
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(path));
    auto* save = Control<QAction>(FormKS, "SitzungSpeichern");
    // Unchanged on disk: saved without a question.
    DrawF();
    save->trigger();
    EXPECT_TRUE(ShownDialogs().empty());
    EXPECT_FALSE(SessionFiles()->Modified());
    // Another program writes the file; the pupil goes on and saves.
    TSession theirs;
    theirs.F = QStringLiteral("sin(x)");
    ASSERT_TRUE(WriteSessionFile(path, theirs, nullptr));
    const QByteArray theirBytes = Bytes(path);
    DrawF();
    AnswerNextDialogs({mrCancel});
    save->trigger();
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].text,
              QStringLiteral("Die Datei \"geteilt.kurvilo\" wurde inzwischen von einem anderen "
                             "Programm verändert. Trotzdem überschreiben?"));
    EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbOverwrite | mbCancel));
    EXPECT_EQ(Bytes(path), theirBytes);
    EXPECT_TRUE(SessionFiles()->Modified());
    // "Überschreiben": written; the next save asks nothing.
    ClearTestRecords();
    AnswerNextDialogs({mrOverwrite});
    save->trigger();
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_FALSE(SessionFiles()->Modified());
    EXPECT_NE(Bytes(path), theirBytes);
    ClearTestRecords();
    DrawF();
    save->trigger();
    EXPECT_TRUE(ShownDialogs().empty());
    // The same after opening: the stamp is that of what was read.
    ASSERT_TRUE(SessionFiles()->OpenSession(path));
    ASSERT_TRUE(WriteSessionFile(path, theirs, nullptr));
    DrawF();
    ClearTestRecords();
    save->trigger(); // answered "Abbrechen"
    EXPECT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(Bytes(path), theirBytes);
}

TEST_F(SessionSafety, SecondCloseWhileTheQuestionWaitsChangesNothing) {
    DrawF();
    int questions = 0;
    OnDialog([&](const DlgRecord& box) {
        if (box.text != QStringLiteral("Sitzung speichern?")) return int(mrNone);
        ++questions;
        // The pupil closes the main window again while the question is open (the window
        // manager's request, as the program hears it while a box is open).
        if (questions == 1) DeliverCloseRequest(FormMain);
        EXPECT_TRUE(FormMain->isVisible());
        return int(mrCancel);
    });
    EXPECT_FALSE(FormMain->close());
    QApplication::processEvents();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(FormMain->isVisible());
    EXPECT_TRUE(FormMain->windowHandle() && FormMain->windowHandle()->isVisible());
    // It can still be ended.
    OnDialog({});
    AnswerNextDialogs({mrDiscard});
    EXPECT_TRUE(FormMain->close());
    EXPECT_EQ(ended, 1);
}

// A session left by a program that died: written by a child process that never cleans up.
void LeaveSession(const QString& folder, const TSession& work, const QString& sessionFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        TSessionPlace place;
        place.Remember(sessionFile);
        auto* recovery = new TRecovery(folder); // never destroyed: the lock stays behind
        _exit(recovery->Write(work, place) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SessionSafety, UnsavedWorkIsKeptAndOfferedAfterACrash) {
    const QString folder = Path(QStringLiteral("daten"));
    SessionFiles()->StartRecovery(folder);
    const QString file = SessionFiles()->RecoveryFile();
    // Nothing unsaved: nothing kept.
    SessionFiles()->WriteRecovery();
    EXPECT_FALSE(QFileInfo::exists(file));
    // A change is kept a few seconds later, by the timer alone.
    DrawF();
    for (int i = 0; i < 60 && !QFileInfo::exists(file); ++i) QTest::qWait(100);
    ASSERT_TRUE(QFileInfo::exists(file));
    TSession kept;
    ASSERT_TRUE(ReadSessionFile(file, kept, nullptr));
    EXPECT_EQ(kept.Log, session.Log);
    // Saved: the copy goes.
    ASSERT_TRUE(SessionFiles()->SaveSessionAs(Path(QStringLiteral("stunde.kurvilo"))));
    EXPECT_FALSE(QFileInfo::exists(file));
    // Unsaved again, then the program dies: its copy is offered at the next start.
    DrawF();
    const TSession work = session;
    LeaveSession(folder, work, SessionFiles()->SessionPath());
    CloseProgramWindows();
    EXPECT_FALSE(QFileInfo::exists(file)) << "an ordinary end keeps no copy";

    for (const int answer : {int(mrDiscard), int(mrRestore)}) {
        if (answer == mrRestore) LeaveSession(folder, work, QFileInfo(Path(QStringLiteral("stunde.kurvilo"))).absoluteFilePath());
        OpenProgramWindows(sessionModel);
        FormMain->show();
        QApplication::processEvents();
        SessionFiles()->StartRecovery(folder);
        ClearTestRecords();
        AnswerNextDialogs({answer});
        SessionFiles()->OfferLeftSessions();
        ASSERT_EQ(ShownDialogs().size(), 1u);
        EXPECT_TRUE(ShownDialogs()[0].text.startsWith(QStringLiteral(
            "Kurvilo wurde nicht ordentlich beendet. Die ungespeicherte Sitzung vom ")))
            << ShownDialogs()[0].text.toStdString();
        EXPECT_TRUE(ShownDialogs()[0].text.endsWith(QStringLiteral(" wiederherstellen?")));
        EXPECT_EQ(ShownDialogs()[0].buttons, TMsgDlgButtons(mbRestore | mbDiscard));
        if (answer == mrDiscard) {
            EXPECT_FALSE(SessionFiles()->Modified());
            EXPECT_TRUE(LogEntries().isEmpty());
        } else {
            EXPECT_TRUE(session == work);
            EXPECT_EQ(LogEntries(), work.Log);
            EXPECT_TRUE(SessionFiles()->Modified());
            EXPECT_EQ(Title(), QStringLiteral("Kurvilo 4.1 – stunde.kurvilo *"));
            // Kept in this program's own copy at once.
            EXPECT_TRUE(QFileInfo::exists(SessionFiles()->RecoveryFile()));
        }
        // The old copy is gone either way: the next start asks nothing.
        const QStringList left =
            QDir(folder).entryList({QStringLiteral("*.kurvilo")}, QDir::Files);
        EXPECT_EQ(left.size(), answer == mrRestore ? 1 : 0) << left.join(u' ').toStdString();
        CloseProgramWindows();
    }
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.kurvilo")}, QDir::Files).isEmpty());
    OpenProgramWindows(sessionModel);
    FormMain->show();
}

} // namespace
