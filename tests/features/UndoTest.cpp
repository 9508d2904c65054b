// SPDX-License-Identifier: GPL-3.0-or-later
// Taking back and doing again: every action of the pupil's, taken back, leaves the windows
// exactly as they were before it, and done again exactly as after it; so do random sequences.

#include "WindowsFixture.h"
#include "features/Family.h"
#include "features/Undo.h"
#include "features/Way.h"
#include "fields/TFloatEdit.h"
#include "model/SessionFile.h"
#include "toolkit/Errors.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <optional>
#include <random>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QAction* UndoItem() {
    return Control<QAction>(FormKS, "Rueckgaengig");
}
QAction* RedoItem() {
    return Control<QAction>(FormKS, "Wiederholen");
}

// What the pupil sees of the session, in every window.
struct TShown {
    TSession Session;
    QStringList Texts; // fields, labels, range fields, log
    std::vector<int> Choices; // palette groups, level marks, scroll bar
    QImage Bitmap, Screen;

    bool operator==(const TShown& o) const {
        return Session == o.Session && Texts == o.Texts && Choices == o.Choices &&
               Bitmap == o.Bitmap && Screen == o.Screen;
    }
};

std::string Describe(const TShown& a, const TShown& b) {
    std::string d;
    if (!(a.Session == b.Session)) d += "session differs; ";
    for (qsizetype i = 0; i < std::min(a.Texts.size(), b.Texts.size()); ++i)
        if (a.Texts[i] != b.Texts[i])
            d += "text " + std::to_string(i) + ": '" + a.Texts[i].toStdString() + "' vs '" +
                 b.Texts[i].toStdString() + "'; ";
    if (a.Texts.size() != b.Texts.size()) d += "texts differ in number; ";
    if (a.Choices != b.Choices) {
        d += "choices differ:";
        for (std::size_t i = 0; i < a.Choices.size(); ++i)
            d += " " + std::to_string(a.Choices[i]) + "/" + std::to_string(b.Choices[i]);
        d += "; ";
    }
    if (!(a.Bitmap == b.Bitmap)) d += "bitmap: " + PictureDiff(a.Bitmap, b.Bitmap) + "; ";
    if (!(a.Screen == b.Screen)) d += "screen picture: " + PictureDiff(a.Screen, b.Screen);
    return d;
}

void Undo() {
    UndoItem()->trigger();
    QApplication::processEvents();
}
void Redo() {
    RedoItem()->trigger();
    QApplication::processEvents();
}

void Click(const char* button) {
    // A button the pupil cannot see cannot be clicked.
    if (!MainButton(button)->isVisible()) return;
    MainButton(button)->click();
    QApplication::processEvents();
}
// Typed into the field, which is then left as the pupil leaves it.
void Type(const char* name, const QString& term) {
    TTermEdit* field = MainField(name);
    if (!field->isVisible()) return;
    ShowActive(FormMain);
    field->setFocus();
    field->SetText(term);
    MainButton("ButtonNeueFunktionZeichnen")->setFocus();
    QApplication::processEvents();
}
void TypeF(const QString& term) {
    Type("TermEditOriginal", term);
}
void TypeH(const QString& term) {
    Type("TermEditFktH", term);
}
void Amount(int position) { MainBar("SbParameter")->setValue(position); }
void SelectLogEntry(int row) {
    auto* list = Control<QListWidget>(FormProtokoll, "ListBox1");
    list->clearSelection();
    if (row < list->count()) list->item(row)->setSelected(true);
}
void LogButton(const char* name) {
    Control<QPushButton>(FormProtokoll, name)->click();
    QApplication::processEvents();
}
void Zoom(int x1, int y1, int x2, int y2) {
    FormKS->Image1MouseDown(Qt::LeftButton, Qt::NoModifier, x1, y1);
    FormKS->Image1MouseMove(Qt::NoModifier, x2, y2);
    FormKS->Image1MouseUp(Qt::LeftButton, Qt::NoModifier, x2, y2);
}
void DropLabel(int row, int x, int y) {
    SelectLogEntry(row);
    FormKS->Image1DragDrop(Control<QListWidget>(FormProtokoll, "ListBox1"), x, y);
}

