// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/TFormMain.h"

#include "fields/TTermEdit.h"
#include "model/Catalogue.h"
#include "model/ChangePictures.h"
#include "model/LogEntry.h"
#include "model/StepCaptions.h"
#include "model/WindowPlaces.h"
#include "toolkit/Accessible.h"
#include "toolkit/Ansi.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "toolkit/Keys.h"
#include "workspace/AmountEntry.h"
#include "workspace/CommandLine.h"
#include "workspace/Controls.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

const QString kProgramTitle = QStringLiteral("Kurvilo ") + ProgramVersion();
// Runs `hook` when it is set.
template <class F, class... A> void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

} // namespace

TFormMain::TFormMain(TSessionModel& model, QWidget* parent)
    : QMainWindow(parent), model_(model), session_(model.Session()) {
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
    CreateAmountEntry();
    move(5, 5);
    // 271 x 568 outside; the client area is what the frame of a normal window leaves of it.
    resize(263, 514 + menuBar()->sizeHint().height());
}

TFormMain::~TFormMain() = default;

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
    // The live preview and the points follow every edit of f and h, not only the left field.
    termEditOriginal_->OnChange = [this] {
        const TSessionModel::TStep step(
            model_, TermStepCaption(u'f', termEditOriginal_->Text()), TStepKind::TypeF);
        model_.SetF(termEditOriginal_->Text());
        Call(Links.FunctionsChanged);
        Call(Links.TermsEdited);
    };
    termEditFktH_->OnChange = [this] {
        const TSessionModel::TStep step(model_, TermStepCaption(u'h', termEditFktH_->Text()),
                                        TStepKind::TypeH);
        model_.SetH(termEditFktH_->Text());
        Call(Links.FunctionsChanged);
        Call(Links.TermsEdited);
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
    model_.SetShownGroups(0);
    // The check marks always agree with the bits.
    for (QAction* item : {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_})
        item->setChecked(false);
    ResetLevel();
    Call(Links.ShowWindows);
    model_.SetLogLetter(kFirstLogLetter);
    // What the program shows at start is no change of the pupil's.
    if (Links.StartShown)
        Links.StartShown();
    else
        model_.MarkSaved();
    model_.ForgetSteps();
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
            const bool asked = Guarded([&] { mayEnd = !Links.MayClose || Links.MayClose(); });
            asking_ = false;
            if (!asked || !mayEnd) {
                event->ignore();
                return;
            }
        }
        event->accept();
        // The program ends with its main window: the other windows go with it.
        Call(Links.HideWindows);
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
    const TSessionModel::TStep step(model_, DrawTermCaption(u'f'));
    const std::size_t before = session_.Picture.Graphs.size();
    Call(Links.DrawGraph, termEditOriginal_, model_.Look(TGraphRole::F).Color, 1);
    AppendLogEntry(termEditOriginal_);
    Call(Links.GraphDrawn, before);
}

void TFormMain::ButtonFktHzeichnenClick() {
    const TSessionModel::TStep step(model_, DrawTermCaption(u'h'));
    const std::size_t before = session_.Picture.Graphs.size();
    Call(Links.DrawGraph, termEditFktH_, model_.Look(TGraphRole::H).Color, 1);
    AppendLogEntry(termEditFktH_);
    Call(Links.GraphDrawn, before);
}

void TFormMain::ButtonNeueFunktionZeichnenClick() {
    if (termEditNeu_->Text().isEmpty()) return;
    const TSessionModel::TStep step(model_, DrawChangeCaption(session_.Change, session_.Amount));
    const std::size_t before = session_.Picture.Graphs.size();
    const TColor color = model_.NextGraphColor();
    Call(Links.DrawGraph, termEditNeu_, color, 3);
    AppendLogEntry(termEditNeu_);
    Call(Links.GraphDrawn, before);
}

void TFormMain::ButtonAenderungUebernehmenClick() {
    const TSessionModel::TStep step(model_, TakeOverCaption());
    // The way of the changes takes the step before f follows it.
    model_.AppendWayStep(termEditNeu_->Text());
    termEditOriginal_->SetText(termEditNeu_->Text());
}

void TFormMain::SetOriginalTerm(const QString& term) {
    termEditOriginal_->SetText(term);
    RebuildNewFunction();
}

