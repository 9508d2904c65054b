#pragma once
// The main window: the term f, the picture of the selected change, the new function g in
// its abstract and concrete form, the amount scroll bar, the second function h and the main
// menu with the level menu "Niveau". Closing it ends the program.

#include "model/Session.h"
#include "toolkit/Canvas.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QObject;
class QPushButton;
class QScrollBar;
class TImage;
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

    // Menu.
    QAction* Beenden1 = nullptr;
    QMenu* Niveau1 = nullptr;
    QAction* AlleAenderungen = nullptr;
    QAction* N2 = nullptr;
    QAction* MenuEinfacheAenderung = nullptr;
    QAction* MenuXErsetzen = nullptr;
    QAction* MenuBetrag = nullptr;
    QAction* MenuZweiFunktionen = nullptr;
    QAction* N1 = nullptr;
    QAction* MenuLeisteAnzeigen = nullptr;
    QAction* MenueProtokoll = nullptr;
    QMenu* Info1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* bekannteFehler1 = nullptr;
    QAction* Autor1 = nullptr;

    // Controls.
    QFrame* Panel2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelTermOriginal = nullptr;
    TTermEdit* TermEditOriginal = nullptr;
    QPushButton* ButtonOriginalfunktionZeichnen = nullptr;
    QFrame* PanelTermeBeobachten = nullptr;
    TImage* Image1 = nullptr;
    QFrame* PanelNeueFunktion = nullptr;
    QLabel* LabelNeueFktAbstrakt = nullptr;
    QLabel* LabelNeueFkt = nullptr;
    QPushButton* ButtonNeueFunktionZeichnen = nullptr;
    QPushButton* ButtonZeichnenUndUebernehmen = nullptr;
    QPushButton* ButtonAenderungUebernehmen = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* PanelParameter = nullptr;
    QLabel* LabelParaInfo = nullptr;
    QScrollBar* SbParameter = nullptr;
    QFrame* PanelZweiterFkt = nullptr;
    QLabel* LabelFktH = nullptr;
    TTermEdit* TermEditFktH = nullptr;
    QPushButton* ButtonFktHzeichnen = nullptr;
    TTermEdit* TermEditNeu = nullptr; // never visible: the concrete term of g

    // Run after the window was closed; the program block ends the event loop here.
    std::function<void()> OnClose;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TSession& session_;

    void CreateMenu();
    void CreateControls();
    void ConnectHandlers();
};

extern TFormMain* FormMain;
