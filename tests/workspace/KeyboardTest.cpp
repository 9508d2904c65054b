// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as a pupil reaches it without a mouse: a letter to press on every menu, item,
// button and labelled field, none twice in one window (or one menu), the tab order as the
// controls stand, and F6 from window to window.
#include "WindowsFixture.h"
#include "model/Mnemonics.h"
#include "features/TFormUeben.h"
#include "features/ValueTableDialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <map>

namespace {

// The program's windows, the practice and the value table opened, every palette group shown.
struct TWindowCase {
    const char* what;
    std::function<QWidget*()> window;
};

std::vector<TWindowCase> AllWindows() {
    return {
        {"main window", [] { return static_cast<QWidget*>(FormMain); }},
        {"palette", [] { return static_cast<QWidget*>(FormAend); }},
        {"coordinate system", [] { return static_cast<QWidget*>(FormKS); }},
        {"log", [] { return static_cast<QWidget*>(FormProtokoll); }},
        {"help", [] { return static_cast<QWidget*>(FormHilfe); }},
        {"practice", [] { return static_cast<QWidget*>(Practice()->PracticeDialog()); }},
        {"value table", [] { return static_cast<QWidget*>(Points()->ValueTableDialog()); }},
    };
}

// A control that is part of another one (a menu bar's extension button, a list's scroll bars,
// a table's corner button) is no control of the window's own.
bool PartOfAnother(const QWidget* w, const QWidget* window) {
    // A dialog of the window (the practice on the coordinate system) is a window of its own.
    if (w->window() != window) return true;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p))
            return true;
    return false;
}

QString Shown(const QString& caption) {
    return WithoutMnemonic(caption);
}

// The name of a control in a failure message.
std::string Named(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName().toStdString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Shown(b->text()).toStdString();
    return w->metaObject()->className();
}

bool ActiveSoon(const QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
}

class KeyboardTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        MainItem("AlleAenderungen")->trigger();
        Control<QAction>(FormKS, "WelcheAenderung")->trigger();
        Control<QAction>(FormKS, "Wertetabelle")->trigger();
        QApplication::processEvents();
        ASSERT_NE(Practice()->PracticeDialog(), nullptr);
        ASSERT_NE(Points()->ValueTableDialog(), nullptr);
    }
};

} // namespace

TEST_F(KeyboardTest, EveryCaptionHasALetterOfItsOwnInItsWindow) {
    for (const TWindowCase& c : AllWindows()) {
        QWidget* window = c.window();
        // The window's scope: its menu bar's titles, its buttons and its labels of fields.
        std::map<QChar, QString> letters;
        auto take = [&](const QString& caption) {
            const QChar letter = MnemonicOf(caption);
            EXPECT_FALSE(letter.isNull()) << c.what << ": no mnemonic in " << caption.toStdString();
            if (letter.isNull()) return;
            const auto [at, fresh] = letters.emplace(letter, caption);
            EXPECT_TRUE(fresh) << c.what << ": " << caption.toStdString() << " and "
                               << at->second.toStdString() << " share the letter";
        };
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions())
                take(a->text());
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (!PartOfAnother(b, window) && !b->text().isEmpty()) take(b->text());
        for (QLabel* l : window->findChildren<QLabel*>())
            // The amount's label changes with the amount: it names its bar, without a letter.
            if (l->buddy() && !qobject_cast<QScrollBar*>(l->buddy()) && !PartOfAnother(l, window))
                take(l->text());

        // Every menu of the window: its items apart from one another.
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            if (menu->parentWidget() && PartOfAnother(menu->parentWidget(), window)) continue;
            std::map<QChar, QString> items;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || a->text().isEmpty()) continue;
                const QChar letter = MnemonicOf(a->text());
                EXPECT_FALSE(letter.isNull())
                    << c.what << ": no mnemonic in " << a->text().toStdString();
                if (letter.isNull()) continue;
                const auto [at, fresh] = items.emplace(letter, a->text());
                EXPECT_TRUE(fresh) << c.what << ": " << a->text().toStdString() << " and "
                                   << at->second.toStdString() << " share the letter";
            }
        }
    }
}

