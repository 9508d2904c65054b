// SPDX-License-Identifier: GPL-3.0-or-later
// Opening large session files in the windows (offscreen): the five windows are created and
// shown as at start, then "Sitzung öffnen" reads a file and every window shows it (the
// fields, the log, the picture drawn again and painted), or refuses it with its box (answered
// "OK" at once). Each file is opened in a fresh process and the time until the windows have
// painted is printed beside the peak resident memory above that of the empty session
// (VmHWM after minus VmRSS before). The goal is that every session file up to 1 MB is
// opened or refused within 0.5 s with less than 100 MB more memory; nothing here asserts it.
//   bench_session_open            every file below
//   bench_session_open N          the N-th file only (from 0), for a profiler

#include "LongTerm.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Timing.h"
#include "model/LogEntry.h"
#include "model/SessionModel.h"
#include "model/SessionFile.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Quote.h"
#include "program/ProgramWindows.h"
#include "features/SessionFiles.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kKilobyte = 1024;

// Forgets the peak so far, so that VmHWM then shows the peak of what follows.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A session with f of `length` characters, all else as at start.
TSession LongF(qsizetype length) {
    TSession s;
    s.F = LongValidTerm(length);
    return s;
}

// About `bytes` of f, h, log entries and graphs whose terms are each `termLength` long.
TSession Filled(qsizetype bytes, qsizetype termLength) {
    TSession s;
    const QString term = LongValidTerm(termLength);
    s.F = term;
    s.H = term;
    qsizetype size = 2 * termLength;
    while (size < bytes) {
        const QString entry = s.AppendLogEntry(term);
        s.Picture.Graphs.push_back({term, s.NextGraphColor(), TPenMode::pmCopy, 1});
        size += entry.size() + term.size() + 60;
    }
    return s;
}

struct TCase {
    const char* name;
    std::function<TSession()> make;
};

int Measure(int argc, char** argv, const TCase& c, const QString& path) {
    UseQuietOffscreenPlatform();
    QTemporaryDir config; // the recent files go to a settings file of their own
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QString box;
    SetMessageDlgHook([&](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        box = text;
        return mrOk;
    });
    bool opened = false;
    double ms = 0, before = 0;
    const bool ok = Guarded([&] {
        TSessionModel sessionModel;
        OpenProgramWindows(sessionModel);
        FormMain->show();
        QApplication::processEvents();
        before = StatusMiB("VmRSS");
        ResetPeak();
        const auto t0 = Clock::now();
        opened = SessionFiles()->OpenSession(path);
        QApplication::processEvents(); // every window shows and paints the session
        ms = Ms(Clock::now() - t0);
    });
    const double peak = StatusMiB("VmHWM");
    const qint64 size = QFile(path).size();
    std::printf(
        "%-44s %5lld KB: %-7s %8.1f ms, peak memory +%6.1f MiB%s%s\n", c.name,
        static_cast<long long>(size / kKilobyte), opened ? "opened" : "refused", ms, peak - before,
        box.isEmpty() ? "" : "; box: ", box.isEmpty() ? "" : QuoteInput(box).toUtf8().constData());
    std::fflush(stdout);
    Guarded([] { CloseProgramWindows(); });
    SetMessageDlgHook({});
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<TCase> cases = {
        {"f one long term", [] { return LongF(400 * kKilobyte); }},
        {"f one long term", [] { return LongF(1024 * kKilobyte); }},
        {"f of 32767 characters", [] { return LongF(32767); }},
        {"f, h, log, graphs: terms of 32767 characters",
         [] { return Filled(1000 * kKilobyte, 32767); }},
        {"f, h, log, graphs: terms of 1000 characters",
         [] { return Filled(1000 * kKilobyte, 1000); }},
        {"f, h, log, graphs: terms of 30 characters", [] { return Filled(1000 * kKilobyte, 30); }},
        {"a log line of one long term",
         [] {
             TSession s;
             s.AppendLogEntry(LongValidTerm(1000 * kKilobyte));
             return s;
         }},
    };
    std::size_t first = 0, end = cases.size();
    if (argc >= 2) {
        first = std::min<std::size_t>(std::strtoul(argv[1], nullptr, 10), cases.size());
        end = std::min(first + 1, cases.size());
        argc = 1;
    }
    QTemporaryDir folder;
    int status = 0;
    for (std::size_t i = first; i < end; ++i) {
        const QString path = folder.filePath(QStringLiteral("case%1.kurvilo").arg(i));
        QFile file(path);
        const QByteArray bytes = SessionToJson(cases[i].make());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
        file.close();
        // Every file in its own process, so that the peak memory belongs to that file alone.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) _exit(Measure(argc, argv, cases[i], path));
        int ws = 0;
        if (waitpid(pid, &ws, 0) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) {
            std::printf("%s: the measuring process failed\n", cases[i].name);
            status = 1;
        }
    }
    std::printf("goal: every file up to 1 MB opened or refused within 500 ms, "
                "less than 100 MiB more memory\n");
    return status;
}
