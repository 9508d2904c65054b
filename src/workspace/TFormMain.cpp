#include "workspace/TFormMain.h"

#include "fields/TTermEdit.h"
#include "log/TFormProtokoll.h"
#include "model/Catalogue.h"
#include "model/LogEntry.h"
#include "plot/TFormKS.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Image.h"
#include "workspace/TFormAend.h"
#include "workspace/TFormHilfe.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

TFormMain* FormMain = nullptr;

QString AuthorText() {
    return QStringLiteral("Kurvilo – Funktionen verändern und verstehen\r\n\r\n"
                          "Version 4.1 (20.12.2007)");
}

QString KnownLimitsText() {
    return QStringLiteral(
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
    setWindowTitle(QStringLiteral("Kurvilo 4.1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(VclFont(QStringLiteral("Arial"), 13));
    CreateMenu();
    CreateControls();
    ConnectHandlers();
    // Named as the tests of the log window find them.
    TermEditOriginal->setObjectName(QStringLiteral("TermEditOriginal"));
    MenueProtokoll->setObjectName(QStringLiteral("MenueProtokoll"));
    move(5, 5);
    // 271 x 568 outside; the client area is what the frame of a normal window leaves of it.
    resize(263, 514 + menuBar()->sizeHint().height());
}

TFormMain::~TFormMain() = default;

void TFormMain::CreateMenu() {
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setNativeMenuBar(false);

    Beenden1 = MainMenu1->addAction(QStringLiteral("Beenden"));

    Niveau1 = MainMenu1->addMenu(QStringLiteral("Niveau"));
    AlleAenderungen = Niveau1->addAction(QStringLiteral("Alle Änderungen"));
    N2 = Niveau1->addSeparator();
    MenuEinfacheAenderung = Niveau1->addAction(QStringLiteral("einfache Änderung"));
    MenuXErsetzen = Niveau1->addAction(QStringLiteral("x - Ersetzen"));
    MenuBetrag = Niveau1->addAction(QStringLiteral("Betrag"));
    MenuZweiFunktionen = Niveau1->addAction(QStringLiteral("zwei Funktionen"));
    for (QAction* item : {MenuEinfacheAenderung, MenuXErsetzen, MenuBetrag, MenuZweiFunktionen})
        item->setCheckable(true);
    N1 = Niveau1->addSeparator();
    MenuLeisteAnzeigen = Niveau1->addAction(QStringLiteral("Leiste zeigen"));

    MenueProtokoll = MainMenu1->addAction(QStringLiteral("Protokoll"));
    // The log window is shown at start; the item is enabled while it is closed.
    MenueProtokoll->setEnabled(false);

    Info1 = MainMenu1->addMenu(QStringLiteral("Info"));
    Hilfe1 = Info1->addAction(QStringLiteral("Hilfe"));
    bekannteFehler1 = Info1->addAction(QStringLiteral("bekannte Fehler"));
    Autor1 = Info1->addAction(QStringLiteral("Autor"));
}

void TFormMain::CreateControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    SetColor(central, 0xF0F0F0);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top: the original function and the picture of the change.
    Panel2 = new QFrame(central);
    Panel2->setFixedHeight(265);
    column->addWidget(Panel2);
    auto* top = new QVBoxLayout(Panel2);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    GroupBox1 = new QGroupBox(QStringLiteral(" Originalfunktion "), Panel2);
    GroupBox1->setFixedHeight(81);
    SetColor(GroupBox1, 0xD5D5FF);
    top->addWidget(GroupBox1);
    LabelTermOriginal = NewLabel(QStringLiteral("f(x) ="), GroupBox1, 8, 20);
    LabelTermOriginal->setFont(VclFont(QStringLiteral("MS Sans Serif"), 13));
    LabelTermOriginal->adjustSize();
    TermEditOriginal = new TTermEdit(GroupBox1);
    TermEditOriginal->setGeometry(44, 16, 213, 24);
    TermEditOriginal->SetLayoutText(session_.F);
    ButtonOriginalfunktionZeichnen =
        NewButton(QStringLiteral("Originalfunktion zeichnen"), GroupBox1, 11, 46, 246, 25);

    PanelTermeBeobachten = NewPanel(Panel2, 0xFFD5D5);
    top->addWidget(PanelTermeBeobachten, 1);
    auto* pictureBox = new QVBoxLayout(PanelTermeBeobachten);
    pictureBox->setContentsMargins(1, 1, 1, 1);
    Image1 = new TImage(PanelTermeBeobachten);
    Image1->SetCenter(true);
    pictureBox->addWidget(Image1);

    // Middle: the new function g.
    PanelNeueFunktion = NewPanel(central, 0xD5D5FF);
    column->addWidget(PanelNeueFunktion, 1);
    const QFont bold = VclFont(QStringLiteral("Arial"), 13, true);
    LabelNeueFktAbstrakt = NewLabel(QStringLiteral("g(x) ="), PanelNeueFunktion, 8, 8);
    LabelNeueFktAbstrakt->setFont(bold);
    LabelNeueFkt = NewLabel(QStringLiteral("="), PanelNeueFunktion, 36, 31);
    LabelNeueFkt->setFont(bold);
    FitLabel(LabelNeueFktAbstrakt);
    FitLabel(LabelNeueFkt);
    ButtonNeueFunktionZeichnen =
        NewButton(QStringLiteral("zeichnen"), PanelNeueFunktion, 10, 53, 71, 25);
    ButtonZeichnenUndUebernehmen =
        NewButton(QStringLiteral("zeichnen und übernehmen"), PanelNeueFunktion, 88, 53, 169, 25);
    ButtonAenderungUebernehmen =
        NewButton(QStringLiteral("Änderung übernehmen"), PanelNeueFunktion, 10, 83, 247, 25);

    // Bottom: the amount or the second function.
    Panel1 = new QFrame(central);
    Panel1->setFixedHeight(138);
    column->addWidget(Panel1);
    auto* bottom = new QVBoxLayout(Panel1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);

    PanelParameter = NewPanel(Panel1, 0xBFBFFF);
    PanelParameter->setFixedHeight(59);
    bottom->addWidget(PanelParameter);
    LabelParaInfo = new QLabel(QStringLiteral("Änderung um ..."), PanelParameter);
    LabelParaInfo->setGeometry(22, -2, 123, 28);
    LabelParaInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelParaInfo->setWordWrap(true);
    SbParameter = new QScrollBar(Qt::Horizontal, PanelParameter);
    SbParameter->setGeometry(11, 28, 238, 18);
    SbParameter->setRange(0, 100);
    SbParameter->setSingleStep(1);
    SbParameter->setPageStep(1);
    SbParameter->setValue(0);

    PanelZweiterFkt = NewPanel(Panel1, 0xAAAAFF);
    bottom->addWidget(PanelZweiterFkt, 1);
    LabelFktH = NewLabel(QStringLiteral("h(x) ="), PanelZweiterFkt, 9, 9);
    LabelFktH->setFont(VclFont(QStringLiteral("MS Sans Serif"), 13));
    LabelFktH->adjustSize();
    TermEditFktH = new TTermEdit(PanelZweiterFkt);
    TermEditFktH->setGeometry(56, 8, 201, 24);
    TermEditFktH->SetLayoutText(session_.H);
    ButtonFktHzeichnen =
        NewButton(QStringLiteral("Graph von h zeichnen"), PanelZweiterFkt, 8, 39, 249, 25);
    // Whatever stands below the two panels when PanelParameter alone is shown.
    bottom->addStretch(0);

    // The concrete term of g: a term field that is never shown.
    TermEditNeu = new TTermEdit(central);
    TermEditNeu->hide();

    // Tab order: f, its button, g's buttons, the amount, h and its button.
    setTabOrder(TermEditOriginal, ButtonOriginalfunktionZeichnen);
    setTabOrder(ButtonOriginalfunktionZeichnen, ButtonNeueFunktionZeichnen);
    setTabOrder(ButtonNeueFunktionZeichnen, ButtonZeichnenUndUebernehmen);
    setTabOrder(ButtonZeichnenUndUebernehmen, ButtonAenderungUebernehmen);
    setTabOrder(ButtonAenderungUebernehmen, SbParameter);
    setTabOrder(SbParameter, TermEditFktH);
    setTabOrder(TermEditFktH, ButtonFktHzeichnen);
}

void TFormMain::ConnectHandlers() {
    auto onClick = [this](QPushButton* button, void (TFormMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    onClick(ButtonOriginalfunktionZeichnen, &TFormMain::ButtonOriginalfunktionZeichnenClick);
    onClick(ButtonFktHzeichnen, &TFormMain::ButtonFktHzeichnenClick);
    onClick(ButtonNeueFunktionZeichnen, &TFormMain::ButtonNeueFunktionZeichnenClick);
    onClick(ButtonZeichnenUndUebernehmen, &TFormMain::ButtonZeichnenUndUebernehmenClick);
    onClick(ButtonAenderungUebernehmen, &TFormMain::ButtonAenderungUebernehmenClick);

    // The term fields call their exit notification inside their own guarded focus handler.
    TermEditOriginal->OnExit = [this] { TermEditOriginalExit(); };
    TermEditFktH->OnExit = [this] { TermEditFktHExit(); };
    TermEditOriginal->OnChange = [this] { session_.F = TermEditOriginal->Text(); };
    TermEditFktH->OnChange = [this] { session_.H = TermEditFktH->Text(); };

    connect(SbParameter, &QScrollBar::valueChanged, this,
            [this] { Guarded([&] { SbParameterChange(SbParameter); }); });

    auto onItem = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, [handler] { Guarded(handler); });
    };
    onItem(Beenden1, [this] { Beenden1Click(); });
    onItem(AlleAenderungen, [this] { AlleAenderungenClick(); });
    for (QAction* item : {MenuEinfacheAenderung, MenuXErsetzen, MenuBetrag, MenuZweiFunktionen}) {
        onItem(item, [this, item] {
            // The menu has already flipped the check mark; ToggleLevel decides by the mark
            // the item carried when it was clicked, and sets it itself.
            item->setChecked(!item->isChecked());
            MenuEinfacheAenderungClick(item);
        });
    }
    onItem(MenuLeisteAnzeigen, [this] { MenuLeisteAnzeigenClick(); });
    onItem(MenueProtokoll, [this] { MenueProtokollClick(); });
    onItem(Hilfe1, [this] { Hilfe1Click(); });
    onItem(bekannteFehler1, [this] { bekannteFehler1Click(); });
    onItem(Autor1, [this] { Autor1Click(); });
}

// ---- Start-up -----------------------------------------------------------------------------

void TFormMain::FormShow() {
    session_.ShownGroups = 0;
    // The check marks always agree with the bits.
    for (QAction* item : {MenuEinfacheAenderung, MenuXErsetzen, MenuBetrag, MenuZweiFunktionen})
        item->setChecked(false);
    ResetLevel();
    if (FormKS) FormKS->show();
    if (FormProtokoll) FormProtokoll->show();
    session_.LogLetter = kFirstLogLetter;
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show that the window system reports (a restored window) is no new start.
    if (!event->spontaneous()) Guarded([&] { FormShow(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    Guarded([&] {
        event->accept();
        // The program ends with its main window: the other windows go with it.
        for (QWidget* w :
             std::initializer_list<QWidget*>{FormProtokoll, FormHilfe, FormKS, FormAend})
            if (w) w->hide();
        if (OnClose) OnClose();
    });
}

// ---- Drawing and taking over ----------------------------------------------------------------

void TFormMain::ButtonOriginalfunktionZeichnenClick() {
    FormKS->DrawGraph(TermEditOriginal, clBlue, TPenMode::pmCopy, 1);
    AppendLogEntry(TermEditOriginal);
}

void TFormMain::ButtonFktHzeichnenClick() {
    FormKS->DrawGraph(TermEditFktH, clGray, TPenMode::pmCopy, 1);
    AppendLogEntry(TermEditFktH);
}

void TFormMain::ButtonNeueFunktionZeichnenClick() {
    if (TermEditNeu->Text().isEmpty()) return;
    const TColor color = session_.NextGraphColor();
    FormKS->DrawGraph(TermEditNeu, color, TPenMode::pmCopy, 3);
    AppendLogEntry(TermEditNeu);
}

void TFormMain::ButtonAenderungUebernehmenClick() {
    TermEditOriginal->SetText(TermEditNeu->Text());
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

// ---- The change catalogue ---------------------------------------------------------------------

void TFormMain::SbParameterChange(QObject*) {
    session_.Position = SbParameter->value();
    session_.Amount = AmountStep(session_.Change, session_.Position, session_.Amount);
    LabelParaInfo->setText(AmountLabelText(session_.Amount));
    RebuildNewFunction();
}

void TFormMain::RebuildNewFunction() {
    const TRebuildResult r = RebuildNewFunctionTexts(
        session_.Change, session_.Amount, TermEditOriginal->Text(), TermEditFktH->Text());
    LabelNeueFkt->setText(r.ConcreteCaption);
    FitLabel(LabelNeueFkt);
    // The hidden field checks the new term at once; an unreadable one is reported there, and
    // when the box is left with "OK" the field's refused focus ends the rebuild here.
    TermEditNeu->SetText(r.NewTerm);
    LabelNeueFktAbstrakt->setText(r.AbstractCaption);
    FitLabel(LabelNeueFktAbstrakt);
}

// ---- The level menu -----------------------------------------------------------------------------

void TFormMain::AlleAenderungenClick() {
    session_.ShownGroups = 0x0F;
    for (QAction* item : {MenuEinfacheAenderung, MenuXErsetzen, MenuBetrag, MenuZweiFunktionen})
        item->setChecked(true);
    FormAend->ArrangeGroups();
}

void TFormMain::MenuEinfacheAenderungClick(QObject* Sender) {
    if (Sender == MenuEinfacheAenderung)
        ToggleLevel(MenuEinfacheAenderung, 0);
    else if (Sender == MenuXErsetzen)
        ToggleLevel(MenuXErsetzen, 1);
    else if (Sender == MenuBetrag)
        ToggleLevel(MenuBetrag, 2);
    else if (Sender == MenuZweiFunktionen)
        ToggleLevel(MenuZweiFunktionen, 3);
}

void TFormMain::MenuLeisteAnzeigenClick() {
    FormAend->show();
    FormAend->raise();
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
    ToggleLevel(MenuEinfacheAenderung, 0);
    FormAend->RadioGroupAenderung->SetItemIndex(0);
    FormAend->RadioGroupXErsetzenClick(FormAend->RadioGroupAenderung);
}

// ---- Other menu items
// ----------------------------------------------------------------------------

void TFormMain::MenueProtokollClick() {
    MenueProtokoll->setEnabled(false);
    FormProtokoll->show();
    FormProtokoll->raise();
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