TEST_F(KeyboardTest, EveryFieldIsReachedThroughItsLabel) {
    for (const TWindowCase& c : AllWindows()) {
        QWidget* window = c.window();
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            // Helper fields the pupil never sees (g's term, the log's term) have no label.
            if (field->isHidden() || PartOfAnother(field, window)) continue;
            const auto label = std::find_if(labels.begin(), labels.end(),
                                            [&](QLabel* l) { return l->buddy() == field; });
            ASSERT_NE(label, labels.end()) << c.what << ": no label names " << Named(field);
            EXPECT_FALSE(MnemonicOf((*label)->text()).isNull())
                << c.what << ": " << (*label)->text().toStdString();
        }
    }
}

// Tab goes through the controls as they stand: down the window, left to right in a row.
TEST_F(KeyboardTest, TabFollowsTheControlsAsTheyStand) {
    MainItem("AlleAenderungen")->trigger();
    const struct {
        const char* what;
        QWidget* window;
        QStringList order;
    } cases[] = {
        {"main window",
         FormMain,
         {"TermEditOriginal", "ButtonOriginalfunktionZeichnen", "ButtonNeueFunktionZeichnen",
          "ButtonZeichnenUndUebernehmen", "ButtonAenderungUebernehmen", "SbParameter"}},
        {"coordinate system",
         FormKS,
         {"FlEdXAnf", "FlEdXEnd", "FlEdyAnf", "FlEdyEnd", "BuKSAktualisieren", "ButtonKopieren"}},
        {"value table",
         Points()->ValueTableDialog(),
         {"FlEdSchrittweite", "ButtonBerechnen", "TabelleWerte", "ButtonKopieren",
          "ButtonSchliessen"}},
        {"practice",
         Practice()->PracticeDialog(),
         {"EditRunde", "ButtonZufall", "ButtonRundeBeginnen", "CheckEigeneFunktion"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ShowActive(c.window)) << c.what;
        QWidget* first = Control<QWidget>(c.window, c.order.first().toLatin1().constData());
        first->setFocus(Qt::TabFocusReason);
        QStringList visited{first->objectName()};
        for (int i = 1; i < c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(visited, c.order) << c.what;
    }
}

// F6 goes round the windows shown, Shift+F6 back; the focus comes back to where it was.
TEST_F(KeyboardTest, F6GoesFromWindowToWindow) {
    Practice()->PracticeDialog()->hide();
    Points()->ValueTableDialog()->hide();
    ASSERT_TRUE(ShowActive(FormMain));
    MainField("TermEditOriginal")->setFocus();
    QWidget* const round[] = {FormAend, FormKS, FormProtokoll, FormMain};
    for (QWidget* next : round) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : QApplication::activeWindow(),
                        Qt::Key_F6);
        EXPECT_TRUE(ActiveSoon(next)) << Named(next);
    }
    EXPECT_EQ(QApplication::focusWidget(), MainField("TermEditOriginal"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(ActiveSoon(FormProtokoll)) << Named(FormProtokoll);
    // A window closed is left out of the round.
    FormKS->hide();
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(ActiveSoon(FormAend)) << Named(FormAend);
    // "Leiste zeigen" brings the palette with the keys.
    ASSERT_TRUE(ShowActive(FormMain));
    MainItem("MenuLeisteAnzeigen")->trigger();
    EXPECT_TRUE(ActiveSoon(FormAend)) << Named(FormAend);
}

// A button pressed by its letter leaves the field first, as a click does: f's field checks its
// term and g is built from it before f is drawn; a faulty term keeps the focus and draws
// nothing.
TEST_F(KeyboardTest, ALetterLeavesTheFieldAsAClickDoes) {
    const struct {
        const char* term;
        const char* g;     // the shown term of g afterwards, none: as it was
        const char* entry; // the log entry drawn, none for a faulty term
    } cases[] = {
        {"x^2", "= x^2", "a) f(x) = x^2"},
        {"x^+", nullptr, nullptr},
        {"sin(x)", "= sin(x)", "a) f(x) = sin(x)"},
    };
    for (const auto& c : cases) {
        FormProtokoll->ButtonAllesLoeschenClick();
        ClearTestRecords();
        ASSERT_TRUE(ShowActive(FormMain));
        TTermEdit* f = MainField("TermEditOriginal");
        const std::string before = MainLabel("LabelNeueFkt")->text().toStdString();
        f->setFocus();
        f->selectAll();
        TypeText(f, QString::fromLatin1(c.term));
        QTest::keyClick(f, Qt::Key_O, Qt::AltModifier);
        QApplication::processEvents();
        QTest::qWait(150); // the button's pressed look, then its click
        EXPECT_EQ(MainLabel("LabelNeueFkt")->text().toStdString(), c.g ? c.g : before) << c.term;
        EXPECT_EQ(LogEntries(), c.entry ? QStringList{QString::fromLatin1(c.entry)} : QStringList())
            << c.term;
        EXPECT_EQ(ShownDialogs().size(), c.entry ? 0u : 1u) << c.term;
        if (!c.entry) EXPECT_EQ(QApplication::focusWidget(), f) << c.term;
    }
}

// The usual keys of the session and the worksheet work from every window of the program.
TEST_F(KeyboardTest, StandardKeysWorkFromEveryWindow) {
    const struct {
        const char* item;
        const char* key; // the keys of a desktop without a key table of its own
    } items[] = {{"SitzungOeffnen", "Ctrl+O"},
                 {"SitzungSpeichern", "Ctrl+S"},
                 {"SitzungSpeichernUnter", "Ctrl+Shift+S"},
                 {"ArbeitsblattDrucken", "Ctrl+P"}};
    Practice()->PracticeDialog()->hide();
    Points()->ValueTableDialog()->hide();
    for (const auto& i : items) {
        QAction* item = Control<QAction>(FormKS, i.item);
        const QKeySequence key = QKeySequence::fromString(QLatin1String(i.key));
        EXPECT_EQ(item->shortcut(), key) << i.item;
        for (QWidget* window : std::initializer_list<QWidget*>{FormMain, FormAend, FormProtokoll}) {
            ASSERT_TRUE(ShowActive(window));
            // Its dialog (file or printer) is cancelled by the tests' hook.
            bool triggered = false;
            const auto c = QObject::connect(item, &QAction::triggered, [&] { triggered = true; });
            QTest::keySequence(window, key);
            QObject::disconnect(c);
            EXPECT_TRUE(triggered) << i.item << " from " << window->windowTitle().toStdString();
        }
    }
}

// On the amount bar the arrows step the amount, the page keys too, Home and End go to its ends.
TEST_F(KeyboardTest, KeysMoveTheAmount) {
    ASSERT_TRUE(ShowActive(FormMain));
    QScrollBar* bar = MainBar("SbParameter");
    bar->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        const char* amount;
    } steps[] = {
        {Qt::Key_Right, "Änderung um 0,05"},    {Qt::Key_Up, "Änderung um 0,10"},
        {Qt::Key_PageDown, "Änderung um 0,15"}, {Qt::Key_Left, "Änderung um 0,10"},
        {Qt::Key_Down, "Änderung um 0,05"},     {Qt::Key_End, "Änderung um 5,00"},
        {Qt::Key_Home, "Änderung um 0,00"},     {Qt::Key_Left, "Änderung um 0,00"},
    };
    for (const auto& s : steps) {
        QTest::keyClick(bar, s.key);
        EXPECT_EQ(MainLabel("LabelParaInfo")->text().toStdString(), s.amount) << s.key;
    }
}
