// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/TFormMain.h"

#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/Catalogue.h"
#include "model/ChangePictures.h"
#include "model/LogEntry.h"
#include "model/Recovery.h"
#include "model/SessionFile.h"
#include "model/WindowPlaces.h"
#include "plot/TFormKS.h"
#include "toolkit/Accessible.h"
#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Keys.h"
#include "workspace/ChangeView.h"
#include "workspace/CommandLine.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

TFormMain* FormMain = nullptr;

QString AuthorText() {
    return QCoreApplication::translate("TFormMain",
                                       "Kurvilo – Funktionen verändern und verstehen\r\n\r\n"
                                       "Version ") +
           ProgramVersion() + QStringLiteral(" (20.12.2007)\r\n\r\n") +
           QCoreApplication::translate(
               "TFormMain",
               "Kurvilo ist freie Software: Es darf nach den Bedingungen der GNU General "
               "Public License, Version 3 oder (nach Wahl) jeder späteren Version "
               "(GPL-3.0-or-later), weitergegeben und verändert werden. Kurvilo wird ohne "
               "jede Gewährleistung überlassen.");
}

QString KnownLimitsText() {
    return QCoreApplication::translate(
        "TFormMain",
        "Das Eingabefeld für Terme hat einige Grenzen:\r\n\r\n"
        "- Malzeichen müssen immer geschrieben werden: 2*x statt 2x, 2*(x+1) statt 2(x+1), "
        "x*sin(x) statt x sin(x).\r\n"
        "- Vor jedem Faktor steht höchstens ein Vorzeichen: 2*-x und 2^-x gehen, --x nicht. "
        "-x^2 bedeutet -(x^2).\r\n"
        "- Potenzen werden von links nach rechts berechnet: 2^3^2 ist (2^3)^2 = 64. Für 2^9 "
        "schreibt man 2^(3^2).\r\n"
        "- Der Buchstabe e ist ein Parameter mit dem Wert 2,718...; e^x ist die "
        "Exponentialfunktion. Die Buchstaben a, b, c, d, p, q, r, s, t, u, v und w sind "
        "Parameter mit dem Wert 0.\r\n"
        "- Das Komma ist das Dezimalzeichen (2,5 ist dasselbe wie 2.5); vor dem Komma muss "
        "eine Ziffer stehen: 0,5 statt ,5.");
}

