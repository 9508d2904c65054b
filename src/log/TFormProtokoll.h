// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window "Protokoll": one line for every graph drawn from the main window, with the
// commands to draw them all again, undo the last one, delete all or the selected ones and
// copy the log to the clipboard as text. An entry dragged from the list onto the plot
// writes its label (left button) or the whole entry (right button) there.

#include "model/SessionModel.h"

#include <QList>
#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QDrag;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class TTermEdit;

// The format of the drag data that the log list offers; only our own plot takes it.
inline constexpr char kLogEntryMimeType[] = "application/x-kurvilo-log-entry";

// The list of the log: multiple selection; a drag source that is armed by BeginDrag from
// the mouse-down handler and starts once the mouse has moved DragThreshold pixels with the
// button held.
class TLogListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TLogListBox(QWidget* parent = nullptr);

    static constexpr int DragThreshold = 5;

    // Arms a drag with the button that is down: immediately, or (immediate false) once the
    // mouse has moved DragThreshold pixels in x or y from the press. Only during a press.
    void BeginDrag(bool immediate);
    // A drag is armed and waits for the threshold.
    bool DragPending() const { return dragPending_; }
    // A drag is running (inside the drag's own event loop).
    bool Dragging() const { return dragging_; }

    // The texts of all entries, in list order.
    QStringList Entries() const;

    // Whether a drop of the drag writes only the entry's label (the drag was begun with the
    // left button) or the whole entry.
    bool DragLabelOnly() const { return dragLabelOnly_; }
    void SetDragLabelOnly(bool labelOnly) { dragLabelOnly_ = labelOnly; }

    // Called after the press has had its effect on the selection (X, Y: pixels of the list).
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
    // The drag has ended; `accepted`: a target took the drop.
    std::function<void(bool accepted)> OnEndDrag;
    // Runs the drag and gives the action the target took (Qt::IgnoreAction: none). Empty:
    // QDrag::exec with the copy action.
    std::function<Qt::DropAction(QDrag*)> ExecDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void StartDrag();

    bool inPress_ = false;
    bool dragPending_ = false;
    bool dragging_ = false;
    bool dragLabelOnly_ = false;
    QPoint pressPos_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    Qt::MouseButton dragButton_ = Qt::NoButton;
};

class TFormProtokoll : public QWidget {
    Q_OBJECT
public:
    // The window shows the session's log and changes it.
    explicit TFormProtokoll(TSessionModel& model, QWidget* parent = nullptr);

    ~TFormProtokoll() override;

    // The list is the only view of the session's log, and this window its only writer: every
    // change goes to both.
    // Adds the entry for `term` with the next letter (a graph drawn from the main window).
    void AppendLogEntry(const QString& term);
    // The log becomes `entries` as they are (a log read back); the letter stays.
    void SetEntries(const QStringList& entries);
    // The entries as the list shows them, in order.
    QStringList LogEntries() const;
    // The entries at `scale` times their own size (1: as designed).
    void ScaleEntries(double scale);

    // "Neu zeichnen": the empty coordinate system, then every entry's graph in the next
    // colours of the main window's cycle, pen width 3.
    void ButtonProtokollNeuZeichnenClick();
    // "Rückgängig": the last entry deleted, the letter stepped back, everything redrawn.
    void ButtonRueckgaengigClick();
    // "alles Löschen": every entry deleted, the letter back to 'a'; the plot stays.
    void ButtonAllesLoeschenClick();
    // "Auswahl löschen": the selected entries deleted; letter and plot stay.
    void ButtonAuswahlLoeschenClick();
    // "Protokoll in die Zwischenablage": every entry followed by CR LF, as plain text.
    void ButtonInDieZwischenablageClick();
    // A press on the list arms a drag: left button label only, right button whole entry.
    void ListBox1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The default beep when the drag found no target that took it.
    void ListBox1EndDrag(bool Accepted);
    // The window is hidden (its entries stay) and the main window's "Protokoll" enabled.
    void FormClose();

    // The clipboard text of the log: every entry followed by CR LF.
    QString ClipboardText() const;

    // What the log asks of the other windows, wired by the program (unset: nothing happens).
    // The picture's "Neu zeichnen": the empty frame of the range fields.
    std::function<void()> OnRedrawFrame;
    // The graph of `term` on the picture in `color`, pen width 3.
    std::function<void(const QString& term, TColor color)> OnDrawGraph;
    // The window was closed (the main window's "Protokoll" brings it back).
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The entries' text colours from the picture's graphs (LogEntryColor).
    void ColorEntries();

    TSessionModel& model_;
    const TSession& session_;

    void CreateControls();
    void ConnectHandlers();

    TLogListBox* listBox1_ = nullptr; // entries as item texts, in order
    QFrame* panel1_ = nullptr;
    QPushButton* buttonRueckgaengig_ = nullptr;
    QPushButton* buttonProtokollNeuZeichnen_ = nullptr;
    QPushButton* buttonAllesLoeschen_ = nullptr;
    QPushButton* buttonAuswahlLoeschen_ = nullptr;
    QPushButton* buttonInDieZwischenablage_ = nullptr;
    TTermEdit* termEdit1_ = nullptr;  // hidden: holds one entry's term while it is drawn
    QPlainTextEdit* memo1_ = nullptr; // hidden: assembles the clipboard text
};

// The text that a dropped log entry writes on the picture: the selected entry with the
// highest index (the first entry when none is selected), or only its label when
// `labelOnly`. An empty list or an index beyond it gives the empty text.
QString DropText(const QStringList& entries, const QList<int>& selectedIndices, bool labelOnly);
// The text a drag from `source` writes on the picture: from a log list (the list itself or
// its viewport) as DropText gives it, the empty text from any other source.
QString DraggedLogText(QObject* source);
