// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/TFormUeben.h"

#include "model/Catalogue.h"
#include "model/Session.h"
#include "model/WindowPlaces.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Every text goes in as plain text, so a "<" in a term is shown as typed and not read as markup.
// Word wrap makes the label's height depend on its width, which is what FitHeight has to reckon
// with.
QLabel* WrappingLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A button that Enter in a field does not press: each field has its own action for Enter.
QPushButton* Button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// `session` is kept by reference and must outlive the dialog; it is read afresh at each answer, so
// a change made in the palette counts without any signal. The functions in `picture` are called
// without a test for empty ones, so each must be set. The constructor only builds the controls:
// round_ stays null until ButtonRundeBeginnenClick.
TFormUeben::TFormUeben(const TSession& session, TPracticePicture picture, QWidget* parent)
    : QDialog(parent), session_(session), picture_(std::move(picture)) {
    setWindowTitle(QCoreApplication::translate("TFormUeben", "Welche Änderung war es?"));
    setFont(VclFont(QStringLiteral("MS Sans Serif"), -11));
    setModal(false);
    setObjectName(QStringLiteral("FormUeben"));

    auto* top = new QVBoxLayout(this);

    // The round: its number, typed or random, and the groups it draws from.
    auto* rundeZeile = new QHBoxLayout;
    auto* labelRunde = new QLabel(QCoreApplication::translate("TFormUeben", "&Runde:"), this);
    editRunde_ = new QLineEdit(this);
    editRunde_->setMaxLength(12);
    editRunde_->setFixedWidth(70);
    // The buddy makes Alt+R in the label put the caret into the field.
    labelRunde->setBuddy(editRunde_);
    buttonZufall_ = Button(QCoreApplication::translate("TFormUeben", "&Zufällige Nummer"), this);
    buttonRundeBeginnen_ =
        Button(QCoreApplication::translate("TFormUeben", "Runde &beginnen"), this);
    rundeZeile->addWidget(labelRunde);
    rundeZeile->addWidget(editRunde_);
    rundeZeile->addWidget(buttonZufall_);
    rundeZeile->addWidget(buttonRundeBeginnen_);
    rundeZeile->addStretch(1);
    top->addLayout(rundeZeile);
    labelNiveau_ = WrappingLabel(this);
    top->addWidget(labelNiveau_);
    checkEigeneFunktion_ = new QCheckBox(
        QCoreApplication::translate("TFormUeben", "&Eigene Funktion f verwenden"), this);
    checkEigeneFunktion_->setToolTip(QCoreApplication::translate(
        "TFormUeben", "Ohne Haken kommen die Aufgaben aus der eingebauten Liste: dann hat die "
                      "ganze Klasse mit derselben Nummer dieselben Aufgaben."));
    top->addWidget(checkEigeneFunktion_);
    labelTitel_ = WrappingLabel(this);
    top->addWidget(labelTitel_);

    // The task.
    groupAufgabe_ = new QGroupBox(QCoreApplication::translate("TFormUeben", "Aufgabe"), this);
    auto* aufgabe = new QVBoxLayout(groupAufgabe_);
    labelAufgabe_ = WrappingLabel(groupAufgabe_);
    labelFunktionen_ = WrappingLabel(groupAufgabe_);
    auto* frage = WrappingLabel(groupAufgabe_);
    frage->setText(QCoreApplication::translate(
        "TFormUeben",
        "Welche Änderung macht aus f (blau) den Graphen g (rot)? Wähle sie in der Leiste "
        "\"Änderung\" mit ihrem Betrag und drücke \"Antwort prüfen\", oder gib den Term von g "
        "ein."));
    buttonAntwortPruefen_ =
        Button(QCoreApplication::translate("TFormUeben", "Antwort &prüfen"), groupAufgabe_);
    auto* labelG = new QLabel(QCoreApplication::translate("TFormUeben", "&g(x) ="), groupAufgabe_);
    editTermG_ = new QLineEdit(groupAufgabe_);
    labelG->setBuddy(editTermG_);
    buttonTermPruefen_ =
        Button(QCoreApplication::translate("TFormUeben", "Ter&m prüfen"), groupAufgabe_);
    labelErgebnis_ = WrappingLabel(groupAufgabe_);
    buttonTipp_ = Button(QCoreApplication::translate("TFormUeben", "&Tipp"), groupAufgabe_);
    labelTipps_ = WrappingLabel(groupAufgabe_);
    buttonNaechsteAufgabe_ =
        Button(QCoreApplication::translate("TFormUeben", "&Nächste Aufgabe"), groupAufgabe_);
    // One line of controls at their natural width. The stretch takes the rest of the width: after
    // the controls it keeps them left, before them (`right`) it pushes them to the right edge.
    auto row = [](std::initializer_list<QWidget*> widgets, bool right = false) {
        auto* line = new QHBoxLayout;
        if (right) line->addStretch(1);
        for (QWidget* w : widgets)
            line->addWidget(w);
        if (!right) line->addStretch(1);
        return line;
    };
    aufgabe->addWidget(labelAufgabe_);
    aufgabe->addWidget(labelFunktionen_);
    aufgabe->addWidget(frage);
    aufgabe->addLayout(row({buttonAntwortPruefen_}));
    auto* termZeile = new QHBoxLayout;
    termZeile->addWidget(labelG);
    termZeile->addWidget(editTermG_, 1);
    termZeile->addWidget(buttonTermPruefen_);
    aufgabe->addLayout(termZeile);
    aufgabe->addWidget(labelErgebnis_);
    aufgabe->addLayout(row({buttonTipp_}));
    aufgabe->addWidget(labelTipps_);
    aufgabe->addLayout(row({buttonNaechsteAufgabe_}, true));
    top->addWidget(groupAufgabe_);

    // The round's end.
    groupAuswertung_ = new QGroupBox(QCoreApplication::translate("TFormUeben", "Auswertung"), this);
    auto* auswertung = new QVBoxLayout(groupAuswertung_);
    labelPunkte_ = WrappingLabel(groupAuswertung_);
    // The label's own font is copied first, so that family and size stay and only the weight
    // changes.
    QFont bold = labelPunkte_->font();
    bold.setBold(true);
    labelPunkte_->setFont(bold);
    textBericht_ = new QPlainTextEdit(groupAuswertung_);
    textBericht_->setReadOnly(true);
    // Each line of the report stays one line and is reached by scrolling sideways.
    textBericht_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wider than the window's minimum of 460: once this group is shown, the layout needs more
    // width than a narrow window has, and FitHeight widens it.
    textBericht_->setMinimumSize(560, 200);
    textBericht_->setAccessibleName(tr("Bericht der Runde"));
    buttonKopieren_ =
        Button(QCoreApplication::translate("TFormUeben", "Als Text &kopieren"), groupAuswertung_);
    auswertung->addWidget(labelPunkte_);
    auswertung->addWidget(textBericht_);
    auswertung->addWidget(buttonKopieren_, 0, Qt::AlignLeft);
    top->addWidget(groupAuswertung_);

    buttonSchliessen_ = Button(QCoreApplication::translate("TFormUeben", "&Schließen"), this);
    top->addWidget(buttonSchliessen_, 0, Qt::AlignRight);
    top->addStretch(1);
    // With a minimum width set by hand, Qt's layout no longer sets the window's minimum width from
    // its contents. FitHeight therefore asks the layout for it.
    setMinimumWidth(460);

    // The pairs copy the pointers, so this list has to stand after the last control is created. A
    // new control needs an entry here to be found by its object name.
    const std::pair<QObject*, const char*> names[] = {
        {editRunde_, "EditRunde"},
        {buttonZufall_, "ButtonZufall"},
        {buttonRundeBeginnen_, "ButtonRundeBeginnen"},
        {checkEigeneFunktion_, "CheckEigeneFunktion"},
        {labelNiveau_, "LabelNiveau"},
        {labelTitel_, "LabelTitel"},
        {groupAufgabe_, "GroupAufgabe"},
        {labelAufgabe_, "LabelAufgabe"},
        {labelFunktionen_, "LabelFunktionen"},
        {buttonAntwortPruefen_, "ButtonAntwortPruefen"},
        {editTermG_, "EditTermG"},
        {buttonTermPruefen_, "ButtonTermPruefen"},
        {labelErgebnis_, "LabelErgebnis"},
        {buttonTipp_, "ButtonTipp"},
        {labelTipps_, "LabelTipps"},
        {buttonNaechsteAufgabe_, "ButtonNaechsteAufgabe"},
        {groupAuswertung_, "GroupAuswertung"},
        {labelPunkte_, "LabelPunkte"},
        {textBericht_, "TextBericht"},
        {buttonKopieren_, "ButtonKopieren"},
        {buttonSchliessen_, "ButtonSchliessen"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));

    // Ties a button to a member function. The call runs inside Guarded because an exception must
    // not leave a slot and run on into Qt's event loop.
    auto onClick = [this](QPushButton* b, void (TFormUeben::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    onClick(buttonZufall_, &TFormUeben::ButtonZufallClick);
    onClick(buttonRundeBeginnen_, &TFormUeben::ButtonRundeBeginnenClick);
    onClick(buttonAntwortPruefen_, &TFormUeben::ButtonAntwortPruefenClick);
    onClick(buttonTermPruefen_, &TFormUeben::ButtonTermPruefenClick);
    onClick(buttonTipp_, &TFormUeben::ButtonTippClick);
    onClick(buttonNaechsteAufgabe_, &TFormUeben::ButtonNaechsteAufgabeClick);
    onClick(buttonKopieren_, &TFormUeben::ButtonKopierenClick);
    connect(buttonSchliessen_, &QPushButton::clicked, this, [this] { Guarded([&] { close(); }); });
    // No button here is a default button, so Enter in a field does something only through these
    // two connections.
    connect(editRunde_, &QLineEdit::returnPressed, this,
            [this] { Guarded([&] { ButtonRundeBeginnenClick(); }); });
    connect(editTermG_, &QLineEdit::returnPressed, this,
            [this] { Guarded([&] { ButtonTermPruefenClick(); }); });

    // Neither group shows before the first round. Later ShowTask and ShowEnd swap them, so one at
    // most is visible, and a hidden group takes no room in the layout.
    groupAufgabe_->hide();
    groupAuswertung_->hide();
    UpdateLevelLabel();
    UpdateButtons();
    editRunde_->setFocus();
}

// Example: the window is 460 wide and 500 high, the layout needs 600 in width and, at that width,
// 700 in height. Then wide is 600, needed is 700, and the window becomes 600 by 700. A window
// already 900 high keeps its height. The resize comes back through resizeEvent, but by then the
// width fits, so the second pass changes nothing more.
void TFormUeben::FitHeight() {
    // The wrapped texts (hints, remarks) need the more lines the narrower the window is: the
    // window is never lower than its texts at its width, nor narrower than the round's list.
    QLayout* l = layout();
    // Texts or groups may just have changed; without this the sizes asked for below could be those
    // of the earlier contents.
    l->activate();
    const int wide = std::max(width(), l->minimumSize().width());
    const int needed = l->totalHeightForWidth(wide);
    if (needed <= 0) return;
    setMinimumHeight(needed);
    if (height() < needed || width() < wide) resize(wide, std::max(height(), needed));
}

// The base class goes first because it lets the layout handle the request; FitHeight then measures
// the new state.
bool TFormUeben::event(QEvent* event) {
    const bool done = QDialog::event(event);
    // A text changed its size: the layout has just been done again for it.
    if (event->type() == QEvent::LayoutRequest) Guarded([&] { FitHeight(); });
    return done;
}

void TFormUeben::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Grown (a round's list, longer hints): moved back onto the screen where it stands out,
    // so that the buttons at its bottom stay in reach.
    const QSize old = event->oldSize();
    // The first resize event carries an invalid old size and moves nothing. Shrinking moves
    // nothing either, so a window the pupil has placed stays put.
    if (isVisible() && screen() && old.isValid() &&
        (event->size().height() > old.height() || event->size().width() > old.width())) {
        // The window system may not have reported the title bar and borders yet, and frameGeometry
        // is then no larger than the contents. The larger of the reported frame and the contents
        // plus an allowance is taken, separately for width and height.
        const QRect frame(pos(), frameGeometry().size().expandedTo(size() + kWindowFrameAllowance));
        const QPoint corner = KeptInside(screen()->availableGeometry(), frame);
        if (corner != pos()) move(corner);
    }
    // Only the width decides how the texts wrap. Answering a mere change of height as well would
    // measure the same again for nothing.
    if (event->oldSize().width() != event->size().width()) Guarded([&] { FitHeight(); });
}

TFormUeben::~TFormUeben() = default;

// ---- The round --------------------------------------------------------------------------------

void TFormUeben::UpdateLevelLabel() {
    // The same call as in ButtonRundeBeginnenClick, so the label names the groups that a new round
    // would get. A running round keeps the groups it was started with, even when the label changes
    // meanwhile. If the mask holds the bits of groups 0 and 2, the label lists these two captions,
    // joined by a comma.
    const std::uint8_t groups = RoundGroups(session_.ShownGroups);
    QStringList captions;
    for (int g = 0; g < 4; ++g)
        if (groups & ChangeGroupBit(g)) captions << ChangeGroupCaption(g).trimmed();
    labelNiveau_->setText(QCoreApplication::translate("TFormUeben", "Niveau: ") +
                          captions.join(QStringLiteral(", ")));
}

void TFormUeben::ButtonZufallClick() {
    // The clock only picks the number. From then on the number in the field is all that counts,
    // and it is parsed just like a typed one.
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    editRunde_->setText(QString::number(RandomRoundNumber(seed)));
}

void TFormUeben::ButtonRundeBeginnenClick() {
    // The random number is written into the field, not just used, so the pupil can read it and
    // pass it on.
    if (editRunde_->text().trimmed().isEmpty()) ButtonZufallClick();
    const std::optional<std::uint32_t> number = ParseRoundNumber(editRunde_->text());
    // Refused before round_ is touched, so a running round is unharmed. The text is selected, so
    // the next typing replaces it.
    if (!number) {
        MessageDlg(RoundNumberMessage(), TMsgDlgType::mtInformation, mbOK);
        editRunde_->setFocus();
        editRunde_->selectAll();
        return;
    }
    TRoundSetup setup;
    setup.Id = TRoundId{*number, RoundGroups(session_.ShownGroups)};
    // Without the tick PupilF keeps its default, and the pupil's own function has no part in the
    // round.
    if (checkEigeneFunktion_->isChecked()) setup.PupilF = session_.F;
    // The frame is read once, here. The answers are later judged with this stored copy, so moving
    // or zooming the plot during the round does not alter the verdicts.
    setup.Ranges = picture_.Ranges();
    // Replaces a running round without a question. The new round is complete before the old one is
    // released, so if its construction throws, the old one stays. Task pointers taken from the old
    // round are invalid afterwards.
    round_ = std::make_unique<TPracticeRound>(setup);
    UpdateLevelLabel();
    labelTitel_->setText(round_->Title());
    ShowTask();
}

void TFormUeben::ShowTask() {
    // No current task means that the last one is done. Both callers hold a round by then, which
    // ShowEnd needs, since it uses round_ untested.
    const TPracticeTask* task = round_ ? round_->CurrentTask() : nullptr;
    if (!task) {
        ShowEnd();
        return;
    }
    groupAuswertung_->hide();
    groupAufgabe_->show();
    // The index counts from 0, so the first task reads "Aufgabe 1".
    labelAufgabe_->setText(QCoreApplication::translate("TFormUeben", "Aufgabe %1 von %2")
                               .arg(round_->CurrentIndex() + 1)
                               .arg(round_->Tasks().size()));
    QString functions =
        QStringLiteral("f(x) = ") + task->F + QCoreApplication::translate("TFormUeben", " (blau)");
    // Only a task with a second function has an h; for the others the line ends after f.
    if (!task->H.isEmpty())
        functions += QStringLiteral(",  h(x) = ") + task->H +
                     QCoreApplication::translate("TFormUeben", " (grau)");
    labelFunktionen_->setText(functions);
    labelErgebnis_->clear();
    // ButtonTippClick adds to this text, so hints of the previous task would otherwise stay above
    // the new ones.
    labelTipps_->clear();
    editTermG_->clear();
    DrawTask();
    UpdateButtons();
    editTermG_->setFocus();
}

void TFormUeben::DrawTask() {
    if (const TPracticeTask* task = round_ ? round_->CurrentTask() : nullptr)
        picture_.ShowTask(*task);
}

void TFormUeben::ShowEnd() {
    // Closing the dialog calls EndTask once more from hideEvent, so it has to bear being called
    // with no task on the picture.
    picture_.EndTask();
    groupAufgabe_->hide();
    groupAuswertung_->show();
    labelPunkte_->setText(round_->ScoreText());
    textBericht_->setPlainText(round_->ReportText());
    UpdateButtons();
    buttonKopieren_->setFocus();
}

// ---- Answers and hints ------------------------------------------------------------------------

void TFormUeben::ShowVerdict(const TAnswerVerdict& verdict) {
    // An invalid entry shows its message alone; any other verdict is preceded by the answer it
    // judges.
    labelErgebnis_->setText(verdict.Result == TAnswerResult::Invalid
                                ? verdict.Message
                                : verdict.Answer + QStringLiteral(": ") + verdict.Message);
    // A wrong answer can make a hint available, so the buttons are set anew after each verdict.
    UpdateButtons();
    // An answer that is right by another change than the task's counts as right here too. With the
    // focus on the button, the space bar leads on to the next task.
    if (verdict.Result == TAnswerResult::Right || verdict.Result == TAnswerResult::RightOtherChange)
        buttonNaechsteAufgabe_->setFocus();
}

void TFormUeben::ButtonAntwortPruefenClick() {
    if (!round_ || round_->Finished()) return;
    // The task's h, never the main window's: the task alone judges the answer.
    const TChangeAnswer answer{session_.Change, session_.Amount};
    // The ranges stored at the round's start, not the plot's present ones.
    ShowVerdict(round_->AnswerWithChange(answer, round_->Setup().Ranges));
}

void TFormUeben::ButtonTermPruefenClick() {
    if (!round_ || round_->Finished()) return;
    ShowVerdict(round_->AnswerWithTerm(editTermG_->text().trimmed(), round_->Setup().Ranges));
}

void TFormUeben::ButtonTippClick() {
    if (!round_) return;
    // The round decides whether a hint is due; without one nothing changes.
    const std::optional<TPracticeHint> hint = round_->TakeHint();
    if (!hint) return;
    // The last step names where the points go: the rule of the change in words.
    const QString text =
        hint->Step == kHintSteps
            ? QCoreApplication::translate("TFormUeben", "Tipp %1: ").arg(hint->Step) + hint->Rule
            : hint->Text;
    // Earlier hints stay, and each new one goes on a line of its own below them.
    labelTipps_->setText(labelTipps_->text().isEmpty() ? text : labelTipps_->text() + u'\n' + text);
    // ... and shows it: the arrows from f's special points to their images on g.
    if (hint->Step == kHintSteps)
        if (const TPracticeTask* task = round_->CurrentTask())
            picture_.ShowArrows(task->F, hint->Change, hint->Amount, hint->H);
    // After the last step the round may have no further hint to give, and the button has to
    // follow.
    UpdateButtons();
}

// A right answer is not required to move on. After the last task CurrentTask gives null, and
// ShowTask turns to the score by itself.
void TFormUeben::ButtonNaechsteAufgabeClick() {
    if (!round_ || round_->Finished()) return;
    round_->NextTask();
    ShowTask();
}

void TFormUeben::ButtonKopierenClick() {
    if (!round_) return;
    QGuiApplication::clipboard()->setText(round_->ReportText());
}

void TFormUeben::UpdateButtons() {
    const bool playing = round_ && !round_->Finished();
    buttonAntwortPruefen_->setEnabled(playing);
    buttonTermPruefen_->setEnabled(playing);
    // `playing` comes first, so round_ is not touched while it is null.
    buttonTipp_->setEnabled(playing && round_->CanTakeHint());
    buttonNaechsteAufgabe_->setEnabled(playing);
}

// ---- Showing and hiding -----------------------------------------------------------------------

void TFormUeben::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, such as restoring a minimised window.
    // hideEvent left the task on the picture in that case, so only a show by the program draws it
    // again. A finished round draws nothing and still shows its score.
    QDialog::showEvent(event);
    Guarded([&] {
        UpdateLevelLabel();
        // A round that was left open goes on where it was.
        if (!event->spontaneous() && round_ && !round_->Finished()) DrawTask();
    });
}

void TFormUeben::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising is no closing: the task stays on the picture.
    if (!event->spontaneous()) Guarded([&] { picture_.EndTask(); });
}

void TFormUeben::changeEvent(QEvent* event) {
    // The event comes on gaining and on losing the focus; isActiveWindow picks out the return to
    // this dialog.
    QDialog::changeEvent(event);
    // The level menu may have changed while the pupil was in the main window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([&] { UpdateLevelLabel(); });
}
