// SPDX-License-Identifier: GPL-3.0-or-later
// Huge pastes into the input fields (offscreen): junk, a valid term and a long number pasted
// into the term field, which the user then leaves (the check, the box answered "OK", the
// focus and the caret back at the fault), and into a number field whose Value the program
// then reads ("Neu zeichnen"). The term field takes at most 32767 characters: a megabyte is
// refused there with its box (the paste is timed until the box is answered), and the
// leaving is timed with texts of the field's full length. The paste, the leaving and the
// reading are timed apart; the boxes once answered at once and once as the real QMessageBox
// laid out, drawn and closed. The goal is that every input up to 1 MB reaches its box or its
// result within 0.5 s; nothing here asserts it.

#include "BenchApplication.h"
#include "fields/TFloatEdit.h"
#include "fields/TTermEdit.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Quote.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

// Characters of every kind a careless paste brings: letters, digits, operators, brackets,
// blanks, umlauts, a euro sign and a character outside the BMP; the first ones make a valid
// start, so the parse does not end at the first character.
QString Junk() {
    const QString pool = QStringLiteral("xX+-*/^()[]{} 0123456789,.;:!?äöüß€abcpqzyeE%&\"'<>|~");
    QString out = QStringLiteral("2*x+");
    unsigned seed = 12345;
    while (out.size() < kMegabyte) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % (pool.size() + 1);
        if (pick == static_cast<unsigned>(pool.size()))
            out += QString::fromUcs4(U"\U0001F600", 1);
        else
            out += pool.at(pick);
    }
    return out;
}

// A valid term of 1 MB: a sum of products, powers and function calls.
QString ValidTerm() {
    const QString piece = QStringLiteral("+ 2,5*x^2-sin(x)/(1+x^2)*[3-x] ");
    QString out = QStringLiteral("x");
    while (out.size() + piece.size() <= kMegabyte)
        out += piece;
    return out;
}

// A valid number of 1 MB for the number field: "0," and a million digits.
QString LongNumber() {
    QString out = QStringLiteral("0,");
    while (out.size() < kMegabyte)
        out += QLatin1Char(char('0' + out.size() % 10));
    return out;
}

enum class TBox { Answered, Real };

// While it lives, MessageDlg either answers "OK" at once or shows the real box, which a
// timer draws and closes with "OK" as soon as its event loop runs.
class TBoxes {
public:
    explicit TBoxes(TBox box) {
        if (box == TBox::Answered) {
            SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
            return;
        }
        SetMessageDlgHook({});
        QObject::connect(&timer_, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            box->repaint(); // its text laid out and drawn at least once
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("OK")) b->click();
        });
        timer_.start(0);
    }
    ~TBoxes() { SetMessageDlgHook({}); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;

private:
    QTimer timer_;
};