void TFormMain::ButtonZeichnenUndUebernehmenClick() {
    const TSessionModel::TStep step(model_, DrawAndTakeOverCaption());
    ButtonNeueFunktionZeichnenClick();
    ButtonAenderungUebernehmenClick();
}

void TFormMain::TermEditOriginalExit() {
    RebuildNewFunction();
    model_.EndTyping();
}

void TFormMain::TermEditFktHExit() {
    RebuildNewFunction();
    model_.EndTyping();
}

void TFormMain::AppendLogEntry(TTermEdit* field) {
    Call(Links.AppendLogEntry, field->Text());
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
    const int position = sbParameter_->value();
    const TSessionModel::TStep step(
        model_, AmountStepCaption(AmountStep(session_.Change, position, session_.Amount)),
        TStepKind::Amount);
    model_.SetAmount(position, AmountStep(session_.Change, position, session_.Amount));
    labelParaInfo_->setText(AmountLabelText(session_.Amount));
    // The preview first: the rebuild stops at a g that cannot be read (its box).
    Call(Links.TermsEdited);
    RebuildNewFunction();
}

void TFormMain::RebuildNewFunction() {
    // A step taken back shows g as it was (ShowNewFunction), not built anew.
    if (stepping_) return;
    const TRebuildResult r = RebuildNewFunctionTexts(
        session_.Change, session_.Amount, termEditOriginal_->Text(), termEditFktH_->Text());
    labelNeueFkt_->setText(r.ConcreteCaption);
    FitLabel(labelNeueFkt_);
    // The hidden field checks the new term at once; an unreadable one is reported there, and
    // when the box is left with "OK" the field's refused focus ends the rebuild here.
    termEditNeu_->SetText(r.NewTerm);
    labelNeueFktAbstrakt_->setText(r.AbstractCaption);
    FitLabel(labelNeueFktAbstrakt_);
    NewFunctionBuilt();
}

void TFormMain::NewFunctionBuilt() {
    // g's rule in words for a screen reader, on the hidden field and on the label that
    // shows g's term.
    const QString rule = RuleSentence(session_.Change, session_.Amount, termEditFktH_->Text());
    SetAccessibleDescription(termEditNeu_, rule);
    SetAccessibleDescription(labelNeueFkt_, rule);
    ShowRuleSentence();
    Call(Links.FunctionsChanged);
    Call(Links.TermsEdited);
}

// ---- The level menu -----------------------------------------------------------------------------

void TFormMain::AlleAenderungenClick() {
    const TSessionModel::TStep step(model_, LevelsCaption());
    model_.SetShownGroups(0x0F);
    for (QAction* item : {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_, menuZweiFunktionen_})
        item->setChecked(true);
    Call(Links.ArrangeGroups);
}

void TFormMain::MenuEinfacheAenderungClick(QObject* Sender) {
    const TSessionModel::TStep step(model_, LevelsCaption());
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
    // The keys go there too, to the change chosen.
    Call(Links.ShowPalette);
}

void TFormMain::ToggleLevel(QAction* item, int bit) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    if (item->isChecked()) {
        item->setChecked(false);
        model_.SetShownGroups(static_cast<std::uint8_t>(session_.ShownGroups & ~mask));
    } else {
        item->setChecked(true);
        model_.SetShownGroups(static_cast<std::uint8_t>(session_.ShownGroups | mask));
    }
    if (session_.ShownGroups == 0) ResetLevel();
    Call(Links.ArrangeGroups);
}

void TFormMain::ResetLevel() {
    ToggleLevel(menuEinfacheAenderung_, 0);
    Call(Links.SelectFirstChange);
}

// ---- Other menu items
// ----------------------------------------------------------------------------

void TFormMain::MenueProtokollClick() {
    menueProtokoll_->setEnabled(false);
    Call(Links.ShowLog);
}

void TFormMain::Beenden1Click() {
    close();
}

void TFormMain::Hilfe1Click() {
    Call(Links.ShowHelp);
}

void TFormMain::bekannteFehler1Click() {
    MessageDlg(KnownLimitsText(), TMsgDlgType::mtInformation, mbOK);
}