// A click on an item of the palette, which takes the focus as the pupil's click does.
void ChooseItem(const char* group, int index) {
    QRadioButton* item = PaletteGroup(group)->Button(index);
    if (!item->isVisible()) return;
    ShowActive(FormAend);
    item->setFocus(Qt::MouseFocusReason);
    item->click();
    QApplication::processEvents();
}

class UndoTest : public WindowsTest {
protected:
    TUndoHistory& History() { return UndoFeature()->History(); }

    TShown Shown() {
        QApplication::processEvents();
        History().Flush();
        TShown s;
        s.Session = session;
        for (const char* name : {"TermEditOriginal", "TermEditFktH", "TermEditNeu"})
            s.Texts << MainField(name)->Text();
        for (const char* name : {"LabelNeueFkt", "LabelNeueFktAbstrakt", "LabelParaInfo"})
            s.Texts << MainLabel(name)->text();
        for (const char* name : {"FlEdXAnf", "FlEdXEnd", "FlEdyAnf", "FlEdyEnd"})
            s.Texts << Control<TFloatEdit>(FormKS, name)->text();
        s.Texts << LogEntries();
        // The groups shown (the change chosen is the session's; a step taken back shows it
        // selected in its group).
        for (const char* name : {"RadioGroupAenderung", "RadioGroupXErsetzen",
                                 "RadioGroupBetrag", "RadioGroupZweiFunktionen"})
            s.Choices.push_back(PaletteGroup(name)->isVisible());
        for (const char* name : {"MenuEinfacheAenderung", "MenuXErsetzen", "MenuBetrag",
                                 "MenuZweiFunktionen"})
            s.Choices.push_back(MainItem(name)->isChecked());
        s.Choices.push_back(MainBar("SbParameter")->value());
        s.Bitmap = Control<TImage>(FormKS, "Image1")->Bitmap();
        s.Screen = FormKS->ScreenPicture(2.0);
        return s;
    }

    // A picture with graphs, a log, a change with its amount, and nothing to take back.
    void Prepare() {
        Click("ButtonOriginalfunktionZeichnen");
        Choose(PaletteGroup("RadioGroupAenderung"), 0);
        Amount(30);
        Click("ButtonNeueFunktionZeichnen");
        sessionModel.ForgetSteps();
        QApplication::processEvents();
    }
};

// An action, and what comes before it (not taken back).
struct TAction {
    const char* Name;
    std::function<void()> Run;
    std::function<void()> Before = {};
};

// As the program runs each action: a fault ends in its box, not in the test.
void Perform(const std::function<void()>& action) {
    Guarded([&] { action(); });
    QApplication::processEvents();
}