namespace {

const QString kProgramTitle = QStringLiteral("Kurvilo ") + ProgramVersion();
const QString kRecentKey = QStringLiteral("Sitzung/ZuletztGeoeffnet");
const QString kFolderKey = QStringLiteral("Sitzung/Ordner");

QSettings Settings() {
    return QSettings(QStringLiteral("Kurvilo"), QStringLiteral("Kurvilo"));
}

QString SessionFilter() {
    return QCoreApplication::translate("TFormMain", "Kurvilo-Sitzungen (*.kurvilo)");
}

// The folder the file dialogs start in: where the last session was opened or saved.
QString LastFolder() {
    return Settings().value(kFolderKey, QDir::homePath()).toString();
}

void SetColor(QWidget* w, TColor color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QFrame* NewPanel(QWidget* parent, TColor color) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    SetColor(panel, color);
    return panel;
}

QLabel* NewLabel(const QString& caption, QWidget* parent, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* NewButton(const QString& caption, QWidget* parent, int left, int top, int width,
                       int height) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

// A label whose caption changes at run time: as wide as its text, at least to the window's
// edge, so that a long term runs on to the edge (and is cut there) instead of being squeezed.
// The whole caption is also its tool tip.
void FitLabel(QLabel* label) {
    label->resize(std::max(label->sizeHint().width(), 2000), label->sizeHint().height());
    label->setToolTip(label->text());
}

} // namespace

TFormMain::TFormMain(TSession& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setWindowTitle(kProgramTitle);
    shownTitle_ = kProgramTitle;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(VclFont(QStringLiteral("Arial"), 13));
    CreateMenu();
    CreateControls();
    NameControls();
    ConnectHandlers();
    CreateRuleLabel();
    CreateChangeView();
    move(5, 5);
    // 271 x 568 outside; the client area is what the frame of a normal window leaves of it.
    resize(263, 514 + menuBar()->sizeHint().height());
    // The title follows the session: every handler may change it, and comparing it with the
    // saved one costs microseconds.
    auto* titleTimer = new QTimer(this);
    connect(titleTimer, &QTimer::timeout, this, [this] {
        Guarded([&] {
            UpdateTitle();
            WatchForRecovery();
        });
    });
    titleTimer->start(200);
}

TFormMain::~TFormMain() {
    // The program ends normally: nothing is left to recover.
    if (recovery_) recovery_->Remove();
}

void TFormMain::CreateMenu() {
    QMenuBar* mainMenu = menuBar();
    mainMenu->setNativeMenuBar(false);

    beenden1_ = mainMenu->addAction(QCoreApplication::translate("TFormMain", "&Beenden"));

    niveau1_ = mainMenu->addMenu(QCoreApplication::translate("TFormMain", "&Niveau"));
    alleAenderungen_ =
        niveau1_->addAction(QCoreApplication::translate("TFormMain", "&Alle Änderungen"));
    n2_ = niveau1_->addSeparator();
    menuEinfacheAenderung_ =
        niveau1_->addAction(QCoreApplication::translate("TFormMain", "&einfache Änderung"));
    menuXErsetzen_ = niveau1_->addAction(QCoreApplication::translate("TFormMain", "&x - Ersetzen"));
    menuBetrag_ = niveau1_->addAction(QCoreApplication::translate("TFormMain", "&Betrag"));
    menuZweiFunktionen_ =
        niveau1_->addAction(QCoreApplication::translate("TFormMain", "&zwei Funktionen"));
    for (QAction* item : {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_})
        item->setCheckable(true);
    n1_ = niveau1_->addSeparator();
    menuLeisteAnzeigen_ =
        niveau1_->addAction(QCoreApplication::translate("TFormMain", "&Leiste zeigen"));

    menueProtokoll_ = mainMenu->addAction(QCoreApplication::translate("TFormMain", "&Protokoll"));
    // The log window is shown at start; the item is enabled while it is closed.
    menueProtokoll_->setEnabled(false);

    info1_ = mainMenu->addMenu(QCoreApplication::translate("TFormMain", "&Info"));
    hilfe1_ = info1_->addAction(QCoreApplication::translate("TFormMain", "&Hilfe"));
    bekannteFehler1_ =
        info1_->addAction(QCoreApplication::translate("TFormMain", "bekannte &Fehler"));
    autor1_ = info1_->addAction(QCoreApplication::translate("TFormMain", "&Autor"));
}

void TFormMain::CreateControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    SetColor(central, 0xF0F0F0);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top: the original function and the picture of the change.
    panel2_ = new QFrame(central);
    panel2_->setFixedHeight(265);
    column->addWidget(panel2_);
    auto* top = new QVBoxLayout(panel2_);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    groupBox1_ =
        new QGroupBox(QCoreApplication::translate("TFormMain", " Originalfunktion "), panel2_);
    groupBox1_->setFixedHeight(81);
    SetColor(groupBox1_, 0xD5D5FF);
    top->addWidget(groupBox1_);
    labelTermOriginal_ =
        NewLabel(QCoreApplication::translate("TFormMain", "&f(x) ="), groupBox1_, 8, 20);
    labelTermOriginal_->setFont(VclFont(QStringLiteral("MS Sans Serif"), 13));
    labelTermOriginal_->adjustSize();
    termEditOriginal_ = new TTermEdit(groupBox1_);
    termEditOriginal_->setGeometry(44, 16, 213, 24);
    termEditOriginal_->SetLayoutText(session_.F);
    labelTermOriginal_->setBuddy(termEditOriginal_);
    buttonOriginalfunktionZeichnen_ =
        NewButton(QCoreApplication::translate("TFormMain", "&Originalfunktion zeichnen"),
                  groupBox1_, 11, 46, 246, 25);

    panelTermeBeobachten_ = NewPanel(panel2_, 0xFFD5D5);
    top->addWidget(panelTermeBeobachten_, 1);
    auto* pictureBox = new QVBoxLayout(panelTermeBeobachten_);
    pictureBox->setContentsMargins(1, 1, 1, 1);
    image1_ = new TImage(panelTermeBeobachten_);
    image1_->SetCenter(true);
    pictureBox->addWidget(image1_);

    // Middle: the new function g.
    panelNeueFunktion_ = NewPanel(central, 0xD5D5FF);
    column->addWidget(panelNeueFunktion_, 1);
    const QFont bold = VclFont(QStringLiteral("Arial"), 13, true);
    labelNeueFktAbstrakt_ = NewLabel(QStringLiteral("g(x) ="), panelNeueFunktion_, 8, 8);
    labelNeueFktAbstrakt_->setFont(bold);
    labelNeueFkt_ = NewLabel(QStringLiteral("="), panelNeueFunktion_, 36, 31);
    labelNeueFkt_->setFont(bold);
    FitLabel(labelNeueFktAbstrakt_);
    FitLabel(labelNeueFkt_);
    buttonNeueFunktionZeichnen_ = NewButton(QCoreApplication::translate("TFormMain", "&zeichnen"),
                                            panelNeueFunktion_, 10, 53, 71, 25);
    buttonZeichnenUndUebernehmen_ =
        NewButton(QCoreApplication::translate("TFormMain", "zeichnen &und übernehmen"),
                  panelNeueFunktion_, 88, 53, 169, 25);
    buttonAenderungUebernehmen_ =
        NewButton(QCoreApplication::translate("TFormMain", "Än&derung übernehmen"),
                  panelNeueFunktion_, 10, 83, 247, 25);

    // Bottom: the amount or the second function.
    panel1_ = new QFrame(central);
    panel1_->setFixedHeight(138);
    column->addWidget(panel1_);
    auto* bottom = new QVBoxLayout(panel1_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);

