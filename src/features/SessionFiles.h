// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session as a file: "Sitzung öffnen…", "Zuletzt geöffnet", "Sitzung speichern" and
// "Sitzung speichern unter…" in the plot's menu "Datei", the title with the file's name, the
// question on ending, the question before replacing a file that another program changed, and
// the recovery file that keeps unsaved work through a crash.

#include "model/SessionModel.h"
#include "model/SessionPlace.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class TRecovery;
struct TLeftSession;

// What the feature asks of the windows.
struct TSessionWindows {
    // Every window shows the session (the main window's LoadSession).
    std::function<void(const TSession&)> ShowSession;
    // f and h can be read back; else the field's box with the caret at the fault.
    std::function<bool()> CheckTerms;
    // The main window's title for the session's file (empty: none) and its unsaved state.
    std::function<void(const QString& path, bool modified)> SetTitle;
};

class TSessionFilesFeature : public QObject {
    Q_OBJECT
public:
    // Adds the items to `fileMenu`; the feature belongs to `parent`.
    TSessionFilesFeature(TSessionModel& model, QMenu* fileMenu, TSessionWindows windows,
                         QObject* parent);
    ~TSessionFilesFeature() override;

    // "Sitzung öffnen…": the file dialog in the last folder, then OpenSession.
    void SitzungOeffnenClick();
    // Reads `path` into a session of its own; a file that is no session is refused with one
    // box naming it and the reason, and nothing changes. Else every window shows the session
    // read, which counts as saved; the file heads the recent files. Gives whether it opened.
    // Unsaved work is asked about first ("Sitzung speichern?", as on ending); "Abbrechen" or a
    // failed save keeps it and opens nothing. A recent file that is gone is taken off the list.
    bool OpenSession(const QString& path);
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
    bool Modified() const { return model_.Modified(); }
    // The title: "Kurvilo 4.1", with the file's name and a "*" while changes are unsaved.
    // Follows the session's ModifiedChanged.
    void UpdateTitle();
    // The recent files, the newest first (at most kMaxRecentFiles).
    static QStringList RecentFiles();
    static constexpr int kMaxRecentFiles = 8;
    // "Beenden" or the close box with unsaved changes: "Sitzung speichern?". Gives whether
    // the program may end (saved, or discarded). Opening another session asks the same.
    bool MayEnd();
    // The windows have shown the start values: they count as saved.
    void Started();

    // ---- Recovery after a crash ----
    // From now on the session, while it has unsaved changes, is kept in a recovery file in
    // `folder`: 3 s after the last change, and at the latest 30 s after the first change not
    // yet kept. The file goes when the session is saved, opened anew or discarded, and when
    // the feature is destroyed (the program ends).
    void StartRecovery(const QString& folder);
    // At start: a session that an earlier run left in its recovery file is offered, the newest
    // first ("Wiederherstellen" / "Verwerfen"); restored, the windows show it as it was last
    // kept, unsaved, under the file name it had.
    void OfferLeftSessions();
    // Writes (or, with nothing unsaved, removes) the recovery file now, as its timer does.
    void WriteRecovery();
    // The own recovery file (empty before StartRecovery).
    QString RecoveryFile() const;

    // "Zuletzt geöffnet" lists `paths`, the newest first (disabled while there is none).
    void ShowRecentFiles(const QStringList& paths);

private:
    // `path` heads (or, when `remove`, leaves) the recent files; the menu follows.
    void RememberRecentFile(const QString& path, bool remove = false);
    // The session as it stands now counts as saved (to `path`).
    void MarkSaved(const QString& path);
    bool TermsReadable();
    void WatchForRecovery();
    void DropRecovery();
    // False when the work could not be kept in this program's own recovery file.
    bool RestoreSession(const TLeftSession& left);

    TSessionModel& model_;
    const TSession& session_;
    TSessionWindows windows_;
    TSessionPlace place_;
    QPointer<QMenu> menuZuletzt_;
    QAction *sitzungOeffnen_ = nullptr, *sitzungSpeichern_ = nullptr,
            *sitzungSpeichernUnter_ = nullptr;
    // Recovery: the file and its timer.
    std::unique_ptr<TRecovery> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    qint64 unkeptSince_ = -1; // ms of the steady clock; -1: everything is kept
    bool recoveryWritten_ = false;
};