// A window with a term field, a number field and a plain field to leave them for.
struct TForm {
    TForm() {
        auto* layout = new QVBoxLayout(&window);
        term = new TTermEdit(&window);
        number = new TFloatEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(term);
        layout->addWidget(number);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    QWidget window;
    TTermEdit* term;
    TFloatEdit* number;
    QLineEdit* other;
};

// The form lives in main, inside the application's lifetime: a widget must be gone before
// the application object is.
std::unique_ptr<TForm> theForm;

TForm& Form() {
    if (!theForm) theForm = std::make_unique<TForm>();
    return *theForm;
}

// Makes the form's window the active one again (a real box took the activation), so that
// focus moves are real focus events.
void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Empties the field outside the timing, without an undo step per character (as a fresh
// field or a short text is before the user pastes).
void Empty(QLineEdit* field, benchmark::State& state) {
    state.PauseTiming();
    Activate(field->window());
    field->QLineEdit::setText(QString());
    QApplication::clipboard()->clear();
    state.ResumeTiming();
}

// The user pastes `text` into the empty field through the clipboard (as the context menu's
// "Paste" and Ctrl+V do); a refused paste has shown its box when this returns.
void Paste(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(text);
    field->paste();
    QApplication::processEvents();
}

// Times the paste only.
void BM_Paste(benchmark::State& state, const QString* text, QLineEdit* (*choose)(TForm&)) {
    TForm& form = Form();
    QLineEdit* field = choose(form);
    TBoxes boxes(TBox::Answered);
    for (auto _ : state) {
        Empty(field, state);
        Guarded([&] { Paste(field, *text); });
        benchmark::DoNotOptimize(field->text().size());
    }
    Guarded([&] { field->QLineEdit::setText(QString()); });
    Guarded([&] { form.other->setFocus(Qt::TabFocusReason); });
}

// Times leaving the term field after the paste: the check, the box, "OK", the focus and the
// caret back at the fault.
void BM_TermFieldLeave(benchmark::State& state, const QString* text, TBox box) {
    TForm& form = Form();
    TBoxes boxes(box);
    for (auto _ : state) {
        state.PauseTiming();
        Activate(&form.window);
        form.term->QLineEdit::setText(QString());
        Guarded([&] { Paste(form.term, *text); });
        if (!form.term->hasFocus() || form.term->Text() != *text) {
            state.SkipWithError("the term field did not take the focus and the text");
            break;
        }
        state.ResumeTiming();
        Guarded([&] { form.other->setFocus(Qt::TabFocusReason); });
        benchmark::DoNotOptimize(form.term->cursorPosition());
    }
    state.counters["ok"] = form.term->TermOk() ? 1 : 0;
    state.counters["caret"] = form.term->cursorPosition();
    Guarded([&] { form.term->SetLayoutText(QStringLiteral("x")); });
    Guarded([&] { form.other->setFocus(Qt::TabFocusReason); });
}

// Times reading the number field after the paste, as "Neu zeichnen" does: Value, and for a
// text that is no number the box, "OK" and the focus back in the field.
void BM_NumberFieldValue(benchmark::State& state, const QString* text, TBox box) {
    TForm& form = Form();
    TBoxes boxes(box);
    double value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Activate(&form.window);
        form.number->QLineEdit::setText(QString());
        Guarded([&] {
            Paste(form.number, *text);
            form.other->setFocus(Qt::TabFocusReason);
        });
        state.ResumeTiming();
        Guarded([&] { value = form.number->Value(); });
        benchmark::DoNotOptimize(value);
    }
    state.counters["value"] = value;
    Guarded([&] { form.number->SetText(QStringLiteral("0")); });
    Guarded([&] { form.other->setFocus(Qt::TabFocusReason); });
}

const QString& JunkText() {
    static const QString t = Junk();
    return t;
}
// The first quarter of the junk, to show how the times grow with the length.
const QString& QuarterJunkText() {
    static const QString t = JunkText().left(kMegabyte / 4);
    return t;
}
const QString& ValidText() {
    static const QString t = ValidTerm();
    return t;
}
// As much as the term field takes.
const QString& FullJunkText() {
    static const QString t = JunkText().left(kMaxTermLength);
    return t;
}
const QString& FullValidText() {
    static const QString t = ValidText().left(kMaxTermLength);
    return t;
}
const QString& NumberText() {
    static const QString t = LongNumber();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    TBenchApplication app(argc, argv);

    struct TText {
        const char* name;
        const QString* text;
    };
    const TText texts[] = {{"256 KB junk", &QuarterJunkText()},
                           {"1 MB junk", &JunkText()},
                           {"1 MB term", &ValidText()},
                           {"1 MB number", &NumberText()}};
    // What the term field holds at most, for leaving it.
    const TText fullTexts[] = {{"32767 junk", &FullJunkText()}, {"32767 term", &FullValidText()}};
    // Each iteration pastes a megabyte outside the timing; three runs are enough to see it.
    const auto add = [](const std::string& name, auto function, auto... args) {
        benchmark::RegisterBenchmark(name.c_str(), function, args...)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    };
    QLineEdit* (*term)(TForm&) = [](TForm& f) -> QLineEdit* { return f.term; };
    QLineEdit* (*numberField)(TForm&) = [](TForm& f) -> QLineEdit* { return f.number; };
    for (const auto& t : texts) {
        add(std::string("term field: paste (refused)/") + t.name, BM_Paste, t.text, term);
        add(std::string("number field: paste/") + t.name, BM_Paste, t.text, numberField);
    }
    for (const auto& t : fullTexts)
        add(std::string("term field: paste/") + t.name, BM_Paste, t.text, term);
    for (const TBox box : {TBox::Answered, TBox::Real}) {
        const std::string how = box == TBox::Answered ? "/box answered" : "/real box";
        for (const auto& t : fullTexts)
            add("term field: leave/" + std::string(t.name) + how, BM_TermFieldLeave, t.text, box);
        for (const auto& t : texts)
            add("number field: Value/" + std::string(t.name) + how, BM_NumberFieldValue, t.text,
                box);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theForm.reset();
    std::printf("goal: every case within 500 ms\n");
    return 0;
}
