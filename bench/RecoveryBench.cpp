// The recovery write as the main window makes it on its own thread while the pupil works: the
// session with 300 log entries and 300 graphs written to the recovery file (the session file
// through a temporary file, and the small file beside it). Goal: at most 5 ms.
#include "model/Recovery.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>

namespace {

TSession LongLesson() {
    TSession s;
    s.ShownGroups = 0x0F;
    s.Change = TChangeKind::NachRechts;
    s.Position = 47;
    s.Amount = 2.35f;
    for (int i = 0; i < 300; ++i) {
        const QString a = QString::number(i % 50) + QStringLiteral(",35");
        const QString term = QStringLiteral("2*sin((x-%1))^3-abs((x-%1))/(1+(x-%1)^2)").arg(a);
        s.AppendLogEntry(term);
        s.Picture.Graphs.push_back({term, s.NextGraphColor(), TPenMode::pmCopy, i % 2 ? 3 : 1});
    }
    return s;
}

void BM_RecoveryWrite(benchmark::State& state) {
    QTemporaryDir dir;
    TRecovery recovery(dir.path());
    const TSession session = LongLesson();
    TSessionPlace place;
    place.Remember(dir.filePath(QStringLiteral("stunde.kurvilo")));
    for (auto _ : state)
        if (!recovery.Write(session, place)) std::abort();
    recovery.Remove();
    state.SetLabel("goal <= 5 ms");
}

} // namespace

BENCHMARK(BM_RecoveryWrite)->Name("Recovery/Write/300")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
