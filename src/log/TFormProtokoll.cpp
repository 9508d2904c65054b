// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/TFormProtokoll.h"
#include "model/StepCaptions.h"

#include "fields/TTermEdit.h"
#include "model/LogEntry.h"
#include "model/Worksheet.h"
#include "toolkit/Beep.h"
#include "toolkit/Canvas.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QFrame>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

QString DropText(const QStringList& entries, const QList<int>& selectedIndices, bool labelOnly) {
    int index = 0;
    if (!selectedIndices.isEmpty())
        index = *std::max_element(selectedIndices.begin(), selectedIndices.end());
    // An empty list has no entry to write.
    if (index < 0 || index >= entries.size()) return {};
    const QString& entry = entries.at(index);
    return labelOnly ? LogEntryLabel(entry) : entry;
}

QString DraggedLogText(QObject* source) {
    for (QObject* o = source; o; o = o->parent()) {
        auto* list = qobject_cast<TLogListBox*>(o);
        if (!list) continue;
        QList<int> selected;
        for (QListWidgetItem* item : list->selectedItems())
            selected.append(list->row(item));
        return DropText(list->Entries(), selected, list->DragLabelOnly());
    }
    return {};
}

namespace {

// The window's place and outer size; the client area is what remains inside the usual
// frame of a sizeable window (4 pixels on each side, a caption of 19).
constexpr int kLeft = 798, kTop = 184, kOuterWidth = 207, kOuterHeight = 360;
constexpr int kFrameWidth = 2 * 4, kFrameHeight = 2 * 4 + 19;

constexpr int kItemHeight = 14;
// The width that the list can be scrolled over, so that long terms can be read; an entry
// wider than that widens it.
constexpr int kScrollWidth = 400;
constexpr int kPanelHeight = 105;

// Every row of the list 14 pixels high (higher only for a larger font, as in the projector
// view) and at least as wide as the scroll width.
class TLogItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        return {std::max(kScrollWidth, natural.width()),
                std::max(kItemHeight, QFontMetrics(option.font).height())};
    }
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                        int w, int h) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, w, h);
    return button;
}

// The field's tree holds a term that was read (valid, or failing only at some x).
bool HoldsParsedTerm(TTermEdit* field) {
    const TTermStatus status = field->Tree().Status();
    return status != TTermStatus::Empty && status != TTermStatus::SyntaxError;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TLogListBox

TLogListBox::TLogListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Our own drag (with its threshold and both buttons) replaces the view's.
    setDragEnabled(false);
    // Not uniform: a long entry further down must widen the scroll range too.
    setUniformItemSizes(false);
    setItemDelegate(new TLogItemDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

QStringList TLogListBox::Entries() const {
    QStringList entries;
    entries.reserve(count());
    for (int i = 0; i < count(); ++i)
        entries.append(item(i)->text());
    return entries;
}

void TLogListBox::BeginDrag(bool immediate) {
    if (!inPress_ || dragging_) return;
    dragButton_ = pressButton_;
    dragPending_ = true;
    if (immediate) StartDrag();
}

void TLogListBox::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        // A second button pressed during a press, or a press while a drag runs, is the
        // list's own business.
        if (dragging_ || dragPending_) {
            QListWidget::mousePressEvent(event);
            return;
        }
        QListWidget::mousePressEvent(event);
        pressPos_ = event->position().toPoint();
        pressButton_ = event->button();
        inPress_ = true;
        struct TDone {
            bool& flag;
            ~TDone() { flag = false; }
        } done{inPress_};
        if (OnMouseDown)
            OnMouseDown(event->button(), event->modifiers(), pressPos_.x(), pressPos_.y());
    });
}

void TLogListBox::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        if (!dragPending_) {
            QListWidget::mouseMoveEvent(event);
            return;
        }
        // While a drag is armed the mouse belongs to it, not to the list's drag selection.
        if (!(event->buttons() & dragButton_)) {
            dragPending_ = false;
            return;
        }
        const QPoint d = event->position().toPoint() - pressPos_;
        if (std::abs(d.x()) >= DragThreshold || std::abs(d.y()) >= DragThreshold) StartDrag();
    });
}

void TLogListBox::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([&] {
        // A release before the threshold was a plain click: no drag, no drag end.
        if (dragPending_ && event->button() == dragButton_) dragPending_ = false;
        QListWidget::mouseReleaseEvent(event);
    });
}

void TLogListBox::StartDrag() {
    dragPending_ = false;
    dragging_ = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{dragging_};
    auto* drag = new QDrag(this);
    // A drag needs data; a format of our own keeps other programs from taking it. The plot
    // reads the entry from the list itself.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kLogEntryMimeType), QByteArray());
    drag->setMimeData(data);
    Qt::DropAction action;
    if (ExecDrag) {
        action = ExecDrag(drag);
        drag->deleteLater();
    } else {
        // Qt disposes of the drag object once its loop is over.
        action = drag->exec(Qt::CopyAction);
    }
    // The drag's loop took the release; the view forgets the press.
    setState(QAbstractItemView::NoState);
    if (OnEndDrag) OnEndDrag(action != Qt::IgnoreAction);
}