    panelParameter_ = NewPanel(panel1_, 0xBFBFFF);
    panelParameter_->setFixedHeight(59);
    bottom->addWidget(panelParameter_);
    labelParaInfo_ =
        new QLabel(QCoreApplication::translate("TFormMain", "Änderung um ..."), panelParameter_);
    labelParaInfo_->setGeometry(22, -2, 123, 28);
    labelParaInfo_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelParaInfo_->setWordWrap(true);
    sbParameter_ = new QScrollBar(Qt::Horizontal, panelParameter_);
    sbParameter_->setGeometry(11, 28, 238, 18);
    sbParameter_->setRange(0, 100);
    sbParameter_->setSingleStep(1);
    sbParameter_->setPageStep(1);
    sbParameter_->setValue(0);
    // Tab reaches the bar (the arrows and page keys then move it, Enter opens the exact
    // amount); a click moves it without taking the focus from a term field.
    sbParameter_->setFocusPolicy(Qt::TabFocus);
    ArrowKeysMoveScrollBar(sbParameter_);
    // The amount's caption changes with the amount: it names the bar but carries no mnemonic.
    labelParaInfo_->setBuddy(sbParameter_);

    panelZweiterFkt_ = NewPanel(panel1_, 0xAAAAFF);
    bottom->addWidget(panelZweiterFkt_, 1);
    labelFktH_ =
        NewLabel(QCoreApplication::translate("TFormMain", "&h(x) ="), panelZweiterFkt_, 9, 9);
    labelFktH_->setFont(VclFont(QStringLiteral("MS Sans Serif"), 13));
    labelFktH_->adjustSize();
    termEditFktH_ = new TTermEdit(panelZweiterFkt_);
    termEditFktH_->setGeometry(56, 8, 201, 24);
    termEditFktH_->SetLayoutText(session_.H);
    labelFktH_->setBuddy(termEditFktH_);
    buttonFktHzeichnen_ =
        NewButton(QCoreApplication::translate("TFormMain", "&Graph von h zeichnen"),
                  panelZweiterFkt_, 8, 39, 249, 25);
    // Whatever stands below the two panels when PanelParameter alone is shown.
    bottom->addStretch(0);

    // The concrete term of g: a term field that is never shown.
    termEditNeu_ = new TTermEdit(central);
    termEditNeu_->hide();

    // Tab order: f, its button, g's buttons, the amount, h and its button.
    setTabOrder(termEditOriginal_, buttonOriginalfunktionZeichnen_);
    setTabOrder(buttonOriginalfunktionZeichnen_, buttonNeueFunktionZeichnen_);
    setTabOrder(buttonNeueFunktionZeichnen_, buttonZeichnenUndUebernehmen_);
    setTabOrder(buttonZeichnenUndUebernehmen_, buttonAenderungUebernehmen_);
    setTabOrder(buttonAenderungUebernehmen_, sbParameter_);
    setTabOrder(sbParameter_, termEditFktH_);
    setTabOrder(termEditFktH_, buttonFktHzeichnen_);
    NameForScreenReaders();
}

// What a screen reader says for the controls that show no caption of their own; the term
// fields are named by their labels.
void TFormMain::NameForScreenReaders() {
    image1_->setAccessibleName(tr("Bild der Änderung"));
    sbParameter_->setAccessibleName(tr("Betrag der Änderung"));
    termEditNeu_->setAccessibleName(tr("Neue Funktion g(x)"));
}

