// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/SessionFiles.h"

#include "model/Recovery.h"
#include "model/SessionFile.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Errors.h"
#include "toolkit/Keys.h"
#include "toolkit/Locale.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <vector>

namespace {

// Opens and saves sessions, lists the recent files and keeps a recovery copy of unsaved work.
// place_ holds the file the session belongs to, while the model knows whether there are unsaved
// changes; a successful open or save brings both up to date through MarkSaved, which also drops
// the recovery copy. The model's Changed signal drives WatchForRecovery, which puts off the
// writing with a timer. Until StartRecovery has been called, the recovery steps do nothing.
const QString kRecentKey = QStringLiteral("Sitzung/ZuletztGeoeffnet");
const QString kFolderKey = QStringLiteral("Sitzung/Ordner");
constexpr int kRecoveryQuietMs = 3000;   // after the last change
constexpr int kRecoveryLatestMs = 30000; // after the first change not yet kept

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

qint64 SteadyMs() {
    // A monotonic clock: setting the system time neither delays nor hastens the recovery file.
    return QDeadlineTimer::current().deadline();
}

} // namespace

// session_ refers to the model's own session, so a save writes its state at that moment, and the
// model must stay alive as long as this object is in use.
TSessionFilesFeature::TSessionFilesFeature(TSessionModel& model, QMenu* fileMenu,
                                           TSessionWindows windows, QObject* parent)
    : QObject(parent), model_(model), session_(model.Session()), windows_(std::move(windows)) {
    sitzungOeffnen_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "Sitzung ö&ffnen…"));
    sitzungOeffnen_->setShortcuts(StandardKeys(QKeySequence::Open));
    menuZuletzt_ = fileMenu->addMenu(QCoreApplication::translate("TFormKS", "&Zuletzt geöffnet"));
    menuZuletzt_->setEnabled(false);
    sitzungSpeichern_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "Sitzung &speichern"));
    sitzungSpeichern_->setShortcuts(StandardKeys(QKeySequence::Save));
    sitzungSpeichernUnter_ =
        fileMenu->addAction(QCoreApplication::translate("TFormKS", "Sitzung speichern &unter…"));
    sitzungSpeichernUnter_->setShortcuts(StandardKeys(QKeySequence::SaveAs));
    sitzungOeffnen_->setObjectName(QStringLiteral("SitzungOeffnen"));
    menuZuletzt_->setObjectName(QStringLiteral("ZuletztGeoeffnet"));
    sitzungSpeichern_->setObjectName(QStringLiteral("SitzungSpeichern"));
    sitzungSpeichernUnter_->setObjectName(QStringLiteral("SitzungSpeichernUnter"));
    // The usual keys work from every window of the program, not only from the plot.
    for (QAction* item : {sitzungOeffnen_, sitzungSpeichern_, sitzungSpeichernUnter_})
        item->setShortcutContext(Qt::ApplicationShortcut);
    connect(sitzungOeffnen_, &QAction::triggered, this,
            [this] { Guarded([&] { SitzungOeffnenClick(); }); });
    connect(sitzungSpeichern_, &QAction::triggered, this,
            [this] { Guarded([&] { SitzungSpeichernClick(); }); });
    connect(sitzungSpeichernUnter_, &QAction::triggered, this,
            [this] { Guarded([&] { SitzungSpeichernUnterClick(); }); });
    ShowRecentFiles(RecentFiles());
    // The title's "*" and the recovery file follow the session's changes.
    connect(&model_, &TSessionModel::ModifiedChanged, this, [this] { UpdateTitle(); });
    connect(&model_, &TSessionModel::Changed, this, [this] { WatchForRecovery(); });
}

TSessionFilesFeature::~TSessionFilesFeature() {
    // The program ends normally: nothing is left to recover.
    if (recovery_) recovery_->Remove();
}

// ---- Recent files ---------------------------------------------------------------------------

QStringList TSessionFilesFeature::RecentFiles() {
    QStringList paths = Settings().value(kRecentKey).toStringList();
    paths.removeAll(QString());
    // The first of several equal paths stays, which is the most recent one.
    paths.removeDuplicates();
    return paths.mid(0, kMaxRecentFiles);
}

// Moves the path to the front: A, B, C becomes C, A, B when C is opened. With `remove` it is only
// taken out, and the folder for the file dialogs stays as it was.
void TSessionFilesFeature::RememberRecentFile(const QString& path, bool remove) {
    QStringList paths = RecentFiles();
    paths.removeAll(path);
    if (!remove) paths.prepend(path);
    // The path just added can make the list one too long; the oldest entry then falls out.
    paths = paths.mid(0, kMaxRecentFiles);
    QSettings settings = Settings();
    settings.setValue(kRecentKey, paths);
    if (!remove) settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
    ShowRecentFiles(paths);
}