void TFormMain::Autor1Click() {
    MessageDlg(AuthorText(), TMsgDlgType::mtInformation, mbOK);
}

// ---- Showing a session ----------------------------------------------------------------------

void TFormMain::ShowTitle(const QString& path, bool modified) {
    QString title = kProgramTitle;
    if (!path.isEmpty()) title += QStringLiteral(" – ") + QFileInfo(path).fileName();
    if (modified) title += QStringLiteral(" *");
    if (title == shownTitle_) return;
    shownTitle_ = title;
    setWindowTitle(title);
}

void TFormMain::LoadSession(const TSession& session) {
    const TSession in = session; // `session` may be this window's own
    ShowLevels(in.ShownGroups);
    ShowTerms(in.F, in.H);
    // The way as it was kept (a new f above started one from f).
    model_.SetWay(in.Way);
    // The change, then its amount: the scroll bar at the position, the amount as it was kept
    // (a typed one may lie between two positions).
    Call(Links.SelectChange, in.Change);
    ShowAmount(in.Position, in.Amount);
    // The log with the letter after its last entry, and the colour cycle.
    Call(Links.SetLogEntries, in.Log);
    model_.SetLogLetter(in.LogLetter);
    model_.SetGraphColorIndex(in.GraphColorIndex);
    // The frame of the ranges, then the picture as it was drawn.
    Call(Links.ShowDisplayList, in.Picture);
}

void TFormMain::ShowSteppedSession(const TSession& session) {
    const TSession to = session; // `session` may be this window's own
    const QScopedValueRollback stepping(stepping_, true);
    // What the step changed, in the order LoadSession shows a session.
    const bool levels = session_.ShownGroups != to.ShownGroups;
    if (levels) ShowLevels(to.ShownGroups);
    const bool terms = session_.F != to.F || session_.H != to.H;
    if (terms) ShowTerms(to.F, to.H);
    if (!(session_.Way == to.Way)) model_.SetWay(to.Way);
    // Other levels arrange the palette anew: the change is selected in it again.
    const bool change = levels || session_.Change != to.Change;
    if (change) Call(Links.SelectChange, to.Change);
    if (terms || change || session_.Position != to.Position || session_.Amount != to.Amount)
        ShowAmount(to.Position, to.Amount);
    if (session_.Log != to.Log) Call(Links.SetLogEntries, to.Log);
    if (session_.LogLetter != to.LogLetter) model_.SetLogLetter(to.LogLetter);
    if (session_.GraphColorIndex != to.GraphColorIndex)
        model_.SetGraphColorIndex(to.GraphColorIndex);
    if (!(session_.Picture == to.Picture)) Call(Links.ShowDisplayList, to.Picture);
}

QStringList TFormMain::NewFunctionShown() const {
    return {termEditNeu_->Text(), labelNeueFkt_->text(), labelNeueFktAbstrakt_->text()};
}

void TFormMain::ShowNewFunction(const QStringList& shown) {
    if (shown.size() != 3) return;
    if (shown != NewFunctionShown()) {
        termEditNeu_->SetLayoutText(shown[0]);
        termEditNeu_->Tree().SetTerm(ToAnsi(shown[0]));
        labelNeueFkt_->setText(shown[1]);
        FitLabel(labelNeueFkt_);
        labelNeueFktAbstrakt_->setText(shown[2]);
        FitLabel(labelNeueFktAbstrakt_);
    }
    NewFunctionBuilt();
}

void TFormMain::ShowLevels(std::uint8_t groups) {
    // The levels: check marks and palette groups.
    model_.SetShownGroups(groups);
    QAction* const levels[] = {menuEinfacheAenderung_, menuXErsetzen_, menuBetrag_,
                               menuZweiFunktionen_};
    for (int i = 0; i < ChangeGroupCount; ++i)
        levels[i]->setChecked((groups & ChangeGroupBit(i)) != 0);
    Call(Links.ArrangeGroups);
}

void TFormMain::ShowTerms(const QString& f, const QString& h) {
    // The terms as a form loads them, no box (the reader has checked them); the trees take
    // them at once, so that drawing uses them.
    for (const auto& [field, term] :
         {std::pair{termEditOriginal_, f}, std::pair{termEditFktH_, h}}) {
        field->SetLayoutText(term);
        field->Tree().SetTerm(ToAnsi(term));
    }
    model_.SetF(f);
    model_.SetH(h);
}