// ---------------------------------------------------------------------------------------
// TFormProtokoll

TFormProtokoll::TFormProtokoll(TSessionModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), session_(model.Session()) {
    setWindowTitle(QCoreApplication::translate("TFormProtokoll", "Protokoll"));
    setFont(VclFont(QStringLiteral("MS Sans Serif"), -11));
    move(kLeft, kTop);
    resize(kOuterWidth - kFrameWidth, kOuterHeight - kFrameHeight);
    CreateControls();
    ConnectHandlers();
    // In the view for the colour-blind each entry has the colour its graph has on the picture.
    connect(&model_, &TSessionModel::PictureChanged, this, [this] { ColorEntries(); });
    connect(&model_, &TSessionModel::LogChanged, this, [this] { ColorEntries(); });
    connect(&model_, &TSessionModel::PaletteChanged, this, [this] { ColorEntries(); });
}

TFormProtokoll::~TFormProtokoll() = default;

void TFormProtokoll::ColorEntries() {
    if (!listBox1_) return;
    // The ordinary view keeps the log's plain text.
    const bool colored = model_.Palette() == TGraphPalette::ColorBlind;
    for (int i = 0; i < listBox1_->count(); ++i) {
        QListWidgetItem* item = listBox1_->item(i);
        if (!colored) {
            if (item->data(Qt::ForegroundRole).isValid())
                item->setData(Qt::ForegroundRole, QVariant());
            continue;
        }
        const QColor color = ToQColor(LogEntryColor(session_.Picture, item->text()));
        if (item->foreground().color() != color) item->setForeground(color);
    }
}

void TFormProtokoll::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    listBox1_ = new TLogListBox(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->setFont(VclFont(QStringLiteral("Arial"), -11));
    // A log that the session already holds is shown from the start.
    listBox1_->addItems(session_.Log);
    layout->addWidget(listBox1_, 1);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1_->setFixedHeight(kPanelHeight);
    layout->addWidget(panel1_);

    buttonRueckgaengig_ =
        MakeButton(panel1_, "ButtonRueckgaengig",
                   QCoreApplication::translate("TFormProtokoll", "&Rückgängig"), 6, 8, 90, 25);
    buttonProtokollNeuZeichnen_ =
        MakeButton(panel1_, "ButtonProtokollNeuZeichnen",
                   QCoreApplication::translate("TFormProtokoll", "&Neu zeichnen"), 103, 8, 90, 25);
    buttonAllesLoeschen_ =
        MakeButton(panel1_, "ButtonAllesLoeschen",
                   QCoreApplication::translate("TFormProtokoll", "alles &Löschen"), 6, 40, 90, 25);
    buttonAuswahlLoeschen_ = MakeButton(
        panel1_, "ButtonAuswahlLoeschen",
        QCoreApplication::translate("TFormProtokoll", "&Auswahl löschen"), 103, 40, 90, 25);
    buttonInDieZwischenablage_ = MakeButton(
        panel1_, "ButtonInDieZwischenablage",
        QCoreApplication::translate("TFormProtokoll", "Protokoll in die &Zwischenablage"), 6, 72,
        187, 25);

    termEdit1_ = new TTermEdit(this);
    termEdit1_->setObjectName(QStringLiteral("TermEdit1"));
    termEdit1_->hide();

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1_->hide();

    listBox1_->setAccessibleName(tr("Einträge des Protokolls"));
    termEdit1_->setAccessibleName(tr("Term zum Neuzeichnen"));
    memo1_->setAccessibleName(tr("Protokoll als Text"));

    setTabOrder(listBox1_, buttonProtokollNeuZeichnen_);
    setTabOrder(buttonProtokollNeuZeichnen_, buttonAllesLoeschen_);
    setTabOrder(buttonAllesLoeschen_, buttonAuswahlLoeschen_);
    setTabOrder(buttonAuswahlLoeschen_, buttonInDieZwischenablage_);
    setTabOrder(buttonInDieZwischenablage_, buttonRueckgaengig_);
}