std::vector<TAction> Actions() {
    return {
        {"type f", [] { TypeF(QStringLiteral("x^2-3")); }},
        {"type f empty", [] { TypeF(QString()); }},
        {"type h", [] { TypeH(QStringLiteral("sin(x)")); },
         [] {
             FormMain->AlleAenderungenClick();
             ChooseItem("RadioGroupZweiFunktionen", 0);
         }},
        {"choose a change", [] { ChooseItem("RadioGroupXErsetzen", 0); },
         [] { FormMain->AlleAenderungenClick(); }},
        {"choose a change of two functions", [] { ChooseItem("RadioGroupZweiFunktionen", 2); },
         [] { FormMain->AlleAenderungenClick(); }},
        {"move the amount", [] { Amount(55); }},
        {"type the amount", [] { FormMain->SetTypedAmount(2.375f, 48); }},
        {"draw f", [] { Click("ButtonOriginalfunktionZeichnen"); }},
        {"draw h", [] { Click("ButtonFktHzeichnen"); },
         [] {
             FormMain->AlleAenderungenClick();
             ChooseItem("RadioGroupZweiFunktionen", 0);
         }},
        {"draw g", [] { Click("ButtonNeueFunktionZeichnen"); }},
        {"take the change over", [] { Click("ButtonAenderungUebernehmen"); }},
        {"draw and take over", [] { Click("ButtonZeichnenUndUebernehmen"); }},
        {"log: its own undo", [] { LogButton("ButtonRueckgaengig"); }},
        {"log: delete everything", [] { LogButton("ButtonAllesLoeschen"); }},
        {"log: delete the selection",
         [] {
             SelectLogEntry(0);
             LogButton("ButtonAuswahlLoeschen");
         }},
        {"log: redraw", [] { LogButton("ButtonProtokollNeuZeichnen"); }},
        {"drop a label", [] { DropLabel(1, 120, 80); }},
        {"zoom", [] { Zoom(60, 60, 300, 260); }},
        {"zoom keeping the graphs", [] { Zoom(40, 50, 330, 300); },
         [] { FormKS->SetKeepGraphsOnZoom(true); }},
        {"default ranges", [] { FormKS->Standardwerte1Click(); },
         [] {
             FormKS->SetKeepGraphsOnZoom(true);
             Zoom(60, 60, 300, 260);
         }},
        {"double the range", [] { FormKS->BereichVerdoppelnClick(); }},
        {"typed ranges",
         [] {
             Control<TFloatEdit>(FormKS, "FlEdXEnd")->SetText(QStringLiteral("7"));
             FormKS->BuKSAktualisierenClick();
         }},
        {"a family of graphs", [] { Family()->DrawFamily(QStringLiteral("1; 2; 3")); }},
        {"all levels", [] { FormMain->AlleAenderungenClick(); }},
        {"way: last step back", [] { WayFeature()->UndoLastStep(); },
         [] { Click("ButtonAenderungUebernehmen"); }},
    };
}

// Each action: taken back, the windows are as before it; done again, as after it.
TEST_F(UndoTest, EveryActionTakenBackAndDoneAgainExactly) {
    for (const TAction& action : Actions()) {
        SCOPED_TRACE(action.Name);
        CloseProgramWindows();
        SetUp();
        Prepare();
        if (action.Before) Perform(action.Before);
        const TShown before = Shown();
        const int steps = History().Stack().index();
        Perform(action.Run);
        const TShown after = Shown();
        ASSERT_FALSE(after == before) << "the action changed nothing";
        ASSERT_GT(History().Stack().index(), steps);
        ASSERT_TRUE(UndoItem()->isEnabled());
        while (History().Stack().index() > steps)
            Undo();
        const TShown undone = Shown();
        EXPECT_TRUE(undone == before) << Describe(undone, before);
        while (History().Stack().canRedo())
            Redo();
        const TShown redone = Shown();
        EXPECT_TRUE(redone == after) << Describe(redone, after);
    }
}

// Random sequences of 50 actions: taken back one by one, each state comes back, and done again
// the same way.
TEST_F(UndoTest, RandomSequencesComeBackStepByStep) {
    const std::vector<TAction> actions = Actions();
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        CloseProgramWindows();
        SetUp();
        Prepare();
        std::mt19937 random(seed);
        // The state at each index of the stack; unknown where one action made two steps.
        std::vector<std::optional<TShown>> states{Shown()};
        auto record = [&] {
            const TShown now = Shown();
            const auto index = static_cast<std::size_t>(History().Stack().index());
            states.resize(index);
            states.push_back(now);
        };
        std::string trail;
        for (int i = 0; i < 50; ++i) {
            const TAction& a = actions[random() % actions.size()];
            if (a.Before) {
                Perform(a.Before);
                record();
            }
            Perform(a.Run);
            record();
            trail += std::string(a.Name) + ", ";
        }
        SCOPED_TRACE(trail);
        ASSERT_EQ(states.size(), static_cast<std::size_t>(History().Stack().index()) + 1);
        auto expectKnown = [&](const char* way) {
            const TShown now = Shown();
            const auto index = static_cast<std::size_t>(History().Stack().index());
            if (!states[index]) return;
            ASSERT_TRUE(now == *states[index])
                << way << " at step " << index << ": " << Describe(now, *states[index]);
        };
        while (History().Stack().canUndo()) {
            Undo();
            expectKnown("back");
        }
        while (History().Stack().canRedo()) {
            Redo();
            expectKnown("again");
        }
    }
}

