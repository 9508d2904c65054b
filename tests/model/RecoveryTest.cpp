// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file: written and read back whole, one per running program, offered only when
// its program is gone (a child process that dies without cleaning up stands for the crash),
// removed when asked; a write that fails on a real file keeps the copy before it.

#include "model/Recovery.h"
#include "model/SessionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TSession Work(int entries) {
    TSession s;
    s.F = QStringLiteral("x^2-1");
    s.Change = TChangeKind::NachRechts;
    s.Position = 40;
    s.Amount = 2;
    for (int i = 0; i < entries; ++i) {
        const QString term = QStringLiteral("(x-%1)^2-1").arg(i);
        s.AppendLogEntry(term);
        s.Picture.Graphs.push_back({term, s.NextGraphColor(), TPenMode::pmCopy, 1});
    }
    // As a session file gives it back (the reader settles what the file leaves open).
    TSession read;
    if (!ParseSession(SessionToJson(s), read, nullptr)) ADD_FAILURE() << "no session";
    return read;
}

// Runs `body` in a child process that ends without any clean-up, as a killed program does;
// gives the child's exit code (what `body` returned).
template <class F> int InDyingChild(F body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(Recovery, LeftByADeadProgramItIsOfferedWholeAndGoesWhenDiscarded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("neu/Kurvilo")); // made when missing
    const QString sessionFile = dir.filePath(QStringLiteral("stunde.kurvilo"));
    ASSERT_TRUE(WriteSessionFile(sessionFile, Work(1), nullptr));
    TSessionPlace place;
    place.Remember(sessionFile);
    const TSession work = Work(3);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(InDyingChild([&] {
                  // Never destroyed: the program dies holding its lock.
                  auto* recovery = new TRecovery(folder);
                  return recovery->Write(work, place) ? 0 : 1;
              }),
              0);
    // The dead program's files stay: the copy, its information and the lock.
    EXPECT_EQ(Files(folder).size(), 3u) << Files(folder).join(u' ').toStdString();

    TRecovery mine(folder);
    std::vector<TLeftSession> left = mine.ClaimLeftSessions();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].Session == work);
    EXPECT_EQ(left[0].Place.Path(), sessionFile);
    EXPECT_EQ(left[0].Place.Stamp(), place.Stamp());
    EXPECT_GE(left[0].Written, before);
    EXPECT_LE(left[0].Written, QDateTime::currentDateTime().addSecs(1));
    // Claimed: another program does not get it while this one runs.
    TRecovery other(folder);
    EXPECT_TRUE(other.ClaimLeftSessions().empty());
    mine.Discard(left[0]);
    EXPECT_TRUE(Files(folder).isEmpty()) << Files(folder).join(u' ').toStdString();
    EXPECT_TRUE(mine.ClaimLeftSessions().empty());
}

TEST(Recovery, RunningProgramsKeepSeparateFilesAndRemoveTheirOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRecovery a(dir.path()), b(dir.path());
    ASSERT_NE(a.File(), b.File());
    ASSERT_TRUE(a.Write(Work(1), {}));
    ASSERT_TRUE(b.Write(Work(2), {}));
    // Neither running program's file is offered to the other (nor to a third).
    EXPECT_TRUE(a.ClaimLeftSessions().empty());
    EXPECT_TRUE(TRecovery(dir.path()).ClaimLeftSessions().empty());
    TSession read;
    ASSERT_TRUE(ReadSessionFile(b.File(), read, nullptr));
    EXPECT_TRUE(read == Work(2));
    a.Remove();
    EXPECT_FALSE(QFileInfo::exists(a.File()));
    EXPECT_TRUE(QFileInfo::exists(b.File()));
}

// The window's road: the copy is taken at once and written by a thread of its own; the newest
// copy is the one on disk, and a removal right after a write leaves nothing behind, also when
// the write was still waiting or under way.
TEST(Recovery, BackgroundWritesKeepTheNewestCopyAndARemovalWins) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRecovery recovery(dir.path());
    for (int entries = 1; entries <= 20; ++entries) recovery.WriteInBackground(Work(entries), {});
    recovery.WaitForBackground();
    TSession read;
    ASSERT_TRUE(ReadSessionFile(recovery.File(), read, nullptr));
    EXPECT_TRUE(read == Work(20));
    for (int round = 0; round < 50; ++round) {
        recovery.WriteInBackground(Work(300), {});
        recovery.Remove();
        recovery.WaitForBackground();
        ASSERT_FALSE(QFileInfo::exists(recovery.File())) << "round " << round;
    }
}

TEST(Recovery, NewestFirstAndAnUnreadableFileIsLeftAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int entries : {1, 2}) {
        ASSERT_EQ(InDyingChild([&] {
                      auto* recovery = new TRecovery(dir.path());
                      return recovery->Write(Work(entries), {}) ? 0 : 1;
                  }),
                  0);
        usleep(20000); // written at different times
    }
    QFile broken(dir.filePath(QStringLiteral("recovery-kaputt.kurvilo")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ nicht ganz");
    broken.close();
    TRecovery mine(dir.path());
    const std::vector<TLeftSession> left = mine.ClaimLeftSessions();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Session.Log.size(), 2);
    EXPECT_EQ(left[1].Session.Log.size(), 1);
    EXPECT_TRUE(left[0].Place.Path().isEmpty());
    EXPECT_TRUE(broken.exists());
}

TEST(Recovery, FailedWritesKeepTheCopyBefore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that cannot be made: a file stands in its way.
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TRecovery blocked(blocker.fileName() + QStringLiteral("/Kurvilo"));
    QString error;
    EXPECT_FALSE(blocked.Write(Work(1), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    // A full disk, as a file size limit gives it (EFBIG): the small copy stays whole.
    const QString folder = dir.filePath(QStringLiteral("voll"));
    const int code = InDyingChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        auto& recovery = *new TRecovery(folder);
        if (!recovery.Write(Work(1), {})) return 1;
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        QString reason;
        if (recovery.Write(Work(200), {}, &reason)) return 3;
        return reason.isEmpty() ? 4 : 0;
    });
    ASSERT_EQ(code, 0);
    TRecovery mine(folder);
    const std::vector<TLeftSession> left = mine.ClaimLeftSessions();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].Session == Work(1));
}

TEST(SessionPlace, ChangedOnDiskByAnotherProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("s.kurvilo"));
    TSessionPlace place;
    EXPECT_FALSE(place.ChangedOnDisk()); // no file yet
    ASSERT_TRUE(WriteSessionFile(path, Work(1), nullptr));
    place.Remember(path);
    EXPECT_FALSE(place.ChangedOnDisk());
    // Another program writes: another size, or the same size at another time.
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::Append));
    other.write(" ");
    other.close();
    EXPECT_TRUE(place.ChangedOnDisk());
    place.Remember(path);
    EXPECT_FALSE(place.ChangedOnDisk());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    other.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    other.close();
    EXPECT_TRUE(place.ChangedOnDisk());
    // A file that is gone: writing it anew replaces nobody's work.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(place.ChangedOnDisk());
}

} // namespace
