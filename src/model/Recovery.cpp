// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Recovery.h"

#include "model/SessionFile.h"
#include "toolkit/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {

// Keeps a crash copy of the session on disk and finds the copies that ended programs left behind.
// Both write paths serialise the session on the caller's thread and end in WriteCopy, which takes
// the program's lock before it touches a file. Background copies pass through a single slot,
// waiting_, to one writer thread. queueMutex_ guards that slot and its flags, fileMutex_ the
// files, and wake_ serves the writer as well as those who wait for it. Leftovers are claimed by
// taking their locks, which stay in claimed_ until Discard or destruction.
const QString kPrefix = QStringLiteral("recovery-");

// `file` must end in ".kurvilo", as nothing here checks it: eight characters are cut off whatever
// they are. "recovery-12-0000beef.kurvilo" with ".info" gives "recovery-12-0000beef.info".
QString Sibling(const QString& file, const char* ending) {
    QString base = file;
    base.chop(QStringLiteral(".kurvilo").size());
    return base + QLatin1String(ending);
}

// A lock that only a live program holds: never stale by its age, stale when its program is
// gone.
std::unique_ptr<QLockFile> NewLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// Size and time are stored as doubles because JSON numbers are doubles; whole numbers stay exact
// up to 2^53. ClaimLeftSessions reads the same four keys, so both must change together.
QByteArray InfoBytes(const TSessionPlace& place) {
    QJsonObject info;
    info.insert(QStringLiteral("session-file"), place.Path());
    info.insert(QStringLiteral("session-size"), double(place.Stamp().Size));
    info.insert(QStringLiteral("session-modified"), double(place.Stamp().ModifiedMs));
    info.insert(QStringLiteral("written"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return QJsonDocument(info).toJson(QJsonDocument::Compact);
}

} // namespace

TRecovery::TRecovery(QString folder) : folder_(std::move(folder)) {
    // The random part keeps a reused process number from meeting a leftover file of the same name.
    // Process 4711 with the random value 0xbeef gives "4711-0000beef".
    id_ = QStringLiteral("%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    file_ = QDir(folder_).filePath(kPrefix + id_ + QStringLiteral(".kurvilo"));
}

// A copy still waiting is written before the thread ends, because RunWriter returns only when the
// slot is empty. The join must come before the members go, since the thread uses them.
TRecovery::~TRecovery() {
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

QString TRecovery::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Runs at each write but does its work once. lock_ is set only on success, so a failed attempt is
// repeated at the next write. The callers hold fileMutex_, which also guards lock_.
bool TRecovery::Lock(QString* error) {
    if (lock_) return true;
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = QCoreApplication::translate("Recovery", "Der Ordner %1 lässt sich nicht anlegen")
                         .arg(folder_);
        return false;
    }
    auto lock = NewLock(Sibling(file_, ".lock"));
    if (!lock->tryLock(0)) {
        if (error)
            *error = QCoreApplication::translate("Recovery", "Die Sperre %1 lässt sich nicht anlegen")
                         .arg(lock->fileName());
        return false;
    }
    lock_ = std::move(lock);
    return true;
}

// The caller must hold fileMutex_. False can also mean that the session was written and only its
// information failed.
bool TRecovery::WriteCopy(const TCopy& copy, QString* error) {
    if (!Lock(error)) return false;
    // The session first: a copy without its information still holds the pupil's work.
    QString reason;
    if (!WriteFileSafely(file_, copy.Session, &reason) ||
        !WriteFileSafely(Sibling(file_, ".info"), copy.Info, &reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

bool TRecovery::Write(const TSession& session, const TSessionPlace& place, QString* error) {
    const TCopy copy{SessionToJson(session), InfoBytes(place)};
    const std::lock_guard<std::mutex> guard(fileMutex_);
    return WriteCopy(copy, error);
}

void TRecovery::WriteInBackground(const TSession& session, const TSessionPlace& place) {
    TCopy copy{SessionToJson(session), InfoBytes(place)};
    {
        const std::lock_guard<std::mutex> guard(queueMutex_);
        // Replaces a copy that the writer has not taken yet, so at most one waits however slow the
        // disk is.
        waiting_ = std::move(copy);
        // The thread starts with the first copy. It then blocks on queueMutex_ until this block
        // ends, so it finds the slot filled.
        if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    }
    wake_.notify_all();
}

void TRecovery::RunWriter() {
    std::unique_lock<std::mutex> guard(queueMutex_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || waiting_; });
        if (!waiting_) return; // stopping with nothing left to write
        const TCopy copy = std::move(*waiting_);
        // Moving out of the optional leaves it engaged; without the reset the loop would write an
        // emptied copy next.
        waiting_.reset();
        // Set before the mutex is released, so that no waiter sees an empty slot and an idle
        // writer while this copy is still in hand.
        writing_ = true;
        guard.unlock();
        QString error;
        bool written;
        {
            const std::lock_guard<std::mutex> files(fileMutex_);
            written = WriteCopy(copy, &error);
        }
        guard.lock();
        writing_ = false;
        if (!written && !warned_) {
            // Not the pupil's concern while the session itself can be saved; said once.
            warned_ = true;
            qWarning("Kurvilo: recovery file not written: %s", qUtf8Printable(error));
        }
        // Wakes WaitForBackground and Remove. A copy that arrived during the write needs no
        // signal, as the wait at the top of the loop checks the slot first.
        wake_.notify_all();
    }
}

void TRecovery::WaitForBackground() {
    std::unique_lock<std::mutex> guard(queueMutex_);
    wake_.wait(guard, [this] { return !waiting_ && !writing_; });
}

void TRecovery::Remove() {
    // A write under way ends before the file goes (only the caller's thread adds copies).
    std::unique_lock<std::mutex> queue(queueMutex_);
    // Dropped before the wait: the wait releases the mutex, and the writer would otherwise take
    // this copy next.
    waiting_.reset();
    wake_.wait(queue, [this] { return !writing_; });
    // Taking this while holding queueMutex_ cannot deadlock, because RunWriter lets go of
    // queueMutex_ before it takes fileMutex_.
    const std::lock_guard<std::mutex> files(fileMutex_);
    QFile::remove(file_);
    QFile::remove(Sibling(file_, ".info"));
}

std::vector<TLeftSession> TRecovery::ClaimLeftSessions() {
    std::vector<TLeftSession> found;
    const QDir dir(folder_);
    const QStringList names = dir.entryList({kPrefix + QStringLiteral("*.kurvilo")}, QDir::Files);
    for (const QString& name : names) {
        const QString file = dir.filePath(name);
        // Both paths come from QDir::filePath on the same folder, so comparing the strings is
        // enough.
        if (file == file_) continue;
        auto lock = NewLock(Sibling(file, ".lock"));
        // Held by a running program (this one's claims among them), or not to be taken.
        if (!lock->tryLock(0)) continue;
        TLeftSession left;
        left.File = file;
        // Leaving the loop body here destroys the local lock and so gives the claim back.
        if (!ReadSessionFile(file, left.Session, nullptr)) continue;
        // The file's own time stands in when the information is missing or its "written" does not
        // parse.
        left.Written = QFileInfo(file).lastModified();
        QFile infoFile(Sibling(file, ".info"));
        if (infoFile.open(QIODevice::ReadOnly)) {
            // Broken JSON yields an empty object, so the path becomes empty, the size -1 and the
            // time 0; the session is still offered.
            const QJsonObject info = QJsonDocument::fromJson(infoFile.read(1 << 16)).object();
            const QString path = info.value(QStringLiteral("session-file")).toString();
            const TFileStamp stamp{
                qint64(info.value(QStringLiteral("session-size")).toDouble(-1)),
                qint64(info.value(QStringLiteral("session-modified")).toDouble(0))};
            left.Place.Remember(path, stamp);
            const QDateTime written = QDateTime::fromString(
                info.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
            if (written.isValid()) left.Written = written.toLocalTime();
        }
        claimed_.push_back(std::move(lock));
        found.push_back(std::move(left));
    }
    std::stable_sort(found.begin(), found.end(), [](const TLeftSession& a, const TLeftSession& b) {
        return a.Written > b.Written;
    });
    return found;
}

// The lock goes last, so no other program can claim the file while it is being removed.
void TRecovery::Discard(const TLeftSession& left) {
    QFile::remove(left.File);
    QFile::remove(Sibling(left.File, ".info"));
    const QString lockName = Sibling(left.File, ".lock");
    const auto at = std::find_if(claimed_.begin(), claimed_.end(),
                                 [&](const auto& lock) { return lock->fileName() == lockName; });
    if (at != claimed_.end()) claimed_.erase(at); // unlocks and removes the lock file
}