// Typing is one step until the field is left; the amount's moves are one step; captions say
// what would be taken back; nothing to take back disables the items.
TEST_F(UndoTest, StepsAndTheirCaptions) {
    Prepare();
    EXPECT_FALSE(UndoItem()->isEnabled());
    EXPECT_FALSE(RedoItem()->isEnabled());
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig"));
    TTermEdit* f = MainField("TermEditOriginal");
    const QString f0 = f->Text();
    for (const char* typed : {"x", "x^", "x^2"}) {
        f->SetText(QLatin1String(typed));
        QApplication::processEvents();
    }
    FormMain->TermEditOriginalExit();
    f->SetText(QStringLiteral("x^2+1"));
    FormMain->TermEditOriginalExit();
    for (int p : {10, 20, 35, 40})
        Amount(p);
    Choose(PaletteGroup("RadioGroupXErsetzen"), 0);
    Amount(40);
    Click("ButtonNeueFunktionZeichnen");
    QApplication::processEvents();
    // Typed twice, the amount, the change (its amount was there already), the drawing.
    EXPECT_EQ(History().Stack().count(), 5);
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig: Verschieben nach rechts um 2 zeichnen"));
    Undo();
    EXPECT_EQ(RedoItem()->text(), QStringLiteral("&Wiederholen: Verschieben nach rechts um 2 zeichnen"));
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig: Verschieben nach rechts wählen"));
    Undo();
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig: Betrag 2 einstellen"));
    Undo(); // the four moves at once
    EXPECT_EQ(session.Position, 30);
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig: f(x) = x^2+1 eingeben"));
    Undo();
    EXPECT_EQ(f->Text(), QStringLiteral("x^2"));
    Undo(); // the three keys typed before the field was left
    EXPECT_EQ(f->Text(), f0);
    EXPECT_FALSE(UndoItem()->isEnabled());
    // A term with "&" is no mnemonic in the caption.
    f->SetText(QStringLiteral("a&b"));
    QApplication::processEvents();
    History().Flush();
    emit FormKS->findChild<QMenu*>(QStringLiteral("MenuBearbeiten"))->aboutToShow();
    EXPECT_EQ(UndoItem()->text(), QStringLiteral("&Rückgängig: f(x) = a&&b eingeben"));
    ExpectOwnMnemonics(FormKS->findChild<QMenu*>(QStringLiteral("MenuBearbeiten")));
}

