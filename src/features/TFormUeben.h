// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Welche Änderung war es?": a round of ten practice tasks. Each task draws f and
// its image g in the coordinate-system window without naming g; the pupil answers with the
// palette and the amount ("Antwort prüfen") or by typing g's term, may ask for hints after a
// wrong answer, and sees the score and the list of the round at its end. The dialog is not
// modal: the palette and the main window's amount panel stay in use while it is open.
// Closing it brings the pupil's picture back; a round that is still running goes on when it
// is opened again.

#include "model/Practice.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSession;

// What the dialog asks of the picture.
struct TPracticePicture {
    std::function<TRanges()> Ranges;                      // the picture's frame now
    std::function<void(const TPracticeTask&)> ShowTask;   // the task's graphs drawn
    std::function<void()> EndTask;                        // the pupil's picture back
    // The arrows of "Punkte verfolgen" for the task with the change of a hint.
    std::function<void(const QString& f, TChangeKind change, float amount, const QString& h)>
        ShowArrows;
};

class TFormUeben : public QDialog {
    Q_OBJECT
public:
    // Answers come from `session` (change, amount, h); the tasks are drawn on `picture`;
    // `parent` owns the dialog.
    TFormUeben(const TSession& session, TPracticePicture picture, QWidget* parent);
    ~TFormUeben() override;

    // "Runde beginnen": a new round with the typed number (a random one when the field is
    // empty), the groups the level menu offers and the plot's frame. A number that cannot be
    // read is refused with a box and the round that runs goes on.
    void ButtonRundeBeginnenClick();
    // "Zufällige Nummer": a random round number into the field.
    void ButtonZufallClick();
    // "Antwort prüfen": the session's change with its amount as the answer (with the task's h
    // for a change of two functions).
    void ButtonAntwortPruefenClick();
    // "Term prüfen" (and Enter in the field): the typed term as g.
    void ButtonTermPruefenClick();
    // "Tipp": the next hint step, only after a wrong answer.
    void ButtonTippClick();
    // "Nächste Aufgabe": on to the next task, after the last one to the score.
    void ButtonNaechsteAufgabeClick();
    // "Als Text kopieren": the round's list on the clipboard as text.
    void ButtonKopierenClick();

    // The round being played or played to its end; null before the first one.
    const TPracticeRound* Round() const { return round_.get(); }
    // "Niveau: ..." beside the round number: the groups a round started now would use.
    void UpdateLevelLabel();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The current task drawn, its labels and fields fresh.
    void ShowTask();
    // The current task's graphs on the plot.
    void DrawTask();
    // The round's end: the score and the list; the pupil's picture comes back.
    void ShowEnd();
    void ShowVerdict(const TAnswerVerdict& verdict);
    void UpdateButtons();
    void FitHeight();

    const TSession& session_;
    TPracticePicture picture_;
    std::unique_ptr<TPracticeRound> round_;

    QLineEdit* editRunde_ = nullptr;
    QPushButton *buttonZufall_ = nullptr, *buttonRundeBeginnen_ = nullptr;
    QCheckBox* checkEigeneFunktion_ = nullptr;
    QLabel* labelNiveau_ = nullptr;
    QLabel* labelTitel_ = nullptr;

    QGroupBox* groupAufgabe_ = nullptr;
    QLabel *labelAufgabe_ = nullptr, *labelFunktionen_ = nullptr;
    QPushButton* buttonAntwortPruefen_ = nullptr;
    QLineEdit* editTermG_ = nullptr;
    QPushButton* buttonTermPruefen_ = nullptr;
    QLabel* labelErgebnis_ = nullptr;
    QPushButton* buttonTipp_ = nullptr;
    QLabel* labelTipps_ = nullptr;
    QPushButton* buttonNaechsteAufgabe_ = nullptr;

    QGroupBox* groupAuswertung_ = nullptr;
    QLabel* labelPunkte_ = nullptr;
    QPlainTextEdit* textBericht_ = nullptr;
    QPushButton* buttonKopieren_ = nullptr;
    QPushButton* buttonSchliessen_ = nullptr;
};
