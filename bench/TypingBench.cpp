// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a term field of the main window that holds a long text (offscreen): the five
// windows are created and shown as at start, the field gets its text and the focus, and then
// keys are typed at random (characters, Backspace, Delete, the arrows, Home and End) as key
// events. Each keystroke is timed until the windows have painted it. Prints the median, the
// 95th percentile and the largest time per keystroke; the goal is that typing stays smooth
// (every keystroke well within a frame of 16 ms); nothing here asserts it.

#include "LongTerm.h"
#include "Offscreen.h"
#include "Timing.h"
#include "fields/TTermEdit.h"
#include "model/SessionModel.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "program/ProgramWindows.h"
#include "workspace/TFormMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

// `length` characters of every kind a careless paste brings, umlauts and a euro sign too.
QString Junk(qsizetype length) {
    const QString pool = QStringLiteral("xX+-*/^()[]{} 0123456789,.;:!?äöüß€abcpqzyeE%&\"'<>|~");
    QString out;
    unsigned seed = 4711;
    while (out.size() < length) {
        seed = seed * 1103515245u + 12345u;
        out += pool.at((seed >> 16) % pool.size());
    }
    return out;
}

struct TKey {
    int key;
    QString text;
};

// The keys typed: mostly characters of terms, now and then an editing key.
std::vector<TKey> RandomKeys(int count) {
    const QString chars = QStringLiteral("x+-*/^()0123456789, sinä");
    const TKey editing[] = {{Qt::Key_Backspace, QString()}, {Qt::Key_Delete, QString()},
                            {Qt::Key_Left, QString()},      {Qt::Key_Right, QString()},
                            {Qt::Key_Home, QString()},      {Qt::Key_End, QString()}};
    std::vector<TKey> keys;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 100;
        if (pick < 80) {
            const QChar c = chars.at(int(pick % unsigned(chars.size())));
            keys.push_back(
                {c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_A), QString(c)});
        } else {
            keys.push_back(editing[pick % std::size(editing)]);
        }
    }
    return keys;
}

void Type(QWidget* field, const TKey& k) {
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
    QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void Measure(const char* name, const char* fieldName, const QString& text) {
    auto* field = FormMain->findChild<TTermEdit*>(QLatin1String(fieldName));
    if (field == nullptr) return;
    FormMain->activateWindow();
    QApplication::setActiveWindow(FormMain);
    field->setFocus(Qt::TabFocusReason);
    field->SetText(text);
    field->setCursorPosition(int(text.size() / 2));
    QApplication::processEvents();
    std::vector<double> ms;
    for (const TKey& k : RandomKeys(300)) {
        const auto t0 = Clock::now();
        Type(field, k);
        QApplication::processEvents(); // the field and every window that follows it repaint
        ms.push_back(Ms(Clock::now() - t0));
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("typing into %-14s %-28s %6lld characters: median %6.2f ms, p95 %6.2f ms, "
                "max %6.2f ms per keystroke (%zu keys)\n",
                fieldName, name, static_cast<long long>(text.size()), sorted[sorted.size() / 2],
                sorted[sorted.size() * 95 / 100], sorted.back(), sorted.size());
    std::fflush(stdout);
    // Leaving the field later must find a valid term, so no box stops the run.
    field->SetLayoutText(QStringLiteral("x"));
}

} // namespace

int main(int argc, char** argv) {
    UseQuietOffscreenPlatform();
    QTemporaryDir config; // no settings of the user's are read or written
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
    int status = 0;
    {
        TSessionModel sessionModel;
        if (!Guarded([&] { OpenProgramWindows(sessionModel); })) return 1;
        FormMain->show();
        QApplication::processEvents();
        const bool ok = Guarded([] {
            for (const char* field : {"TermEditOriginal", "TermEditFktH"}) {
                Measure("a short term", field, QStringLiteral("x^3-x"));
                Measure("a valid term", field, LongValidTerm(32767));
                Measure("junk", field, Junk(32767));
            }
        });
        if (!ok) status = 1;
        Guarded([] { CloseProgramWindows(); });
    }
    SetMessageDlgHook({});
    std::printf("goal: typing stays smooth, every keystroke well within 16 ms\n");
    return status;
}
