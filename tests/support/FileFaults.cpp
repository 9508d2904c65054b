// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFaults.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a test body in a forked child, so that a file-size limit or a mount ends with that child
// and the test process keeps its own state. The text comes back over a pipe, which the parent
// reads to its end before it collects the exit status. The small-disk run puts its mount steps and
// the body into one such child. The FIFO helper works in the test process instead, with a thread
// that shares atomic flags with its owner.
std::string RunInChild(const std::function<std::string()>& body, long fileSizeLimit) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string out = body();
        // A write to a pipe may take only part of the text, so the loop goes on from `at`.
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t n = ::write(pipeFds[1], out.data() + at, out.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Reading comes before waitpid: a child whose text overfills the pipe blocks in write until
    // someone reads, and waiting first would hang both.
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally";
    return out;
}

std::string RunOnSmallDisk(const QString& folder, long bytes,
                           const std::function<std::string()>& body) {
    return RunInChild([&]() -> std::string {
        const std::string options = "size=" + std::to_string(bytes);
        // The order matters: without the private remount in the new namespace, the tmpfs could
        // propagate to the parent's mounts.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kurvilo-test", QFile::encodeName(folder).constData(), "tmpfs", 0,
                    options.c_str()) != 0)
            return kNoSmallDisk;
        return body();
    });
}

TFifo::TFifo(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    made_ = ::mkfifo(name.constData(), 0600) == 0;
    if (!made_) return;
    // `name` is copied because the thread outlives the constructor's local.
    rescuer_ = std::thread([this, name] {
        // A writer can open a FIFO without blocking only while a reader has it open.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done_ && std::chrono::steady_clock::now() < end) {
            // With no reader this open fails at once (ENXIO), so the loop tries again after 20 ms.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

TFifo::~TFifo() {
    // Set before the join, or the thread would poll until its 30 seconds are over.
    done_ = true;
    if (rescuer_.joinable()) rescuer_.join();
}