void TFormProtokoll::ConnectHandlers() {
    auto bind = [this](QPushButton* button, void (TFormProtokoll::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    bind(buttonProtokollNeuZeichnen_, &TFormProtokoll::ButtonProtokollNeuZeichnenClick);
    bind(buttonRueckgaengig_, &TFormProtokoll::ButtonRueckgaengigClick);
    bind(buttonAllesLoeschen_, &TFormProtokoll::ButtonAllesLoeschenClick);
    bind(buttonAuswahlLoeschen_, &TFormProtokoll::ButtonAuswahlLoeschenClick);
    bind(buttonInDieZwischenablage_, &TFormProtokoll::ButtonInDieZwischenablageClick);
    // The list runs its callbacks inside Guarded.
    listBox1_->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ListBox1MouseDown(b, m, x, y);
    };
    listBox1_->OnEndDrag = [this](bool accepted) { ListBox1EndDrag(accepted); };
}

void TFormProtokoll::ButtonProtokollNeuZeichnenClick() {
    if (!OnRedrawFrame) return;
    const TSessionModel::TStep step(model_, LogRedrawCaption());
    OnRedrawFrame();
    RedrawLogGraphs(
        {[this] { return listBox1_->count(); }, [this](int i) { return listBox1_->item(i)->text(); },
         [this](const QString& term) {
             // A changed text is checked at once (the field never has the focus); an invalid
             // term shows the field's error box, and "OK" there ends the redraw with the
             // refused focus. A text equal to the field's was checked by an earlier entry or
             // redraw: an unreadable one is reported here, in this redraw, once.
             const bool same = term == termEdit1_->Text();
             termEdit1_->SetText(term);
             if (same && !HoldsParsedTerm(termEdit1_)) termEdit1_->CheckTerm();
             return HoldsParsedTerm(termEdit1_);
         },
         [this] { return model_.NextGraphColor(); },
         [this](const QString& term, TColor color) {
             if (OnDrawGraph) OnDrawGraph(term, color);
         }});
}

void TFormProtokoll::ButtonRueckgaengigClick() {
    const int n = listBox1_->count();
    if (n == 0) return;
    const TSessionModel::TStep step(model_, LogUndoCaption());
    delete listBox1_->takeItem(n - 1);
    model_.UndoLastLogEntry();
    ButtonProtokollNeuZeichnenClick();
}

void TFormProtokoll::ButtonAllesLoeschenClick() {
    const TSessionModel::TStep step(model_, LogClearCaption());
    listBox1_->clear();
    model_.ClearLog();
}

void TFormProtokoll::ButtonAuswahlLoeschenClick() {
    const TSessionModel::TStep step(model_, LogDeleteCaption());
    std::vector<int> selected;
    for (int i = listBox1_->count() - 1; i >= 0; --i) {
        if (!listBox1_->item(i)->isSelected()) continue;
        delete listBox1_->takeItem(i);
        selected.push_back(i);
    }
    model_.RemoveLogEntries(selected);
}

void TFormProtokoll::AppendLogEntry(const QString& term) {
    listBox1_->addItem(model_.AppendLogEntry(term));
    ColorEntries();
}

void TFormProtokoll::SetEntries(const QStringList& entries) {
    model_.SetLog(entries);
    // The entries both lists begin with stay (a step taken back changes the last ones).
    int kept = 0;
    const int n = std::min(listBox1_->count(), static_cast<int>(entries.size()));
    while (kept < n && listBox1_->item(kept)->text() == entries[kept])
        ++kept;
    while (listBox1_->count() > kept)
        delete listBox1_->takeItem(listBox1_->count() - 1);
    listBox1_->addItems(entries.mid(kept));
    ColorEntries();
}

void TFormProtokoll::ScaleEntries(double scale) {
    QFont font = VclFont(QStringLiteral("Arial"), -11);
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    listBox1_->setFont(font);
}

QStringList TFormProtokoll::LogEntries() const {
    return listBox1_->Entries();
}

QString TFormProtokoll::ClipboardText() const {
    QString text;
    for (int i = 0; i < listBox1_->count(); ++i)
        text += listBox1_->item(i)->text() + QStringLiteral("\r\n");
    return text;
}

void TFormProtokoll::ButtonInDieZwischenablageClick() {
    memo1_->clear();
    for (int i = 0; i < listBox1_->count(); ++i)
        memo1_->appendPlainText(listBox1_->item(i)->text());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    memo1_->selectAll();
    // The memo keeps its lines apart with its own separator; the clipboard gets CR LF after
    // every line, the last one too.
    const QString text = ClipboardText();
    if (text.isEmpty()) return;
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data);
}

void TFormProtokoll::ListBox1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button == Qt::LeftButton) {
        listBox1_->BeginDrag(false);
        listBox1_->SetDragLabelOnly(true);
    } else if (Button == Qt::RightButton) {
        listBox1_->BeginDrag(false);
        listBox1_->SetDragLabelOnly(false);
    }
}

void TFormProtokoll::ListBox1EndDrag(bool Accepted) {
    if (!Accepted) MessageBeep(MB_OK);
}

void TFormProtokoll::FormClose() {
    hide();
    if (OnClosed) OnClosed();
}

void TFormProtokoll::closeEvent(QCloseEvent* event) {
    Guarded([&] { FormClose(); });
    event->accept();
}
