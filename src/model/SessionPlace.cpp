// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SessionPlace.h"

#include <QDateTime>
#include <QFileInfo>

// Detects outside changes by comparing a remembered stamp with one freshly read from disk; a
// directory counts as no file.
TFileStamp TFileStamp::Of(const QString& path) {
    const QFileInfo info(path); // read afresh, never from a cache
    if (path.isEmpty() || !info.isFile()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// A stamp taken before a read lets ChangedOnDisk notice a size or time change made during it.
void TSessionPlace::Remember(const QString& path, TFileStamp stamp) {
    path_ = path;
    stamp_ = stamp;
}

bool TSessionPlace::ChangedOnDisk() const {
    if (path_.isEmpty()) return false;
    const TFileStamp now = TFileStamp::Of(path_);
    return now.Exists() && !(now == stamp_);
}
