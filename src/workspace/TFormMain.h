// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the term f, the picture of the selected change, the new function g in
// its abstract and concrete form, the amount scroll bar, the second function h and the main
// menu with the level menu "Niveau". Closing it ends the program.

#include "model/SessionModel.h"
#include "workspace/InfoTexts.h"
#include "toolkit/Canvas.h"

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QImage;
class QLabel;
class QScrollArea;
class QMenu;
class QObject;
class QPushButton;
class QScrollBar;
class TAmountEntry;
class TImage;
class TTermEdit;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // The window shows `session` and writes every change of the pupil's into it.
    explicit TFormMain(TSessionModel& model, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Start-up when the window is shown: level menu reset, plot and log shown, letter 'a'.
    void FormShow();

    // Draw buttons and taking a change over.
    void ButtonOriginalfunktionZeichnenClick();
    void ButtonFktHzeichnenClick();
    void ButtonNeueFunktionZeichnenClick();
    void ButtonAenderungUebernehmenClick();
    void ButtonZeichnenUndUebernehmenClick();
    void TermEditOriginalExit();
    // f takes `term` as "Änderung übernehmen" gives it, and g is built anew.
    void SetOriginalTerm(const QString& term);
    void TermEditFktHExit();

    // The amount step: scroll-bar position -> ChangeAmount -> LabelParaInfo -> rebuild of g.
    // Also called by the palette after every selection (Sender is not used).
    void SbParameterChange(QObject* Sender = nullptr);
    // Builds g from f, the amount and h and shows it in the labels and TermEditNeu.
    void RebuildNewFunction();

    // The level menu.
    void AlleAenderungenClick();
    void MenuEinfacheAenderungClick(QObject* Sender);
    void MenuLeisteAnzeigenClick();
    void ToggleLevel(QAction* item, int bit);
    void ResetLevel();

    void MenueProtokollClick();
    void Beenden1Click();
    void Hilfe1Click();
    void bekannteFehler1Click();
    void Autor1Click();

    // Appends LogLetter ") f(x) = " and the field's text to the log list; advances the letter.
    void AppendLogEntry(TTermEdit* field);

    // What the other windows ask of the main window.
    // The log window was closed: "Protokoll" brings it back.
    void EnableLogMenu();
    // Shows the input panel `panel` (the amount or h) and hides the other one.
    void ShowInputPanel(TInputPanel panel);
    // Shows `picture` centred in the picture area of the change (an empty one clears it).
    // `change`: the change whose bitmap `picture` is; a screen with a device pixel ratio
    // above 1 then shows the change's drawing (PaintChangePicture) instead of the bitmap.
    void SetChangePicture(const QImage& picture, std::optional<TChangeKind> change = {});

    // Run after the window was closed; the program block ends the event loop here.
    std::function<void()> OnClose;

    // ---- Showing a session ----
    // Every window shows `session`: the fields f and h, the levels, the change with its
    // amount, the ranges, the log with its letter and the picture drawn again.
    void LoadSession(const TSession& session);
    // The windows show `session` as a step taken back or done again left it: only the parts
    // that differ from the session shown now are shown anew.
    void ShowSteppedSession(const TSession& session);
    // g as the window shows it (its term and the two captions), and shown again: g is built
    // when f's field is left, so it may stand for an earlier f.
    QStringList NewFunctionShown() const;
    void ShowNewFunction(const QStringList& shown);
    // f and h can be read back (an empty one too); else the field's box with the caret at
    // the fault.
    bool TermsReadable();
    // The title: "Kurvilo 4.1", with the name of the file `path` (none when empty) and a "*"
    // while changes are unsaved.
    void ShowTitle(const QString& path, bool modified);

    // What the main window asks of the other windows and the features; each may be empty.
    struct TLinks {
        // At start: the plot and the log are shown; then the start counts as saved.
        std::function<void()> ShowWindows, StartShown;
        // The main window closes: the other windows go with it.
        std::function<void()> HideWindows;
        // On closing with unsaved work: whether the program may end.
        std::function<bool()> MayClose;
        // The palette: the groups anew, the first change, one change, the palette shown.
        std::function<void()> ArrangeGroups, SelectFirstChange, ShowPalette;
        std::function<void(TChangeKind)> SelectChange;
        // The log: shown, one entry appended, all entries replaced.
        std::function<void()> ShowLog;
        std::function<void(const QString&)> AppendLogEntry;
        std::function<void(const QStringList&)> SetLogEntries;
        // The picture: a graph of the field's term, a whole display list again.
        std::function<void(TTermEdit*, TColor, int width)> DrawGraph;
        std::function<void(const TDisplayList&)> ShowDisplayList;
        // A draw button drew (the picture had `graphsBefore` graphs before it).
        std::function<void(std::size_t graphsBefore)> GraphDrawn;
        // f, h, the change or the amount changed: the preview follows (TermsEdited), the
        // points too (FunctionsChanged: after an edit of f or h and a new g).
        std::function<void()> TermsEdited, FunctionsChanged;
        // The rule in words stands under g ("Punkte verfolgen" of the plot).
        std::function<bool()> RuleInWords;
        std::function<void()> ShowHelp;
    } Links;

    // ---- The rule in words ("Punkte verfolgen" of the plot window's menu "Ansicht") ----
    // While the item is on, the rule of the selected change with its amount stands under
    // the abstract g, and the window is taller by the rule's lines; while it is off, the
    // window is as designed.
    void ShowRuleSentence();
    // A typed amount (inside the change's range): used as it is for g and the amount label,
    // the scroll bar at the nearest position.
    void SetTypedAmount(float amount, int position);
    TAmountEntry* AmountEntry() const { return amountEntry_; }

    // ---- Screens lower than the window ----
    // The window's contents scroll (a vertical scroll bar, the window wider by it) instead of
    // being squeezed, so that every control stays reachable in a window lower than designed.
    void LetContentsScroll();

    // ---- The terms' size ----
    // The labels of the terms (f, g abstractly and as a term, the amount, the rule in words)
    // at `scale` times their own size (1: as designed).
    void ScaleTerms(double scale);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TSessionModel& model_;
    const TSession& session_;

    // Menu; every item keeps its name as its objectName.
    QAction* beenden1_ = nullptr;
    QMenu* niveau1_ = nullptr;
    QAction* alleAenderungen_ = nullptr;
    QAction* n2_ = nullptr;
    QAction* menuEinfacheAenderung_ = nullptr;
    QAction* menuXErsetzen_ = nullptr;
    QAction* menuBetrag_ = nullptr;
    QAction* menuZweiFunktionen_ = nullptr;
    QAction* n1_ = nullptr;
    QAction* menuLeisteAnzeigen_ = nullptr;
    QAction* menueProtokoll_ = nullptr;
    QMenu* info1_ = nullptr;
    QAction* hilfe1_ = nullptr;
    QAction* bekannteFehler1_ = nullptr;
    QAction* autor1_ = nullptr;

    // Controls, named the same way.
    QFrame* panel2_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QLabel* labelTermOriginal_ = nullptr;
    TTermEdit* termEditOriginal_ = nullptr;
    QPushButton* buttonOriginalfunktionZeichnen_ = nullptr;
    QFrame* panelTermeBeobachten_ = nullptr;
    TImage* image1_ = nullptr;
    QFrame* panelNeueFunktion_ = nullptr;
    QLabel* labelNeueFktAbstrakt_ = nullptr;
    QLabel* labelNeueFkt_ = nullptr;
    QPushButton* buttonNeueFunktionZeichnen_ = nullptr;
    QPushButton* buttonZeichnenUndUebernehmen_ = nullptr;
    QPushButton* buttonAenderungUebernehmen_ = nullptr;
    QFrame* panel1_ = nullptr;
    QFrame* panelParameter_ = nullptr;
    QLabel* labelParaInfo_ = nullptr;
    QScrollBar* sbParameter_ = nullptr;
    QFrame* panelZweiterFkt_ = nullptr;
    QLabel* labelFktH_ = nullptr;
    TTermEdit* termEditFktH_ = nullptr;
    QPushButton* buttonFktHzeichnen_ = nullptr;
    TTermEdit* termEditNeu_ = nullptr; // never visible: the concrete term of g

    QString shownTitle_;
    // The question on ending is open (a second close waits for its answer), and a close is
    // waiting for a box, dialog or drag to end.
    bool asking_ = false;
    bool closePending_ = false;
    void CloseWhenLoopsEnded();

    // The scroll bar at `position` (no amount step runs), the amount and its label; then g.
    void ShowAmount(int position, float amount);
    void ShowLevels(std::uint8_t groups);
    // After g was built or shown again: its rule in words, the preview and the points.
    void NewFunctionBuilt();
    // A step taken back or done again is being shown.
    bool stepping_ = false;
    void ShowTerms(const QString& f, const QString& h);
    void CreateAmountEntry();
    TAmountEntry* amountEntry_ = nullptr;

    void CreateMenu();
    void CreateRuleLabel();
    QLabel* labelRegel_ = nullptr;
    // The terms' labels with their own fonts, kept while they are scaled.
    std::vector<std::pair<QLabel*, QFont>> termFonts_;
    // The window taller by `by` (lower: negative), or its contents scrolling where the screen
    // is too low for it.
    void GrowBy(int by);
    int ruleShift_ = 0; // how far the controls under the abstract g are moved down
    QScrollArea* scrollBox_ = nullptr; // set once the contents scroll
    void KeepNewFunctionWhole();
    bool FitsOnScreenTallerBy(int by) const;
    void CreateControls();
    void NameControls();
    void NameForScreenReaders();
    void ConnectHandlers();
};