void TSessionFilesFeature::ShowRecentFiles(const QStringList& paths) {
    if (!menuZuletzt_) return;
    menuZuletzt_->clear();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        // A long name keeps its start and its end; the whole path is the item's tip.
        QString name = menuZuletzt_->fontMetrics().elidedText(
            QFileInfo(path).fileName(), Qt::ElideMiddle,
            menuZuletzt_->fontMetrics().averageCharWidth() * 48);
        // A single "&" would vanish from the name and mark the next letter as the menu key.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The number is filled in before the name, so that a "%1" within a file name stays as it
        // is.
        QAction* item = menuZuletzt_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setObjectName(QStringLiteral("ZuletztGeoeffnet%1").arg(i + 1));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this,
                [this, path] { Guarded([&] { OpenSession(path); }); });
    }
    menuZuletzt_->setEnabled(!paths.isEmpty());
}

// ---- Opening and saving ---------------------------------------------------------------------

void TSessionFilesFeature::MarkSaved(const QString& path) {
    // The place comes first: the title is built from its path, and the model's MarkSaved may
    // already update it through ModifiedChanged.
    place_.Remember(path);
    model_.MarkSaved();
    UpdateTitle();
    DropRecovery();
}

void TSessionFilesFeature::Started() {
    // What the session holds now counts as saved, with the path left as it is.
    MarkSaved(place_.Path());
}

void TSessionFilesFeature::UpdateTitle() {
    if (windows_.SetTitle) windows_.SetTitle(place_.Path(), Modified());
}

void TSessionFilesFeature::SitzungOeffnenClick() {
    const QString path =
        FileDialog(false, QCoreApplication::translate("TFormMain", "Sitzung öffnen"), LastFolder(),
                   SessionFilter());
    if (!path.isEmpty()) OpenSession(path);
}

