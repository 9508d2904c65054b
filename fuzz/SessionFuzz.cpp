// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the session-file reader: any bytes are read or refused quickly and
// without a crash. A refused input leaves the session untouched and names a reason; an
// accepted one is a session that the writer writes and the reader reads back as the same.

#include "model/SessionFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A session that differs from a fresh one, so that a partly filled result would show.
TSession Sentinel() {
    TSession s;
    s.F = QStringLiteral("sentinel");
    s.Position = 17;
    s.ShownGroups = 0x05;
    s.AppendLogEntry(QStringLiteral("x"));
    s.Picture.Graphs.push_back({QStringLiteral("x"), clRed, TPenMode::pmCopy, 3});
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TSession sentinel = Sentinel();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TSession s = sentinel;
    QString reason;
    if (!ParseSession(bytes, s, &reason)) {
        Check(!reason.isEmpty());
        Check(s == sentinel);
        return 0;
    }
    Check(s.Position >= 0 && s.Position <= 100);
    Check(s.ShownGroups != 0 && (s.ShownGroups & ~0x0F) == 0);
    Check(s.Picture.Ranges.XEnd > s.Picture.Ranges.XAnf);
    Check(s.Picture.Ranges.YEnd > s.Picture.Ranges.YAnf);
    // What was read is written and read again as the same session.
    TSession again;
    QString why;
    Check(ParseSession(SessionToJson(s), again, &why));
    Check(again == s);
    return 0;
}
