// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real file-system states for the tests of reading and writing: a child process whose files
// may not grow past a limit (EFBIG without root), a child on a small disk of its own (ENOSPC)
// and a FIFO that never blocks a test for ever.

#include <QString>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

// Runs `body` in a child process (fork) and gives the text it returned; a child that ended
// otherwise gives "child ended abnormally". With `fileSizeLimit` > 0 the child's files may
// not grow past that many bytes (RLIMIT_FSIZE with SIGXFSZ ignored: a longer write fails with
// EFBIG, as on a file system at its limit).
std::string RunInChild(const std::function<std::string()>& body, long fileSizeLimit = 0);

// The text a child gives when it cannot mount a small disk (no permission to mount).
inline constexpr char kNoSmallDisk[] = "no small disk";

// Runs `body` in a child process in its own mount namespace, with a tmpfs of `bytes` bytes
// mounted on `folder` (which must exist), and gives the text it returned, or kNoSmallDisk when
// the child may not mount. The disk is gone when the child ends: `body` checks what is left
// on it.
std::string RunOnSmallDisk(const QString& folder, long bytes,
                           const std::function<std::string()>& body);

// A FIFO at `path` for a reader that must refuse it. A reader that would block in open()
// waiting for a writer is set free by a thread that opens the writing end (and closes it at
// once, so that the reader sees an empty file); Rescued() tells whether it had to.
class TFifo {
public:
    explicit TFifo(const QString& path);
    ~TFifo();
    TFifo(const TFifo&) = delete;
    TFifo& operator=(const TFifo&) = delete;
    bool Made() const { return made_; }
    bool Rescued() const { return rescued_; }

private:
    bool made_ = false;
    std::atomic<bool> done_{false}, rescued_{false};
    std::thread rescuer_;
};
