// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing files the way the program needs it, over Qt's QFile and QSaveFile:
// every write checked down to the disk, the system's reasons in the user's language, and only
// regular files read (a FIFO or a device would block or never end).

#include <QByteArray>
#include <QString>

class QFile;

// A process over its file size limit (a shell's "ulimit -f", a school's quota set that way)
// gets SIGXFSZ, whose default ends it at once, unsaved work and all. Called first thing in
// main: the signal is ignored, so the write fails with EFBIG and is reported as any other.
void IgnoreFileSizeSignal();

// The system's reason for the error number `code` (an errno value) as a sentence in the
// user's language, for example "Der Datenträger ist voll." for ENOSPC.
QString SystemErrorText(int code);

// Opens `file` (by its file name) for reading when it names a regular file: a folder, FIFO,
// socket or device is refused at once, without waiting for a writer. False with the reason
// (SystemErrorText or the refusal) in `reason`.
bool OpenRegularFile(QFile& file, QString* reason);

// Writes `bytes` into the file `path` (a symbolic link: into the file it points to) through
// a temporary file beside it that replaces the old file only when every byte reached the disk
// (written, then synchronised), keeping the old file's permissions. On any failure the old
// file stays as it was, no temporary file is left, false comes back and `reason` holds the
// system's reason (SystemErrorText). Every name the file system takes works, also one too
// long for a temporary name with an added ending.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* reason);

// Whether both paths name one existing file (the same device and inode: also through a link).
bool IsSameFile(const QString& a, const QString& b);
