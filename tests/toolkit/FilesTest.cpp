// SPDX-License-Identifier: GPL-3.0-or-later
// The checked writer and the reader of regular files on real file systems: a full disk, a
// file size limit and names at the file system's limit leave the old file byte for byte and
// no temporary file, with the system's reason in German; a FIFO or a device is not read.

#include "toolkit/Files.h"
#include "FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Small helpers prepare files and look at them with plain QFile and QDir, independent of the
// functions under test. The tests then call WriteFileSafely or OpenRegularFile in a fresh
// temporary folder and compare three things: the bytes, the folder's entries and the German
// reason. Where a size limit or a small disk is needed, the work runs in a callable that returns
// its outcome as a string, and the test compares that string afterwards.
QByteArray Read(const QString& path) {
    QFile f(path);
    // The marker keeps an unreadable file from passing for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Returns void because the ASSERT macros need that; a failed one ends this helper, not the test
// that called it. The file is complete on return, since QFile's destructor flushes and closes it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder) {
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would show.
    // QDir sorts by name, which the comparisons with whole lists rely on.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Larger than any of the buffers on the way, smaller than the small disk.
QByteArray NewBytes(qsizetype size) {
    QByteArray bytes(size, 'n');
    // Line breaks at 0, 61, 122 and so on, with 60 letters between them.
    for (qsizetype i = 0; i < size; i += 61)
        bytes[i] = '\n';
    return bytes;
}

TEST(Files, WriteBeyondTheFileSizeLimitKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.kurvilo"));
    const QByteArray old = "the old work\n";
    Write(path, old);
    // Above and below the size of one buffer of Qt's.
    for (const qsizetype size : {qsizetype(5000), qsizetype(100000)}) {
        // The limit of 4096 bytes is set for a child process, so the test's own process can go on
        // writing. Both sizes exceed it, but 5000 bytes may wait in the buffer until it is
        // flushed, so the error can surface later than with 100000.
        const std::string reason = RunInChild(
            [&] {
                QString why;
                // An unexpected success comes back as "written", which cannot match the reason
                // expected below.
                return WriteFileSafely(path, NewBytes(size), &why) ? std::string("written")
                                                                   : why.toStdString();
            },
            4096);
        EXPECT_EQ(reason, "Die Datei ist zu groß.") << size;
        EXPECT_EQ(Read(path), old) << size;
        // The old file is the sole entry: the failed attempt has removed its temporary file.
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("alt.kurvilo")}) << size;
    }
}

TEST(Files, FullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    // The disk has 65536 bytes. The old file takes 20000 and the new one needs 50003 more, 70003
    // together, so the disk fills while the new file is being written beside the old.
    const std::string result = RunOnSmallDisk(dir.path(), 64 * 1024, [&]() -> std::string {
        const QString path = dir.filePath(QStringLiteral("alt.kurvilo"));
        const QByteArray old = NewBytes(20000);
        QString why;
        if (!WriteFileSafely(path, old, &why)) return "old file not written: " + why.toStdString();
        // The new file fits beside the old one only in part.
        if (WriteFileSafely(path, NewBytes(50000) + "new", &why)) return "written";
        if (Read(path) != old) return "old file changed";
        if (Entries(dir.path()) != QStringList{QStringLiteral("alt.kurvilo")})
            return "left " + Entries(dir.path()).join(u' ').toStdString();
        // Still room for a smaller file.
        QString small;
        // Succeeds only if the failed attempt gave its space back. It has its own message
        // variable, so why still holds the reason of the full disk for the return below.
        if (!WriteFileSafely(path, "klein", &small)) return "no small file: " + small.toStdString();
        return why.toStdString();
    });
    // Mounting needs rights that many machines do not grant; this outcome must be sorted out
    // before the comparison, or it would count as a failure.
    if (result == kNoSmallDisk) GTEST_SKIP() << "mounting a small disk is not permitted here";
    EXPECT_EQ(result, "Der Datenträger ist voll.");
}

