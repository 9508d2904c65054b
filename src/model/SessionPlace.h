// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a session belongs to, and what that file looked like when the program last read it
// or wrote it: so that saving can tell when another program has changed the file since.

#include <QString>
#include <QtGlobal>

// A file's size and modification time (-1 and 0 while there is no such file).
struct TFileStamp {
    qint64 Size = -1;
    qint64 ModifiedMs = 0; // milliseconds since 1970, UTC
    // The file as it is on disk now.
    static TFileStamp Of(const QString& path);
    bool Exists() const { return Size >= 0; }
    bool operator==(const TFileStamp&) const = default;
};

class TSessionPlace {
public:
    // The session's file (empty for a new session).
    QString Path() const { return path_; }
    TFileStamp Stamp() const { return stamp_; }
    // The session was read from or written to `path` just now: its stamp is taken from disk.
    void Remember(const QString& path) { Remember(path, TFileStamp::Of(path)); }
    void Remember(const QString& path, TFileStamp stamp);
    // The file is there and differs in size or time from what was read or written last. A
    // file that is gone counts as unchanged: writing it anew replaces nobody's work.
    bool ChangedOnDisk() const;

private:
    QString path_;
    TFileStamp stamp_;
};
