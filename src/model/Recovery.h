// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery file. While the session has unsaved changes the program keeps a copy of it in
// the user's data folder, so that a crash, a kill or a power cut loses no more than the last
// few seconds. Each running program has a file of its own, "recovery-ID.kurvilo" (a session
// file), with "recovery-ID.info" beside it (the session's own file, that file's stamp and
// the time of writing) and a lock "recovery-ID.lock" that the program holds while it runs. A
// recovery file whose lock nobody holds belongs to a program that ended without removing it:
// the next start offers it.

#include "model/Session.h"
#include "model/SessionPlace.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QLockFile;

// A recovery file left behind, read back.
struct TLeftSession {
    QString File;         // the recovery file
    TSession Session;     // as last written
    TSessionPlace Place;  // the file the session belonged to, with its stamp then
    QDateTime Written;    // when it was written (local time)
};

class TRecovery {
public:
    // The recovery files live in `folder` (made when missing).
    explicit TRecovery(QString folder = DefaultFolder());
    // Finishes a write still under way, then lets go of the lock and of every claimed file;
    // the own file stays unless removed.
    ~TRecovery();
    TRecovery(const TRecovery&) = delete;
    TRecovery& operator=(const TRecovery&) = delete;

    // The user's data folder of the program (QStandardPaths::AppDataLocation).
    static QString DefaultFolder();

    // This program's own recovery file (locked from the first write on).
    QString File() const { return file_; }
    // Writes `session` and where it belongs. False (with the reason in `error`) when the
    // folder, the lock or a file cannot be written; an older copy then stays whole.
    bool Write(const TSession& session, const TSessionPlace& place, QString* error = nullptr);
    // As Write, but only the copy of the session is taken here: a thread of its own writes
    // it, so that a slow disk or its synchronisation is never felt while the pupil works. A
    // newer copy replaces one not yet begun. A failure is said once, on stderr.
    void WriteInBackground(const TSession& session, const TSessionPlace& place);
    // Returns when no background write is waiting or under way.
    void WaitForBackground();
    // Removes the own file (the session was saved or discarded, or the program ends); a copy
    // not yet written is dropped, a write under way is waited for.
    void Remove();

    // The recovery files of programs that no longer run, newest first; unreadable ones are
    // left out (and left alone). Each one returned is claimed: no other program is offered it
    // while this one lives.
    std::vector<TLeftSession> ClaimLeftSessions();
    // Removes a claimed file (restored or discarded).
    void Discard(const TLeftSession& left);

private:
    QString folder_;
    QString id_;
    QString file_;
    std::unique_ptr<QLockFile> lock_;
    std::vector<std::unique_ptr<QLockFile>> claimed_;

    // The background writer: the copy waiting for it and whether it is writing, under
    // queueMutex_ (held only for moments, so the caller never waits for the disk);
    // fileMutex_ keeps Write, Remove and the lock apart from a write under way.
    struct TCopy {
        QByteArray Session, Info;
    };
    std::mutex queueMutex_, fileMutex_;
    std::condition_variable wake_;
    std::optional<TCopy> waiting_;
    bool writing_ = false, stopping_ = false, warned_ = false;
    std::thread writer_;

    bool Lock(QString* error);
    bool WriteCopy(const TCopy& copy, QString* error);
    void RunWriter();
};