// QSaveFile's temporary name is the target's with seven characters added: for the longest
// names the file goes through a short name of its own.
TEST(Files, EveryNameTheFileSystemTakesIsWrittenAgainWithItsPermissions) {
    QTemporaryDir dir;
    // With a limit of 255, 248 + 7 = 255 is the last length whose temporary name still fits, 249 +
    // 7 = 256 the first that does not, and 255 the longest name itself.
    for (const int length : {248, 249, 255}) {
        // The ending ".kurvilo" has 8 characters, so the whole name comes to length.
        const QString name = QString(length - 8, u'a') + QStringLiteral(".kurvilo");
        const QString path = dir.filePath(name);
        QString why;
        ASSERT_TRUE(WriteFileSafely(path, "first", &why)) << length << why.toStdString();
        // Set between the two writes: the second one replaces the file, and a newly made file
        // would get the default mode unless the old one is carried over.
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup));
        ASSERT_TRUE(WriteFileSafely(path, "second", &why)) << length << why.toStdString();
        EXPECT_EQ(Read(path), "second") << length;
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits. 0640 is read and write for the owner, read for the
        // group.
        EXPECT_EQ(info.st_mode & 07777, 0640u) << length;
        EXPECT_EQ(Entries(dir.path()), QStringList{name}) << length;
        // The next round expects its own name as the only entry.
        ASSERT_TRUE(QFile::remove(path));
    }
    // One more than the limit: the system's reason, nothing written.
    QString why;
    EXPECT_FALSE(WriteFileSafely(dir.filePath(QString(256, u'b')), "x", &why));
    EXPECT_EQ(why, QStringLiteral("Der Name ist zu lang."));
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(Files, WriteThroughALinkReplacesTheFileItPointsTo) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ziel.kurvilo"));
    const QString link = dir.filePath(QStringLiteral("verweis.kurvilo"));
    Write(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    QString why;
    ASSERT_TRUE(WriteFileSafely(link, "new", &why)) << why.toStdString();
    // Renaming a new file onto the link's own path would have turned the link into a regular file
    // and left the target old.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(target), "new");
    EXPECT_TRUE(IsSameFile(link, target));
    EXPECT_FALSE(IsSameFile(link, dir.filePath(QStringLiteral("fehlt"))));
}

TEST(Files, FailedWritesNameTheSystemsReason) {
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("datei")), "x");
    // With "datei" this sets up the failures: a file used as a folder, and a folder used as the
    // file to write.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"fehlt/neu.kurvilo", "Die Datei oder der Ordner existiert nicht."},
        {"datei/neu.kurvilo", "Ein Teil des Pfades ist kein Ordner."},
        {"ordner", "Das ist ein Ordner, keine Datei."},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(WriteFileSafely(dir.filePath(QString::fromUtf8(c.name)), "x", &why));
        EXPECT_EQ(why, QString::fromUtf8(c.reason)) << c.name;
    }
    // The three failed writes have added nothing.
    EXPECT_EQ(Entries(dir.path()), QStringList({u"datei"_qs, u"ordner"_qs}));
    // 4095 is no error number of the system, so it tests the text for codes without a known
    // meaning; it too must be a sentence and not the C library's "Unknown error".
    for (const int code : {ENOSPC, EDQUOT, EFBIG, EIO, EACCES, EROFS, ENAMETOOLONG, ESTALE, 4095}) {
        const QString text = SystemErrorText(code);
        EXPECT_TRUE(text.endsWith(u'.') && !text.contains(u"Unbekannt"_qs) &&
                    !text.contains(u"Unknown"_qs))
            << code << " " << text.toStdString();
    }
}

TEST(Files, OnlyRegularFilesAreOpened) {
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("gut.kurvilo"));
    Write(regular, "bytes");
    const QString socketPath = dir.filePath(QStringLiteral("steckdose"));
    // Binding a local socket to a path creates an entry in the folder, which is the second case
    // below.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // sun_path is a short fixed array. The strict comparison leaves at least one byte of the
    // zeroed address as the terminator, and a long temporary path stops the test before the copy.
    ASSERT_LT(socketName.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketName.constData(), socketName.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A plain open of a FIFO for reading waits until somebody opens it for writing, so the refusal
    // has to come without such a wait.
    TFifo fifo(dir.filePath(QStringLiteral("rohr.kurvilo")));
    ASSERT_TRUE(fifo.Made());
    const QString notRegular =
        QStringLiteral("Das ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein "
                       "Socket).");
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("rohr.kurvilo")), notRegular},
        {socketPath, notRegular},
        {QStringLiteral("/dev/null"), notRegular},
        {dir.path(), QStringLiteral("Das ist ein Ordner, keine Datei.")},
        {dir.filePath(QStringLiteral("fehlt")),
         QStringLiteral("Die Datei oder der Ordner existiert nicht.")},
    };
    for (const auto& c : cases) {
        QFile file(c.path);
        QString why;
        EXPECT_FALSE(OpenRegularFile(file, &why)) << c.path.toStdString();
        EXPECT_EQ(why, c.reason) << c.path.toStdString();
        // A refused file is left closed, so a caller cannot read from it by mistake.
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_FALSE(fifo.Rescued());
    ::close(sock);
    // The counterpart: a regular file opens, and its 5 bytes can be read and measured as usual.
    QFile file(regular);
    QString why;
    ASSERT_TRUE(OpenRegularFile(file, &why)) << why.toStdString();
    EXPECT_EQ(file.readAll(), "bytes");
    EXPECT_EQ(file.size(), 5);
}

} // namespace