// Every menu item and control carries its name as its objectName: that is how the program's
// tests and tools find it.
void TFormMain::NameControls() {
    const std::pair<QObject*, const char*> controls[] = {
        {menuBar(), "MainMenu1"},
        {beenden1_, "Beenden1"},
        {niveau1_, "Niveau1"},
        {alleAenderungen_, "AlleAenderungen"},
        {n2_, "N2"},
        {menuEinfacheAenderung_, "MenuEinfacheAenderung"},
        {menuXErsetzen_, "MenuXErsetzen"},
        {menuBetrag_, "MenuBetrag"},
        {menuZweiFunktionen_, "MenuZweiFunktionen"},
        {n1_, "N1"},
        {menuLeisteAnzeigen_, "MenuLeisteAnzeigen"},
        {menueProtokoll_, "MenueProtokoll"},
        {info1_, "Info1"},
        {hilfe1_, "Hilfe1"},
        {bekannteFehler1_, "bekannteFehler1"},
        {autor1_, "Autor1"},
        {panel2_, "Panel2"},
        {groupBox1_, "GroupBox1"},
        {labelTermOriginal_, "LabelTermOriginal"},
        {termEditOriginal_, "TermEditOriginal"},
        {buttonOriginalfunktionZeichnen_, "ButtonOriginalfunktionZeichnen"},
        {panelTermeBeobachten_, "PanelTermeBeobachten"},
        {image1_, "Image1"},
        {panelNeueFunktion_, "PanelNeueFunktion"},
        {labelNeueFktAbstrakt_, "LabelNeueFktAbstrakt"},
        {labelNeueFkt_, "LabelNeueFkt"},
        {buttonNeueFunktionZeichnen_, "ButtonNeueFunktionZeichnen"},
        {buttonZeichnenUndUebernehmen_, "ButtonZeichnenUndUebernehmen"},
        {buttonAenderungUebernehmen_, "ButtonAenderungUebernehmen"},
        {panel1_, "Panel1"},
        {panelParameter_, "PanelParameter"},
        {labelParaInfo_, "LabelParaInfo"},
        {sbParameter_, "SbParameter"},
        {panelZweiterFkt_, "PanelZweiterFkt"},
        {labelFktH_, "LabelFktH"},
        {termEditFktH_, "TermEditFktH"},
        {buttonFktHzeichnen_, "ButtonFktHzeichnen"},
        {termEditNeu_, "TermEditNeu"}};
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

void TFormMain::ConnectHandlers() {
    auto onClick = [this](QPushButton* button, void (TFormMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    onClick(buttonOriginalfunktionZeichnen_, &TFormMain::ButtonOriginalfunktionZeichnenClick);
    onClick(buttonFktHzeichnen_, &TFormMain::ButtonFktHzeichnenClick);
    onClick(buttonNeueFunktionZeichnen_, &TFormMain::ButtonNeueFunktionZeichnenClick);
    onClick(buttonZeichnenUndUebernehmen_, &TFormMain::ButtonZeichnenUndUebernehmenClick);
    onClick(buttonAenderungUebernehmen_, &TFormMain::ButtonAenderungUebernehmenClick);

    // The term fields call their exit notification inside their own guarded focus handler.
    termEditOriginal_->OnExit = [this] { TermEditOriginalExit(); };
    termEditFktH_->OnExit = [this] { TermEditFktHExit(); };
    // The live preview follows every edit of f and h, not only the left field.
    termEditOriginal_->OnChange = [this] {
        session_.F = termEditOriginal_->Text();
        if (changeView_) changeView_->Refresh();
    };
    termEditFktH_->OnChange = [this] {
        session_.H = termEditFktH_->Text();
        if (changeView_) changeView_->Refresh();
    };

    connect(sbParameter_, &QScrollBar::valueChanged, this,
            [this] { Guarded([&] { SbParameterChange(sbParameter_); }); });

    auto onItem = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, [handler] { Guarded(handler); });
    };
    onItem(beenden1_, [this] { Beenden1Click(); });
    onItem(alleAenderungen_, [this] { AlleAenderungenClick(); });
    for (QAction* item :
         {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_}) {
        onItem(item, [this, item] {
            // The menu has already flipped the check mark; ToggleLevel decides by the mark
            // the item carried when it was clicked, and sets it itself.
            item->setChecked(!item->isChecked());
            MenuEinfacheAenderungClick(item);
        });
    }
    onItem(menuLeisteAnzeigen_, [this] { MenuLeisteAnzeigenClick(); });
    onItem(menueProtokoll_, [this] { MenueProtokollClick(); });
    onItem(hilfe1_, [this] { Hilfe1Click(); });
    onItem(bekannteFehler1_, [this] { bekannteFehler1Click(); });
    onItem(autor1_, [this] { Autor1Click(); });
}

// ---- Start-up -----------------------------------------------------------------------------

void TFormMain::FormShow() {
    session_.ShownGroups = 0;
    // The check marks always agree with the bits.
    for (QAction* item : {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_})
        item->setChecked(false);
    ResetLevel();
    if (FormKS) FormKS->show();
    if (FormProtokoll) FormProtokoll->show();
    session_.LogLetter = kFirstLogLetter;
    // What the program shows at start is no change of the pupil's.
    MarkSaved(place_.Path());
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show that the window system reports (a restored window) is no new start.
    if (!event->spontaneous()) Guarded([&] { FormShow(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    Guarded([&] {
        if (!ApplicationEnding()) {
            // A close while the question is open: the question's answer decides.
            if (asking_) {
                event->ignore();
                return;
            }
            // A box, a dialog or a drag is running: it ends as if cancelled, and the question
            // comes once its loop has returned (asked inside it, it would wait behind it).
            if (InNestedEventLoop()) {
                event->ignore();
                CancelNestedLoops();
                CloseWhenLoopsEnded();
                return;
            }
            asking_ = true;
            bool mayEnd = false;
            const bool asked = Guarded([&] { mayEnd = MayEnd(); });
            asking_ = false;
            if (!asked || !mayEnd) {
                event->ignore();
                return;
            }
        }
        event->accept();
        // The program ends with its main window: the other windows go with it.
        for (QWidget* w :
             std::initializer_list<QWidget*>{FormProtokoll, FormHilfe, FormKS, FormAend})
            if (w) w->hide();
        if (OnClose) OnClose();
    });
}

void TFormMain::CloseWhenLoopsEnded() {
    if (closePending_) return;
    closePending_ = true;
    QTimer::singleShot(20, this, [this] {
        Guarded([&] {
            closePending_ = false;
            close();
        });
    });
}

// ---- Drawing and taking over ----------------------------------------------------------------

void TFormMain::ButtonOriginalfunktionZeichnenClick() {
    const std::size_t before = session_.Picture.Graphs.size();
    FormKS->DrawGraph(termEditOriginal_, clBlue, TPenMode::pmCopy, 1);
    AppendLogEntry(termEditOriginal_);
    LabelDrawnGraph(before);
}

void TFormMain::ButtonFktHzeichnenClick() {
    const std::size_t before = session_.Picture.Graphs.size();
    FormKS->DrawGraph(termEditFktH_, clGray, TPenMode::pmCopy, 1);
    AppendLogEntry(termEditFktH_);
    LabelDrawnGraph(before);
}

void TFormMain::ButtonNeueFunktionZeichnenClick() {
    if (termEditNeu_->Text().isEmpty()) return;
    const std::size_t before = session_.Picture.Graphs.size();
    const TColor color = session_.NextGraphColor();
    FormKS->DrawGraph(termEditNeu_, color, TPenMode::pmCopy, 3);
    AppendLogEntry(termEditNeu_);
    LabelDrawnGraph(before);
}

void TFormMain::ButtonAenderungUebernehmenClick() {
    termEditOriginal_->SetText(termEditNeu_->Text());
}

void TFormMain::ButtonZeichnenUndUebernehmenClick() {
    ButtonNeueFunktionZeichnenClick();
    ButtonAenderungUebernehmenClick();
}

void TFormMain::TermEditOriginalExit() {
    RebuildNewFunction();
}

void TFormMain::TermEditFktHExit() {
    RebuildNewFunction();
}

void TFormMain::AppendLogEntry(TTermEdit* field) {
    FormProtokoll->AppendLogEntry(field->Text());
}

// ---- Asked for by the other windows --------------------------------------------------------

void TFormMain::EnableLogMenu() {
    menueProtokoll_->setEnabled(true);
}

void TFormMain::ShowInputPanel(TInputPanel panel) {
    panelParameter_->hide();
    panelZweiterFkt_->hide();
    if (panel == TInputPanel::Amount)
        panelParameter_->show();
    else if (panel == TInputPanel::SecondFunction)
        panelZweiterFkt_->show();
}

void TFormMain::SetChangePicture(const QImage& picture, std::optional<TChangeKind> change) {
    image1_->SetBitmap(picture);
    // The drawing stands for the change's own bitmap only, not for another picture put in
    // its place.
    if (change && !picture.isNull() && picture.size() == kChangePictureSize)
        image1_->SetScene([kind = *change](QPainter& p) { PaintChangePicture(p, kind); });
}

// ---- The change catalogue ---------------------------------------------------------------------

void TFormMain::SbParameterChange(QObject*) {
    session_.Position = sbParameter_->value();
    session_.Amount = AmountStep(session_.Change, session_.Position, session_.Amount);
    labelParaInfo_->setText(AmountLabelText(session_.Amount));
    // The preview first: the rebuild stops at a g that cannot be read (its box).
    if (changeView_) changeView_->Refresh();
    RebuildNewFunction();
}

void TFormMain::RebuildNewFunction() {
    const TRebuildResult r = RebuildNewFunctionTexts(
        session_.Change, session_.Amount, termEditOriginal_->Text(), termEditFktH_->Text());
    labelNeueFkt_->setText(r.ConcreteCaption);
    FitLabel(labelNeueFkt_);
    // The hidden field checks the new term at once; an unreadable one is reported there, and
    // when the box is left with "OK" the field's refused focus ends the rebuild here.
    termEditNeu_->SetText(r.NewTerm);
    labelNeueFktAbstrakt_->setText(r.AbstractCaption);
    FitLabel(labelNeueFktAbstrakt_);
    // g's rule in words for a screen reader, on the hidden field and on the label that
    // shows g's term.
    const QString rule = RuleSentence(session_.Change, session_.Amount, termEditFktH_->Text());
    SetAccessibleDescription(termEditNeu_, rule);
    SetAccessibleDescription(labelNeueFkt_, rule);
    ShowRuleSentence();
    if (FormKS) FormKS->PointsChanged();
    if (changeView_) changeView_->Refresh();
}

// ---- The level menu -----------------------------------------------------------------------------

void TFormMain::AlleAenderungenClick() {
    session_.ShownGroups = 0x0F;
    for (QAction* item : {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_})
        item->setChecked(true);
    FormAend->ArrangeGroups();
}

void TFormMain::MenuEinfacheAenderungClick(QObject* Sender) {
    if (Sender == menuEinfacheAenderung_)
        ToggleLevel(menuEinfacheAenderung_, 0);
    else if (Sender == menuXErsetzen_)
        ToggleLevel(menuXErsetzen_, 1);
    else if (Sender == menuBetrag_)
        ToggleLevel(menuBetrag_, 2);
    else if (Sender == menuZweiFunktionen_)
        ToggleLevel(menuZweiFunktionen_, 3);
}

void TFormMain::MenuLeisteAnzeigenClick() {
    FormAend->show();
    FormAend->raise();
    // The keys go there too, to the change chosen.
    FormAend->activateWindow();
}

void TFormMain::ToggleLevel(QAction* item, int bit) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    if (item->isChecked()) {
        item->setChecked(false);
        session_.ShownGroups = static_cast<std::uint8_t>(session_.ShownGroups & ~mask);
    } else {
        item->setChecked(true);
        session_.ShownGroups = static_cast<std::uint8_t>(session_.ShownGroups | mask);
    }
    if (session_.ShownGroups == 0) ResetLevel();
    FormAend->ArrangeGroups();
}

void TFormMain::ResetLevel() {
    ToggleLevel(menuEinfacheAenderung_, 0);
    FormAend->SelectFirstChange();
}

// ---- Other menu items
// ----------------------------------------------------------------------------

void TFormMain::MenueProtokollClick() {
    menueProtokoll_->setEnabled(false);
    FormProtokoll->show();
    FormProtokoll->raise();
    FormProtokoll->activateWindow();
}

void TFormMain::Beenden1Click() {
    close();
}

void TFormMain::Hilfe1Click() {
    FormHilfe->exec();
}

void TFormMain::bekannteFehler1Click() {
    MessageDlg(KnownLimitsText(), TMsgDlgType::mtInformation, mbOK);
}

void TFormMain::Autor1Click() {
    MessageDlg(AuthorText(), TMsgDlgType::mtInformation, mbOK);
}

// ---- Sessions -------------------------------------------------------------------------------

QStringList TFormMain::RecentFiles() {
    QStringList paths = Settings().value(kRecentKey).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMaxRecentFiles);
}

void TFormMain::RememberRecentFile(const QString& path, bool remove) {
    QStringList paths = RecentFiles();
    paths.removeAll(path);
    if (!remove) paths.prepend(path);
    paths = paths.mid(0, kMaxRecentFiles);
    QSettings settings = Settings();
    settings.setValue(kRecentKey, paths);
    if (!remove) settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    if (FormKS) FormKS->SetRecentFiles(paths);
}

void TFormMain::MarkSaved(const QString& path) {
    savedSession_ = session_;
    place_.Remember(path);
    restoredUnsaved_ = false;
    UpdateTitle();
    DropRecovery();
}

bool TFormMain::Modified() const {
    return restoredUnsaved_ || !(session_ == savedSession_);
}

void TFormMain::UpdateTitle() {
    QString title = kProgramTitle;
    if (!place_.Path().isEmpty())
        title += QStringLiteral(" – ") + QFileInfo(place_.Path()).fileName();
    if (Modified()) title += QStringLiteral(" *");
    if (title == shownTitle_) return;
    shownTitle_ = title;
    setWindowTitle(title);
}

void TFormMain::SitzungOeffnenClick() {
    const QString path =
        FileDialog(false, QCoreApplication::translate("TFormMain", "Sitzung öffnen"), LastFolder(),
                   SessionFilter());
    if (!path.isEmpty()) OpenSession(path);
}

bool TFormMain::OpenSession(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    TSession read;
    QString error;
    if (!ReadSessionFile(file, read, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        // A file that is gone no longer belongs to the recent files.
        if (!QFileInfo::exists(file)) RememberRecentFile(file, true);
        return false;
    }
    const TFileStamp stamp = TFileStamp::Of(file);
    if (!MayEnd()) return false;
    LoadSession(read);
    MarkSaved(file);
    place_.Remember(file, stamp); // what was read, should the file have changed meanwhile
    RememberRecentFile(file);
    return true;
}

void TFormMain::LoadSession(const TSession& session) {
    const TSession in = session; // `session` may be this window's own
    // The levels: check marks and palette groups.
    session_.ShownGroups = in.ShownGroups;
    QAction* const levels[] = {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_,
                               menuZweiFunktionen_};
    for (int i = 0; i < ChangeGroupCount; ++i)
        levels[i]->setChecked((in.ShownGroups & ChangeGroupBit(i)) != 0);
    FormAend->ArrangeGroups();
    // The terms as a form loads them, no box (the reader has checked them); the trees take
    // them at once, so that drawing uses them.
    for (const auto& [field, term] :
         {std::pair{termEditOriginal_, in.F}, std::pair{termEditFktH_, in.H}}) {
        field->SetLayoutText(term);
        field->Tree().SetTerm(ToAnsi(term));
    }
    session_.F = in.F;
    session_.H = in.H;
    // The change, then its amount: the scroll bar at the position, the amount as it was kept
    // (a typed one may lie between two positions).
    FormAend->SelectChange(in.Change);
    ShowAmount(in.Position, in.Amount);
    // The log with the letter after its last entry, and the colour cycle.
    FormProtokoll->SetEntries(in.Log);
    session_.LogLetter = in.LogLetter;
    session_.GraphColorIndex = in.GraphColorIndex;
    // The frame of the ranges, then the picture as it was drawn.
    FormKS->ShowDisplayList(in.Picture);
}

bool TFormMain::SitzungSpeichernClick() {
    if (place_.Path().isEmpty()) return SitzungSpeichernUnterClick();
    if (place_.ChangedOnDisk() &&
        MessageDlg(QCoreApplication::translate(
                       "TFormMain", "Die Datei \"%1\" wurde inzwischen von einem anderen "
                                    "Programm verändert. Trotzdem überschreiben?")
                       .arg(QFileInfo(place_.Path()).fileName()),
                   TMsgDlgType::mtConfirmation, mbOverwrite | mbCancel) != mrOverwrite)
        return false;
    return SaveSessionAs(place_.Path());
}

bool TFormMain::SitzungSpeichernUnterClick() {
    const QString start = place_.Path().isEmpty() ? LastFolder() : place_.Path();
    const QString path =
        FileDialog(true, QCoreApplication::translate("TFormMain", "Sitzung speichern unter"), start,
                   SessionFilter());
    if (path.isEmpty()) return false;
    return SaveSessionAs(path);
}

bool TFormMain::TermsReadable() {
    for (TTermEdit* field : {termEditOriginal_, termEditFktH_}) {
        // A field the pupil cannot see (h while the amount is shown) could not take the
        // caret: the reader's reason below names it.
        if (field->Text().isEmpty() || !field->isVisibleTo(this)) continue;
        // The field's own check: a faulty term brings its box, with the caret at the fault.
        field->CheckTerm();
        if (!field->TermOk()) return false;
    }
    // Whatever else the reader would refuse (a character outside Windows-1252, a hidden
    // field's term): the file would not open again.
    TSession probe;
    QString reason;
    if (!ParseSession(SessionToJson(session_), probe, &reason)) {
        MessageDlg(QCoreApplication::translate(
                       "TFormMain", "Die Sitzung wird nicht gespeichert, sie ließe sich nicht "
                                    "wieder öffnen: ") +
                       reason,
                   TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

bool TFormMain::SaveSessionAs(const QString& path) {
    if (path.isEmpty() || !TermsReadable()) return false;
    QString file = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".kurvilo");
    QString error;
    if (!WriteSessionFile(file, session_, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        return false;
    }
    MarkSaved(file);
    RememberRecentFile(file);
    return true;
}

bool TFormMain::MayEnd() {
    if (!Modified()) return true;
    switch (MessageDlg(QCoreApplication::translate("TFormMain", "Sitzung speichern?"),
                       TMsgDlgType::mtConfirmation, mbSave | mbDiscard | mbCancel)) {
    case mrSave:
        return SitzungSpeichernClick();
    case mrDiscard:
        return true;
    default:
        return false;
    }
}

// ---- Recovery after a crash -------------------------------------------------------------------

namespace {
constexpr int kRecoveryQuietMs = 3000;   // after the last change
constexpr int kRecoveryLatestMs = 30000; // after the first change not yet kept

qint64 SteadyMs() {
    return QDeadlineTimer::current().deadline();
}
} // namespace

void TFormMain::StartRecovery(const QString& folder) {
    recovery_ = std::make_unique<TRecovery>(folder);
    if (!recoveryTimer_) {
        recoveryTimer_ = new QTimer(this);
        recoveryTimer_->setSingleShot(true);
        connect(recoveryTimer_, &QTimer::timeout, this, [this] { Guarded([&] { WriteRecovery(); }); });
    }
    lastSeen_ = session_;
}

QString TFormMain::RecoveryFile() const {
    return recovery_ ? recovery_->File() : QString();
}

// Runs with the title's timer: a session that differs from the one seen last has changed.
void TFormMain::WatchForRecovery() {
    if (!recovery_) return;
    if (!Modified()) {
        DropRecovery();
        lastSeen_ = session_;
        return;
    }
    if (session_ == lastSeen_) return;
    lastSeen_ = session_;
    const qint64 now = SteadyMs();
    if (unkeptSince_ < 0) unkeptSince_ = now;
    if (now - unkeptSince_ >= kRecoveryLatestMs)
        WriteRecovery();
    else
        recoveryTimer_->start(kRecoveryQuietMs);
}

void TFormMain::WriteRecovery() {
    if (!recovery_) return;
    recoveryTimer_->stop();
    unkeptSince_ = -1;
    lastSeen_ = session_;
    if (!Modified()) {
        DropRecovery();
        return;
    }
    recovery_->WriteInBackground(session_, place_);
    recoveryWritten_ = true;
}

void TFormMain::DropRecovery() {
    if (!recovery_) return;
    if (recoveryTimer_) recoveryTimer_->stop();
    unkeptSince_ = -1;
    if (!recoveryWritten_) return;
    recovery_->Remove();
    recoveryWritten_ = false;
}

void TFormMain::OfferLeftSessions() {
    if (!recovery_) return;
    for (const TLeftSession& left : recovery_->ClaimLeftSessions()) {
        const int answer = MessageDlg(
            QCoreApplication::translate("TFormMain",
                                        "Kurvilo wurde nicht ordentlich beendet. Die "
                                        "ungespeicherte Sitzung vom %1 wiederherstellen?")
                .arg(QLocale().toString(left.Written, QLocale::ShortFormat)),
            TMsgDlgType::mtConfirmation, mbRestore | mbDiscard);
        if (answer == mrDiscard) {
            recovery_->Discard(left);
            continue;
        }
        // The old copy goes only once this program's own holds the work.
        if (answer == mrRestore && RestoreSession(left)) recovery_->Discard(left);
        // One session at a time: the others wait for the next start.
        return;
    }
}

bool TFormMain::RestoreSession(const TLeftSession& left) {
    LoadSession(left.Session);
    savedSession_ = session_;
    place_ = left.Place;
    restoredUnsaved_ = true;
    UpdateTitle();
    // Kept in this program's own file at once, not in the background.
    if (recoveryTimer_) recoveryTimer_->stop();
    unkeptSince_ = -1;
    lastSeen_ = session_;
    recoveryWritten_ = true;
    QString error;
    if (recovery_->Write(session_, place_, &error)) return true;
    qWarning("Kurvilo: recovery file not written: %s", qUtf8Printable(error));
    return false;
}

// ---- The rule in words ------------------------------------------------------------------------

void TFormMain::CreateRuleLabel() {
    labelRegel_ = new QLabel(panelNeueFunktion_);
    labelRegel_->setObjectName(QStringLiteral("LabelRegel"));
    labelRegel_->setFont(VclFont(QStringLiteral("Arial"), 12));
    labelRegel_->setWordWrap(true);
    labelRegel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines, so that the window keeps its height while the rule changes.
    labelRegel_->setGeometry(labelNeueFktAbstrakt_->x(), 31, 247,
                             3 * QFontMetrics(labelRegel_->font()).lineSpacing());
    labelRegel_->hide();
}

void TFormMain::ShowRuleSentence() {
    const bool on = FormKS && FormKS->RuleInWords();
    if (on)
        labelRegel_->setText(RuleSentence(session_.Change, session_.Amount, termEditFktH_->Text()));
    labelRegel_->setVisible(on);
    const int shift = on ? labelRegel_->height() + 2 : 0;
    if (shift == ruleShift_) return;
    const int by = shift - ruleShift_;
    ruleShift_ = shift;
    for (QWidget* w : std::initializer_list<QWidget*>{labelNeueFkt_, buttonNeueFunktionZeichnen_,
                                                      buttonZeichnenUndUebernehmen_,
                                                      buttonAenderungUebernehmen_})
        w->move(w->x(), w->y() + by);
    // A window that would grow out of its screen lets its contents scroll instead; one whose
    // contents scroll keeps its height, and the contents grow.
    if (!scrollBox_ && !FitsOnScreenTallerBy(by)) LetContentsScroll();
    if (scrollBox_)
        KeepNewFunctionWhole();
    else
        resize(width(), height() + by);
}

bool TFormMain::FitsOnScreenTallerBy(int by) const {
    const QScreen* s = screen();
    if (!s || by <= 0) return true;
    const QSize outer = (size() + kWindowFrameAllowance).expandedTo(frameGeometry().size());
    return s->availableGeometry().contains(QRect(frameGeometry().topLeft(), outer + QSize(0, by)));
}

// ---- Screens lower than the window -----------------------------------------------------------

void TFormMain::LetContentsScroll() {
    if (scrollBox_) return;
    QWidget* contents = takeCentralWidget();
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBox_->setWidgetResizable(true);
    scrollBox_->setWidget(contents);
    setCentralWidget(scrollBox_);
    KeepNewFunctionWhole();
    resize(width() + scrollBox_->verticalScrollBar()->sizeHint().width(), height());
}

// The panel of g is as high as its lowest button needs, so the contents scroll rather than
// cut it.
void TFormMain::KeepNewFunctionWhole() {
    panelNeueFunktion_->setMinimumHeight(buttonAenderungUebernehmen_->geometry().bottom() + 4);
}

// ---- Seeing the change happen ---------------------------------------------------------------

void TFormMain::CreateChangeView() {
    changeView_ = new TChangeView(
        session_,
        [this] {
            return TPreviewTerms{session_.Change, termEditOriginal_->Text(), termEditFktH_->Text()};
        },
        this);
    amountEntry_ = new TAmountEntry(
        labelParaInfo_, panelParameter_, sbParameter_, [this] { return session_.Change; },
        [this] { return session_.Amount; },
        [this](float amount, int position) { SetTypedAmount(amount, position); }, this);
}

void TFormMain::RefreshChangePreview() {
    changeView_->Refresh();
}

void TFormMain::PlayChange() {
    changeView_->Play();
}

void TFormMain::ShowAmount(int position, float amount) {
    {
        const QSignalBlocker quiet(sbParameter_);
        sbParameter_->setValue(position);
    }
    session_.Position = position;
    session_.Amount = amount;
    labelParaInfo_->setText(AmountLabelText(session_.Amount));
    RebuildNewFunction();
}

void TFormMain::SetTypedAmount(float amount, int position) {
    ShowAmount(position, amount);
}

void TFormMain::LabelDrawnGraph(std::size_t graphsBefore) {
    if (!FormKS || !FormKS->EdgeLabels() || session_.Picture.Graphs.size() <= graphsBefore ||
        session_.Log.isEmpty())
        return;
    FormKS->LabelLastGraph(LogEntryLabel(session_.Log.constLast()));
}
