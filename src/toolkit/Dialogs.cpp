// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Dialogs.h"

#include "toolkit/Errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDrag>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

namespace {

// Five modal dialogs share one path through this code. Each first gives its cancelled or closed
// answer at once if ApplicationEnding() holds, then calls EndMousePress(), then hands over to its
// hook if one is set, and only otherwise builds the Qt dialog. The hooks and the box counter are
// function-local statics reached through reference-returning accessors, so they are program-wide
// state created on first use. The Qt branches write through the caller's pointers only after
// acceptance. InNestedEventLoop and CancelNestedLoops deal with the event loops that such dialogs
// keep running.
TMessageDlgHook& Hook() {
    static TMessageDlgHook hook;
    return hook;
}

// The texts are built with CR LF as line breaks; a label shows a CR as a stray glyph.
QString DisplayText(const QString& text) {
    QString shown = text;
    // The pairs must go first: with the single CRs replaced before them, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Keeps one pointer per possible button, null for a button that was not asked for, and turns the
// clicked pointer back into its mr value.
int RealMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString caption = QCoreApplication::translate("Dialogs", "Information");
    if (type == TMsgDlgType::mtError) {
        icon = QMessageBox::Critical;
        caption = QCoreApplication::translate("Dialogs", "Fehler");
    } else if (type == TMsgDlgType::mtConfirmation) {
        icon = QMessageBox::Question;
        caption = QCoreApplication::translate("Dialogs", "Bestätigen");
    }
    QMessageBox box(icon, caption, DisplayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Without this Qt guesses the format, and a text that looks like HTML would lose its tags
    // instead of showing them.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* save = nullptr;
    QPushButton* restore = nullptr;
    QPushButton* overwrite = nullptr;
    QPushButton* discard = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    if ((buttons & mbSave) != 0)
        save = box.addButton(QCoreApplication::translate("Dialogs", "&Speichern"),
                             QMessageBox::AcceptRole);
    if ((buttons & mbRestore) != 0)
        restore = box.addButton(QCoreApplication::translate("Dialogs", "&Wiederherstellen"),
                                QMessageBox::AcceptRole);
    if ((buttons & mbOverwrite) != 0)
        overwrite = box.addButton(QCoreApplication::translate("Dialogs", "Ü&berschreiben"),
                                  QMessageBox::AcceptRole);
    if ((buttons & mbDiscard) != 0)
        discard = box.addButton(QCoreApplication::translate("Dialogs", "&Verwerfen"),
                                QMessageBox::DestructiveRole);
    // A box never ends up without a button: for buttons = 0 the mask 2 | 4 | 8 = 14 finds nothing
    // and OK is added. For mbSave | mbCancel = 6 it finds both, so OK stays out.
    if ((buttons & mbOK) != 0 || (buttons & (mbCancel | mbSave | mbDiscard)) == 0)
        ok = box.addButton(QCoreApplication::translate("Dialogs", "OK"), QMessageBox::AcceptRole);
    if ((buttons & mbCancel) != 0)
        cancel = box.addButton(QCoreApplication::translate("Dialogs", "Abbrechen"),
                               QMessageBox::RejectRole);
    // Same order as the buttons were added, so mbSave | mbDiscard | mbCancel makes save the
    // default. At least one pointer is set by now, so first is not null.
    QPushButton* first = save        ? save
                         : restore   ? restore
                         : overwrite ? overwrite
                         : discard   ? discard
                         : ok        ? ok
                                     : cancel;
    box.setDefaultButton(first);
    // Qt cannot work out an escape button for every set of buttons, and without one it ignores
    // Escape and the window's close button.
    box.setEscapeButton(cancel ? cancel : first);
    box.exec();
    const QAbstractButton* chosen = box.clickedButton();
    // The null check matters because absent buttons are null too: without it a null chosen would
    // equal a null save and give mrSave. A click on cancel matches nothing here and falls through
    // to the next test.
    if (chosen != nullptr) {
        if (chosen == save) return mrSave;
        if (chosen == restore) return mrRestore;
        if (chosen == overwrite) return mrOverwrite;
        if (chosen == discard) return mrDiscard;
        if (chosen == ok) return mrOk;
    }
    if (cancel != nullptr) return mrCancel;
    if (ok != nullptr) return mrOk;
    // Reached only without cancel and ok, so first is one of the four buttons tested here.
    return first == save ? mrSave : first == restore ? mrRestore : first == overwrite ? mrOverwrite : mrDiscard;
}

TFileDialogHook& FileHook() {
    static TFileDialogHook hook;
    return hook;
}

TTextDialogHook& TextHook() {
    static TTextDialogHook hook;
    return hook;
}

TCheckBoxDialogHook& CheckBoxHook() {
    static TCheckBoxDialogHook hook;
    return hook;
}

TPrintDialogHook& PrintHook() {
    static TPrintDialogHook hook;
    return hook;
}

unsigned& ShownCount() {
    static unsigned count = 0;
    return count;
}

} // namespace

// Only MessageDlg raises this number; compare two readings to see whether a box came up in
// between.
unsigned MessageDlgCount() {
    return ShownCount();
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The program is ending: nothing is asked any more; the answer is that of a closed box.
    if (ApplicationEnding()) return (buttons & mbCancel) != 0 ? mrCancel : mrOk;
    // Counted before the hook is looked up, so hooked boxes count as well, while calls refused
    // because the program is ending do not.
    ++ShownCount();
    // The box takes the mouse: a press that is being handled ends here, before the box's
    // loop could let the control repeat it behind the box.
    EndMousePress();
    if (Hook()) return Hook()(text, type, buttons);
    return RealMessageDlg(text, type, buttons);
}

void SetMessageDlgHook(TMessageDlgHook hook) {
    Hook() = std::move(hook);
}

QString FileDialog(bool save, const QString& caption, const QString& dir, const QString& filter,
                   QString* selectedFilter) {
    if (ApplicationEnding()) return {};
    EndMousePress();
    if (FileHook()) return FileHook()(save, caption, dir, filter);
    QWidget* parent = QApplication::activeWindow();
    // Opening a file, or saving without selectedFilter, needs no suffix handling; *selectedFilter
    // is not touched on this path.
    if (!save || !selectedFilter)
        return save ? QFileDialog::getSaveFileName(parent, caption, dir, filter)
                    : QFileDialog::getOpenFileName(parent, caption, dir, filter);
    // The ending follows the filter, so that the dialog itself asks before it replaces the
    // file that the name with its ending names.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto follow = [&dialog](const QString& chosen) {
        // "PNG-Bild (*.png)": the first pattern's ending.
        static const QRegularExpression ending(QStringLiteral("\\*\\.([^ );]+)"));
        // "(*.jpg *.jpeg)" gives "jpg", as the capture stops at a space, ")" or ";". A filter
        // without a match gives an empty suffix, so nothing is appended to the typed name.
        dialog.setDefaultSuffix(ending.match(chosen).captured(1));
    };
    // The signal reports only changes made in the dialog, which is why follow is also called once
    // by hand for the starting filter. That call has to come after selectNameFilter, or the suffix
    // would belong to the first filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    if (!selectedFilter->isEmpty()) dialog.selectNameFilter(*selectedFilter);
    follow(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

void SetFileDialogHook(TFileDialogHook hook) {
    FileHook() = std::move(hook);
}

// A box opened from a handler of the main loop raises the level to 2, which gives true.
bool InNestedEventLoop() {
    // The program's own loop is level 1; tests that call handlers directly run at level 0.
    return QThread::currentThread()->loopLevel() > 1;
}

void CancelNestedLoops() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // topLevelWidgets also lists hidden windows, hence the visibility test. It returns a list of
    // its own, so closing windows does not disturb the loop over it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) w->close();
    QDrag::cancel();
}

// The Qt branch reads *checked for the starting state, so checked must not be null. The hook is
// not given acceptText.
bool CheckBoxDialog(const QString& caption, const QString& text, const QString& checkText,
                    const QString& acceptText, bool* checked) {
    if (ApplicationEnding()) return false;
    EndMousePress();
    if (CheckBoxHook()) return CheckBoxHook()(caption, text, checkText, checked);
    QMessageBox box(QMessageBox::Question, caption, DisplayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* accept = box.addButton(acceptText, QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("Dialogs", "Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    // The box owns the check box.
    auto* check = new QCheckBox(checkText);
    check->setChecked(*checked);
    box.setCheckBox(check);
    box.exec();
    // Compares the button because exec's result is not a standard code for custom buttons.
    // Cancelling or closing the box gives something other than accept.
    if (box.clickedButton() != accept) return false;
    *checked = check->isChecked();
    return true;
}

void SetCheckBoxDialogHook(TCheckBoxDialogHook hook) {
    CheckBoxHook() = std::move(hook);
}

bool TextDialog(const QString& caption, const QString& label, QString* text) {
    if (ApplicationEnding()) return false;
    EndMousePress();
    if (TextHook()) return TextHook()(caption, label, text);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    // Read before the dialog opens, so text must point to a valid string.
    dialog.setTextValue(*text);
    dialog.setOkButtonText(QCoreApplication::translate("Dialogs", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("Dialogs", "Abbrechen"));
    if (dialog.exec() != QDialog::Accepted) return false;
    *text = dialog.textValue();
    return true;
}

void SetTextDialogHook(TTextDialogHook hook) {
    TextHook() = std::move(hook);
}

bool PrintDialog(QPrinter& printer, const QString& caption, const QString& tabTitle,
                 const QString& checkText, bool* checked) {
    if (ApplicationEnding()) return false;
    EndMousePress();
    // The hook gets only the printer and the check box state, not the caption or the tab texts.
    if (PrintHook()) return PrintHook()(printer, checked);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    // The tab's title is the widget's window title; the dialog takes the widget over.
    auto* options = new QWidget;
    options->setWindowTitle(tabTitle);
    // As a child of options the check box lives as long as the dialog that takes options over, so
    // its state can still be read after exec.
    auto* check = new QCheckBox(checkText, options);
    check->setChecked(*checked);
    // options has no layout, so the position is set by hand, in pixels from its top-left corner.
    check->move(12, 12);
    dialog.setOptionTabs({options});
    if (dialog.exec() != QDialog::Accepted) return false;
    *checked = check->isChecked();
    return true;
}

void SetPrintDialogHook(TPrintDialogHook hook) {
    PrintHook() = std::move(hook);
}