// The keys work from every window, also while a term field has the focus (where the field's
// own undo would take them).
TEST_F(UndoTest, KeysFromEveryWindowAndFromInsideAField) {
    Prepare();
    const int graphs = static_cast<int>(session.Picture.Graphs.size());
    for (QWidget* window : std::initializer_list<QWidget*>{FormMain, FormAend, FormKS, FormProtokoll}) {
        SCOPED_TRACE(window->objectName().toStdString());
        Click("ButtonOriginalfunktionZeichnen");
        ASSERT_EQ(static_cast<int>(session.Picture.Graphs.size()), graphs + 1);
        ASSERT_TRUE(ShowActive(window));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(static_cast<int>(session.Picture.Graphs.size()), graphs);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(static_cast<int>(session.Picture.Graphs.size()), graphs + 1);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(static_cast<int>(session.Picture.Graphs.size()), graphs + 1) << "nothing to redo";
        UndoItem()->trigger();
    }
    // Typing in f, then Ctrl+Z in the field: the typing goes, as a whole.
    ASSERT_TRUE(ShowActive(FormMain));
    TTermEdit* f = MainField("TermEditOriginal");
    f->setFocus();
    const QString before = f->Text();
    QTest::keyClicks(f, QStringLiteral("+1"));
    QApplication::processEvents();
    ASSERT_EQ(f->Text(), before + QStringLiteral("+1"));
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(f->Text(), before);
    EXPECT_EQ(session.F, before);
    QTest::keyClick(f, Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(f->Text(), before + QStringLiteral("+1"));
}

// The title's "*" follows the steps: taken back to what was saved, it goes; opening a session
// forgets the steps; the recovery file holds what the steps show.
TEST_F(UndoTest, SavedStateFollowsTheSteps) {
    Prepare();
    Amount(60);
    const QString path = EnterTempDir() + QStringLiteral("/a.kurvilo");
    AnswerNextFileDialogs({path});
    Control<QAction>(FormKS, "SitzungSpeichernUnter")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(sessionModel.Modified());
    ASSERT_FALSE(FormMain->windowTitle().endsWith(QStringLiteral(" *")));
    Click("ButtonOriginalfunktionZeichnen");
    EXPECT_TRUE(FormMain->windowTitle().endsWith(QStringLiteral(" *")));
    Undo();
    EXPECT_FALSE(FormMain->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(History().Stack().isClean());
    Undo(); // before the save: unsaved again
    EXPECT_TRUE(FormMain->windowTitle().endsWith(QStringLiteral(" *")));
    Redo();
    EXPECT_FALSE(FormMain->windowTitle().endsWith(QStringLiteral(" *")));
    // Opening forgets every step.
    AnswerNextFileDialogs({path});
    Control<QAction>(FormKS, "SitzungOeffnen")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(History().Stack().count(), 0) << History().Stack().text(0).toStdString();
    EXPECT_FALSE(UndoItem()->isEnabled());
}

// The recovery file keeps what the steps show: a step taken back is not in it, and taken back
// to the saved state there is nothing left to keep.
TEST_F(UndoTest, RecoveryKeepsWhatTheStepsShow) {
    Prepare();
    sessionModel.MarkSaved();
    const QString folder = EnterTempDir() + QStringLiteral("/daten");
    SessionFiles()->StartRecovery(folder);
    const QString file = SessionFiles()->RecoveryFile();
    Click("ButtonOriginalfunktionZeichnen");
    Click("ButtonNeueFunktionZeichnen");
    Undo();
    SessionFiles()->WriteRecovery();
    for (int i = 0; i < 50 && !QFileInfo::exists(file); ++i)
        QTest::qWait(20);
    ASSERT_TRUE(QFileInfo::exists(file));
    TSession kept;
    ASSERT_TRUE(ReadSessionFile(file, kept, nullptr));
    EXPECT_EQ(kept.Log, session.Log);
    EXPECT_EQ(kept.Picture, session.Picture);
    EXPECT_EQ(kept.GraphColorIndex, session.GraphColorIndex);
    Undo();
    ASSERT_FALSE(sessionModel.Modified());
    SessionFiles()->WriteRecovery();
    for (int i = 0; i < 50 && QFileInfo::exists(file); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A session with a not-xor graph: taking back what was drawn after it brings the inverted
// pixels back exactly; so do the 500 steps at most that are kept.
TEST_F(UndoTest, NotXorGraphsAndTheBoundOfSteps) {
    TSession s;
    s.Picture.Graphs.push_back({QStringLiteral("x"), clBlack, TPenMode::pmNotXor, 3});
    s.Picture.Graphs.push_back({QStringLiteral("x"), clBlack, TPenMode::pmNotXor, 3});
    s.Picture.Graphs.push_back({QStringLiteral("0.5*x^2"), clBlack, TPenMode::pmNotXor, 1});
    FormMain->LoadSession(s);
    sessionModel.ForgetSteps();
    const TShown before = Shown();
    Click("ButtonOriginalfunktionZeichnen");
    Click("ButtonFktHzeichnen");
    Undo();
    Undo();
    const TShown undone = Shown();
    EXPECT_TRUE(undone == before) << Describe(undone, before);
    for (int i = 0; i < TUndoHistory::kMaxSteps + 20; ++i)
    {
        Amount(i % 2 == 0 ? 10 : 20);
        Click("ButtonOriginalfunktionZeichnen");
    }
    EXPECT_EQ(History().Stack().count(), TUndoHistory::kMaxSteps);
}

} // namespace
