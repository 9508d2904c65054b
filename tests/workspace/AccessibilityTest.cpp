// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds, read through Qt's accessibility interface: a name for every
// control of every window, the picture described by its graphs, and g's rule in words.
#include "WindowsFixture.h"
#include "model/Catalogue.h"
#include "features/TFormUeben.h"
#include "features/ValueTableDialog.h"
#include "features/ChangeView.h"
#include "workspace/AmountEntry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QString Spoken(QObject* control, QAccessible::Text what) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(what) : QStringLiteral("<keine Schnittstelle>");
}

// The controls a pupil works with: buttons, fields, bars, lists, texts and pictures, but not
// the parts of another control (a list's own scroll bars) nor a dialog's on its window.
bool IsControl(const QWidget* w, const QWidget* window) {
    if (w->window() != window) return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const TImage*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

class AccessibilityTest : public WindowsTest {
protected:
    static QString Description(QObject* control) {
        return Spoken(control, QAccessible::Description);
    }
    static std::string PlotDescription() {
        return Description(Control<TImage>(FormKS, "Image1")).toStdString();
    }
    static QString RuleOfG() { return Description(MainField("TermEditNeu")); }
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    MainItem("AlleAenderungen")->trigger();
    Control<QAction>(FormKS, "WelcheAenderung")->trigger();
    Control<QAction>(FormKS, "Wertetabelle")->trigger();
    FormMain->findChild<TAmountEntry*>()->Open(); // the exact amount's field
    QApplication::processEvents();
    const std::pair<const char*, QWidget*> windows[] = {
        {"main window", FormMain},
        {"palette", FormAend},
        {"coordinate system", FormKS},
        {"log", FormProtokoll},
        {"help", FormHilfe},
        {"practice", Practice()->PracticeDialog()},
        {"value table", Points()->ValueTableDialog()},
    };
    for (const auto& [what, window] : windows) {
        ASSERT_NE(window, nullptr) << what;
        int controls = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!IsControl(w, window)) continue;
            ++controls;
            EXPECT_FALSE(Spoken(w, QAccessible::Name).trimmed().isEmpty())
                << what << ": " << w->metaObject()->className() << " "
                << w->objectName().toStdString();
        }
        EXPECT_GT(controls, 0) << what;
    }
}

// The names of the controls without a caption of their own: the label beside them, or what
// they show.
TEST_F(AccessibilityTest, ControlsAreNamedByTheirLabelOrWhatTheyShow) {
    const struct {
        QObject* control;
        const char* name;
    } cases[] = {
        {MainField("TermEditOriginal"), "f(x) ="},
        {MainField("TermEditFktH"), "h(x) ="},
        {MainBar("SbParameter"), "Betrag der Änderung"},
        {MainImage("Image1"), "Bild der Änderung"},
        {MainButton("ButtonAenderungUebernehmen"), "Änderung übernehmen"},
        {PaletteGroup("RadioGroupXErsetzen")->Button(0), "Verschieben nach rechts"},
        {Control<QWidget>(FormKS, "FlEdXAnf"), "x-Bereich von"},
        {Control<QWidget>(FormKS, "FlEdyEnd"), "y-Bereich bis"},
        {Control<TImage>(FormKS, "Image1"), "Koordinatensystem"},
        {Control<QWidget>(FormProtokoll, "ListBox1"), "Einträge des Protokolls"},
        {Control<QWidget>(FormHilfe, "RichEdit1"), "Hilfetext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spoken(c.control, QAccessible::Name).toStdString(), c.name);
}

// The picture's description follows what is drawn and the log's letters; g's field tells the
// rule of the change at every amount.
TEST_F(AccessibilityTest, PictureAndRuleInWords) {
    const std::string ranges = " Bereich: x von -5 bis 5, y von -5 bis 5.";
    EXPECT_EQ(PlotDescription(), std::string("Keine Graphen gezeichnet.") + ranges);

    MainButton("ButtonOriginalfunktionZeichnen")->click();
    EXPECT_EQ(PlotDescription(), std::string("Graphen: a) f(x) = x^3-x (blau).") + ranges);

    MainItem("AlleAenderungen")->trigger();
    Choose(PaletteGroup("RadioGroupXErsetzen"), 0);
    EXPECT_EQ(RuleOfG(), QString::fromUtf8(kNeutralRuleSentence));
    const struct {
        int position;
        const char* rule;
    } steps[] = {
        {1, "Aus jedem Punkt P(x | y) von f wird P'(x + 0,05 | y)."},
        {40, "Aus jedem Punkt P(x | y) von f wird P'(x + 2 | y)."},
    };
    for (const auto& s : steps) {
        MainBar("SbParameter")->setValue(s.position);
        EXPECT_EQ(RuleOfG().toStdString(), s.rule);
    }
    MainButton("ButtonNeueFunktionZeichnen")->click();
    EXPECT_EQ(PlotDescription(),
              std::string("Graphen: a) f(x) = x^3-x (blau); b) f(x) = (x-2)^3-(x-2) (rot).") +
                  ranges);
    // Another change: its rule at once.
    Choose(PaletteGroup("RadioGroupAenderung"), 4);
    EXPECT_EQ(RuleOfG().toStdString(), "Aus jedem Punkt P(x | y) von f wird P'(x | -y).");

    // The log emptied: the graphs stay, without letters.
    Control<QPushButton>(FormProtokoll, "ButtonAllesLoeschen")->click();
    EXPECT_EQ(PlotDescription(),
              std::string("Graphen: y = x^3-x (blau); y = (x-2)^3-(x-2) (rot).") + ranges);
    // "Neu zeichnen" of the picture clears it.
    Control<QPushButton>(FormKS, "BuKSAktualisieren")->click();
    EXPECT_EQ(PlotDescription(), std::string("Keine Graphen gezeichnet.") + ranges);
}
