// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSaveFile's temporary file is the target's name with ".XXXXXX" added.
constexpr qsizetype kTemporaryEnding = 7;

// The errno of a call that failed; EIO where a library call failed without one.
int LastError() {
    return errno != 0 ? errno : EIO;
}

// Every byte into `fd`; false with the errno of the failing write.
bool WriteAll(int fd, const QByteArray& bytes, int* code) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n =
            ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *code = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Through QSaveFile onto `target`, whose temporary name fits the file system. QSaveFile
// alone would take a write error of its buffer's last flush and a failed synchronisation
// for success and put a cut-off file in place, so the bytes go straight to its handle, each
// write checked, and are synchronised before commit().
bool SaveThrough(const QString& target, const QByteArray& bytes, int* code) {
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *code = LastError();
        return false;
    }
    bool written = WriteAll(file.handle(), bytes, code);
    // EINVAL: a file system that cannot synchronise (the bytes are written all the same).
    if (written && ::fsync(file.handle()) != 0 && errno != EINVAL) {
        *code = errno;
        written = false;
    }
    if (!written) {
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        *code = LastError();
        return false;
    }
    return true;
}

// For a name too long for QSaveFile's temporary name: QSaveFile onto a short new name in the
// same folder (with the old file's permissions), then that file renamed over the target.
bool SaveBeside(const QString& target, const QByteArray& bytes, int* code) {
    const QByteArray name = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            folder + "/.kurvilo-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            *code = errno;
            return false;
        }
    }
    if (fd < 0) {
        *code = EEXIST;
        return false;
    }
    // Best effort, like QSaveFile's own: a file of another owner keeps the default.
    if (exists) (void)::fchmod(fd, old.st_mode & 07777);
    ::close(fd);
    if (!SaveThrough(QFile::decodeName(temporary), bytes, code)) {
        ::unlink(temporary.constData());
        return false;
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        *code = errno;
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

// The file a path writes into: symbolic links followed, as QSaveFile does.
QString FinalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.absoluteFilePath();
}

bool Save(const QString& path, const QByteArray& bytes, int* code) {
    const QString target = FinalTarget(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    if (::stat(name.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            *code = EISDIR;
            return false;
        }
        if (::access(name.constData(), W_OK) != 0) {
            *code = errno;
            return false;
        }
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const qsizetype nameMax = limit > 0 ? limit : NAME_MAX;
    const qsizetype length = QFile::encodeName(QFileInfo(target).fileName()).size();
    if (length > nameMax) {
        *code = ENAMETOOLONG;
        return false;
    }
    if (length + kTemporaryEnding > nameMax) return SaveBeside(target, bytes, code);
    return SaveThrough(target, bytes, code);
}

} // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

QString SystemErrorText(int code) {
    switch (code) {
    case ENOSPC:
        return QCoreApplication::translate("Files", "Der Datenträger ist voll.");
    case EDQUOT:
        return QCoreApplication::translate("Files",
                                           "Das Kontingent an Speicherplatz ist überschritten.");
    case EFBIG:
        return QCoreApplication::translate("Files", "Die Datei ist zu groß.");
    case EIO:
        return QCoreApplication::translate("Files", "Ein-/Ausgabefehler des Datenträgers.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Files", "Keine Berechtigung.");
    case EROFS:
        return QCoreApplication::translate("Files", "Das Dateisystem ist schreibgeschützt.");
    case ENAMETOOLONG:
        return QCoreApplication::translate("Files", "Der Name ist zu lang.");
    case ENOENT:
        return QCoreApplication::translate("Files", "Die Datei oder der Ordner existiert nicht.");
    case ENOTDIR:
        return QCoreApplication::translate("Files", "Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
        return QCoreApplication::translate("Files", "Das ist ein Ordner, keine Datei.");
    case ELOOP:
        return QCoreApplication::translate("Files", "Zu viele symbolische Verknüpfungen.");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("Files", "Zu viele Dateien sind geöffnet.");
    case ETXTBSY:
    case EBUSY:
        return QCoreApplication::translate("Files", "Die Datei wird gerade benutzt.");
    case EEXIST:
        return QCoreApplication::translate("Files", "Die Datei existiert schon.");
    case ENXIO:
    case ENODEV:
        return QCoreApplication::translate("Files", "Das Gerät ist nicht erreichbar.");
    case ENOMEM:
        return QCoreApplication::translate("Files", "Der Arbeitsspeicher reicht nicht.");
    default: {
        // The system's own words (English) where it has any; no "Unknown error".
        const char* description = ::strerrordesc_np(code);
        if (!description)
            return QCoreApplication::translate("Files", "Fehler %1 des Systems.").arg(code);
        return QCoreApplication::translate("Files", "Fehler %1 des Systems (%2).")
            .arg(code)
            .arg(QString::fromUtf8(description));
    }
    }
}

bool OpenRegularFile(QFile& file, QString* reason) {
    const auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    const QString notRegular = QCoreApplication::translate(
        "Files", "Das ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Socket).");
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return fail(SystemErrorText(errno));
    if (S_ISDIR(info.st_mode)) return fail(SystemErrorText(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail(notRegular);
    // Not blocking in open() should the file have become a FIFO since; checked once more.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(SystemErrorText(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        ::close(fd);
        return fail(S_ISDIR(info.st_mode)   ? SystemErrorText(EISDIR)
                    : S_ISREG(info.st_mode) ? SystemErrorText(code)
                                            : notRegular);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(SystemErrorText(EIO));
    }
    return true;
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* reason) {
    int code = 0;
    if (Save(path, bytes, &code)) return true;
    if (reason) *reason = SystemErrorText(code);
    return false;
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat first {
    }, second{};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