bool TSessionFilesFeature::OpenSession(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    TSession read;
    QString error;
    // Read into a session of its own, so that a faulty file leaves the current one untouched, and
    // before MayEnd, so that nobody is asked about saving for a file that cannot be opened.
    if (!ReadSessionFile(file, read, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        // A file that is gone no longer belongs to the recent files.
        if (!QFileInfo::exists(file)) RememberRecentFile(file, true);
        return false;
    }
    // Taken before the question in MayEnd, which can stay open for long and can itself save to
    // this very file.
    const TFileStamp stamp = TFileStamp::Of(file);
    if (!MayEnd()) return false;
    // Unlike SetTitle and CheckTerms, this callback is called without a test and must be set.
    windows_.ShowSession(read);
    // An opened session starts its own steps: nothing before it can be taken back.
    model_.ForgetSteps();
    MarkSaved(file);
    place_.Remember(file, stamp); // what was read, should the file have changed meanwhile
    RememberRecentFile(file);
    return true;
}

bool TSessionFilesFeature::SitzungSpeichernClick() {
    if (place_.Path().isEmpty()) return SitzungSpeichernUnterClick();
    // Any answer but overwriting counts as not saved, and MayEnd then keeps the session open.
    if (place_.ChangedOnDisk() &&
        MessageDlg(QCoreApplication::translate(
                       "TFormMain", "Die Datei \"%1\" wurde inzwischen von einem anderen "
                                    "Programm verändert. Trotzdem überschreiben?")
                       .arg(QFileInfo(place_.Path()).fileName()),
                   TMsgDlgType::mtConfirmation, mbOverwrite | mbCancel) != mrOverwrite)
        return false;
    return SaveSessionAs(place_.Path());
}

bool TSessionFilesFeature::SitzungSpeichernUnterClick() {
    const QString start = place_.Path().isEmpty() ? LastFolder() : place_.Path();
    const QString path =
        FileDialog(true, QCoreApplication::translate("TFormMain", "Sitzung speichern unter"), start,
                   SessionFilter());
    if (path.isEmpty()) return false;
    return SaveSessionAs(path);
}

bool TSessionFilesFeature::TermsReadable() {
    if (windows_.CheckTerms && !windows_.CheckTerms()) return false;
    // Whatever else the reader would refuse (a character outside Windows-1252, a hidden
    // field's term): the file would not open again.
    TSession probe;
    QString reason;
    // A trial run in memory: the session is turned into JSON and read back, and the result is
    // thrown away. Nothing is written to disk.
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

bool TSessionFilesFeature::SaveSessionAs(const QString& path) {
    // The check comes before the writing, so that a good file is not replaced by one that cannot
    // be read.
    if (path.isEmpty() || !TermsReadable()) return false;
    QString file = QFileInfo(path).absoluteFilePath();
    // "Kurve" becomes "Kurve.kurvilo", but "Kurve.v2" stays, since "v2" already counts as a
    // suffix.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".kurvilo");
    QString error;
    if (!WriteSessionFile(file, session_, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, mbOK);
        // After a failed write nothing is marked as saved, so the session stays modified and its
        // recovery copy is kept.
        return false;
    }
    MarkSaved(file);
    RememberRecentFile(file);
    return true;
}

bool TSessionFilesFeature::MayEnd() {
    // True means that the current session may be given up. After "save" this holds only if the
    // saving succeeded; a cancelled file dialog or a failed write keeps the session.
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

void TSessionFilesFeature::StartRecovery(const QString& folder) {
    recovery_ = std::make_unique<TRecovery>(folder);
    // A second call replaces the recovery object but keeps the timer and its connection, so one
    // timeout does not write twice.
    if (!recoveryTimer_) {
        recoveryTimer_ = new QTimer(this);
        recoveryTimer_->setSingleShot(true);
        connect(recoveryTimer_, &QTimer::timeout, this, [this] { Guarded([&] { WriteRecovery(); }); });
    }
}

QString TSessionFilesFeature::RecoveryFile() const {
    return recovery_ ? recovery_->File() : QString();
}

// Runs on every change of the session.
void TSessionFilesFeature::WatchForRecovery() {
    if (!recovery_) return;
    // The session can become unmodified again by a change; its copy then has nothing more to keep.
    if (!Modified()) {
        DropRecovery();
        return;
    }
    const qint64 now = SteadyMs();
    // A negative value means that no change is waiting to be kept; the first one starts the count.
    if (unkeptSince_ < 0) unkeptSince_ = now;
    // Each change starts the quiet time anew: changes at 0 and 2 seconds are written at 5. Steady
    // changes would put this off without end, so a change 30 seconds or more after the first
    // unkept one writes at once.
    if (now - unkeptSince_ >= kRecoveryLatestMs)
        WriteRecovery();
    else
        recoveryTimer_->start(kRecoveryQuietMs);
}

void TSessionFilesFeature::WriteRecovery() {
    if (!recovery_) return;
    recoveryTimer_->stop();
    // The next change begins a new period of waiting.
    unkeptSince_ = -1;
    if (!Modified()) {
        DropRecovery();
        return;
    }
    recovery_->WriteInBackground(session_, place_);
    // Notes that a file may exist, for DropRecovery to remove; the background write need not be
    // finished yet.
    recoveryWritten_ = true;
}

void TSessionFilesFeature::DropRecovery() {
    if (!recovery_) return;
    if (recoveryTimer_) recoveryTimer_->stop();
    // A pending write is cancelled even if nothing has been written so far; only the removal below
    // depends on that.
    unkeptSince_ = -1;
    if (!recoveryWritten_) return;
    recovery_->Remove();
    recoveryWritten_ = false;
}

void TSessionFilesFeature::OfferLeftSessions() {
    if (!recovery_) return;
    const std::vector<TLeftSession> lefts = recovery_->ClaimLeftSessions();
    for (auto at = lefts.begin(); at != lefts.end(); ++at) {
        const TLeftSession& left = *at;
        const int answer = MessageDlg(
            QCoreApplication::translate("TFormMain",
                                        "Kurvilo wurde nicht ordentlich beendet. Die "
                                        "ungespeicherte Sitzung vom %1 wiederherstellen?")
                .arg(DateTimeText(left.Written)),
            TMsgDlgType::mtConfirmation, mbRestore | mbDiscard);
        // Only discarding leads on to the next session. Of three, with the first discarded and the
        // second restored, the third is released without a question.
        if (answer == mrDiscard) {
            recovery_->Discard(left);
            continue;
        }
        // The old copy goes only once this program's own holds the work.
        if (answer == mrRestore && RestoreSession(left)) recovery_->Discard(left);
        // One session at a time: the others are let go for the next program to offer.
        for (++at; at != lefts.end(); ++at) recovery_->Release(*at);
        return;
    }
}

bool TSessionFilesFeature::RestoreSession(const TLeftSession& left) {
    windows_.ShowSession(left.Session);
    model_.ForgetSteps();
    // The whole place is taken over, not only its path, so that saving goes on from what was known
    // of the file when the copy was written.
    place_ = left.Place;
    model_.MarkSaved(true);
    UpdateTitle();
    // Kept in this program's own file at once, not in the background.
    if (recoveryTimer_) recoveryTimer_->stop();
    // Showing the session may have set off WatchForRecovery; its waiting ends here because the
    // write follows directly.
    unkeptSince_ = -1;
    // Set before the write, so that a later DropRecovery also removes what a failed attempt may
    // have left.
    recoveryWritten_ = true;
    QString error;
    // The result decides about the old copy: the caller discards it only on true. After a failure
    // the session stays on the screen and the old copy is not discarded.
    if (recovery_->Write(session_, place_, &error)) return true;
    qWarning("Kurvilo: recovery file not written: %s", qUtf8Printable(error));
    return false;
}
