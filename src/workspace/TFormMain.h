// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the term f, the picture of the selected change, the new function g in
// its abstract and concrete form, the amount scroll bar, the second function h and the main
// menu with the level menu "Niveau". Closing it ends the program.

#include "model/Session.h"
#include "model/SessionPlace.h"
#include "toolkit/Canvas.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QImage;
class QLabel;
class QScrollArea;
class QTimer;
class QMenu;
class QObject;
class QPushButton;
class QScrollBar;
class TAmountEntry;
class TChangeView;
class TImage;
class TRecovery;
struct TLeftSession;
class TTermEdit;

// The texts of the two information boxes of the menu "Info".
QString AuthorText();
QString KnownLimitsText();

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // The window shows `session` and writes every change of the pupil's into it.
    explicit TFormMain(TSession& session, QWidget* parent = nullptr);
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

    // ---- Sessions (the items of the plot window's menu "Datei") ----
    // "Sitzung öffnen…": the file dialog in the last folder, then OpenSession.
    void SitzungOeffnenClick();
    // Reads `path` into a session of its own; a file that is no session is refused with one
    // box naming it and the reason, and nothing changes. Else every window shows the session
    // read, which counts as saved; the file heads the recent files. Gives whether it opened.
    // Unsaved work is asked about first ("Sitzung speichern?", as on ending); "Abbrechen" or a
    // failed save keeps it and opens nothing. A recent file that is gone is taken off the list.
    bool OpenSession(const QString& path);
    // Every window shows `session`: the fields f and h, the levels, the change with its
    // amount, the ranges, the log with its letter and the picture drawn again.
    void LoadSession(const TSession& session);
    // "Sitzung speichern": into the session's file, or as "speichern unter" without one. A
    // file that another program has changed since it was read or written is replaced only
    // when the pupil says "Überschreiben".
    bool SitzungSpeichernClick();
    // "Sitzung speichern unter…": the file dialog, then SaveSessionAs.
    bool SitzungSpeichernUnterClick();
    // Writes the session to `path` (".kurvilo" added to a name without it): f and h are
    // checked first as on leaving their fields, and an unreadable one is not saved. A failed
    // write is a box with the system's reason and leaves the old file whole. Gives whether
    // the session was saved.
    bool SaveSessionAs(const QString& path);
    // The file the session was opened from or saved to (empty for a new session).
    QString SessionPath() const { return place_.Path(); }
    // The session differs from what was opened, saved or shown at start.
    bool Modified() const;
    // The title: "Kurvilo 4.1", with the file's name and a "*" while changes are unsaved.
    // Follows the session by itself; tests call it to see the title at once.
    void UpdateTitle();
    // The recent files, the newest first (at most kMaxRecentFiles).
    static QStringList RecentFiles();
    static constexpr int kMaxRecentFiles = 8;
    // "Beenden" or the close box with unsaved changes: "Sitzung speichern?". Gives whether
    // the program may end (saved, or discarded). Opening another session asks the same.
    bool MayEnd();

    // ---- Recovery after a crash ----
    // From now on the session, while it has unsaved changes, is kept in a recovery file in
    // `folder`: 3 s after the last change, and at the latest 30 s after the first change not
    // yet kept. The file goes when the session is saved, opened anew or discarded, and when
    // the window is destroyed (the program ends).
    void StartRecovery(const QString& folder);
    // At start: a session that an earlier run left in its recovery file is offered, the newest
    // first ("Wiederherstellen" / "Verwerfen"); restored, the windows show it as it was last
    // kept, unsaved, under the file name it had.
    void OfferLeftSessions();
    // Writes (or, with nothing unsaved, removes) the recovery file now, as its timer does.
    void WriteRecovery();
    // The own recovery file (empty before StartRecovery).
    QString RecoveryFile() const;

    // ---- The rule in words ("Punkte verfolgen" of the plot window's menu "Ansicht") ----
    // While the item is on, the rule of the selected change with its amount stands under
    // the abstract g, and the window is taller by the rule's lines; while it is off, the
    // window is as designed.
    void ShowRuleSentence();
    // ---- Seeing the change happen ----
    // The live preview follows the change now ("Live-Vorschau" switched).
    void RefreshChangePreview();
    // "Änderung abspielen".
    void PlayChange();
    // A typed amount (inside the change's range): used as it is for g and the amount label,
    // the scroll bar at the nearest position.
    void SetTypedAmount(float amount, int position);
    TChangeView* ChangeView() const { return changeView_; }
    TAmountEntry* AmountEntry() const { return amountEntry_; }

    // ---- Screens lower than the window ----
    // The window's contents scroll (a vertical scroll bar, the window wider by it) instead of
    // being squeezed, so that every control stays reachable in a window lower than designed.
    void LetContentsScroll();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TSession& session_;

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

    // What was opened, saved or shown at start: the session as it stood then.
    TSession savedSession_;
    TSessionPlace place_;
    QString shownTitle_;
    // A restored session is unsaved until it is saved, whatever it holds.
    bool restoredUnsaved_ = false;
    // The question on ending is open (a second close waits for its answer), and a close is
    // waiting for a box, dialog or drag to end.
    bool asking_ = false;
    bool closePending_ = false;
    void CloseWhenLoopsEnded();
    // Recovery: the file, its timers and the session as last seen by the watch.
    std::unique_ptr<TRecovery> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    qint64 unkeptSince_ = -1; // ms of the steady clock; -1: everything is kept
    bool recoveryWritten_ = false;
    TSession lastSeen_;
    void WatchForRecovery();
    void DropRecovery();
    // False when the work could not be kept in this program's own recovery file.
    bool RestoreSession(const TLeftSession& left);
    // The session as it stands now counts as saved (to `path`).
    void MarkSaved(const QString& path);
    // `path` heads (or, when `remove`, leaves) the recent files; the plot's menu follows.
    static void RememberRecentFile(const QString& path, bool remove = false);
    // f and h can be read back (an empty one too); else the field's box with the caret at
    // the fault.
    bool TermsReadable();

    // The scroll bar at `position` (no amount step runs), the amount and its label; then g.
    void ShowAmount(int position, float amount);
    // After a draw button: the graph drawn gets the new log entry's letter at the edge, with
    // "Graphen am Rand beschriften" on (`graphsBefore`: the picture's graphs before drawing).
    void LabelDrawnGraph(std::size_t graphsBefore);
    void CreateChangeView();
    TChangeView* changeView_ = nullptr;
    TAmountEntry* amountEntry_ = nullptr;

    void CreateMenu();
    void CreateRuleLabel();
    QLabel* labelRegel_ = nullptr;
    int ruleShift_ = 0; // how far the controls under the abstract g are moved down
    QScrollArea* scrollBox_ = nullptr; // set once the contents scroll
    void KeepNewFunctionWhole();
    bool FitsOnScreenTallerBy(int by) const;
    void CreateControls();
    void NameControls();
    void NameForScreenReaders();
    void ConnectHandlers();
};

extern TFormMain* FormMain;