bool TFormMain::TermsReadable() {
    for (TTermEdit* field : {termEditOriginal_, termEditFktH_}) {
        // A field the pupil cannot see (h while the amount is shown) could not take the
        // caret: the session's reader names it.
        if (field->Text().isEmpty() || !field->isVisibleTo(this)) continue;
        // The field's own check: a faulty term brings its box, with the caret at the fault.
        field->CheckTerm();
        if (!field->TermOk()) return false;
    }
    return true;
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
    const bool on = Links.RuleInWords && Links.RuleInWords();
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
    GrowBy(by);
}

void TFormMain::GrowBy(int by) {
    if (by == 0) return;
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

// ---- The terms' size ------------------------------------------------------------------------

void TFormMain::ScaleTerms(double scale) {
    if (termFonts_.empty())
        for (QLabel* label : {labelTermOriginal_, labelNeueFktAbstrakt_, labelNeueFkt_,
                              labelParaInfo_, labelRegel_})
            termFonts_.emplace_back(label, label->font());
    const int abstractBefore = labelNeueFktAbstrakt_->height();
    const int concreteBefore = labelNeueFkt_->height();
    const int ruleBefore = labelRegel_->height();
    for (const auto& [label, font] : termFonts_) {
        QFont scaled = font;
        if (font.pixelSize() > 0)
            scaled.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
        else
            scaled.setPointSizeF(font.pointSizeF() * scale);
        label->setFont(scaled);
    }
    // f's field begins after its label, its right edge where it was.
    labelTermOriginal_->adjustSize();
    const int fieldRight = termEditOriginal_->geometry().right();
    const int fieldLeft = std::max(44, labelTermOriginal_->geometry().right() + 4);
    termEditOriginal_->setGeometry(fieldLeft, termEditOriginal_->y(), fieldRight - fieldLeft + 1,
                                   termEditOriginal_->height());
    // The amount on one line over the bar.
    labelParaInfo_->resize(scale > 1 ? sbParameter_->geometry().right() - labelParaInfo_->x()
                                     : 123,
                           labelParaInfo_->height());
    // g's labels and the rule higher: what stands under them moves down, the window grows.
    FitLabel(labelNeueFktAbstrakt_);
    FitLabel(labelNeueFkt_);
    labelRegel_->resize(labelRegel_->width(),
                        3 * QFontMetrics(labelRegel_->font()).lineSpacing());
    const int abstractBy = labelNeueFktAbstrakt_->height() - abstractBefore;
    const int ruleBy = labelRegel_->isVisibleTo(this) ? labelRegel_->height() - ruleBefore : 0;
    ruleShift_ += ruleBy;
    const int concreteBy = labelNeueFkt_->height() - concreteBefore;
    labelRegel_->move(labelRegel_->x(), labelRegel_->y() + abstractBy);
    labelNeueFkt_->move(labelNeueFkt_->x(), labelNeueFkt_->y() + abstractBy + ruleBy);
    for (QWidget* w : std::initializer_list<QWidget*>{
             buttonNeueFunktionZeichnen_, buttonZeichnenUndUebernehmen_,
             buttonAenderungUebernehmen_})
        w->move(w->x(), w->y() + abstractBy + ruleBy + concreteBy);
    GrowBy(abstractBy + ruleBy + concreteBy);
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

void TFormMain::CreateAmountEntry() {
    amountEntry_ = new TAmountEntry(
        labelParaInfo_, panelParameter_, sbParameter_, [this] { return session_.Change; },
        [this] { return session_.Amount; },
        [this](float amount, int position) { SetTypedAmount(amount, position); }, this);
}

void TFormMain::ShowAmount(int position, float amount) {
    {
        const QSignalBlocker quiet(sbParameter_);
        sbParameter_->setValue(position);
    }
    model_.SetAmount(position, amount);
    labelParaInfo_->setText(AmountLabelText(session_.Amount));
    RebuildNewFunction();
}

void TFormMain::SetTypedAmount(float amount, int position) {
    const TSessionModel::TStep step(model_, AmountStepCaption(amount), TStepKind::Amount);
    ShowAmount(position, amount);
}
