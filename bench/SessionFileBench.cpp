// SPDX-License-Identifier: GPL-3.0-or-later
// Open and save of a session file with 300 log entries and 300 graphs (goal: at most 50 ms
// each): open is reading the file and every check of the reader, save is writing the JSON
// through a temporary file that replaces the old one. The parts (parse, serialise) are shown
// beside them. The recovery write, which the main window makes on its own thread a few seconds
// after the pupil's last change, has the goal of at most 5 ms.
#include "model/Recovery.h"
#include "model/SessionFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>

namespace {

// A long lesson: 300 graphs of changed terms, each logged, with a label dropped for every
// tenth.
TSession LargeSession() {
    TSession s;
    s.ShownGroups = 0x0F;
    s.Change = TChangeKind::NachRechts;
    s.Position = 47;
    s.Amount = 2.35f;
    for (int i = 0; i < 300; ++i) {
        const QString a = QString::number(i % 50) + QStringLiteral(",35");
        const QString term = QStringLiteral("2*sin((x-%1))^3-abs((x-%1))/(1+(x-%1)^2)").arg(a);
        const QString entry = s.AppendLogEntry(term);
        s.Picture.Graphs.push_back({term, s.NextGraphColor(), TPenMode::pmCopy, i % 2 ? 3 : 1});
        if (i % 10 == 0) s.Picture.Texts.push_back({entry, 0.1f * float(i % 50), -1.7f});
    }
    return s;
}

const TSession& Session() {
    static const TSession s = LargeSession();
    return s;
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_Open(benchmark::State& state) {
    const QString path = Folder().filePath(QStringLiteral("open.kurvilo"));
    if (!WriteSessionFile(path, Session(), nullptr)) std::abort();
    for (auto _ : state) {
        TSession s;
        QString error;
        if (!ReadSessionFile(path, s, &error)) std::abort();
        benchmark::DoNotOptimize(s.Log.size());
    }
    state.SetLabel("goal <= 50 ms");
}

void BM_Save(benchmark::State& state) {
    const QString path = Folder().filePath(QStringLiteral("save.kurvilo"));
    for (auto _ : state)
        if (!WriteSessionFile(path, Session(), nullptr)) std::abort();
    state.SetLabel("goal <= 50 ms");
}

void BM_Parse(benchmark::State& state) {
    const QByteArray bytes = SessionToJson(Session());
    for (auto _ : state) {
        TSession s;
        if (!ParseSession(bytes, s, nullptr)) std::abort();
        benchmark::DoNotOptimize(s.Log.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_Serialise(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SessionToJson(Session()).size());
}

// The session file through a temporary file, and the small file beside it.
void BM_RecoveryWrite(benchmark::State& state) {
    TRecovery recovery(Folder().filePath(QStringLiteral("recovery")));
    TSessionPlace place;
    place.Remember(Folder().filePath(QStringLiteral("stunde.kurvilo")));
    for (auto _ : state)
        if (!recovery.Write(Session(), place)) std::abort();
    recovery.Remove();
    state.SetLabel("the whole write, disk included");
}

// What the window's thread spends on a recovery write: the copy of the session; the disk is
// the background thread's.
void BM_RecoveryWriteInBackground(benchmark::State& state) {
    TRecovery recovery(Folder().filePath(QStringLiteral("recovery-background")));
    TSessionPlace place;
    place.Remember(Folder().filePath(QStringLiteral("stunde.kurvilo")));
    for (auto _ : state) recovery.WriteInBackground(Session(), place);
    recovery.WaitForBackground();
    recovery.Remove();
    state.SetLabel("on the window's thread; goal <= 5 ms");
}

} // namespace

BENCHMARK(BM_RecoveryWriteInBackground)
    ->Name("Recovery/WriteInBackground/300")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Name("Recovery/Write/300")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Name("SessionFile/Open/300")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Name("SessionFile/Save/300")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Name("SessionFile/Parse/300")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Serialise)->Name("SessionFile/Serialise/300")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
